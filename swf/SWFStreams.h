#pragma once
// The file level of SWF: the header, the body of tags held in memory, zlib
// compression ("CWS"), and the reader that loads any SWF file ("FWS", "CWS",
// and LZMA "ZWS" for import), splits its body into tag entries with their tag
// objects, renumbers character ids and moves resource definitions.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "swf/SWFObject.h"

namespace marvique {

// The file header as read or written. FileLength is the length of the whole
// file as if uncompressed; MovieRect is the stage in twips.
struct TSWFHeader {
  char Signature[3] = {'F', 'W', 'S'};
  uint8_t Version = 5;
  uint32_t FileLength = 0;
  TSWFRectRec MovieRect;
  uint16_t FrameRate = 0;  // 8.8 fixed
  uint16_t FrameCount = 0;

  std::string SignatureText() const { return std::string(Signature, 3); }
};

// Stages reported by OnProgress.
enum TSWFProgressStage : int { psSplitting = 0, psBuilding = 1, psCompressing = 2 };

class TBasedSWFStream {
 public:
  using TProgressEvent = std::function<void(int percent, int stage)>;

  TBasedSWFStream();
  // The stage rectangle is multiplied by the twips factor `useTwips` selects.
  TBasedSWFStream(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax, double fps, bool useTwips);
  virtual ~TBasedSWFStream() = default;

  // Hook run after the version, the compression or the frame rate changed.
  virtual void Changed() {}
  // The index of the tag list entry that closes frame `frame` (see the reader).
  virtual size_t FramePos(int frame) const = 0;
  // Rebuilds MainStream from the object list.
  virtual void MakeStream() = 0;
  // Moves bitmap, sound and font definitions of frames startFrame..endFrame
  // behind the end of frame destFrame.
  virtual void MoveResources(int destFrame, int startFrame, int endFrame) = 0;

  void SetCompressed(bool flag);
  bool GetCompressed() const { return Compressed; }
  // A compressed movie is at least version 6.
  void SetVersion(uint8_t v);
  uint8_t GetVersion() const { return SWFHeader.Version; }
  void SetUseTwips(bool flag);
  void SetFrameRate(double fps);
  float GetFrameRate() const;

  // The body: every tag byte after the header.
  std::vector<uint8_t>& MainStream() { return main_stream_; }
  const std::vector<uint8_t>& MainStream() const { return main_stream_; }
  void SetMainStream(std::vector<uint8_t> body) { main_stream_ = std::move(body); }

  // Bytes of the header: the RECT bytes plus 12.
  uint32_t HeaderSize() const;
  // Part 0 writes the whole header, part 1 Signature, Version and FileLength
  // (8 bytes), part 2 MovieRect, FrameRate and FrameCount.
  void WriteHeader(std::vector<uint8_t>& out, int part) const;
  // Appends the file (header and body, compressed with zlib when Compressed)
  // to `dest`. Recomputes FileLength and the signature.
  void SaveToStream(std::vector<uint8_t>& dest);
  // Writes the file through a temporary file beside it that replaces the old
  // one only when complete; raises ESWFError naming the file on failure.
  void SaveToFile(const std::filesystem::path& fileName);

  TSWFHeader SWFHeader;
  bool Compressed = false;
  // Saving compressed raises the version to 6 unless this is set (rewriting a
  // read file with the version it had).
  bool KeepVersion = false;
  uint8_t TwipsFactor = 1;
  bool UseTwips = false;
  TProgressEvent OnProgress;

 protected:
  void Progress(size_t done, size_t total, int stage) const;

 private:
  std::vector<uint8_t> main_stream_;
};

// One tag of a read file: where it lies in MainStream, its frame, and its tag
// object (owned, or borrowed for the sub-tags of a sprite, whose objects the
// sprite owns).
class TSWFTagInfo {
 public:
  TSWFTagInfo() = default;
  TSWFTagInfo(const TSWFTagInfo&) = delete;
  TSWFTagInfo& operator=(const TSWFTagInfo&) = delete;

  // The header and body length in the file.
  uint32_t FullLength() const { return BodySize + (IsLong ? 6 : 2); }
  // The code the tag header carries (a tag that failed to read reports
  // RawTagCode as its TagID but keeps the code it was read with).
  uint16_t FileTagID() const;

