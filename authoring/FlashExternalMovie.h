#pragma once
// TFlashExternalMovie: an existing SWF file (a component, a template) brought
// into the movie being built. The file is read once; its character ids are
// renumbered into a block of the host's id space; each time the host writes
// its body, the file's definitions go into the host's main tag stream and its
// timeline becomes a sprite (imAsSprite) or part of the host's own timeline.
//
//   TFlashExternalMovie& clip = movie.ImportMovie("menu.swf", imAsSprite);
//   movie.PlaceObject(clip.Sprite.get(), 5).SetName("Display_Menu");
//   TSWFFrameBox box = clip.FrameBox();  // the file's stage, in pixels
//
// A source that is not a SWF file imports as nothing: it takes its id, its
// sprite exists with no frames and is written as an empty clip.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "authoring/FlashMovie.h"
#include "authoring/FlashObject.h"
#include "authoring/FlashSprite.h"
#include "swf/SWFStreams.h"

namespace marvique {

// The stage rectangle of a SWF file in pixels (twips / 20, truncated toward zero).
struct TSWFFrameBox {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool operator==(const TSWFFrameBox&) const = default;
};

// The frame box from the header of SWF data ("FWS", "CWS" or "ZWS"); data of
// any other kind gives 0, 0, 100, 100. Compressed data that cannot be unpacked
// far enough to hold the rectangle raises ESWFReadError.
TSWFFrameBox ReadFrameBox(std::span<const uint8_t> data);

class TFlashExternalMovie : public TFlashIDObject {
 public:
  // Loads the file at once: a file that cannot be opened or read raises
  // ESWFError naming it; a file that is not SWF loads as nothing.
  TFlashExternalMovie(TFlashMovie* owner, const std::filesystem::path& fileName);
  // Loads a copy of the bytes; the caller may drop them afterwards.
  TFlashExternalMovie(TFlashMovie* owner, std::span<const uint8_t> data);
  ~TFlashExternalMovie() override;

  // Takes the loaded file into `movie` (TFlashMovie::ImportMovie runs this):
  // parses the tags; appends the object, which takes the next id X; with
  // `remapIds` gives the file's characters the ids X + s, X + s + 1, ... in
  // file order (s = 1 as a sprite, else 0); moves the movie's counter to
  // X + CountDefinitions() + s + 1; as a sprite, creates Sprite with id X and
  // the file's frame count. When the movie has not enough ids left it raises
  // ESWFError and adds nothing.
  static TFlashExternalMovie& Import(TFlashMovie& movie, std::unique_ptr<TFlashExternalMovie> source,
                                     TImportMode mode, bool remapIds);

  // The number of character ids the file's tags define.
  uint32_t CountDefinitions() const;
  // The file's stage in pixels; 0, 0, 100, 100 for a source that is not SWF.
  TSWFFrameBox FrameBox() const;
  // Whether the source was a SWF file.
  bool IsSWF() const { return Reader->IsSWF; }

  // The merged tags, at this object's place in the host's body (see the source
  // for what each mode takes, drops and moves into Sprite).
  void WriteToStream(TBitsEngine& be) override;
  // 1: an import does not raise the host's version, except to 6 for a file
  // whose placements carry clip events in the 32-bit form of version 6.
  uint8_t MinVersion() const override;
  void SetCharacterId(uint16_t id) override;
  // Merged into the main timeline: the frames the file adds.
  int FramesAdded() const override;

  // The font-name prefix used by the last write (empty before the first write
  // or when nothing was renamed).
  const std::string& LastFontPrefix() const { return lastPrefix_; }

  TImportMode Mode = imAsSprite;
  std::unique_ptr<TSWFStreamReader> Reader;
  // The clip that receives the file's timeline (imAsSprite); its id is this
  // object's id. Owned here, listed in the host's SpriteList, not in ObjectList.
  std::unique_ptr<TFlashSprite> Sprite;
  // Give the file's embedded fonts a per-write name prefix (and the faces of
  // its HTML texts that name them), so that fonts of different imports with
  // the same name do not meet in the player.
  bool RenameFonts = true;

 private:
  // The top-level entries that count: those before the file's End tag.
  size_t EntryCount() const;
  void EnsureSprite();
  // The version the host's body is written with.
  uint8_t HostVersion() const;
  std::string lastPrefix_;
};

}  // namespace marvique
