#pragma once
// TFlashMovie: one SWF movie being authored, with its main timeline. Create
// characters through its factories (each takes the next character id and is
// appended to the object list, which owns it), place them on the main
// timeline or in sprites, close frames, then MakeStream and SaveToFile.
//
//   TFlashMovie movie(0, 0, 400 * 20, 300 * 20, 12, false);
//   movie.SetUseTwips(true);  // authoring coordinates in pixels
//   movie.SetVersion(8);
//   TFlashShape& box = movie.AddRectangle(10, 10, 110, 60);
//   box.SetSolidFill(255, 0, 0, 255);
//   movie.PlaceObject(&box, 1).SetName("box");
//   movie.ShowFrame();
//   movie.MakeStream();
//   movie.SaveToFile("out.swf");
//
// The factories of shapes, buttons, fonts, texts, images, sounds and imports
// are defined beside their classes (FlashMovieShapes.cpp, FlashMovieMedia.cpp,
// FlashMovieText.cpp, FlashMovieImport.cpp, FlashMovieButtons.cpp); they all
// register their object through AddCharacter.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "authoring/FlashActionScript.h"
#include "authoring/FlashObject.h"
#include "authoring/FlashSprite.h"
#include "swf/ControlTags.h"
#include "swf/SWFStreams.h"
#include "swf/SoundTags.h"

namespace marvique {

class TFlashShape;
class TFlashButton;
class TFlashFont;
class TFlashImage;
class TFlashSound;
class TFlashText;
class TFlashExternalMovie;

// How an imported file's timeline is merged into the movie.
enum TImportMode : uint8_t {
  imMergeTimeline = 0,   // frames and all written in place; the movie's frame count grows
  imDefinitionsOnly = 1, // frames and display-list tags dropped
  imSingleFrame = 2,     // frame ends dropped: the whole file happens in the current frame
  imAsSprite = 3,        // the file's timeline becomes a sprite
};

// A non-owning registry of the characters of one kind that a movie created.
template <typename T>
class TFlashObjectList {
 public:
  void Add(T& object) { Items.push_back(&object); }
  size_t Count() const { return Items.size(); }
  T& operator[](size_t i) const { return *Items.at(i); }
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }

  std::vector<T*> Items;
};

using TFlashButtonList = TFlashObjectList<TFlashButton>;
using TFlashFontList = TFlashObjectList<TFlashFont>;
using TFlashImageList = TFlashObjectList<TFlashImage>;
using TFlashShapeList = TFlashObjectList<TFlashShape>;
using TFlashSoundList = TFlashObjectList<TFlashSound>;
using TFlashSpriteList = TFlashObjectList<TFlashSprite>;
using TFlashTextList = TFlashObjectList<TFlashText>;

class TFlashMovie : public TBasedSWFStream {
 public:
  // The largest character id a movie hands out.
  static constexpr uint32_t MaxCharacterId = 65535;

  TFlashMovie();
  // The stage rectangle is multiplied by the factor `useTwips` selects (20
  // when true); version 5.
  TFlashMovie(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax, double fps, bool useTwips);
  ~TFlashMovie() override;
  TFlashMovie(const TFlashMovie&) = delete;
  TFlashMovie& operator=(const TFlashMovie&) = delete;

  // Runs after version, compression or frame-rate changes: from version 8 on
  // the bitmap-fill correction is off.
  void Changed() override;

  // ---- adding objects
  // Appends any object to the list, which takes it over.
  TBasedSWFObject& AddObject(std::unique_ptr<TBasedSWFObject> object);
  // Registers a new character: owner := this movie, id := NextCharacterId
  // (raises ESWFError when the movie has no id left), appended to the list
  // and to the registry of its kind. Returns the object.
  template <typename T>
  T& AddCharacter(std::unique_ptr<T> object, TFlashObjectList<T>* kind = nullptr) {
    T& ref = *object;
    TakeCharacter(ref);
    AddObject(std::move(object));
    if (kind) kind->Add(ref);
    return ref;
  }
  // Hands out the next character id (raising ESWFError past MaxCharacterId).
  uint16_t AllocateCharacterId();