  bool OwnsObject() const { return owned_ != nullptr; }
  void SetObject(std::unique_ptr<TSWFObject> object);
  void SetBorrowedObject(TSWFObject* object);

  uint32_t BodySize = 0;
  uint16_t Frame = 0;  // 1-based; a ShowFrame carries the frame it ends
  bool IsLong = false;
  uint32_t Position = 0;  // offset of the tag header in MainStream
  std::vector<std::unique_ptr<TSWFTagInfo>> SubTags;  // DefineSprite entries only
  TSWFObject* Object = nullptr;
  uint16_t TagID = 0;

 private:
  std::unique_ptr<TSWFObject> owned_;
};

using TSWFTagInfoList = std::vector<std::unique_ptr<TSWFTagInfo>>;

class TSWFStreamReader : public TBasedSWFStream {
 public:
  using TReadTagEvent = std::function<void(TSWFTagInfo& info, bool& allowObject)>;
  using TRenumberEvent = std::function<void(TSWFObject& tag, bool& allow)>;

  // The largest decompressed body read unless the caller sets another limit.
  static constexpr size_t DefaultMaxBodySize = size_t{512} << 20;

  TSWFStreamReader() = default;
  // Loads the file (an empty name loads nothing).
  explicit TSWFStreamReader(const std::filesystem::path& fileName);
  // Loads a copy of the bytes.
  explicit TSWFStreamReader(std::span<const uint8_t> data);

  // True when `data` starts with "FWS", "CWS" or "ZWS"; sets Compressed and IsSWF.
  bool CheckSWF(std::span<const uint8_t> data);
  // Raises ESWFError naming the file when it cannot be read; a file that is not
  // SWF loads as nothing (IsSWF false).
  void LoadFromFile(const std::filesystem::path& fileName);
  // Takes a copy of the header and the (decompressed) body. Nothing is loaded
  // when the signature is not SWF. A compressed body that is corrupt or cut
  // short raises ESWFReadError naming the source.
  void LoadFromStream(std::span<const uint8_t> data);

  // Splits MainStream into TagList entries; with `createObjects` every tag gets
  // its object (a raw tag when it cannot be read). Clears TagList first.
  void ParseTags(bool createObjects, bool parseActions);

  // The body bytes of an entry (or a sprite's sub-entry) as they stand in
  // MainStream, cut short where MainStream ends.
  std::span<const uint8_t> TagBody(const TSWFTagInfo& entry) const;

  size_t TagCount() const { return TagList.size(); }
  TSWFTagInfo& TagInfo(size_t i) { return *TagList.at(i); }
  const TSWFTagInfo& TagInfo(size_t i) const { return *TagList.at(i); }

  // 0 for frame 0 or an empty list; else the index of the frame-th ShowFrame
  // (counting from 1), or the last index when there are fewer.
  size_t FramePos(int frame) const override;
  // Writes every entry again (its object, or its bytes from MainStream) into
  // a new MainStream and points the entries at their new places.
  void MakeStream() override;
  void MoveResources(int destFrame, int startFrame, int endFrame) override;
  // Gives the characters defined by the tags the ids firstID, firstID + 1, ...
  // in file order and updates every reference; returns the next free id.
  uint16_t RenumberCharacters(uint16_t firstID);

  bool IsSWF = false;
  TReadTagEvent OnReadTag;
  TRenumberEvent OnRenumber;
  TSWFTagInfoList TagList;

  // The name used in messages: the file name, or "SWF data".
  std::string SourceName = "SWF data";
  // Things about the file that did not stop it from loading (a header length
  // that does not match the body, bytes after the last tag).
  std::vector<std::string> Warnings;
  // Bytes at the end of MainStream too short to form a tag; written back by MakeStream.
  std::vector<uint8_t> TrailingData;
  size_t MaxBodySize = DefaultMaxBodySize;

 private:
  std::vector<uint8_t> Decompress(std::span<const uint8_t> data);
  void AddSpriteEntries(TSWFTagInfo& sprite);
  size_t loadWarnings_ = 0;  // Warnings of loading; the rest are the last ParseTags'.
};

}  // namespace marvique
