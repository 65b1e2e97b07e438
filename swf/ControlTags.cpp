/*
 * Reads, writes and describes the control and file-level tags: background colour, frame labels,
 * password protection, asset export and import, script limits, tab order, file attributes,
 * metadata, product info, scaling grids, scene and label tables, binary data and ABC blocks. Each
 * class reads its fields in file order in ReadFromStream, writes them back in the same order in
 * WriteTagBody, and lists them in DescribeRecords. Protection stores an MD5 crypt hash that
 * Md5Crypt computes with a random two-character salt. RegisterControlTags ties each tag code to
 * its class.
 */
#include "swf/ControlTags.h"

#include <crypt.h>

#include <memory>
#include <random>

#include "swf/SWFError.h"
#include "swf/TagRegistry.h"

namespace marvique {

// ---------------------------------------------------------------- SetBackgroundColor

void TSWFSetBackgroundColor::ReadFromStream(TBitsEngine& be) { Color.SetRGB(be.ReadRGB()); }
void TSWFSetBackgroundColor::WriteTagBody(TBitsEngine& be) { be.WriteRGB(Color.ToRec()); }
void TSWFSetBackgroundColor::DescribeRecords(TSWFRecordSink& out) const { DescribeRGB(out, "color", Color.ToRec()); }

// ---------------------------------------------------------------- FrameLabel

void TSWFFrameLabel::ReadFromStream(TBitsEngine& be) {
  Name = be.ReadString();
  NamedAnchor = false;
  // The named-anchor flag is a single byte after the name's terminator, so it is looked at only
  // when exactly one byte is left.
  if (be.Remaining() == 1) {
    size_t pos = be.Position();
    // Only a byte equal to 1 sets the flag; any other value is put back by seeking to where it
    // started.
    NamedAnchor = be.ReadByte() == 1;
    if (!NamedAnchor) be.Seek(pos);  // another byte stays with the body as read
  }
}

void TSWFFrameLabel::WriteTagBody(TBitsEngine& be) {
  be.WriteString(Name);
  // The anchor byte is written only with the flag set, so a plain label ends at its terminator.
  if (NamedAnchor) be.WriteByte(1);
}

void TSWFFrameLabel::DescribeRecords(TSWFRecordSink& out) const {
  out.Text("name", Name);
  out.Bool("namedAnchor", NamedAnchor);
}

// ---------------------------------------------------------------- Protect family

std::string Md5Crypt(const std::string& password, const std::string& salt) {
  // crypt_r keeps all its working state in the crypt_data passed to it, so each call uses its own
  // one and calls share no state.
  auto data = std::make_unique<crypt_data>();
  // The "$1$" prefix selects the MD5-based crypt method, whose result repeats this setting before
  // the hash.
  std::string setting = "$1$" + salt;
  const char* hash = crypt_r(password.c_str(), setting.c_str(), data.get());
  // A null result, or one not starting with '$', means the system's crypt did not produce an MD5
  // hash, so it is reported as unavailable.
  if (!hash || hash[0] != '$') throw ESWFError("the MD5 password hash is not available on this system");
  return hash;
}

void TSWFProtect::SetPassword(const std::string& password) {
  // An empty password turns protection off instead of being hashed.
  if (password.empty()) {
    HasPassword = false;
    PasswordHash.clear();
    return;
  }
  static constexpr char kAlphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  // Each of the two salt characters is drawn uniformly from the 64-character alphabet, indices 0
  // to 63.
  std::uniform_int_distribution<int> pick(0, 63);
  std::string salt{kAlphabet[pick(random)], kAlphabet[pick(random)]};
  PasswordHash = Md5Crypt(password, salt);
  HasPassword = true;
}

// A password needs version 5; a Protect tag without one is accepted from version 2.
uint8_t TSWFProtect::MinVersion() const { return HasPassword ? 5 : 2; }

void TSWFProtect::ReadFromStream(TBitsEngine& be) {
  // An empty body means no password, so the reserved word and hash are read only when bytes
  // remain.
  HasPassword = !be.AtEnd();
  if (!HasPassword) return;
  // The reserved word before the hash is kept so that writing reproduces it.
  Reserved = be.ReadWord();
  PasswordHash = be.ReadString();
}

void TSWFProtect::WriteTagBody(TBitsEngine& be) {
  // Without a password the body stays empty, matching what reading expects.
  if (!HasPassword) return;
  be.WriteWord(Reserved);
  be.WriteString(PasswordHash);
}

void TSWFProtect::DescribeRecords(TSWFRecordSink& out) const {
  out.Bool("hasPassword", HasPassword);
  if (HasPassword) out.Text("passwordHash", PasswordHash);
}

// ---------------------------------------------------------------- assets

void TSWFExportAssets::ReadAssets(TBitsEngine& be) {
  // A 16-bit count, then that many pairs of a character ID and a zero-terminated name.
  uint16_t count = be.ReadWord();
  Assets.clear();
  for (uint16_t i = 0; i < count; ++i) {
    TSWFAsset asset;
    asset.CharacterID = be.ReadWord();
    asset.Name = be.ReadString();
    Assets.push_back(std::move(asset));
  }
}

void TSWFExportAssets::WriteAssets(TBitsEngine& be) const {
  // The count field holds 16 bits, so a longer list is refused before anything is written.
  if (Assets.size() > 0xFFFF) throw ESWFError(TagName(TagID) + ": more than 65535 assets");
  be.WriteWord(static_cast<uint16_t>(Assets.size()));
  for (const TSWFAsset& asset : Assets) {
    be.WriteWord(asset.CharacterID);
    be.WriteString(asset.Name);
  }
}

void TSWFExportAssets::ReadFromStream(TBitsEngine& be) { ReadAssets(be); }
void TSWFExportAssets::WriteTagBody(TBitsEngine& be) { WriteAssets(be); }

void TSWFExportAssets::VisitReferencedIds(const TCharacterIdVisitor& visit) {
  for (TSWFAsset& asset : Assets) visit(asset.CharacterID);
}

void TSWFExportAssets::DescribeRecords(TSWFRecordSink& out) const {
  out.BeginList("assets");
  for (const TSWFAsset& asset : Assets) {
    out.BeginRecord("");
    out.Int("id", asset.CharacterID);
    out.Text("name", asset.Name);
    out.EndRecord();
  }
  out.EndList();
}

void TSWFImportAssets::ReadFromStream(TBitsEngine& be) {
  URL = be.ReadString();
  // Tag 71 has two extra bytes between the URL and the asset list; tag 57 has none.
  if (TagID == 71) {
    Reserved1 = be.ReadByte();
    Reserved2 = be.ReadByte();
  }
  ReadAssets(be);
}

void TSWFImportAssets::WriteTagBody(TBitsEngine& be) {
  be.WriteString(URL);
  if (TagID == 71) {
    be.WriteByte(Reserved1);
    be.WriteByte(Reserved2);
  }
  WriteAssets(be);
}

// Imported assets define character IDs in this file, while exported ones are references.
void TSWFImportAssets::VisitDefinedIds(const TCharacterIdVisitor& visit) {
  for (TSWFAsset& asset : Assets) visit(asset.CharacterID);
}

void TSWFImportAssets::DescribeRecords(TSWFRecordSink& out) const {
  out.Text("url", URL);
  // The URL comes first, then the asset list in the same form as for exports.
  TSWFExportAssets::DescribeRecords(out);
}

// ---------------------------------------------------------------- small fixed bodies

void TSWFScriptLimits::ReadFromStream(TBitsEngine& be) {
  MaxRecursionDepth = be.ReadWord();
  ScriptTimeoutSeconds = be.ReadWord();
}
void TSWFScriptLimits::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(MaxRecursionDepth);
  be.WriteWord(ScriptTimeoutSeconds);
}
void TSWFScriptLimits::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("maxRecursionDepth", MaxRecursionDepth);
  out.Int("scriptTimeoutSeconds", ScriptTimeoutSeconds);
}

