/*
 * Maps tag codes to factory functions in a 1024-entry table, which is filled once on the first
 * lookup. The same table serves creating, copying and reading tag objects. A code with no factory,
 * and a tag whose body fails to read, becomes a TSWFByteCodeTag. Reading sets bookkeeping fields
 * and the context on a tag before its ReadFromStream and keeps any unread bytes. A successfully
 * read tag may then update the caller's context for the tags that follow it.
 */
#include "swf/TagRegistry.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <exception>
#include <mutex>

namespace marvique {

// The groups of tag classes. Each group's owner adds its Register*Tags call
// here (and the include or declaration it needs); until then its codes read
// as raw tags.
void RegisterCoreTags();  // SWFTags*.cpp: control, bitmap, sound, font, text, button and sprite tags
void RegisterShapeTags();  // ShapeTags.cpp: DefineShape 1-4, DefineMorphShape 1-2
void RegisterActionTags();  // ActionTags.cpp: DoAction, DoInitAction
void RegisterDisplayListTags();  // DisplayList.cpp: PlaceObject 1-3, RemoveObject 1-2

namespace {

// RegisterTagClass ignores codes of 1024 and above, and lookups of those codes give raw tags.
constexpr size_t kCodeCount = 1024;  // tag codes are 10 bits

std::array<TSWFTagFactory, kCodeCount>& Factories() {
  // A function-local static is initialised on first use, so calls from other files' registration
  // code never find it unconstructed.
  static std::array<TSWFTagFactory, kCodeCount> factories{};
  return factories;
}

void EnsureRegistered() {
  static std::once_flag once;
  // call_once runs the four groups only once, even with concurrent callers. IsTagRegistered and
  // CreateTagObject trigger it; RegisterTagClass does not.
  std::call_once(once, [] {
    RegisterCoreTags();
    RegisterShapeTags();
    RegisterActionTags();
    RegisterDisplayListTags();
  });
}

struct TTagNameEntry {
  uint16_t code;
  const char* name;
};

// TagName searches this list linearly; a code missing from it is named "Unknown" followed by its
// number.
constexpr TTagNameEntry kTagNames[] = {
    {0, "End"},
    {1, "ShowFrame"},
    {2, "DefineShape"},
    {4, "PlaceObject"},
    {5, "RemoveObject"},
    {6, "DefineBits"},
    {7, "DefineButton"},
    {8, "JPEGTables"},
    {9, "SetBackgroundColor"},
    {10, "DefineFont"},
    {11, "DefineText"},
    {12, "DoAction"},
    {13, "DefineFontInfo"},
    {14, "DefineSound"},
    {15, "StartSound"},
    {17, "DefineButtonSound"},
    {18, "SoundStreamHead"},
    {19, "SoundStreamBlock"},
    {20, "DefineBitsLossless"},
    {21, "DefineBitsJPEG2"},
    {22, "DefineShape2"},
    {23, "DefineButtonCxform"},
    {24, "Protect"},
    {26, "PlaceObject2"},
    {28, "RemoveObject2"},
    {32, "DefineShape3"},
    {33, "DefineText2"},
    {34, "DefineButton2"},
    {35, "DefineBitsJPEG3"},
    {36, "DefineBitsLossless2"},
    {37, "DefineEditText"},
    {39, "DefineSprite"},
    {40, "NameCharacter"},
    {41, "ProductInfo"},
    {43, "FrameLabel"},
    {45, "SoundStreamHead2"},
    {46, "DefineMorphShape"},
    {48, "DefineFont2"},
    {56, "ExportAssets"},
    {57, "ImportAssets"},
    {58, "EnableDebugger"},
    {59, "DoInitAction"},
    {60, "DefineVideoStream"},
    {61, "VideoFrame"},
    {62, "DefineFontInfo2"},
    {64, "EnableDebugger2"},
    {65, "ScriptLimits"},
    {66, "SetTabIndex"},
    {69, "FileAttributes"},
    {70, "PlaceObject3"},
    {71, "ImportAssets2"},
    {73, "DefineFontAlignZones"},
    {74, "CSMTextSettings"},
    {75, "DefineFont3"},
    {76, "SymbolClass"},
    {77, "Metadata"},
    {78, "DefineScalingGrid"},
    {82, "DoABC"},
    {83, "DefineShape4"},
    {84, "DefineMorphShape2"},
    {86, "DefineSceneAndFrameLabelData"},
    {87, "DefineBinaryData"},
    {88, "DefineFontName"},
    {89, "StartSound2"},
    {TSWFObject::RawTagCode, "Error Tag"},
};

}  // namespace

void RegisterTagClass(uint16_t tagID, TSWFTagFactory factory) {
  // Registering the same code again replaces the earlier factory.
  if (tagID < kCodeCount) Factories()[tagID] = factory;
}

bool DefinesOneCharacter(uint16_t tagID) {
  static constexpr uint16_t kCodes[] = {2,  6,  7,  10, 11, 14, 20, 21, 22, 32, 33, 34,
                                        35, 36, 37, 39, 46, 48, 60, 75, 83, 84, 87};
  // A linear search of the codes listed above; any other code gives false.
  return std::find(std::begin(kCodes), std::end(kCodes), tagID) != std::end(kCodes);
}

bool IsTagRegistered(uint16_t tagID) {
  EnsureRegistered();
  return tagID < kCodeCount && Factories()[tagID] != nullptr;
}

std::unique_ptr<TSWFObject> CreateTagObject(uint16_t tagID) {
  EnsureRegistered();
  if (tagID < kCodeCount && Factories()[tagID]) return Factories()[tagID]();
  // An unregistered code still yields an object: a raw tag that keeps the code.
  return std::make_unique<TSWFByteCodeTag>(tagID);
}

std::unique_ptr<TSWFObject> CopyTagObject(const TSWFObject& tag) {
  std::unique_ptr<TSWFObject> copy;
  // A raw tag is rebuilt from its own RealTagID and Message rather than through the factory table.
  if (auto* raw = dynamic_cast<const TSWFByteCodeTag*>(&tag))
    copy = std::make_unique<TSWFByteCodeTag>(raw->RealTagID, raw->Message);
  else
    copy = CreateTagObject(tag.TagID);
  // Assign then copies the fields; each class's Assign decides which fields it takes.
  copy->Assign(tag);
  return copy;
}

std::string TagName(uint16_t tagID) {
  for (const TTagNameEntry& entry : kTagNames)
    if (entry.code == tagID) return entry.name;
  return "Unknown " + std::to_string(tagID);
}

void ReadTagBody(TSWFObject& tag, std::span<const uint8_t> body, bool longHeader, const TSWFReadContext& context) {
  // The context and the bookkeeping fields are set before ReadFromStream so the tag can depend on
  // them while parsing, as SoundStreamBlock does with the format.
  tag.SetReadContext(context);
  tag.BodySize = static_cast<uint32_t>(body.size());
  tag.LongHeader = longHeader;
  tag.FromFile = true;
  tag.TrailingBytes.clear();
  TBitsEngine be(body);
  tag.ReadFromStream(be);
  // Bytes the reader did not consume are kept. For example, a 10-byte body read to position 7
  // leaves 3 trailing bytes.
  if (be.Position() < body.size()) tag.TrailingBytes.assign(body.begin() + be.Position(), body.end());
}

std::unique_ptr<TSWFObject> ReadTagObject(uint16_t tagID, std::span<const uint8_t> body, bool longHeader,
                                          TSWFReadContext& context) {
  std::unique_ptr<TSWFObject> tag = CreateTagObject(tagID);
  try {
    ReadTagBody(*tag, body, longHeader, context);
    // Only a successful read updates the context; a tag that fails leaves it unchanged.
    tag->UpdateReadContext(context);
    return tag;
  } catch (const std::exception& e) {
    // The message names the tag and the error, for example "DefineSprite: " followed by the
    // exception text. The raw tag then rereads the same body with the same context.
    auto raw = std::make_unique<TSWFByteCodeTag>(tagID, TagName(tagID) + ": " + e.what());
    ReadTagBody(*raw, body, longHeader, context);
    return raw;
  }
}

}  // namespace marvique
