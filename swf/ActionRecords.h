#pragma once
// Action records: the ActionScript 1/2 code inside DoAction, DoInitAction,
// button condition actions and clip actions.
//
// An action list is flat: the body of a function, a With block or a Try block
// is the run of actions that follows its opening action, and its end is an
// offset marker (TSWFOffsetMarker) placed in the same list. Branches (If,
// Jump) point at markers the same way. Writing a list resolves every marker
// to the offset or size field of the action that refers to it; reading a block
// turns offsets back into markers where they land on an action boundary and
// keeps the raw offset otherwise, so a block read from a file writes back to
// the same bytes.
//
// Codes 0x80 and above carry a 16-bit body length; the others are one byte.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "swf/BitsEngine.h"
#include "swf/SWFRecordSink.h"

namespace marvique {

class TSWFAction;
class TSWFOffsetMarker;
class TSWFActionWriter;

using TSWFActionList = std::vector<std::unique_ptr<TSWFAction>>;

// Deepest nesting of function, With and Try blocks a block reader accepts.
inline constexpr int kMaxActionNesting = 64;

// ---------------------------------------------------------------- block API

// Reads an action block from the engine's position up to `endPos` (an
// absolute position in the engine's data; clamped to its end) and appends the
// actions to `out`. Parsed: actions are read until the terminating zero byte
// (consumed, not stored) or until `endPos`; codes without a class become raw
// records (TSWFActionByteCode) of that action's bytes; branch offsets and
// block sizes are turned into markers. Unparsed: the whole range except a
// final zero byte becomes one raw record, and that zero byte is consumed.
// Returns whether the block ended with the zero byte. The engine is left after
// the last byte consumed. Malformed blocks raise ESWFReadError naming the
// problem and its byte position inside the block.
bool ReadActionList(TBitsEngine& be, size_t endPos, bool parseActions, TSWFActionList& out);

// Writes the actions, then (with `endByte`) the terminating zero byte.
// Markers are resolved into the offset and size fields of the actions that
// use them. Raises ESWFError when an offset or a body does not fit its field.
void WriteActionList(TBitsEngine& be, const TSWFActionList& actions, bool endByte = true);

// The largest MinVersion of the actions, and at least `floor`.
uint8_t ActionListMinVersion(const TSWFActionList& actions, uint8_t floor = 3);

// A deep copy whose users point at the copied markers.
TSWFActionList CopyActionList(const TSWFActionList& actions);

// Appends a marker to the list at its current end and returns it. Without a
// marker a new one is created; a marker taken from an action of this list
// (BranchMarker(), CodeMarker(), ...) is handed over to the list. The marker
// gets Placed := true and Backward := `backward`.
TSWFOffsetMarker* PlaceMarker(TSWFActionList& list, TSWFOffsetMarker* marker = nullptr, bool backward = true);

// Describes the list for listings: one text entry per action, its name
// followed by its arguments ("Push 1 \"x\"", "If label 2", "ByteCode 3 bytes: A5 01 00").
void DescribeActionList(TSWFRecordSink& out, std::string_view name, const TSWFActionList& actions);

// A new empty action of the class registered for `code`, or nothing for a
// code without a class (0xFE and 0xFF are never created by code).
std::unique_ptr<TSWFAction> CreateAction(uint8_t code);

// The class name without its "TSWFAction" prefix ("Push", "GotoFrame2",
// "ByteCode", "OffsetMarker"), or "Unknown 0x.." for a code without a class.
std::string ActionName(uint8_t code);

// ---------------------------------------------------------------- base

// An offset or size field of an action that can point at a marker. Branch
// offsets (If, Jump) are signed and measured from the end of the action;
// block sizes (function code, With, Try) are unsigned.
struct TSWFMarkerRef {
  explicit TSWFMarkerRef(bool isSigned) : Signed(isSigned) {}
  TSWFMarkerRef(const TSWFMarkerRef& other);
  TSWFMarkerRef& operator=(const TSWFMarkerRef& other);

  // The marker, created (and held by this field) on first access; it is
  // handed to the list by PlaceMarker.
  TSWFOffsetMarker* GetMarker();
  void SetMarker(TSWFOffsetMarker* marker);
  // A fixed value instead of a marker (what reading sets when no marker fits).
  void SetOffset(int32_t offset);