void TSWFSetTabIndex::ReadFromStream(TBitsEngine& be) {
  Depth = be.ReadWord();
  TabIndex = be.ReadWord();
}
void TSWFSetTabIndex::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(Depth);
  be.WriteWord(TabIndex);
}
void TSWFSetTabIndex::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("depth", Depth);
  out.Int("tabIndex", TabIndex);
}

// The flags are kept as one 32-bit word; the three named bits are derived from it only when
// described.
void TSWFFileAttributes::ReadFromStream(TBitsEngine& be) { Flags = be.ReadDWord(); }
void TSWFFileAttributes::WriteTagBody(TBitsEngine& be) { be.WriteDWord(Flags); }
void TSWFFileAttributes::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("flags", Flags);
  out.Bool("hasMetadata", HasMetadata());
  out.Bool("actionScript3", ActionScript3());
  out.Bool("useNetwork", UseNetwork());
}

void TSWFMetadata::ReadFromStream(TBitsEngine& be) { Metadata = be.ReadString(); }
void TSWFMetadata::WriteTagBody(TBitsEngine& be) { be.WriteString(Metadata); }
void TSWFMetadata::DescribeRecords(TSWFRecordSink& out) const { out.Text("metadata", Metadata); }

void TSWFProductInfo::ReadFromStream(TBitsEngine& be) {
  ProductID = be.ReadDWord();
  Edition = be.ReadDWord();
  MajorVersion = be.ReadByte();
  MinorVersion = be.ReadByte();
  BuildLow = be.ReadDWord();
  BuildHigh = be.ReadDWord();
  uint64_t low = be.ReadDWord();
  // The date is stored as two little-endian words, low first. Example: 0x0000000100000002 is read
  // from the words 2 and then 1.
  CompilationDate = low | static_cast<uint64_t>(be.ReadDWord()) << 32;
}

