/*
 * Maps action codes to classes and names through one 256-entry table that is built on first use.
 * Marker fields switch between a marker and a fixed offset. An action is written by rendering its
 * body into a separate buffer first, so that its 16-bit length can come before it. CreateAction
 * and ActionName index the table with the raw code byte, so every byte value is a valid index.
 * GetMarker, SetMarker and SetOffset each update UseOffset, which decides what a write emits.
 * Action lists are walked in order to find their minimum version and to produce text listings.
 */
#include "swf/ActionRecords.h"

#include <algorithm>
#include <array>

#include "swf/SWFError.h"

namespace marvique {

// ---------------------------------------------------------------- names and factory

namespace {

using TActionFactory = std::unique_ptr<TSWFAction> (*)();

// A code without a class keeps both members null.
struct TActionClass {
  const char* Name = nullptr;
  TActionFactory Create = nullptr;
};

// One factory function per class; its address is what the table stores.
template <typename T>
std::unique_ptr<TSWFAction> Make() {
  return std::make_unique<T>();
}

// Every action class by code, with its name.
#define MARVIQUE_ACTION_CLASSES(X)                                                                        \
  X(0x04, NextFrame) X(0x05, PreviousFrame) X(0x06, Play) X(0x07, Stop) X(0x08, ToggleQuality)             \
  X(0x09, StopSounds) X(0x0A, Add) X(0x0B, Subtract) X(0x0C, Multiply) X(0x0D, Divide) X(0x0E, Equals)     \
  X(0x0F, Less) X(0x10, And) X(0x11, Or) X(0x12, Not) X(0x13, StringEquals) X(0x14, StringLength)          \
  X(0x15, StringExtract) X(0x17, Pop) X(0x18, ToInteger) X(0x1C, GetVariable) X(0x1D, SetVariable)         \
  X(0x20, SetTarget2) X(0x21, StringAdd) X(0x22, GetProperty) X(0x23, SetProperty) X(0x24, CloneSprite)    \
  X(0x25, RemoveSprite) X(0x26, Trace) X(0x27, StartDrag) X(0x28, EndDrag) X(0x29, StringLess)             \
  X(0x2A, Throw) X(0x2B, CastOp) X(0x2C, ImplementsOp) X(0x2D, FSCommand2) X(0x30, RandomNumber)           \
  X(0x31, MBStringLength) X(0x32, CharToAscii) X(0x33, AsciiToChar) X(0x34, GetTime)                       \
  X(0x35, MBStringExtract) X(0x36, MBCharToAscii) X(0x37, MBAsciiToChar) X(0x3A, Delete) X(0x3B, Delete2)  \
  X(0x3C, DefineLocal) X(0x3D, CallFunction) X(0x3E, Return) X(0x3F, Modulo) X(0x40, NewObject)            \
  X(0x41, DefineLocal2) X(0x42, InitArray) X(0x43, InitObject) X(0x44, TypeOf) X(0x45, TargetPath)         \
  X(0x46, Enumerate) X(0x47, Add2) X(0x48, Less2) X(0x49, Equals2) X(0x4A, ToNumber) X(0x4B, ToString)     \
  X(0x4C, PushDuplicate) X(0x4D, StackSwap) X(0x4E, GetMember) X(0x4F, SetMember) X(0x50, Increment)       \
  X(0x51, Decrement) X(0x52, CallMethod) X(0x53, NewMethod) X(0x54, InstanceOf) X(0x55, Enumerate2)        \
  X(0x60, BitAnd) X(0x61, BitOr) X(0x62, BitXor) X(0x63, BitLShift) X(0x64, BitRShift)                     \
  X(0x65, BitURShift) X(0x66, StrictEquals) X(0x67, Greater) X(0x68, StringGreater) X(0x69, Extends)       \
  X(0x81, GotoFrame) X(0x83, GetUrl) X(0x87, StoreRegister) X(0x88, ConstantPool) X(0x8A, WaitForFrame)    \
  X(0x8B, SetTarget) X(0x8C, GoToLabel) X(0x8D, WaitForFrame2) X(0x8E, DefineFunction2) X(0x8F, Try)       \
  X(0x94, With) X(0x96, Push) X(0x99, Jump) X(0x9A, GetURL2) X(0x9B, DefineFunction) X(0x9D, If)           \
  X(0x9E, Call) X(0x9F, GotoFrame2)

// A function-local static, so the table is built once, on the first call. Codes that are not
// listed stay value-initialised, with null Name and Create.
const std::array<TActionClass, 256>& ActionClasses() {
  static const std::array<TActionClass, 256> table = [] {
    std::array<TActionClass, 256> t{};
// #name turns the class name into the entry's name, so 0x96 maps to "Push"; TSWFAction##name
// pastes the class type together.
#define MARVIQUE_ACTION_ENTRY(code, name) t[code] = {#name, &Make<TSWFAction##name>};
    MARVIQUE_ACTION_CLASSES(MARVIQUE_ACTION_ENTRY)
#undef MARVIQUE_ACTION_ENTRY
    return t;
  }();
  return table;
}

}  // namespace

std::unique_ptr<TSWFAction> CreateAction(uint8_t code) {
  const TActionClass& c = ActionClasses()[code];
  // A code that is absent from the table, such as 0x16, 0xFE or 0xFF, yields nullptr.
  return c.Create ? c.Create() : nullptr;
}

std::string ActionName(uint8_t code) {
  // These two codes have no table entry, so they are checked before the table lookup.
  if (code == TSWFActionByteCode::kCode) return "ByteCode";
  if (code == TSWFOffsetMarker::kCode) return "OffsetMarker";
  const TActionClass& c = ActionClasses()[code];
  // An absent code gives "Unknown " followed by HexByte of the code.
  return c.Name ? c.Name : "Unknown " + HexByte(code);
}

// ---------------------------------------------------------------- marker fields

TSWFMarkerRef::TSWFMarkerRef(const TSWFMarkerRef& other) { *this = other; }

TSWFMarkerRef& TSWFMarkerRef::operator=(const TSWFMarkerRef& other) {
  // Without this guard, self-assignment would reset Pending and destroy the marker before it could
  // be copied.
  if (this == &other) return *this;
  // The copy owns its own clone of an unplaced marker. Marker is redirected to that clone only
  // when the source pointed at its own Pending; otherwise both refer to the same external marker.
  Pending = other.Pending ? std::make_unique<TSWFOffsetMarker>(*other.Pending) : nullptr;
  Marker = other.Pending && other.Marker == other.Pending.get() ? Pending.get() : other.Marker;
  Offset = other.Offset;
  UseOffset = other.UseOffset;
  Signed = other.Signed;
  FieldPosition = other.FieldPosition;
  return *this;
}

// Creates and owns a marker only when none is set. UseOffset becomes false, so the next write
// resolves the marker instead of writing Offset.
TSWFOffsetMarker* TSWFMarkerRef::GetMarker() {
  if (!Marker) {
    Pending = std::make_unique<TSWFOffsetMarker>();
    Marker = Pending.get();
    UseOffset = false;
  }
  return Marker;
}

void TSWFMarkerRef::SetMarker(TSWFOffsetMarker* marker) {
  // A pending marker is kept when it is the one being set, so assigning GetMarker's result back
  // does not free it.
  if (Pending && Pending.get() != marker) Pending.reset();
  Marker = marker;
  UseOffset = false;
}

// Marker and Pending are left as they are; only UseOffset selects the fixed value.
void TSWFMarkerRef::SetOffset(int32_t offset) {
  Offset = offset;
  UseOffset = true;
}

// ---------------------------------------------------------------- base and raw

void TSWFAction::WriteToStream(TBitsEngine& be) {
  be.WriteByte(ActionCode);
  // Codes below 0x80 are the code byte alone, with no length.
  if (ActionCode < 0x80) return;
  // The body is written into its own buffer so that its length is known before the length word.
  // Positions inside the body, such as FieldPosition, start at 0.
  std::vector<uint8_t> body;
  TBitsEngine bodyEngine(&body);
  WriteBody(bodyEngine);
  bodyEngine.FlushLastByte(true);
  // Checked against the 16-bit length word before anything beyond the code byte is written.
  if (body.size() > 0xFFFF)
    throw ESWFError(Name() + " action body of " + std::to_string(body.size()) +
                    " bytes does not fit its 16-bit length");
  BodyLength = static_cast<uint16_t>(body.size());
  be.WriteWord(BodyLength);
  be.WriteBytes(body);
}

// Data already holds complete action bytes, so no code or length is added.
void TSWFActionByteCode::WriteToStream(TBitsEngine& be) { be.WriteBytes(Data); }

std::string TSWFActionByteCode::ArgumentsText() const {
  // The size and the first bytes, enough to recognise the action kept raw.
  constexpr size_t kShown = 16;
  // A 3-byte body gives "3 bytes: A5 01 00"; substr(2) strips HexByte's prefix. More than 16 bytes
  // end with " ...", and an empty body gives "0 bytes".
  std::string text = std::to_string(Data.size()) + " bytes";
  for (size_t i = 0; i < Data.size() && i < kShown; ++i) text += (i ? " " : ": ") + HexByte(Data[i]).substr(2);
  if (Data.size() > kShown) text += " ...";
  return text;
}

uint8_t ActionListMinVersion(const TSWFActionList& actions, uint8_t floor) {
  uint8_t version = floor;
  // An empty list returns floor unchanged.
  for (const auto& a : actions) version = std::max(version, a->MinVersion());
  return version;
}

void DescribeActionList(TSWFRecordSink& out, std::string_view name, const TSWFActionList& actions) {
  out.BeginList(name);
  for (const auto& action : actions) {
    // Null entries are skipped. An action whose ArgumentsText is empty is listed by its name
    // alone.
    if (!action) continue;
    std::string args = action->ArgumentsText();
    out.Text("", args.empty() ? action->Name() : action->Name() + " " + args);
  }
  out.EndList();
}

}  // namespace marvique