  TSWFOffsetMarker* Marker = nullptr;         // not owned unless it is Pending.get()
  std::unique_ptr<TSWFOffsetMarker> Pending;  // created here, not yet in a list
  int32_t Offset = 0;                         // the value last read or written
  bool UseOffset = false;                     // write Offset instead of resolving Marker
  bool Signed;
  size_t FieldPosition = 0;                   // where the field went in the last write
};

class TSWFAction {
 public:
  explicit TSWFAction(uint8_t code) : ActionCode(code) {}
  virtual ~TSWFAction() = default;

  virtual std::unique_ptr<TSWFAction> Clone() const = 0;
  virtual uint8_t MinVersion() const { return 3; }
  // Reads the body; the engine covers exactly BodyLength bytes.
  virtual void ReadBody(TBitsEngine& be) {}
  // Writes the body (codes 0x80 and above); positions are those of the list.
  virtual void WriteBody(TBitsEngine& be) {}
  // Writes the whole record: code, then for 0x80 and above length and body.
  virtual void WriteToStream(TBitsEngine& be);
  // Calls `visit` for each offset or size field, in body order, with the field
  // its value is measured from (none: the end of this action).
  virtual void VisitMarkerRefs(const std::function<void(TSWFMarkerRef& ref, TSWFMarkerRef* base)>& visit) {}
  // The arguments as one line of text for dumps ("" for none).
  virtual std::string ArgumentsText() const { return {}; }

  std::string Name() const { return ActionName(ActionCode); }

  uint8_t ActionCode;
  uint16_t BodyLength = 0;  // the length last read or written
};

// The one-byte actions and the bodiless ones: one class per code.
template <uint8_t Code, uint8_t Version>
class TSWFSimpleAction : public TSWFAction {
 public:
  TSWFSimpleAction() : TSWFAction(Code) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFSimpleAction>(*this); }
  uint8_t MinVersion() const override { return Version; }
};

