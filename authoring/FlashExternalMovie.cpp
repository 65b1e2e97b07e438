#include "authoring/FlashExternalMovie.h"

#include <algorithm>
#include <cstring>
#include <ios>
#include <iterator>
#include <string>

#include "swf/SWFCompression.h"
#include "swf/SWFError.h"
#include "swf/TagRegistry.h"

namespace marvique {

namespace {

// Twips to pixels, truncating toward zero.
int32_t Pixels(int32_t twips) { return twips / 20; }

}  // namespace

TSWFFrameBox ReadFrameBox(std::span<const uint8_t> data) {
  TSWFFrameBox box{0, 0, 100, 100};
  if (data.size() < 8) return box;
  std::string signature(reinterpret_cast<const char*>(data.data()), 3);
  // A RECT takes at most 17 bytes (5 + 4 * 31 bits). The decoders refuse to
  // stop early at a size limit, so the body is unpacked as the reader would.
  constexpr size_t kRectBytes = 17;
  constexpr size_t kBodyLimit = TSWFStreamReader::DefaultMaxBodySize;
  std::vector<uint8_t> unpacked;
  std::span<const uint8_t> rect;
  std::vector<std::string> warnings;
  if (signature == "FWS") {
    rect = data.subspan(8);
  } else if (signature == "CWS") {
    unpacked = InflateBody(data.subspan(8), kRectBytes, kBodyLimit, "SWF data", warnings);
    rect = unpacked;
  } else if (signature == "ZWS") {
    if (data.size() < 17) throw ESWFReadError("SWF data: the LZMA header is cut short");
    unpacked = LzmaBody(data.subspan(12), kRectBytes, kBodyLimit, "SWF data", warnings);
    rect = unpacked;
  } else {
    return box;
  }
  TBitsEngine be(rect);
  TSWFRectRec r;
  try {
    r = be.ReadRect();
  } catch (const ESWFReadError& e) {
    throw ESWFReadError(std::string("SWF data: the stage rectangle is cut short (") + e.what() + ")");
  }
  return TSWFFrameBox{Pixels(r.Xmin), Pixels(r.Ymin), Pixels(r.Xmax), Pixels(r.Ymax)};
}

// ---------------------------------------------------------------- construction

TFlashExternalMovie::TFlashExternalMovie(TFlashMovie* owner, const std::filesystem::path& fileName)
    : TFlashIDObject(owner), Reader(std::make_unique<TSWFStreamReader>()) {
  std::error_code ec;
  if (std::filesystem::is_directory(fileName, ec))
    throw ESWFError("cannot import " + fileName.string() + ": it is a folder, not a movie file");
  try {
    Reader->LoadFromFile(fileName);
  } catch (const std::ios_base::failure& e) {
    // The file stream's own error: say which file.
    throw ESWFError("cannot read " + fileName.string() + ": " + e.what());
  }
}

TFlashExternalMovie::TFlashExternalMovie(TFlashMovie* owner, std::span<const uint8_t> data)
    : TFlashIDObject(owner), Reader(std::make_unique<TSWFStreamReader>()) {
  Reader->LoadFromStream(data);
}

TFlashExternalMovie::~TFlashExternalMovie() = default;

void TFlashExternalMovie::SetCharacterId(uint16_t id) {
  TFlashIDObject::SetCharacterId(id);
  if (Sprite) Sprite->SetCharacterId(id);
}

void TFlashExternalMovie::EnsureSprite() {
  if (Sprite) return;
  Sprite = std::make_unique<TFlashSprite>(Owner);
  Sprite->SetCharacterId(GetCharacterId());
  if (Owner) Owner->SpriteList().Add(*Sprite);
}

// ---------------------------------------------------------------- import

TFlashExternalMovie& TFlashExternalMovie::Import(TFlashMovie& movie,
                                                 std::unique_ptr<TFlashExternalMovie> source,
                                                 TImportMode mode, bool remapIds) {
  TFlashExternalMovie& ext = *source;
  ext.Mode = mode;
  TSWFStreamReader& reader = *ext.Reader;
  // Everything that can fail runs before the object joins the movie, so a
  // failed import leaves the movie as it was.
  reader.ParseTags(true, false);
  const uint32_t s = mode == imAsSprite ? 1 : 0;
  const uint32_t x = movie.NextCharacterId;
  const uint32_t count = ext.CountDefinitions();
  const uint32_t next = x + count + s + 1;
  // The block is X .. X + s + count - 1 (at least X itself); the free id
  // after it need not exist.
  const uint32_t lastUsed = x + std::max<uint32_t>(s + count, 1) - 1;
  if (x == 0 || lastUsed > TFlashMovie::MaxCharacterId)
    throw ESWFError("cannot import " + reader.SourceName + ": it defines " + std::to_string(count) +
                    " characters, more than the movie has ids left (the next is " + std::to_string(x) + ")");

  movie.AddExternalMovie(std::move(source), true);
  if (remapIds) reader.RenumberCharacters(static_cast<uint16_t>(x + s));
  // One id after the block stays free.
  movie.NextCharacterId = next;
  if (mode == imAsSprite) {
    ext.EnsureSprite();
    ext.Sprite->SetFrameCount(reader.SWFHeader.FrameCount);
  }
  return ext;
}

size_t TFlashExternalMovie::EntryCount() const {
  // A player stops at the End tag; what follows it is not part of the movie.
  for (size_t i = 0; i < Reader->TagList.size(); ++i)
    if (Reader->TagList[i]->FileTagID() == 0) return i;
  return Reader->TagList.size();
}

uint32_t TFlashExternalMovie::CountDefinitions() const {
  uint32_t count = 0;
  for (const auto& entry : Reader->TagList) {
    if (entry->Object)
      entry->Object->VisitDefinedIds([&](uint16_t&) { ++count; });
    else if (DefinesOneCharacter(entry->TagID))
      ++count;
  }
  return count;
}

TSWFFrameBox TFlashExternalMovie::FrameBox() const {
  if (!Reader->IsSWF) return TSWFFrameBox{0, 0, 100, 100};
  const TSWFRectRec& r = Reader->SWFHeader.MovieRect;
  return TSWFFrameBox{Pixels(r.Xmin), Pixels(r.Ymin), Pixels(r.Xmax), Pixels(r.Ymax)};
}

int TFlashExternalMovie::FramesAdded() const {
  if (Mode != imMergeTimeline) return 0;
  int frames = 0;
  for (size_t i = 0; i < EntryCount(); ++i)
    if (Reader->TagList[i]->FileTagID() == 1) ++frames;
  return frames;
}

}  // namespace marvique
