/*
 * Loads an SWF movie and splits its body into tag entries that can be rewritten and reordered.
 * Loading takes the file bytes, or reuses a process-wide cache of recent loads, checks the
 * signature and decodes the 8 plain header bytes. It then inflates a CWS or ZWS body, reads the
 * stage rectangle, frame rate and frame count, and keeps the remaining bytes as MainStream.
 * ParseTags walks MainStream and creates one TSWFTagInfo per tag header, holding its offset, frame
 * and, optionally, its tag object; sprite entries get sub-entries that borrow the sprite's
 * objects. MakeStream and MoveResources work on the TagList that ParseTags built. Warnings from
 * loading survive repeated ParseTags calls through loadWarnings_.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "swf/SWFCompression.h"
#include "swf/SWFError.h"
#include "swf/RecentCache.h"
#include "swf/SWFStreams.h"
#include "swf/SpriteTag.h"
#include "swf/TagRegistry.h"

namespace marvique {

// ---------------------------------------------------------------- TSWFTagInfo

uint16_t TSWFTagInfo::FileTagID() const {
  // A tag that failed to read has RawTagCode as its TagID; the code from its header survives only
  // in the raw object's RealTagID, so that code is returned when the object is a TSWFByteCodeTag.
  if (TagID == TSWFObject::RawTagCode)
    if (auto* raw = dynamic_cast<const TSWFByteCodeTag*>(Object)) return raw->RealTagID;
  return TagID;
}

void TSWFTagInfo::SetObject(std::unique_ptr<TSWFObject> object) {
  // The entry owns the object through owned_, and Object points into it; setting a new object
  // destroys any object owned before.
  owned_ = std::move(object);
  Object = owned_.get();
}

void TSWFTagInfo::SetBorrowedObject(TSWFObject* object) {
  // Dropping owned_ first means a sprite's sub-entry never deletes an object that the sprite's
  // ControlTags still own.
  owned_.reset();
  Object = object;
}

// ---------------------------------------------------------------- loading

TSWFStreamReader::TSWFStreamReader(const std::filesystem::path& fileName) {
  if (!fileName.empty()) LoadFromFile(fileName);
}

TSWFStreamReader::TSWFStreamReader(std::span<const uint8_t> data) { LoadFromStream(data); }

bool TSWFStreamReader::CheckSWF(std::span<const uint8_t> data) {
  IsSWF = false;
  // Four bytes are required although only the three signature bytes are compared; shorter input
  // leaves IsSWF false.
  if (data.size() < 4) return false;
  std::string signature(reinterpret_cast<const char*>(data.data()), 3);
  IsSWF = signature == "FWS" || signature == "CWS" || signature == "ZWS";
  // Compressed covers both CWS and ZWS; Decompress tells them apart by the first signature letter.
  Compressed = IsSWF && signature != "FWS";
  return IsSWF;
}

namespace {

// A movie file as loading leaves it, before any tag is read: kept between
// rebuilds, which import the same component files every time.
struct TLoadedFile {
  TSWFHeader header;
  bool compressed = false;
  std::vector<uint8_t> body;
  std::vector<std::string> warnings;
};
using TLoadedFileKey = std::pair<TFileStamp, size_t>;  // the file and the body limit it was read under
using TKeptLoad = std::shared_ptr<const TLoadedFile>;
// Each kept load is weighed by its body bytes, so the 32 MiB budget counts tag data and not
// headers or warnings.
size_t LoadedBytes(const TKeptLoad& loaded) { return loaded->body.size(); }

auto& LoadedFiles() {
  static TRecentCache<TLoadedFileKey, TKeptLoad, LoadedBytes> cache(size_t{32} << 20);
  return cache;
}

}  // namespace

void TSWFStreamReader::LoadFromFile(const std::filesystem::path& fileName) {
  SourceName = fileName.string();
  // When Settled gives no stamp, the cache is skipped both for lookup and for keeping.
  const std::optional<TFileStamp> stamp = TFileStamp::Settled(fileName);
  if (stamp)
    if (std::optional<TKeptLoad> kept = LoadedFiles().Find({*stamp, MaxBodySize})) {
      TagList.clear();
      TrailingData.clear();
      IsSWF = true;
      Compressed = (*kept)->compressed;
      SWFHeader = (*kept)->header;
      Warnings = (*kept)->warnings;
      // A cached load restores the state LoadFromStream would leave; its warnings count as load
      // warnings, so ParseTags keeps them.
      loadWarnings_ = Warnings.size();
      SetMainStream((*kept)->body);
      return;
    }
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw ESWFError("cannot open " + SourceName + ": " + std::strerror(errno));
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw ESWFError("cannot read " + SourceName + ": " + std::strerror(errno));
  LoadFromStream(data);
  // Only SWF loads are kept, and the record takes its own copy of MainStream, so later changes to
  // this reader's body do not reach the cache.
  if (stamp && IsSWF)
    LoadedFiles().Keep({*stamp, MaxBodySize}, std::make_shared<const TLoadedFile>(
                                                  TLoadedFile{SWFHeader, Compressed, MainStream(), Warnings}));
}

std::vector<uint8_t> TSWFStreamReader::Decompress(std::span<const uint8_t> data) {
  // The part after the 8 plain bytes: MovieRect, FrameRate, FrameCount and the tags.
  size_t expected = SWFHeader.FileLength > 8 ? SWFHeader.FileLength - 8 : 0;
  if (SWFHeader.Signature[0] == 'C') return InflateBody(data.subspan(8), expected, MaxBodySize, SourceName, Warnings);
  // "ZWS": UI32 compressed length, 5 property bytes, the LZMA stream.
  if (data.size() < 17) throw ESWFReadError(SourceName + ": the LZMA header is cut short");
  // Bytes 8 to 11 hold the compressed length, so the span from 12 passes the property bytes
  // together with the stream; 17 is 12 plus the 5 property bytes.
  return LzmaBody(data.subspan(12), expected, MaxBodySize, SourceName, Warnings);
}

void TSWFStreamReader::LoadFromStream(std::span<const uint8_t> data) {
  // State is cleared before the signature check, so input that is not SWF leaves an empty tag
  // list, warning list and body.
  TagList.clear();
  Warnings.clear();
  loadWarnings_ = 0;
  TrailingData.clear();
  MainStream().clear();
  if (!CheckSWF(data)) return;
  if (data.size() < 8) throw ESWFReadError(SourceName + ": the SWF header is cut short");
  std::memcpy(SWFHeader.Signature, data.data(), 3);
  SWFHeader.Version = data[3];
  // Little-endian UI32 from bytes 4 to 7; the top byte is widened to uint32_t before the shift by
  // 24, so that shift is not done on a promoted int. The bytes 10 27 00 00 give 10000.
  SWFHeader.FileLength = static_cast<uint32_t>(data[4] | data[5] << 8 | data[6] << 16) |
                         static_cast<uint32_t>(data[7]) << 24;
  std::vector<uint8_t> decompressed;
  std::span<const uint8_t> rest = data.subspan(8);
  if (Compressed) {
    decompressed = Decompress(data);
    // rest now points into decompressed, so that buffer must live until the header is read and the
    // body is moved below.
    rest = decompressed;
  }
  TBitsEngine be(rest);
  try {
    SWFHeader.MovieRect = be.ReadRect();
    SWFHeader.FrameRate = be.ReadWord();
    SWFHeader.FrameCount = be.ReadWord();
  } catch (const ESWFReadError& e) {
    throw ESWFReadError(SourceName + ": the SWF header is cut short (" + e.what() + ")");
  }
  // Taken after Decompress, so its warnings count as load warnings too.
  loadWarnings_ = Warnings.size();
  if (Compressed) {
    // The header bytes are erased in place, so the inflated buffer becomes MainStream without a
    // second copy; uncompressed input is copied, since the span is not owned.
    decompressed.erase(decompressed.begin(), decompressed.begin() + static_cast<std::ptrdiff_t>(be.Position()));
    SetMainStream(std::move(decompressed));
  } else {
    SetMainStream(std::vector<uint8_t>(rest.begin() + static_cast<std::ptrdiff_t>(be.Position()), rest.end()));
  }
}

// ---------------------------------------------------------------- splitting

// The code an entry lists for its object: the class's code, the stored code of
// a raw tag of a code without a class, or RawTagCode for a body that failed to read.
static uint16_t EntryTagID(const TSWFObject& tag) {
  // A raw object with a registered code means its body failed to read; a code with no class keeps
  // its real number.
  if (auto* raw = dynamic_cast<const TSWFByteCodeTag*>(&tag))
    return IsTagRegistered(raw->RealTagID) ? TSWFObject::RawTagCode : raw->RealTagID;
  return tag.TagID;
}

void TSWFStreamReader::AddSpriteEntries(TSWFTagInfo& entry) {
  entry.SubTags.clear();
  auto* sprite = dynamic_cast<TSWFDefineSprite*>(entry.Object);
  if (!sprite) return;
  // Sub-tags start after the sprite's tag header and the 4 bytes before its control tags: a sprite
  // at 100 with a long header puts its first sub-tag at 110.
  uint32_t position = entry.Position + (entry.IsLong ? 6 : 2) + 4;
  uint16_t frame = 1;  // frames of the sprite's own timeline
  for (const auto& tag : sprite->ControlTags) {
    auto sub = std::make_unique<TSWFTagInfo>();
    sub->TagID = EntryTagID(*tag);
    sub->BodySize = tag->BodySize;
    // Positions are summed from FullLength, so the header form must match writing: a long form
    // kept from the file, a body of 63 bytes or more, or a tag built in memory whose code always
    // takes the long form.
    sub->IsLong = tag->LongHeader || tag->BodySize >= 63 || (!tag->FromFile && AlwaysLongTagHeader(tag->TagID));
    sub->Position = position;
    sub->Frame = frame;
    // The frame is stored before the increment, so a ShowFrame carries the frame it ends and the
    // tag after it starts the next frame.
    if (tag->TagID == 1) ++frame;
    sub->SetBorrowedObject(tag.get());
    if (sub->TagID == 39) AddSpriteEntries(*sub);  // a sprite inside a sprite
    position += sub->FullLength();
    entry.SubTags.push_back(std::move(sub));
  }
}

void TSWFStreamReader::ParseTags(bool createObjects, bool parseActions) {
  TagList.clear();
  TrailingData.clear();
  // Warnings from an earlier ParseTags are dropped and only those from loading stay, so repeated
  // calls do not pile up.
  Warnings.resize(std::min(Warnings.size(), loadWarnings_));
  const std::vector<uint8_t>& body = MainStream();
  TBitsEngine be(body);
  uint16_t frame = 1;
  TSWFReadContext context;
  context.Version = SWFHeader.Version;
  context.ParseActions = parseActions;
  while (!be.AtEnd()) {
    size_t position = be.Position();
    Progress(position, body.size(), psSplitting);
    // The low 6 bits of the first header byte hold the short length; 63 there means a 4-byte
    // length follows. Peeking at that byte needs 2 bytes left.
    size_t headerBytes = be.Remaining() >= 2 && (body[position] & 63) == 63 ? 6 : 2;
    // Both 1 byte left, and 4 bytes left that begin a long header, end the loop as TrailingData.
    if (be.Remaining() < headerBytes) {
      // Too short for a tag header: kept as it is and written back unchanged.
      Warnings.push_back(std::to_string(be.Remaining()) + " bytes after the last tag at byte " +
                         std::to_string(position) + " do not form a tag");
      TrailingData.assign(body.begin() + static_cast<std::ptrdiff_t>(position), body.end());
      break;
    }
    auto entry = std::make_unique<TSWFTagInfo>();
    TSWFTagHeader header = ReadTagHeader(be);
    entry->TagID = header.Code;
    entry->Position = static_cast<uint32_t>(position);
    entry->BodySize = header.Length;
    entry->IsLong = header.IsLong;
    entry->Frame = frame;
    if (entry->TagID == 1) ++frame;
    uint16_t code = entry->TagID;
    std::span<const uint8_t> tagBody;
    bool truncated = entry->BodySize > be.Remaining();
    if (truncated) {
      // A length past the end of the data: the tag keeps what there is, as a raw tag.
      std::string message = TagName(code) + " at byte " + std::to_string(position) + " announces " +
                            std::to_string(entry->BodySize) + " bytes, only " + std::to_string(be.Remaining()) +
                            " remain";
      Warnings.push_back(message);
      // The entry is cut to the bytes present, so it covers the rest of MainStream, and the loop
      // stops after it.
      entry->BodySize = static_cast<uint32_t>(be.Remaining());
      tagBody = be.ReadSpan(be.Remaining());
      entry->TagID = TSWFObject::RawTagCode;
      if (createObjects) {
        // Written back with a length that matches its body (in the long form,
        // so that no length byte can be mistaken for more than it says).
        auto raw = std::make_unique<TSWFByteCodeTag>(code, message);
        ReadTagBody(*raw, tagBody, true, context);
        entry->SetObject(std::move(raw));
      }
      TagList.push_back(std::move(entry));
      break;
    }
    tagBody = be.ReadSpan(entry->BodySize);
    bool allow = createObjects;
    // OnReadTag sees the header values and can clear allow; that entry then keeps its header code
    // as TagID and gets no object, and MakeStream copies its bytes.
    if (allow && OnReadTag) OnReadTag(*entry, allow);
    if (allow) {
      entry->SetObject(ReadTagObject(code, tagBody, entry->IsLong, context));
      // TagID is taken again from the object, so a body that failed to read is listed as
      // RawTagCode.
      entry->TagID = EntryTagID(*entry->Object);
      if (code == 39) AddSpriteEntries(*entry);
    }
    TagList.push_back(std::move(entry));
  }
}

std::span<const uint8_t> TSWFStreamReader::TagBody(const TSWFTagInfo& entry) const {
  const std::vector<uint8_t>& body = MainStream();
  size_t start = size_t{entry.Position} + (entry.IsLong ? 6 : 2);
  // An entry whose header lies past the end yields an empty span; otherwise the length is cut to
  // the bytes that are left.
  if (start > body.size()) return {};
  return std::span<const uint8_t>(body).subspan(start, std::min<size_t>(entry.BodySize, body.size() - start));
}

// ---------------------------------------------------------------- frames, rebuilding

size_t TSWFStreamReader::FramePos(int frame) const {
  // For the tags A, ShowFrame, B, ShowFrame: frame 1 gives 1, frame 2 gives 3, and frame 5 gives
  // 3.
  if (frame <= 0 || TagList.empty()) return 0;
  int seen = 0;
  for (size_t i = 0; i < TagList.size(); ++i)
    if (TagList[i]->TagID == 1 && ++seen == frame) return i;
  return TagList.size() - 1;
}

void TSWFStreamReader::MakeStream() {
  std::vector<uint8_t> out;
  out.reserve(MainStream().size());
  TBitsEngine be(&out);
  // old stays the current body until SetMainStream at the end, so entries without objects are
  // copied from their old places during the loop.
  const std::vector<uint8_t>& old = MainStream();
  for (size_t i = 0; i < TagList.size(); ++i) {
    Progress(i, TagList.size(), psBuilding);
    TSWFTagInfo& entry = *TagList[i];
    uint32_t position = static_cast<uint32_t>(out.size());
    if (entry.Object) {
      entry.Object->WriteToStream(be);
    } else {
      // The sum is taken in 64 bits so that Position plus FullLength cannot wrap.
      if (uint64_t{entry.Position} + entry.FullLength() > old.size())
        throw ESWFError("tag " + std::to_string(entry.TagID) + " lies outside the body it was read from");
      out.insert(out.end(), old.begin() + entry.Position, old.begin() + entry.Position + entry.FullLength());
    }
    // Point the entry at where it now lies.
    uint32_t written = static_cast<uint32_t>(out.size()) - position;
    entry.Position = position;
    // Form and body size are read back from the written bytes, since an object can write a length
    // or form other than the one it was read with.
    entry.IsLong = written >= 6 && (out[position] & 63) == 63;
    entry.BodySize = written - (entry.IsLong ? 6 : 2);
    // The sub-entries of a sprite are placed again relative to the sprite's new position.
    if (entry.Object && entry.TagID == 39) AddSpriteEntries(entry);
  }
  // Bytes too short to form a tag go back at the end, as they were read.
  out.insert(out.end(), TrailingData.begin(), TrailingData.end());
  SetMainStream(std::move(out));
}

void TSWFStreamReader::MoveResources(int destFrame, int startFrame, int endFrame) {
  // destFrame never lies after startFrame. An endFrame of -1 means the last frame; 0, or a value
  // below startFrame, means startFrame alone.
  if (startFrame < destFrame) destFrame = startFrame;
  if (endFrame == -1)
    endFrame = SWFHeader.FrameCount;
  else if (endFrame == 0 || endFrame < startFrame)
    endFrame = startFrame;
  if (TagList.empty()) return;
  auto isShowFrame = [&](size_t i) { return TagList[i]->TagID == 1; };
  size_t insertAt = FramePos(destFrame);
  // Insertion goes after the ShowFrame that ends destFrame, so resources land at the start of the
  // next frame.
  if (isShowFrame(insertAt)) ++insertAt;
  size_t from = startFrame == destFrame ? insertAt + 1 : FramePos(startFrame) + 1;
  // lastPos ends up at the last entry of endFrame, leaving out the ShowFrame that closes it.
  size_t lastPos = FramePos(endFrame + 1);
  if (isShowFrame(lastPos)) {
    if (lastPos == 0) return;
    --lastPos;
  }
  // An empty or inverted range moves nothing.
  if (lastPos <= from) return;
  static constexpr uint16_t kResources[] = {6, 8, 10, 14, 20, 21, 35, 36, 48, 75};
  size_t moved = 0;
  for (size_t i = from; i <= lastPos && i < TagList.size(); ++i) {
    if (std::find(std::begin(kResources), std::end(kResources), TagList[i]->TagID) == std::end(kResources))
      continue;
    // Entries between the insertion point and i shift up by one, so i + 1 is next.
    std::unique_ptr<TSWFTagInfo> entry = std::move(TagList[i]);
    TagList.erase(TagList.begin() + static_cast<std::ptrdiff_t>(i));
    // Each resource goes behind those already moved, so the moved entries keep their file order.
    TagList.insert(TagList.begin() + static_cast<std::ptrdiff_t>(insertAt + moved), std::move(entry));
    ++moved;
  }
}

}  // namespace marvique