using TSWFActionNextFrame = TSWFSimpleAction<0x04, 3>;
using TSWFActionPreviousFrame = TSWFSimpleAction<0x05, 3>;
using TSWFActionPlay = TSWFSimpleAction<0x06, 3>;
using TSWFActionStop = TSWFSimpleAction<0x07, 3>;
using TSWFActionToggleQuality = TSWFSimpleAction<0x08, 3>;
using TSWFActionStopSounds = TSWFSimpleAction<0x09, 3>;
using TSWFActionAdd = TSWFSimpleAction<0x0A, 4>;
using TSWFActionSubtract = TSWFSimpleAction<0x0B, 4>;
using TSWFActionMultiply = TSWFSimpleAction<0x0C, 4>;
using TSWFActionDivide = TSWFSimpleAction<0x0D, 4>;
using TSWFActionEquals = TSWFSimpleAction<0x0E, 4>;
using TSWFActionLess = TSWFSimpleAction<0x0F, 4>;
using TSWFActionAnd = TSWFSimpleAction<0x10, 4>;
using TSWFActionOr = TSWFSimpleAction<0x11, 4>;
using TSWFActionNot = TSWFSimpleAction<0x12, 4>;
using TSWFActionStringEquals = TSWFSimpleAction<0x13, 4>;
using TSWFActionStringLength = TSWFSimpleAction<0x14, 4>;
using TSWFActionStringExtract = TSWFSimpleAction<0x15, 4>;
using TSWFActionPop = TSWFSimpleAction<0x17, 4>;
using TSWFActionToInteger = TSWFSimpleAction<0x18, 4>;
using TSWFActionGetVariable = TSWFSimpleAction<0x1C, 4>;
using TSWFActionSetVariable = TSWFSimpleAction<0x1D, 4>;
using TSWFActionSetTarget2 = TSWFSimpleAction<0x20, 4>;
using TSWFActionStringAdd = TSWFSimpleAction<0x21, 4>;
using TSWFActionGetProperty = TSWFSimpleAction<0x22, 4>;
using TSWFActionSetProperty = TSWFSimpleAction<0x23, 4>;
using TSWFActionCloneSprite = TSWFSimpleAction<0x24, 4>;
using TSWFActionRemoveSprite = TSWFSimpleAction<0x25, 4>;
using TSWFActionTrace = TSWFSimpleAction<0x26, 4>;
using TSWFActionStartDrag = TSWFSimpleAction<0x27, 4>;
using TSWFActionEndDrag = TSWFSimpleAction<0x28, 4>;
using TSWFActionStringLess = TSWFSimpleAction<0x29, 4>;
using TSWFActionThrow = TSWFSimpleAction<0x2A, 7>;
using TSWFActionCastOp = TSWFSimpleAction<0x2B, 7>;
using TSWFActionImplementsOp = TSWFSimpleAction<0x2C, 7>;
using TSWFActionFSCommand2 = TSWFSimpleAction<0x2D, 4>;
using TSWFActionRandomNumber = TSWFSimpleAction<0x30, 4>;
using TSWFActionMBStringLength = TSWFSimpleAction<0x31, 4>;
using TSWFActionCharToAscii = TSWFSimpleAction<0x32, 4>;
using TSWFActionAsciiToChar = TSWFSimpleAction<0x33, 4>;
using TSWFActionGetTime = TSWFSimpleAction<0x34, 4>;
using TSWFActionMBStringExtract = TSWFSimpleAction<0x35, 4>;
using TSWFActionMBCharToAscii = TSWFSimpleAction<0x36, 4>;
using TSWFActionMBAsciiToChar = TSWFSimpleAction<0x37, 4>;
using TSWFActionDelete = TSWFSimpleAction<0x3A, 5>;
using TSWFActionDelete2 = TSWFSimpleAction<0x3B, 5>;
using TSWFActionDefineLocal = TSWFSimpleAction<0x3C, 5>;
using TSWFActionCallFunction = TSWFSimpleAction<0x3D, 5>;
using TSWFActionReturn = TSWFSimpleAction<0x3E, 5>;
using TSWFActionModulo = TSWFSimpleAction<0x3F, 5>;
using TSWFActionNewObject = TSWFSimpleAction<0x40, 5>;
using TSWFActionDefineLocal2 = TSWFSimpleAction<0x41, 5>;
using TSWFActionInitArray = TSWFSimpleAction<0x42, 5>;
using TSWFActionInitObject = TSWFSimpleAction<0x43, 5>;
using TSWFActionTypeOf = TSWFSimpleAction<0x44, 5>;
using TSWFActionTargetPath = TSWFSimpleAction<0x45, 5>;
using TSWFActionEnumerate = TSWFSimpleAction<0x46, 5>;
using TSWFActionAdd2 = TSWFSimpleAction<0x47, 5>;
using TSWFActionLess2 = TSWFSimpleAction<0x48, 5>;
using TSWFActionEquals2 = TSWFSimpleAction<0x49, 5>;
using TSWFActionToNumber = TSWFSimpleAction<0x4A, 5>;
using TSWFActionToString = TSWFSimpleAction<0x4B, 5>;
using TSWFActionPushDuplicate = TSWFSimpleAction<0x4C, 5>;
using TSWFActionStackSwap = TSWFSimpleAction<0x4D, 5>;
using TSWFActionGetMember = TSWFSimpleAction<0x4E, 5>;
using TSWFActionSetMember = TSWFSimpleAction<0x4F, 5>;
using TSWFActionIncrement = TSWFSimpleAction<0x50, 5>;
using TSWFActionDecrement = TSWFSimpleAction<0x51, 5>;
using TSWFActionCallMethod = TSWFSimpleAction<0x52, 5>;
using TSWFActionNewMethod = TSWFSimpleAction<0x53, 5>;
using TSWFActionInstanceOf = TSWFSimpleAction<0x54, 6>;
using TSWFActionEnumerate2 = TSWFSimpleAction<0x55, 6>;
using TSWFActionBitAnd = TSWFSimpleAction<0x60, 5>;
using TSWFActionBitOr = TSWFSimpleAction<0x61, 5>;
using TSWFActionBitXor = TSWFSimpleAction<0x62, 5>;
using TSWFActionBitLShift = TSWFSimpleAction<0x63, 5>;
using TSWFActionBitRShift = TSWFSimpleAction<0x64, 5>;
using TSWFActionBitURShift = TSWFSimpleAction<0x65, 5>;
using TSWFActionStrictEquals = TSWFSimpleAction<0x66, 6>;
using TSWFActionGreater = TSWFSimpleAction<0x67, 6>;
using TSWFActionStringGreater = TSWFSimpleAction<0x68, 6>;
using TSWFActionExtends = TSWFSimpleAction<0x69, 7>;
// Code 0x9E carries a body length, always 0: 9E 00 00.
using TSWFActionCall = TSWFSimpleAction<0x9E, 4>;

