#pragma once
// Control and file-level tags: frame ends, background colour, frame labels,
// protection, exported and imported assets, file attributes, metadata, script
// limits, scenes, binary data and the ActionScript 3 block.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "swf/SWFObject.h"

namespace marvique {

class TSWFEnd : public TSWFCopyAssign<TSWFEnd> {
 public:
  TSWFEnd() : TSWFCopyAssign(0) {}
};

class TSWFShowFrame : public TSWFCopyAssign<TSWFShowFrame> {
 public:
  TSWFShowFrame() : TSWFCopyAssign(1) {}
};

class TSWFSetBackgroundColor : public TSWFCopyAssign<TSWFSetBackgroundColor> {
 public:
  TSWFSetBackgroundColor() : TSWFCopyAssign(9) {}
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  TSWFRGB Color;
};

class TSWFFrameLabel : public TSWFCopyAssign<TSWFFrameLabel> {
 public:
  TSWFFrameLabel() : TSWFCopyAssign(43) {}
  explicit TSWFFrameLabel(std::string name, bool namedAnchor = false)
      : TSWFCopyAssign(43), Name(std::move(name)), NamedAnchor(namedAnchor) {}
  uint8_t MinVersion() const override { return NamedAnchor ? 6 : 3; }
  // The anchor byte 1 is taken when it is the only byte after the name.
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  std::string Name;
  bool NamedAnchor = false;
};

// Protect (24), EnableDebugger (58), EnableDebugger2 (64): an optional hashed
// password after a reserved word.
class TSWFProtect : public TSWFCopyAssign<TSWFProtect> {
 public:
  TSWFProtect() : TSWFProtect(24) {}
  uint8_t MinVersion() const override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  // Stores the MD5-crypt ("$1$", random two-character salt) hash of `password`;
  // an empty password removes it.
  void SetPassword(const std::string& password);

  bool HasPassword = false;  // a body with the reserved word and the hash
  uint16_t Reserved = 0;     // 0 as this system writes it; other writers put a value here
  std::string PasswordHash;

 protected:
  explicit TSWFProtect(uint16_t tagID) : TSWFCopyAssign(tagID) {}
};

class TSWFEnableDebugger : public TSWFProtect {
 public:
  TSWFEnableDebugger() : TSWFProtect(58) {}
  uint8_t MinVersion() const override { return 5; }
};

class TSWFEnableDebugger2 : public TSWFProtect {
 public:
  TSWFEnableDebugger2() : TSWFProtect(64) {}
  uint8_t MinVersion() const override { return 6; }
};

// The MD5-based crypt of `password` with the "$1$" prefix and `salt` (up to 8
// characters of the crypt alphabet): "$1$" salt "$" and 22 hash characters.
std::string Md5Crypt(const std::string& password, const std::string& salt);

// One exported, imported or class-bound asset: a character id and a name.
struct TSWFAsset {
  uint16_t CharacterID = 0;
  std::string Name;
  bool operator==(const TSWFAsset&) const = default;
};

// ExportAssets (56) and SymbolClass (76): a count and (id, name) pairs.
class TSWFExportAssets : public TSWFCopyAssign<TSWFExportAssets> {
 public:
  TSWFExportAssets() : TSWFExportAssets(56) {}
  uint8_t MinVersion() const override { return TagID == 76 ? 9 : 5; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  void AddAsset(uint16_t id, std::string name) { Assets.push_back({id, std::move(name)}); }

  std::vector<TSWFAsset> Assets;

 protected:
  explicit TSWFExportAssets(uint16_t tagID) : TSWFCopyAssign(tagID) {}
  void ReadAssets(TBitsEngine& be);
  void WriteAssets(TBitsEngine& be) const;
};

class TSWFSymbolClass : public TSWFExportAssets {
 public:
  TSWFSymbolClass() : TSWFExportAssets(76) {}
};

// ImportAssets (57) and ImportAssets2 (71): the source movie's URL, then the
// assets, whose ids become characters of this movie.
class TSWFImportAssets : public TSWFCopyAssign<TSWFImportAssets, TSWFExportAssets> {
 public:
  TSWFImportAssets() : TSWFCopyAssign(57) {}
  uint8_t MinVersion() const override { return 5; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override {}
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  std::string URL;
  // ImportAssets2 only: the two reserved bytes (1 and 0 as written here).
  uint8_t Reserved1 = 1, Reserved2 = 0;

 protected:
  explicit TSWFImportAssets(uint16_t tagID) : TSWFCopyAssign(tagID) {}
};

class TSWFImportAssets2 : public TSWFImportAssets {
 public:
  TSWFImportAssets2() : TSWFImportAssets(71) {}
};

class TSWFScriptLimits : public TSWFCopyAssign<TSWFScriptLimits> {
 public:
  TSWFScriptLimits() : TSWFCopyAssign(65) {}
  uint8_t MinVersion() const override { return 7; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t MaxRecursionDepth = 0, ScriptTimeoutSeconds = 0;
};

class TSWFSetTabIndex : public TSWFCopyAssign<TSWFSetTabIndex> {
 public:
  TSWFSetTabIndex() : TSWFCopyAssign(66) {}
  uint8_t MinVersion() const override { return 7; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t Depth = 0, TabIndex = 0;
};

// FileAttributes (69): a flags word. The word is kept whole so that flags this
// system does not use travel unchanged; the accessors cover the common ones.
class TSWFFileAttributes : public TSWFCopyAssign<TSWFFileAttributes> {
 public:
  static constexpr uint32_t FlagUseNetwork = 0x01;
  static constexpr uint32_t FlagActionScript3 = 0x08;
  static constexpr uint32_t FlagHasMetadata = 0x10;

