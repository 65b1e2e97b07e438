// Bodies of the actions without branch offsets: push values, the constant
// pool, frames, URLs, registers and targets.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "swf/ActionRecords.h"
#include "swf/ActionText.h"
#include "swf/SWFError.h"
#include "swf/TextCodec.h"

namespace marvique {

// ---------------------------------------------------------------- text for dumps

std::string QuoteActionText(std::string_view text) {
  // Builds a double-quoted copy of the text. Quote, backslash, newline, carriage return and tab
  // get backslash escapes, other bytes below 0x20 become \xHH, and bytes from 0x80 up are kept
  // only where they form UTF-8 that encodes back to exactly the same bytes.
  std::string out = "\"";
  size_t pos = 0;
  while (pos < text.size()) {
    auto c = static_cast<uint8_t>(text[pos]);
    if (c >= 0x80) {
      // Valid UTF-8 stays as it is; other high bytes are shown as escapes.
      size_t start = pos;
      // The code point is encoded again and compared with the bytes just consumed; only an exact
      // match counts as valid, so malformed or overlong sequences fall to the escape branch.
      char32_t cp = DecodeUtf8(text, pos);
      std::string again;
      AppendUtf8(again, cp);
      if (again == text.substr(start, pos - start)) {
        out += again;
      } else {
        // Only the first byte is escaped and the scan resumes right after it, so a bad lead byte
        // does not swallow the bytes that follow. For example, 0xFF followed by A gives \xFF then
        // A.
        pos = start + 1;
        char esc[8];
        // Gives four characters, such as \x1B for byte 0x1B; the 8-byte buffer holds them plus the
        // terminator.
        std::snprintf(esc, sizeof esc, "\\x%02X", c);
        out += esc;
      }
      continue;
    }
    ++pos;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\x%02X", c);
          out += esc;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// A string field: zero-terminated, so an embedded zero would cut it short and
// turn the rest into code.
void WriteActionString(TBitsEngine& be, std::string_view text, const char* what, bool utf8) {
  if (text.find('\0') != std::string_view::npos)
    throw ESWFError(std::string(what) + " contains a zero byte and cannot be written as an action string");
  // The utf8 flag is passed straight through, so the caller decides the encoding of each field.
  be.WriteString(text, true, utf8);
}

// ---------------------------------------------------------------- push

namespace {

// NaN and the infinities get fixed names. Otherwise precisions 1 to 17 are tried in turn and the
// first text that strtod reads back as the same double wins: 0.1 returns at precision 1, while
// 1.0/3 needs 16 or more digits. The 17-digit text is the fallback.
std::string FormatDouble(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  // The shortest form that reads back the same.
  for (int precision = 1; precision <= 17; ++precision) {
    char shorter[40];
    std::snprintf(shorter, sizeof shorter, "%.*g", precision, v);
    if (std::strtod(shorter, nullptr) == v) return shorter;
  }
  return text;
}

// Converts any alternative to a double. Strings go through strtod, so text that is not a number
// gives 0, and undefined and null also give 0.
double NumberOf(const TPushVariant& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* s = std::get_if<std::string>(&v)) return std::strtod(s->c_str(), nullptr);
  return 0;
}

// Non-integers are truncated toward zero (2.7 gives 2), and NaN or infinity gives 0. The clamp to
// about ±9.2e18 keeps the cast inside the int64 range.
int64_t IntegerOf(const TPushVariant& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  double d = NumberOf(v);
  if (!std::isfinite(d)) return 0;
  return static_cast<int64_t>(std::clamp(d, -9.2e18, 9.2e18));
}

// Strings pass unchanged, and undefined, null and booleans get their names. Numbers use
// FormatDouble, so 1.5f prints as 1.5.
std::string TextOf(const TPushVariant& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (std::holds_alternative<std::monostate>(v)) return "undefined";
  if (std::holds_alternative<std::nullptr_t>(v)) return "null";
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  return FormatDouble(NumberOf(v));
}

// Relies on the variant's alternative order: undefined, null, bool, int64, float, double, string.
// It may also rewrite the value when it recognizes a sentinel string.
uint8_t AutomaticType(TPushValueInfo& info) {
  const TPushVariant& v = info.Value;
  switch (v.index()) {
    case 0: return pvUndefined;
    case 1: return pvNull;
    case 2: return pvBoolean;
    case 3: {
      int64_t i = std::get<int64_t>(v);
      // Integers beyond 32 bits would lose their high bits; they go as doubles.
      return i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<uint32_t>::max() ? pvInteger
                                                                                                 : pvDouble;
    }
    case 4: return pvFloat;
    case 5: return pvDouble;
    default: {
      const std::string& s = std::get<std::string>(v);
      // These sentinels are what ReadBody stores for null and undefined. Recognizing them here
      // lets a re-typed value get its original type back, with readable text as its value.
      if (s == "FlashVar_undefined") {
        info.Value = std::string("undefined");
        return pvUndefined;
      }
      if (s == "FlashVar_null") {
        info.Value = std::string("null");
        return pvNull;
      }
      return pvString;
    }
  }
}

}  // namespace

// Adds the value with its type chosen by AutomaticType and returns its index.
size_t TSWFActionPush::AddValue(const TPushVariant& value) { return AddValue(value, pvAutomatic); }

size_t TSWFActionPush::AddValue(const TPushVariant& value, uint8_t type) {
  // A placeholder entry is pushed first so that SetValueType can work on it by index.
  Values.push_back({value, pvUndefined, true});
  SetValueType(Values.size() - 1, type);
  return Values.size() - 1;
}

// Uses at(), so a bad index throws std::out_of_range. Explicit types above pvConstant16 are stored
// but marked invalid, and WriteBody, ArgumentsText and MinVersion skip such entries.
void TSWFActionPush::SetValueType(size_t index, uint8_t type) {
  TPushValueInfo& info = Values.at(index);
  if (type == pvAutomatic) {
    info.ValueType = AutomaticType(info);
    info.IsValid = true;
  } else {
    info.ValueType = type;
    info.IsValid = type <= pvConstant16;
  }
}

// Returns 4 when every valid value is a string or a float, including an empty push, and 5 as soon
// as any other valid type appears.
uint8_t TSWFActionPush::MinVersion() const {
  for (const auto& v : Values)
    if (v.IsValid && v.ValueType != pvString && v.ValueType != pvFloat) return 5;
  return 4;
}

// Reads type-byte and payload pairs until the body ends. An unknown type throws with the value's
// index, and the caller adds the action's position to that message.
void TSWFActionPush::ReadBody(TBitsEngine& be) {
  Values.clear();
  while (!be.AtEnd()) {
    uint8_t type = be.ReadByte();
    TPushVariant value;
    switch (type) {
      case pvString: value = be.ReadString(); break;
      case pvFloat: value = be.ReadSingle(); break;
      case pvNull: value = std::string("FlashVar_null"); break;
      case pvUndefined: value = std::string("FlashVar_undefined"); break;
      case pvRegister:
      // Registers and 8-bit constants are both a single index byte.
      case pvConstant8: value = int64_t{be.ReadByte()}; break;
      case pvBoolean: {
        uint8_t b = be.ReadByte();
        // A byte other than 0 or 1 is kept as it is so that it writes back unchanged.
        if (b <= 1)
          value = b == 1;
        else
          value = int64_t{b};
        break;
      }
      case pvDouble: {
        // A double is stored as two 32-bit words with the high word first. For example, 1.0 has
        // the bits 0x3FF00000 followed by 0x00000000.
        uint64_t high = be.ReadDWord();
        uint64_t low = be.ReadDWord();
        value = std::bit_cast<double>((high << 32) | low);
        break;
      }
      // The integer is read as signed, so 0xFFFFFFFF becomes -1.
      case pvInteger: value = int64_t{static_cast<int32_t>(be.ReadDWord())}; break;
      case pvConstant16: value = int64_t{be.ReadWord()}; break;
      default:
        throw ESWFReadError("push value " + std::to_string(Values.size()) + " has unknown type " +
                            std::to_string(type));
    }
    Values.push_back({std::move(value), type, true});
  }
}

// The payload follows the stored type, not the variant's alternative. A pvString holding int64 7
// writes "7", and a pvInteger holding 1.9 writes 1.
void TSWFActionPush::WriteBody(TBitsEngine& be) {
  for (const auto& info : Values) {
    if (!info.IsValid) continue;
    be.WriteByte(info.ValueType);
    const TPushVariant& v = info.Value;
    switch (info.ValueType) {
      case pvString: WriteActionString(be, TextOf(v), "push string", false); break;
      case pvFloat: {
        const float* f = std::get_if<float>(&v);
        // A float value is written as it is; anything else is narrowed from its double.
        be.WriteSingle(f ? *f : static_cast<float>(NumberOf(v)));
        break;
      }
      case pvNull:
      case pvUndefined: break;
      case pvRegister:
      case pvBoolean:
      // Only the low byte is kept: 300 writes 44, and true writes 1.
      case pvConstant8: be.WriteByte(static_cast<uint8_t>(IntegerOf(v))); break;
      case pvDouble: {
        const double* d = std::get_if<double>(&v);
        uint64_t bits = std::bit_cast<uint64_t>(d ? *d : NumberOf(v));
        be.WriteDWord(static_cast<uint32_t>(bits >> 32));
        be.WriteDWord(static_cast<uint32_t>(bits));
        break;
      }
      case pvInteger: be.WriteDWord(static_cast<uint32_t>(IntegerOf(v))); break;
      case pvConstant16: be.WriteWord(static_cast<uint16_t>(IntegerOf(v))); break;
    }
  }
}

// Joins the valid values with spaces. Registers show as r:N, constants as c:N, floats with an f
// suffix, and a boolean read from a byte other than 0 or 1 as bool:N.
std::string TSWFActionPush::ArgumentsText() const {
  std::string text;
  for (const auto& info : Values) {
    if (!info.IsValid) continue;
    if (!text.empty()) text += ' ';
    const TPushVariant& v = info.Value;
    switch (info.ValueType) {
      case pvString: text += QuoteActionText(TextOf(v)); break;
      case pvNull: text += "null"; break;
      case pvUndefined: text += "undefined"; break;
      case pvRegister: text += "r:" + std::to_string(IntegerOf(v)); break;
      case pvBoolean:
        text += std::holds_alternative<bool>(v) ? TextOf(v) : "bool:" + std::to_string(IntegerOf(v));
        break;
      case pvConstant8:
      case pvConstant16: text += "c:" + std::to_string(IntegerOf(v)); break;
      case pvFloat: text += TextOf(v) + "f"; break;
      // Shows the 32 bits that would be written, read as signed, so 4294967295 appears as -1.
      case pvInteger: text += std::to_string(static_cast<int32_t>(IntegerOf(v))); break;
      default: text += TextOf(v); break;
    }
  }
  return text;
}

// ---------------------------------------------------------------- small bodies

void TSWFActionGotoFrame::ReadBody(TBitsEngine& be) { Frame = be.ReadWord(); }
void TSWFActionGotoFrame::WriteBody(TBitsEngine& be) { be.WriteWord(Frame); }
std::string TSWFActionGotoFrame::ArgumentsText() const { return std::to_string(Frame); }

// ConvertURL is cleared after reading, and WriteBody passes it as the UTF-8 flag for the URL only.
void TSWFActionGetUrl::ReadBody(TBitsEngine& be) {
  URL = be.ReadString();
  Target = be.ReadString();
  ConvertURL = false;
}
void TSWFActionGetUrl::WriteBody(TBitsEngine& be) {
  WriteActionString(be, URL, "URL", ConvertURL);
  WriteActionString(be, Target, "target", false);
}
std::string TSWFActionGetUrl::ArgumentsText() const { return QuoteActionText(URL) + " " + QuoteActionText(Target); }

void TSWFActionStoreRegister::ReadBody(TBitsEngine& be) { Register = be.ReadByte(); }
void TSWFActionStoreRegister::WriteBody(TBitsEngine& be) { be.WriteByte(Register); }
std::string TSWFActionStoreRegister::ArgumentsText() const { return "r:" + std::to_string(Register); }

void TSWFActionConstantPool::ReadBody(TBitsEngine& be) {
  uint16_t count = be.ReadWord();
  Strings.clear();
  // Each string takes at least its zero byte, so a count larger than the body
  // runs into the end of the body before anything large is allocated.
  for (uint16_t i = 0; i < count; ++i) Strings.push_back(be.ReadString());
}
void TSWFActionConstantPool::WriteBody(TBitsEngine& be) {
  // The count field is 16 bits, so longer pools cannot be written.
  if (Strings.size() > 0xFFFF)
    throw ESWFError("constant pool of " + std::to_string(Strings.size()) + " strings exceeds 65535");
  be.WriteWord(static_cast<uint16_t>(Strings.size()));
  for (const auto& s : Strings) WriteActionString(be, s, "constant pool string", false);
}
std::string TSWFActionConstantPool::ArgumentsText() const {
  std::string text = std::to_string(Strings.size()) + ":";
  for (const auto& s : Strings) text += " " + QuoteActionText(s);
  return text;
}

void TSWFActionWaitForFrame::ReadBody(TBitsEngine& be) {
  Frame = be.ReadWord();
  SkipCount = be.ReadByte();
}
void TSWFActionWaitForFrame::WriteBody(TBitsEngine& be) {
  be.WriteWord(Frame);
  be.WriteByte(SkipCount);
}
std::string TSWFActionWaitForFrame::ArgumentsText() const {
  return std::to_string(Frame) + " skip " + std::to_string(SkipCount);
}

template <uint8_t Code>
void TSWFStringAction<Code>::WriteBody(TBitsEngine& be) {
  // 0x8B names its text "target" in the error message and every other code names it "label".
  WriteActionString(be, Text, Code == 0x8B ? "target" : "label", false);
}
template <uint8_t Code>
std::string TSWFStringAction<Code>::ArgumentsText() const {
  return QuoteActionText(Text);
}
// These members are defined only in this file, so the two codes listed here are the only ones for
// which they are emitted.
template class TSWFStringAction<0x8B>;
template class TSWFStringAction<0x8C>;

void TSWFActionWaitForFrame2::ReadBody(TBitsEngine& be) { SkipCount = be.ReadByte(); }
void TSWFActionWaitForFrame2::WriteBody(TBitsEngine& be) { be.WriteByte(SkipCount); }
std::string TSWFActionWaitForFrame2::ArgumentsText() const { return "skip " + std::to_string(SkipCount); }

void TSWFActionGetURL2::ReadBody(TBitsEngine& be) {
  // Bit 7 is LoadVariables, bit 6 is LoadTarget and the low two bits are the method. Other set
  // bits are dropped, so such a body does not write back equal and is kept raw by the block
  // reader.
  uint8_t flags = be.ReadByte();
  LoadVariables = flags & 0x80;
  LoadTarget = flags & 0x40;
  SendVarsMethod = flags & 0x03;
}
void TSWFActionGetURL2::WriteBody(TBitsEngine& be) {
  be.WriteByte(static_cast<uint8_t>((LoadVariables ? 0x80 : 0) | (LoadTarget ? 0x40 : 0) | (SendVarsMethod & 3)));
}
std::string TSWFActionGetURL2::ArgumentsText() const {
  // Indexed by the low two bits, so the index always stays within 0 to 3.
  static const char* const methods[] = {"none", "GET", "POST", "method 3"};
  std::string text = methods[SendVarsMethod & 3];
  if (LoadTarget) text += " target";
  if (LoadVariables) text += " variables";
  return text;
}

// Bit 1 says whether a 16-bit scene bias follows and bit 0 is play. For example, flags 0x03 read a
// bias and set play, and WriteBody writes the bias under the same condition.
void TSWFActionGotoFrame2::ReadBody(TBitsEngine& be) {
  uint8_t flags = be.ReadByte();
  SceneBiasFlag = flags & 0x02;
  PlayFlag = flags & 0x01;
  if (SceneBiasFlag) SceneBias = be.ReadWord();
}
void TSWFActionGotoFrame2::WriteBody(TBitsEngine& be) {
  be.WriteByte(static_cast<uint8_t>((SceneBiasFlag ? 2 : 0) | (PlayFlag ? 1 : 0)));
  if (SceneBiasFlag) be.WriteWord(SceneBias);
}
std::string TSWFActionGotoFrame2::ArgumentsText() const {
  std::string text = PlayFlag ? "play" : "stop";
  if (SceneBiasFlag) text += " bias " + std::to_string(SceneBias);
  return text;
}

}  // namespace marvique