void TSWFProductInfo::WriteTagBody(TBitsEngine& be) {
  be.WriteDWord(ProductID);
  be.WriteDWord(Edition);
  be.WriteByte(MajorVersion);
  be.WriteByte(MinorVersion);
  be.WriteDWord(BuildLow);
  be.WriteDWord(BuildHigh);
  // The same split as on reading: the narrowing cast gives the low word, the shift the high word.
  be.WriteDWord(static_cast<uint32_t>(CompilationDate));
  be.WriteDWord(static_cast<uint32_t>(CompilationDate >> 32));
}

void TSWFProductInfo::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("productID", ProductID);
  out.Int("edition", Edition);
  out.Int("majorVersion", MajorVersion);
  out.Int("minorVersion", MinorVersion);
  // The build is shown as one 64-bit number with BuildHigh above BuildLow.
  out.Int("build", static_cast<int64_t>(static_cast<uint64_t>(BuildHigh) << 32 | BuildLow));
  out.Int("compilationDate", static_cast<int64_t>(CompilationDate));
}

void TSWFDefineScalingGrid::ReadFromStream(TBitsEngine& be) {
  CharacterID = be.ReadWord();
  // The splitter is a bit-packed RECT, read through the engine's record reader.
  Splitter.FromRec(be.ReadRect());
}
void TSWFDefineScalingGrid::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(CharacterID);
  be.WriteRect(Splitter.ToRec());
}
void TSWFDefineScalingGrid::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("characterID", CharacterID);
  DescribeRect(out, "splitter", Splitter.ToRec());
}

// ---------------------------------------------------------------- scenes and frame labels

void TSWFDefineSceneAndFrameLabelData::ReadFromStream(TBitsEngine& be) {
  Scenes.clear();
  FrameLabels.clear();
  // Counts are checked against the bytes as the entries are read (each needs
  // at least two bytes), so a huge count cannot make us allocate.
  uint32_t sceneCount = be.ReadEncodedU32();
  for (uint32_t i = 0; i < sceneCount; ++i) {
    // Checked before each entry, so a body that ends early fails at the first entry it lacks.
    be.Require(2, "scene");
    TSWFSceneInfo scene;
    scene.Offset = be.ReadEncodedU32();
    scene.Name = be.ReadString();
    Scenes.push_back(std::move(scene));
  }
  // The label table follows the scene table directly, with its own variable-length count.
  uint32_t labelCount = be.ReadEncodedU32();
  for (uint32_t i = 0; i < labelCount; ++i) {
    be.Require(2, "frame label");
    TSWFFrameLabelInfo label;
    label.FrameNum = be.ReadEncodedU32();
    label.Label = be.ReadString();
    FrameLabels.push_back(std::move(label));
  }
}