  TSWFFileAttributes() : TSWFCopyAssign(69) {}
  uint8_t MinVersion() const override { return 8; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  bool HasMetadata() const { return Flags & FlagHasMetadata; }
  bool UseNetwork() const { return Flags & FlagUseNetwork; }
  bool ActionScript3() const { return Flags & FlagActionScript3; }
  void SetFlag(uint32_t flag, bool on) { Flags = on ? (Flags | flag) : (Flags & ~flag); }

  uint32_t Flags = 0;
};

class TSWFMetadata : public TSWFCopyAssign<TSWFMetadata> {
 public:
  TSWFMetadata() : TSWFCopyAssign(77) {}
  uint8_t MinVersion() const override { return 8; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  std::string Metadata;  // UTF-8 XML
};

class TSWFProductInfo : public TSWFCopyAssign<TSWFProductInfo> {
 public:
  TSWFProductInfo() : TSWFCopyAssign(41) {}
  uint8_t MinVersion() const override { return 9; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint32_t ProductID = 0, Edition = 0;
  uint8_t MajorVersion = 0, MinorVersion = 0;
  uint32_t BuildLow = 0, BuildHigh = 0;
  // The 8 bytes of the compilation date (milliseconds since 1970 as other
  // writers store it), kept as they stand.
  uint64_t CompilationDate = 0;
};

class TSWFDefineScalingGrid : public TSWFCopyAssign<TSWFDefineScalingGrid> {
 public:
  TSWFDefineScalingGrid() : TSWFCopyAssign(78) {}
  uint8_t MinVersion() const override { return 8; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override { visit(CharacterID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t CharacterID = 0;
  TSWFRect Splitter;
};

struct TSWFSceneInfo {
  uint32_t Offset = 0;  // the frame the scene starts at
  std::string Name;
};

struct TSWFFrameLabelInfo {
  uint32_t FrameNum = 0;
  std::string Label;
};

class TSWFDefineSceneAndFrameLabelData : public TSWFCopyAssign<TSWFDefineSceneAndFrameLabelData> {
 public:
  TSWFDefineSceneAndFrameLabelData() : TSWFCopyAssign(86) {}
  uint8_t MinVersion() const override { return 9; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  std::vector<TSWFSceneInfo> Scenes;
  std::vector<TSWFFrameLabelInfo> FrameLabels;
};

class TSWFDefineBinaryData : public TSWFCopyAssign<TSWFDefineBinaryData, TSWFDataObject> {
 public:
  TSWFDefineBinaryData() : TSWFCopyAssign(87) {}
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(CharacterID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t CharacterID = 0;
  uint32_t Reserved = 0;
};

// DoABC (82): flags (bit 0: lazy initialisation), a name and the
// ActionScript 3 block, which is carried as raw bytes.
class TSWFDoABC : public TSWFCopyAssign<TSWFDoABC, TSWFDataObject> {
 public:
  TSWFDoABC() : TSWFCopyAssign(82) {}
  uint8_t MinVersion() const override { return 9; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint32_t Flags = 0;
  std::string Name;
};

void RegisterControlTags();

}  // namespace marvique