  // ---- character factories (coordinates in the movie's units)
  // A given shape is taken over; none creates an empty shape.
  TFlashShape& AddShape(std::unique_ptr<TFlashShape> shape = nullptr);
  TFlashShape& AddRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  TFlashShape& AddEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  TFlashShape& AddCircle(int32_t cx, int32_t cy, int32_t r);
  TFlashShape& AddDiamond(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  TFlashShape& AddRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius);
  TFlashShape& AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // At least one point.
  TFlashShape& AddPolygon(const std::vector<TPoint>& points);
  TFlashShape& AddStar(int32_t cx, int32_t cy, int32_t outerRadius, int32_t innerRadius, int32_t points,
                       bool curved);
  TFlashButton& AddButton(bool trackAsMenu = false, bool advanced = true);
  TFlashFont& AddFont(const TFontDescription& font, bool deviceFont = false);
  // An empty name gives an empty image to fill with SetJPEGData.
  TFlashImage& AddImage(const std::filesystem::path& fileName = {});
  TFlashSound& AddSound(const std::filesystem::path& fileName);
  // A given visual is placed in the new sprite at depth 1.
  TFlashSprite& AddSprite(TFlashVisualObject* firstVisual = nullptr);
  // Static text anchored at a point; `text` is 8-bit system text; colour
  // 0xAABBGGRR (red in the low byte, 0xFF alpha opaque); alignment 0 left,
  // 1 right, 2 centre, 3 justified.
  TFlashText& AddText(const std::string& text, uint32_t color, uint8_t alignment, TPoint origin, TFlashFont& font);
  TFlashText& AddTextBox(const std::u16string& text, uint32_t color, TRect rect, TFlashFont& font);
  // Appends an external movie and makes this movie its owner; with assignId
  // it takes the next character id.
  TFlashExternalMovie& AddExternalMovie(std::unique_ptr<TFlashExternalMovie> ext, bool assignId);
  TFlashExternalMovie& ImportMovie(const std::filesystem::path& fileName, TImportMode mode, bool remapIds = true);
  TFlashExternalMovie& ImportMovieStream(std::span<const uint8_t> stream, TImportMode mode, bool remapIds = true);

  // ---- control objects (no character id)
  // Places `visual` (none: a change at the depth, with SetMove) on the main timeline.
  TFlashPlaceObject& PlaceObject(TFlashVisualObject* visual, uint16_t depth);
  // RemoveObject with the visual's id, or RemoveObject2 without a visual.
  void RemoveObject(uint16_t depth, TFlashVisualObject* visual = nullptr);
  TSWFStartSound& StartSound(uint16_t soundId);
  TSWFExportAssets& ExportAsset(const std::string& name, uint16_t id);
  // The actions of the frame being built, created on first use.
  TFlashActionScript& FrameActions();
  bool HasFrameActions() const { return frameActions_ != nullptr; }
  // Closes `count` frames (0 means 1); pending frame actions go first.
  void ShowFrame(uint16_t count = 1);

  TFlashFilterSettings& FilterDefaults();
  // The stage colour; the first access sets BackgroundColorSet.
  TSWFRGB& BackgroundColor();

  // ---- definition order
  // Index of the object in ObjectList, or -1.
  ptrdiff_t IndexOf(const TBasedSWFObject* object) const;
  // Records that `target` uses `moved`. When both are in the list and `moved`
  // comes after `target`, moves `moved` to the target's index together with
  // everything it uses (as recorded by earlier calls, directly or through
  // others) that stands after the target, in their order, so every
  // definition is written before what uses it. Returns whether it moved.
  bool MoveBefore(const TBasedSWFObject& moved, const TBasedSWFObject& target);

  // ---- writing
  // Rebuilds MainStream from the list; sets FrameCount and raises the version
  // to the largest MinVersion of what it writes.
  void MakeStream() override;
  // After MakeStream: lets go of the objects (and the registries that name
  // them), keeping the header and the body, so that a large movie is saved
  // with only its bytes in memory. The movie takes no further objects.
  void ReleaseObjects();
  // Index of the n-th ShowFrame (from 1) in ObjectList; 0 for n = 0 or an
  // empty list; the last index when there are fewer.
  size_t FramePos(int frame) const override;
  // Moves image, sound and font definitions of frames startFrame..endFrame
  // (-1: the last frame) behind the frame end of destFrame.
  void MoveResources(int destFrame, int startFrame, int endFrame) override;

  // ---- registries of the characters created, by kind
  TFlashButtonList& ButtonList();
  TFlashFontList& FontList();
  TFlashImageList& ImageList();
  TFlashShapeList& ShapeList();
  TFlashSoundList& SoundList();
  TFlashSpriteList& SpriteList();
  TFlashTextList& TextList();

  bool BackgroundColorSet = false;
  uint32_t NextCharacterId = 1;  // the id the next character receives
  std::vector<std::unique_ptr<TBasedSWFObject>> ObjectList;
  bool Protect = false;  // write a Protect tag (no password) first
  // MakeStream lets go of each picture's bytes once written (a movie that is
  // saved once and then dropped needs its pictures only in its body).
  bool ReleasePicturesAsWritten = false;
  bool BitmapFillCorrection = true;

 private:
  void TakeCharacter(TFlashIDObject& object);

  // What each object uses, as MoveBefore recorded it (keys and values are
  // only compared, never followed).
  std::unordered_map<const TBasedSWFObject*, std::unordered_set<const TBasedSWFObject*>> uses_;

  std::unique_ptr<TSWFRGB> backgroundColor_;
  std::unique_ptr<TFlashActionScript> frameActions_;
  std::unique_ptr<TFlashFilterSettings> filterDefaults_;
  std::unique_ptr<TFlashButtonList> buttons_;
  std::unique_ptr<TFlashFontList> fonts_;
  std::unique_ptr<TFlashImageList> images_;
  std::unique_ptr<TFlashShapeList> shapes_;
  std::unique_ptr<TFlashSoundList> sounds_;
  std::unique_ptr<TFlashSpriteList> sprites_;
  std::unique_ptr<TFlashTextList> texts_;
};

}  // namespace marvique