// ---------------------------------------------------------------- markers

// A position in an action list that a branch or a block size refers to. It
// writes no bytes.
class TSWFOffsetMarker : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0xFF;
  TSWFOffsetMarker() : TSWFAction(kCode) {}
  explicit TSWFOffsetMarker(std::string label) : TSWFAction(kCode), LabelName(std::move(label)) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFOffsetMarker>(*this); }
  void WriteToStream(TBitsEngine& be) override {}
  std::string ArgumentsText() const override { return LabelName; }

  bool Placed = false;    // appended to a list
  bool Backward = false;  // stands before the action that refers to it
  bool Active = true;     // an inactive marker leaves its user's field 0
  std::string LabelName;
  size_t Position = 0;    // where it landed in the last write
};

// ---------------------------------------------------------------- raw bytes

// Action bytes kept unparsed: a whole block read with actions off, or one
// action of a code without a class. Written back unchanged.
class TSWFActionByteCode : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0xFE;
  TSWFActionByteCode() : TSWFAction(kCode) {}
  explicit TSWFActionByteCode(std::vector<uint8_t> data) : TSWFAction(kCode), Data(std::move(data)) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionByteCode>(*this); }
  uint8_t MinVersion() const override { return 4; }
  void WriteToStream(TBitsEngine& be) override;
  std::string ArgumentsText() const override;

  std::vector<uint8_t> Data;
};

// ---------------------------------------------------------------- push

// A push value as the builders hand it over: empty (undefined), null, boolean,
// integer, single, double or text.
using TPushVariant = std::variant<std::monostate, std::nullptr_t, bool, int64_t, float, double, std::string>;

enum TPushValueType : uint8_t {
  pvString = 0,
  pvFloat = 1,
  pvNull = 2,
  pvUndefined = 3,
  pvRegister = 4,
  pvBoolean = 5,
  pvDouble = 6,
  pvInteger = 7,
  pvConstant8 = 8,
  pvConstant16 = 9,
  pvAutomatic = 10,  // SetValueType: keep the type chosen from the value
};

struct TPushValueInfo {
  TPushVariant Value;
  uint8_t ValueType = pvUndefined;
  bool IsValid = true;  // an invalid value is never written
};

class TSWFActionPush : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x96;
  TSWFActionPush() : TSWFAction(kCode) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionPush>(*this); }
  // 4 when every value is a string or a float, else 5.
  uint8_t MinVersion() const override;
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  std::string ArgumentsText() const override;

  // Appends a value with its type chosen from the variant: empty gives
  // undefined, null null, integers integer (a 64-bit value outside the 32-bit
  // range double), single float, double double, boolean boolean, text string
  // except "FlashVar_undefined" and "FlashVar_null". Returns its index.
  size_t AddValue(const TPushVariant& value);
  // Appends a value of a given type (register, constant index, ...).
  size_t AddValue(const TPushVariant& value, uint8_t type);
  void SetValueType(size_t index, uint8_t type);
  size_t ValueCount() const { return Values.size(); }

  std::vector<TPushValueInfo> Values;
};

// ---------------------------------------------------------------- bodies

class TSWFActionGotoFrame : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x81;
  explicit TSWFActionGotoFrame(uint16_t frame = 0) : TSWFAction(kCode), Frame(frame) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionGotoFrame>(*this); }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  std::string ArgumentsText() const override;
  uint16_t Frame;
};