void TSWFDefineSceneAndFrameLabelData::WriteTagBody(TBitsEngine& be) {
  // Both counts use the same variable-length unsigned integer form that reading expects.
  be.WriteEncodedU32(static_cast<uint32_t>(Scenes.size()));
  for (const TSWFSceneInfo& scene : Scenes) {
    be.WriteEncodedU32(scene.Offset);
    be.WriteString(scene.Name);
  }
  be.WriteEncodedU32(static_cast<uint32_t>(FrameLabels.size()));
  for (const TSWFFrameLabelInfo& label : FrameLabels) {
    be.WriteEncodedU32(label.FrameNum);
    be.WriteString(label.Label);
  }
}

void TSWFDefineSceneAndFrameLabelData::DescribeRecords(TSWFRecordSink& out) const {
  out.BeginList("scenes");
  for (const TSWFSceneInfo& scene : Scenes) {
    out.BeginRecord("");
    out.Int("offset", scene.Offset);
    out.Text("name", scene.Name);
    out.EndRecord();
  }
  out.EndList();
  out.BeginList("frameLabels");
  for (const TSWFFrameLabelInfo& label : FrameLabels) {
    out.BeginRecord("");
    out.Int("frameNum", label.FrameNum);
    out.Text("label", label.Label);
    out.EndRecord();
  }
  out.EndList();
}

// ---------------------------------------------------------------- binary data and ABC

void TSWFDefineBinaryData::ReadFromStream(TBitsEngine& be) {
  CharacterID = be.ReadWord();
  // The reserved word is kept so that writing reproduces it.
  Reserved = be.ReadDWord();
  ReadData(be);
}

void TSWFDefineBinaryData::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(CharacterID);
  be.WriteDWord(Reserved);
  WriteData(be);
}

void TSWFDefineBinaryData::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("characterID", CharacterID);
  out.Data("data", Data);
}

void TSWFDoABC::ReadFromStream(TBitsEngine& be) {
  // Bit 0 of Flags is shown as lazyInitialize; the zero-terminated name comes before the ABC data.
  Flags = be.ReadDWord();
  Name = be.ReadString();
  ReadData(be);
}

void TSWFDoABC::WriteTagBody(TBitsEngine& be) {
  be.WriteDWord(Flags);
  be.WriteString(Name);
  WriteData(be);
}

void TSWFDoABC::DescribeRecords(TSWFRecordSink& out) const {
  out.Bool("lazyInitialize", Flags & 1);
  out.Text("name", Name);
  out.Data("abcData", Data);
}

// ---------------------------------------------------------------- registration

void RegisterControlTags() {
  // Ties each control tag code to the class that reads and writes it; 57 and 71 differ in their
  // class, and TSWFImportAssets tells them apart by TagID.
  RegisterTagClass<TSWFEnd>(0);
  RegisterTagClass<TSWFShowFrame>(1);
  RegisterTagClass<TSWFSetBackgroundColor>(9);
  RegisterTagClass<TSWFProtect>(24);
  RegisterTagClass<TSWFProductInfo>(41);
  RegisterTagClass<TSWFFrameLabel>(43);
  RegisterTagClass<TSWFExportAssets>(56);
  RegisterTagClass<TSWFImportAssets>(57);
  RegisterTagClass<TSWFEnableDebugger>(58);
  RegisterTagClass<TSWFEnableDebugger2>(64);
  RegisterTagClass<TSWFScriptLimits>(65);
  RegisterTagClass<TSWFSetTabIndex>(66);
  RegisterTagClass<TSWFFileAttributes>(69);
  RegisterTagClass<TSWFImportAssets2>(71);
  RegisterTagClass<TSWFSymbolClass>(76);
  RegisterTagClass<TSWFMetadata>(77);
  RegisterTagClass<TSWFDefineScalingGrid>(78);
  RegisterTagClass<TSWFDoABC>(82);
  RegisterTagClass<TSWFDefineSceneAndFrameLabelData>(86);
  RegisterTagClass<TSWFDefineBinaryData>(87);
}

}  // namespace marvique