class TSWFActionGetUrl : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x83;
  TSWFActionGetUrl(std::string url = {}, std::string target = {})
      : TSWFAction(kCode), URL(std::move(url)), Target(std::move(target)) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionGetUrl>(*this); }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  std::string ArgumentsText() const override;
  std::string URL;
  std::string Target;
  // The URL holds 8-bit system text and is converted to UTF-8 on writing;
  // reading clears it and keeps the bytes as they are in the file.
  bool ConvertURL = true;
};

class TSWFActionStoreRegister : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x87;
  explicit TSWFActionStoreRegister(uint8_t reg = 0) : TSWFAction(kCode), Register(reg) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionStoreRegister>(*this); }
  uint8_t MinVersion() const override { return 5; }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  std::string ArgumentsText() const override;
  uint8_t Register;
};

class TSWFActionConstantPool : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x88;
  explicit TSWFActionConstantPool(std::vector<std::string> strings = {})
      : TSWFAction(kCode), Strings(std::move(strings)) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionConstantPool>(*this); }
  uint8_t MinVersion() const override { return 5; }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  std::string ArgumentsText() const override;
  std::vector<std::string> Strings;
};

class TSWFActionWaitForFrame : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x8A;
  TSWFActionWaitForFrame(uint16_t frame = 0, uint8_t skip = 0) : TSWFAction(kCode), Frame(frame), SkipCount(skip) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionWaitForFrame>(*this); }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  std::string ArgumentsText() const override;
  uint16_t Frame;
  uint8_t SkipCount;
};

// SetTarget (0x8B) and GoToLabel (0x8C): one string.
template <uint8_t Code>
class TSWFStringAction : public TSWFAction {
 public:
  explicit TSWFStringAction(std::string text = {}) : TSWFAction(Code), Text(std::move(text)) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFStringAction>(*this); }
  void ReadBody(TBitsEngine& be) override { Text = be.ReadString(); }
  void WriteBody(TBitsEngine& be) override;
  std::string ArgumentsText() const override;
  std::string Text;
};
using TSWFActionSetTarget = TSWFStringAction<0x8B>;
using TSWFActionGoToLabel = TSWFStringAction<0x8C>;

class TSWFActionWaitForFrame2 : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x8D;
  explicit TSWFActionWaitForFrame2(uint8_t skip = 0) : TSWFAction(kCode), SkipCount(skip) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionWaitForFrame2>(*this); }
  uint8_t MinVersion() const override { return 4; }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  std::string ArgumentsText() const override;
  uint8_t SkipCount;
};

class TSWFActionGetURL2 : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x9A;
  TSWFActionGetURL2() : TSWFAction(kCode) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionGetURL2>(*this); }
  uint8_t MinVersion() const override { return 4; }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  std::string ArgumentsText() const override;
  bool LoadVariables = false;
  bool LoadTarget = false;
  uint8_t SendVarsMethod = 0;  // 0 none, 1 GET, 2 POST
};

class TSWFActionGotoFrame2 : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x9F;
  TSWFActionGotoFrame2() : TSWFAction(kCode) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionGotoFrame2>(*this); }
  uint8_t MinVersion() const override { return 4; }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  std::string ArgumentsText() const override;
  bool PlayFlag = false;
  bool SceneBiasFlag = false;
  uint16_t SceneBias = 0;
};

// ---------------------------------------------------------------- branches and blocks

// Jump (0x99) and, through TSWFActionIf, If (0x9D): a signed offset from the
// end of the action to its BranchMarker.
class TSWFActionJump : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x99;
  TSWFActionJump() : TSWFActionJump(kCode) {}
  TSWFActionJump(const TSWFActionJump&) = default;
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionJump>(*this); }
  uint8_t MinVersion() const override { return 4; }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  void VisitMarkerRefs(const std::function<void(TSWFMarkerRef&, TSWFMarkerRef*)>& visit) override;
  std::string ArgumentsText() const override;

  TSWFOffsetMarker* BranchMarker() { return Branch.GetMarker(); }
  int32_t BranchOffset() const { return Branch.Offset; }
  void SetBranchOffset(int32_t offset) { Branch.SetOffset(offset); }

  TSWFMarkerRef Branch{true};

 protected:
  explicit TSWFActionJump(uint8_t code) : TSWFAction(code) {}
};

class TSWFActionIf : public TSWFActionJump {
 public:
  static constexpr uint8_t kCode = 0x9D;
  TSWFActionIf() : TSWFActionJump(kCode) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionIf>(*this); }
};

class TSWFActionWith : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x94;
  TSWFActionWith() : TSWFAction(kCode) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionWith>(*this); }
  uint8_t MinVersion() const override { return 5; }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  void VisitMarkerRefs(const std::function<void(TSWFMarkerRef&, TSWFMarkerRef*)>& visit) override;
  std::string ArgumentsText() const override;

  TSWFOffsetMarker* SizeMarker() { return Size.GetMarker(); }
  TSWFMarkerRef Size{false};
};

class TSWFActionDefineFunction : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x9B;
  TSWFActionDefineFunction() : TSWFAction(kCode) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionDefineFunction>(*this); }
  uint8_t MinVersion() const override { return 5; }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  void VisitMarkerRefs(const std::function<void(TSWFMarkerRef&, TSWFMarkerRef*)>& visit) override;
  std::string ArgumentsText() const override;

  TSWFOffsetMarker* CodeMarker() { return Code.GetMarker(); }
  int32_t CodeSize() const { return Code.Offset; }
  void SetCodeSize(uint16_t size) { Code.SetOffset(size); }

  std::string FunctionName;
  std::vector<std::string> Params;
  TSWFMarkerRef Code{false};
};

struct TSWFFunctionParam {
  uint8_t Register = 0;  // 0: the parameter lives in a variable, not a register
  std::string Name;
};

class TSWFActionDefineFunction2 : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x8E;
  TSWFActionDefineFunction2() : TSWFAction(kCode) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionDefineFunction2>(*this); }
  uint8_t MinVersion() const override { return 7; }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  void VisitMarkerRefs(const std::function<void(TSWFMarkerRef&, TSWFMarkerRef*)>& visit) override;
  std::string ArgumentsText() const override;

  TSWFOffsetMarker* CodeMarker() { return Code.GetMarker(); }
  int32_t CodeSize() const { return Code.Offset; }
  void SetCodeSize(uint16_t size) { Code.SetOffset(size); }

  std::string FunctionName;
  uint8_t RegisterCount = 0;
  bool PreloadParent = false, PreloadRoot = false, SuppressSuper = false, PreloadSuper = false;
  bool SuppressArguments = false, PreloadArguments = false, SuppressThis = false, PreloadThis = false;
  bool PreloadGlobal = false;
  std::vector<TSWFFunctionParam> Params;
  TSWFMarkerRef Code{false};
};

// Try: TrySize from the end of the action to the TryMarker, CatchSize from
// there to the CatchMarker, FinallySize from there to the FinallyMarker.
class TSWFActionTry : public TSWFAction {
 public:
  static constexpr uint8_t kCode = 0x8F;
  TSWFActionTry() : TSWFAction(kCode) {}
  std::unique_ptr<TSWFAction> Clone() const override { return std::make_unique<TSWFActionTry>(*this); }
  uint8_t MinVersion() const override { return 7; }
  void ReadBody(TBitsEngine& be) override;
  void WriteBody(TBitsEngine& be) override;
  void VisitMarkerRefs(const std::function<void(TSWFMarkerRef&, TSWFMarkerRef*)>& visit) override;
  std::string ArgumentsText() const override;

  TSWFOffsetMarker* TryMarker() { return TryBlock.GetMarker(); }
  TSWFOffsetMarker* CatchMarker() { HasCatch = true; return CatchBlock.GetMarker(); }
  TSWFOffsetMarker* FinallyMarker() { HasFinally = true; return FinallyBlock.GetMarker(); }

  bool CatchInRegister = false;
  bool HasCatch = false;
  bool HasFinally = false;
  uint8_t CatchRegister = 0;
  std::string CatchName;
  TSWFMarkerRef TryBlock{false};
  TSWFMarkerRef CatchBlock{false};
  TSWFMarkerRef FinallyBlock{false};
};

}  // namespace marvique
