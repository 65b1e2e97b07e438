// Action records: encodings of every action class, markers resolved into
// offsets on writing and rebuilt on reading, raw records, malformed blocks.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "swf/ActionRecords.h"
#include "swf/SWFError.h"
#include "tests/swf/ShapeTestSupport.h"

using namespace marvique;
using namespace marvique::test;

namespace {

// Space-separated uppercase hex, so failed comparisons print byte strings in the same form as the
// tables; the trailing space is dropped.
std::string ToHex(const Bytes& bytes) {
  std::string out;
  char buf[4];
  for (uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

// Serialises into a fresh buffer; with endByte the closing zero byte of the block is appended, as
// the round trips against blocks ending in 00 show.
Bytes Write(const TSWFActionList& list, bool endByte = false) {
  Bytes out;
  TBitsEngine be(&out);
  WriteActionList(be, list, endByte);
  return out;
}

// Reads a block of its own length; ReadActionList's result, true when an end byte was met, is
// passed back through `terminated` when asked for.
TSWFActionList Read(const Bytes& block, bool parse = true, bool* terminated = nullptr) {
  TSWFActionList list;
  TBitsEngine be{std::span<const uint8_t>(block)};
  bool t = ReadActionList(be, block.size(), parse, list);
  if (terminated) *terminated = t;
  return list;
}

// Action names joined by single spaces, the form the namesRead and names columns compare against.
std::string Names(const TSWFActionList& list) {
  std::string out;
  for (const auto& a : list) out += (out.empty() ? "" : " ") + a->Name();
  return out;
}

// Appends a newly built action and returns a plain pointer to it; the list owns the action, so the
// pointer is good only while the list keeps it.
template <typename T, typename... Args>
T* Add(TSWFActionList& list, Args&&... args) {
  auto action = std::make_unique<T>(std::forward<Args>(args)...);
  T* p = action.get();
  list.push_back(std::move(action));
  return p;
}

// Plays are one byte (06) each, so n of them give a branch or block a known span of n bytes.
void AddSimple(TSWFActionList& list, int count) {
  for (int i = 0; i < count; ++i) Add<TSWFActionPlay>(list);
}

// ---------------------------------------------------------------- encodings

struct EncodingCase {
  // Also becomes the test's name suffix once non-alphanumeric characters are turned into
  // underscores.
  const char* name;
  std::function<void(TSWFActionList&)> build;
  const char* bytes;  // written without the end byte
  const char* namesRead;  // the list read back from those bytes
};

// Every action of code 0x80 or above is written as the code, a 16-bit little-endian body length,
// then the body: GotoFrame 258 becomes 81, 02 00, 02 01.
const EncodingCase kEncodings[] = {
    {"push integer and string",
     [](TSWFActionList& l) {
       auto* p = Add<TSWFActionPush>(l);
       // The integer is type 07 with four little-endian bytes and the string is type 00 with its
       // zero, so the body is 8 bytes.
       p->AddValue(int64_t{1});
       p->AddValue(std::string("x"));
     },
     "96 08 00 07 01 00 00 00 00 78 00", "Push"},
    {"push double 1.0 with swapped halves",
     [](TSWFActionList& l) { Add<TSWFActionPush>(l)->AddValue(1.0); }, "96 09 00 06 00 00 F0 3F 00 00 00 00", "Push"},
    {"push of every other type",
     [](TSWFActionList& l) {
       // The types come out in order as float 01, null 02, undefined 03, register 04, boolean 05,
       // constant8 08 and constant16 09 (300 as 2C 01). The string FlashVar_null becomes a plain
       // null byte 02, for a body of 17 bytes (0x11).
       auto* p = Add<TSWFActionPush>(l);
       p->AddValue(1.5f);
       p->AddValue(nullptr);
       p->AddValue(TPushVariant{});
       p->AddValue(int64_t{3}, pvRegister);
       p->AddValue(true);
       p->AddValue(int64_t{3}, pvConstant8);
       p->AddValue(int64_t{300}, pvConstant16);
       p->AddValue(std::string("FlashVar_null"));
     },
     "96 11 00 01 00 00 C0 3F 02 03 04 03 05 01 08 03 09 2C 01 02", "Push"},
    {"call has an empty body with a length", [](TSWFActionList& l) { Add<TSWFActionCall>(l); }, "9E 00 00",
     "Call"},
    {"goto frame", [](TSWFActionList& l) { Add<TSWFActionGotoFrame>(l, 258); }, "81 02 00 02 01", "GotoFrame"},
    {"get url converts the url to UTF-8",
     [](TSWFActionList& l) { Add<TSWFActionGetUrl>(l, "\xE9", "_b"); }, "83 06 00 C3 A9 00 5F 62 00", "GetUrl"},
    {"store register", [](TSWFActionList& l) { Add<TSWFActionStoreRegister>(l, 2); }, "87 01 00 02",
     "StoreRegister"},
    {"constant pool",
     [](TSWFActionList& l) { Add<TSWFActionConstantPool>(l, std::vector<std::string>{"a", "bc"}); },
     "88 07 00 02 00 61 00 62 63 00", "ConstantPool"},
    {"wait for frame", [](TSWFActionList& l) { Add<TSWFActionWaitForFrame>(l, 5, 1); }, "8A 03 00 05 00 01",
     "WaitForFrame"},
    {"set target and go to label",
     [](TSWFActionList& l) {
       // An empty label still writes its terminating zero, so GoToLabel's body length is 1.
       Add<TSWFActionSetTarget>(l, "t");
       Add<TSWFActionGoToLabel>(l, "");
     },
     "8B 02 00 74 00 8C 01 00 00", "SetTarget GoToLabel"},
    {"wait for frame 2", [](TSWFActionList& l) { Add<TSWFActionWaitForFrame2>(l, 7); }, "8D 01 00 07",
     "WaitForFrame2"},
    {"get url 2 flags",
     [](TSWFActionList& l) {
       auto* g = Add<TSWFActionGetURL2>(l);
       // These two settings together give the single flag byte 0x82.
       g->LoadVariables = true;
       g->SendVarsMethod = 2;
     },
     "9A 01 00 82", "GetURL2"},
    {"goto frame 2 with scene bias",
     [](TSWFActionList& l) {
       // The flag byte 03 holds play and scene bias, and the bias follows as two bytes, so the
       // body is 3 bytes.
       auto* g = Add<TSWFActionGotoFrame2>(l);
       g->PlayFlag = true;
       g->SceneBiasFlag = true;
       g->SceneBias = 4;
     },
     "9F 03 00 03 04 00", "GotoFrame2"},
    {"if placed after three one-byte actions",
     [](TSWFActionList& l) {
       auto* i = Add<TSWFActionIf>(l);
       AddSimple(l, 3);
       // The offset counts from the end of the If: three one-byte Plays before the marker make it
       // 03 00.
       PlaceMarker(l, i->BranchMarker(), false);
     },
     "9D 02 00 03 00 06 06 06", "If Play Play Play OffsetMarker"},
    {"if followed directly by its marker",
     [](TSWFActionList& l) { PlaceMarker(l, Add<TSWFActionIf>(l)->BranchMarker(), false); }, "9D 02 00 00 00",
     "If OffsetMarker"},
    {"backward jump to the marker just before it",
     [](TSWFActionList& l) {
       // The marker stands before the Jump, so the offset goes back over the Jump's own 5 bytes:
       // -5, written FB FF.
       TSWFOffsetMarker* m = PlaceMarker(l);
       Add<TSWFActionJump>(l)->Branch.SetMarker(m);
     },
     "99 02 00 FB FF", "OffsetMarker Jump"},
    {"function whose 20 bytes of code end at its marker",
     [](TSWFActionList& l) {
       auto* f = Add<TSWFActionDefineFunction>(l);
       f->FunctionName = "f";
       f->Params = {"a"};
       AddSimple(l, 20);
       // The code size 14 00 (20) is the Play bytes between the function header and its marker.
       PlaceMarker(l, f->CodeMarker(), false);
     },
     "9B 08 00 66 00 01 00 61 00 14 00 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06",
     "DefineFunction Play Play Play Play Play Play Play Play Play Play Play Play Play Play Play Play Play Play "
     "Play Play OffsetMarker"},
    {"define function 2 with registers and flags",
     [](TSWFActionList& l) {
       // The body is the name, the parameter count 2, the register count 3, the flag bytes 21 01,
       // then each parameter as its register and name. The code size 1 covers the single Return
       // byte.
       auto* f = Add<TSWFActionDefineFunction2>(l);
       f->FunctionName = "g";
       f->RegisterCount = 3;
       f->PreloadThis = true;
       f->SuppressSuper = true;
       f->PreloadGlobal = true;
       f->Params = {{1, "x"}, {0, "y"}};
       Add<TSWFActionReturn>(l);
       PlaceMarker(l, f->CodeMarker(), false);
     },
     "8E 0F 00 67 00 02 00 03 21 01 01 78 00 00 79 00 01 00 3E", "DefineFunction2 Return OffsetMarker"},
    {"with block",
     [](TSWFActionList& l) {
       auto* w = Add<TSWFActionWith>(l);
       AddSimple(l, 2);
       // The size 02 00 counts the two Play bytes inside the With.
       PlaceMarker(l, w->SizeMarker(), false);
     },
     "94 02 00 02 00 06 06", "With Play Play OffsetMarker"},
    {"try with catch variable and finally",
     [](TSWFActionList& l) {
       // The sizes 2, 1 and 3 after the flag byte each count the Play bytes up to their marker,
       // and the catch name "e" ends the body.
       auto* t = Add<TSWFActionTry>(l);
       t->CatchName = "e";
       AddSimple(l, 2);
       PlaceMarker(l, t->TryMarker(), false);
       AddSimple(l, 1);
       PlaceMarker(l, t->CatchMarker(), false);
       AddSimple(l, 3);
       PlaceMarker(l, t->FinallyMarker(), false);
     },
     "8F 09 00 03 02 00 01 00 03 00 65 00 06 06 06 06 06 06",
     "Try Play Play OffsetMarker Play OffsetMarker Play Play Play OffsetMarker"},
    {"try with catch register, no finally",
     [](TSWFActionList& l) {
       // With no finally marker the finally size is written as 0, and the register number 04 takes
       // the place of a catch name.
       auto* t = Add<TSWFActionTry>(l);
       t->CatchInRegister = true;
       t->CatchRegister = 4;
       AddSimple(l, 1);
       PlaceMarker(l, t->TryMarker(), false);
       AddSimple(l, 2);
       PlaceMarker(l, t->CatchMarker(), false);
     },
     "8F 08 00 05 01 00 02 00 00 00 04 06 06 06", "Try Play OffsetMarker Play Play OffsetMarker"},
};

class ActionEncoding : public testing::TestWithParam<EncodingCase> {};

// Writing is checked first, against the exact bytes, so an encoding mismatch shows up as hex.
TEST_P(ActionEncoding, WritesTheBytesAndReadsBackTheSameList) {
  const EncodingCase& c = GetParam();
  TSWFActionList list;
  c.build(list);
  Bytes expected = Hex(c.bytes);
  EXPECT_EQ(ToHex(Write(list)), ToHex(expected));

  // The block as a file carries it (with its end byte) reads into the same
  // actions, markers where the offsets land, and writes back unchanged.
  Bytes block = expected;
  // The end byte is added so that reading reports terminated and writing with endByte has to
  // reproduce it.
  block.push_back(0);
  bool terminated = false;
  TSWFActionList read = Read(block, true, &terminated);
  EXPECT_TRUE(terminated);
  EXPECT_EQ(Names(read), c.namesRead);
  EXPECT_EQ(ToHex(Write(read, true)), ToHex(block));
  // So does a copy, whose users point at the copied markers.
  TSWFActionList copy = CopyActionList(read);
  // The original is cleared before the copy is written, which shows the copy's markers and their
  // users no longer depend on it.
  read.clear();
  EXPECT_EQ(ToHex(Write(copy, true)), ToHex(block));
}

INSTANTIATE_TEST_SUITE_P(Cases, ActionEncoding, testing::ValuesIn(kEncodings),
                         [](const auto& info) {
                           std::string n;
                           // gtest accepts only letters, digits and underscores in parameter
                           // names, so anything else becomes '_'.
                           for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

// ---------------------------------------------------------------- classes

TEST(ActionClasses, EveryCodeCreatesItsClassWhichRoundTripsEmpty) {
  int classes = 0;
  for (int code = 0; code < 256; ++code) {
    auto action = CreateAction(static_cast<uint8_t>(code));
    if (!action) {
      if (code >= 0xFE) continue;  // the raw record and the marker, never read from a file
      // A code without a class still has a name, one beginning "Unknown 0x".
      EXPECT_EQ(ActionName(static_cast<uint8_t>(code)).rfind("Unknown 0x", 0), 0u) << code;
      continue;
    }
    ++classes;
    EXPECT_EQ(action->ActionCode, code);
    EXPECT_EQ(action->Name().find("Unknown"), std::string::npos);
    TSWFActionList list;
    list.push_back(std::move(action));
    Bytes bytes = Write(list);
    // Codes below 0x80 are a single byte with no length. From 0x80 up, even an empty body writes
    // the code and a length.
    EXPECT_EQ(bytes.size() == 1, code < 0x80) << code;
    bytes.push_back(0);
    // Branches and blocks read back with a marker at their (empty) target.
    TSWFActionList read = Read(bytes);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read[0]->ActionCode, code) << "kept raw: " << code;
    for (size_t i = 1; i < read.size(); ++i) EXPECT_EQ(read[i]->Name(), "OffsetMarker") << code;
    // Writing with the end byte must give back exactly the bytes that were read, markers included.
    EXPECT_EQ(Write(read, true), bytes) << code;
  }
  // Exactly 100 codes out of the 256 create a class.
  EXPECT_EQ(classes, 100);
  EXPECT_EQ(ActionName(0xFE), "ByteCode");
  EXPECT_EQ(ActionName(0xFF), "OffsetMarker");
  EXPECT_EQ(CreateAction(0xFE), nullptr);
  EXPECT_EQ(CreateAction(0xFF), nullptr);
}

TEST(ActionClasses, MinVersions) {
  struct Case {
    uint8_t code;
    uint8_t version;
  } cases[] = {{0x04, 3}, {0x81, 3}, {0x83, 3}, {0x8B, 3}, {0x0A, 4}, {0x99, 4}, {0x9D, 4}, {0x9E, 4},
               {0x9F, 4}, {0x3A, 5}, {0x88, 5}, {0x94, 5}, {0x9B, 5}, {0x87, 5}, {0x54, 6}, {0x66, 6},
               {0x2A, 7}, {0x2B, 7}, {0x2C, 7}, {0x69, 7}, {0x8E, 7}, {0x8F, 7}};
  // CreateAction is dereferenced without a check, so every listed code must have a class.
  for (const Case& c : cases) EXPECT_EQ(CreateAction(c.code)->MinVersion(), c.version) << ActionName(c.code);
  EXPECT_EQ(TSWFActionByteCode().MinVersion(), 4);

  TSWFActionList list;
  // An empty list reports the default floor of 3, or the floor passed as the second argument.
  EXPECT_EQ(ActionListMinVersion(list), 3);
  EXPECT_EQ(ActionListMinVersion(list, 1), 1);
  Add<TSWFActionStop>(list);
  Add<TSWFActionTry>(list);
  // Try raises the list's version to 7.
  EXPECT_EQ(ActionListMinVersion(list), 7);
}

// ---------------------------------------------------------------- push values

TEST(ActionPush, AutomaticTypesAndVersion) {
  struct Case {
    TPushVariant value;
    uint8_t type;
  } cases[] = {
      {TPushVariant{}, pvUndefined},
      {nullptr, pvNull},
      {int64_t{-5}, pvInteger},
      {int64_t{4294967295LL}, pvInteger},
      {int64_t{1} << 40, pvDouble},  // would lose its high bits as a 32-bit integer
      {2.5f, pvFloat},
      {2.5, pvDouble},
      {false, pvBoolean},
      {std::string("abc"), pvString},
      {std::string("FlashVar_undefined"), pvUndefined},
      {std::string("FlashVar_null"), pvNull},
  };
  // Each value is added without a type and gets one from its C++ alternative. The two FlashVar
  // strings are the exceptions: they are typed undefined and null.
  for (const Case& c : cases) {
    TSWFActionPush push;
    push.AddValue(c.value);
    EXPECT_EQ(push.Values[0].ValueType, c.type) << push.ArgumentsText();
  }

  TSWFActionPush push;
  push.AddValue(std::string("s"));
  push.AddValue(1.0f);
  // A float needs version 4 and a boolean raises it to 5. Typing the boolean (index 2) as 0, a
  // string, drops the version back to 4, and pvAutomatic recovers the boolean type from the stored
  // value.
  EXPECT_EQ(push.MinVersion(), 4);
  push.AddValue(true);
  EXPECT_EQ(push.MinVersion(), 5);
  push.SetValueType(2, 0);  // the boolean as a string
  EXPECT_EQ(push.MinVersion(), 4);
  push.SetValueType(2, pvAutomatic);
  EXPECT_EQ(push.Values[2].ValueType, pvBoolean);
}

TEST(ActionPush, ReadValuesKeepTheirTypeAndExactBytes) {
  // A boolean byte of 2, a NaN double with a payload and a negative integer.
  Bytes block = Hex("96 10 00 05 02 06 01 00 F8 7F 02 00 00 00 07 FE FF FF FF 00");
  TSWFActionList list = Read(block);
  ASSERT_EQ(Names(list), "Push");
  auto& push = static_cast<TSWFActionPush&>(*list[0]);
  ASSERT_EQ(push.ValueCount(), 3u);
  EXPECT_EQ(push.Values[0].ValueType, pvBoolean);
  EXPECT_EQ(push.Values[2].Value, TPushVariant(int64_t{-2}));
  // Odd values are shown in their exact form, and writing back must keep every byte, the NaN
  // payload included.
  EXPECT_EQ(push.ArgumentsText(), "bool:2 NaN -2");
  EXPECT_EQ(ToHex(Write(list, true)), ToHex(block));

  // Null (02) and undefined (03) read back as the strings FlashVar_null and FlashVar_undefined.
  TSWFActionList nulls = Read(Hex("96 02 00 02 03 00"));
  auto& p2 = static_cast<TSWFActionPush&>(*nulls[0]);
  EXPECT_EQ(p2.Values[0].Value, TPushVariant(std::string("FlashVar_null")));
  EXPECT_EQ(p2.Values[1].Value, TPushVariant(std::string("FlashVar_undefined")));
}

TEST(ActionPush, StringsWithAZeroByteAreRefused) {
  TSWFActionList list;
  // The string cannot be zero-terminated without being cut short, so writing it must throw
  // ESWFError.
  Add<TSWFActionPush>(list)->AddValue(std::string("a\0b", 3));
  EXPECT_THROW(Write(list), ESWFError);
}

// ---------------------------------------------------------------- reading

TEST(ActionBlockReader, KeepsUnknownAndIrregularActionsRaw) {
  struct Case {
    const char* name;
    const char* block;
    const char* names;
  } cases[] = {
      {"unknown one-byte code", "16 06 00", "ByteCode Play"},
      {"unknown code with a body", "A5 03 00 AA BB CC 06 00", "ByteCode Play"},
      {"reserved bits of GetURL2", "9A 01 00 C7 00", "ByteCode"},
      {"bytes after the last field", "81 03 00 01 00 FF 00", "ByteCode"},
      {"call with a body", "9E 01 00 00 00", "ByteCode"},
      {"code 0xFE and 0xFF from a file", "FE 00 00 FF 01 00 07 00", "ByteCode ByteCode"},
      {"jump into the middle of an action keeps its offset", "99 02 00 01 00 81 02 00 01 00 00", "Jump GotoFrame"},
      {"no end byte", "06 07", "Play Stop"},
      {"trailing bytes after the end byte stay unread", "06 00 07 07", "Play"},
  };
  // Each case reads with parsing on, and whatever was consumed, the end byte included if met, must
  // write back byte for byte.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes block = Hex(c.block);
    TSWFActionList list;
    TBitsEngine be{std::span<const uint8_t>(block)};
    bool terminated = ReadActionList(be, block.size(), true, list);
    EXPECT_EQ(Names(list), c.names);
    // Only the consumed prefix is compared, because the bytes after the end byte are left unread.
    Bytes consumed(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(be.Position()));
    EXPECT_EQ(ToHex(Write(list, terminated)), ToHex(consumed));
  }
}

TEST(ActionBlockReader, UnparsedBlockIsOneRawRecord) {
  Bytes block = Hex("96 02 00 08 01 1C 00");
  bool terminated = false;
  // With parsing off, the 6 bytes before the end byte become a single ByteCode record.
  TSWFActionList list = Read(block, false, &terminated);
  ASSERT_EQ(Names(list), "ByteCode");
  EXPECT_TRUE(terminated);
  EXPECT_EQ(static_cast<TSWFActionByteCode&>(*list[0]).Data.size(), 6u);
  EXPECT_EQ(Write(list, true), block);

  // Without the final zero byte everything is kept and nothing more consumed.
  Bytes open = Hex("06 07");
  list = Read(open, false, &terminated);
  EXPECT_FALSE(terminated);
  EXPECT_EQ(Write(list, false), open);
}

TEST(ActionBlockReader, MarkersAtBoundariesGetLabels) {
  // If forward over a push to the end of the list; jump backward to the start.
  Bytes block = Hex("96 02 00 08 00 9D 02 00 05 00 99 02 00 F1 FF 00");
  // The If's offset 5 skips the 5-byte Jump and lands on the end byte. The Jump's -15 lands on
  // byte 0, so a marker is placed at each end.
  TSWFActionList list = Read(block);
  EXPECT_EQ(Names(list), "OffsetMarker Push If Jump OffsetMarker");
  auto& back = static_cast<TSWFOffsetMarker&>(*list[0]);
  auto& fwd = static_cast<TSWFOffsetMarker&>(*list[4]);
  EXPECT_TRUE(back.Backward);
  EXPECT_FALSE(fwd.Backward);
  // A branch action shows its target through the label of the marker it uses.
  EXPECT_EQ(list[2]->ArgumentsText(), fwd.LabelName);
  EXPECT_EQ(list[3]->ArgumentsText(), back.LabelName);
  EXPECT_NE(back.LabelName, fwd.LabelName);

  // Inserting an action inside the branch moves the offset with it.
  list.insert(list.begin() + 3, std::make_unique<TSWFActionStop>());
  // The Stop adds one byte inside both spans, so the If's offset becomes 6 and the Jump's -16 (F0
  // FF).
  EXPECT_EQ(ToHex(Write(list, true)), "96 02 00 08 00 9D 02 00 06 00 07 99 02 00 F0 FF 00");
}

TEST(ActionBlockReader, MalformedBlocksRaiseReadErrors) {
  std::string deep;  // 65 With blocks, each holding the rest
  for (int i = 0; i < 65; ++i) {
    // Each With covers the 5-byte With headers after it: the outermost one 5*64 = 320 bytes, the
    // innermost 0.
    int size = 5 * (64 - i);
    char buf[20];
    std::snprintf(buf, sizeof buf, "94 02 00 %02X %02X ", size & 0xFF, size >> 8);
    deep += buf;
  }
  // The end byte after the innermost With.
  deep += "00";
  struct Case {
    const char* name;
    std::string block;
    const char* message;
  } cases[] = {
      {"branch past the end", "99 02 00 10 00 00", "points outside the block"},
      {"branch before the start", "06 99 02 00 F0 FF 00", "points outside the block"},
      {"branch past the end byte into trailing bytes", "99 02 00 01 00 00 06", "points outside the block"},
      {"length past the end", "96 09 00 07 01 00", "runs past the end of the block"},
      {"length field cut short", "96 01", "length field"},
      {"function code past the block", "9B 06 00 66 00 00 00 20 00 06 00", "runs past the end of the block"},
      {"function code past the end byte", "9B 06 00 66 00 00 00 02 00 06 00 06", "points outside the block"},
      {"try sizes past the block", "8F 09 00 00 01 00 00 00 30 00 65 00 06 00", "runs past the end of the block"},
      {"nesting too deep", deep, "nested deeper than 64"},
      {"push value of unknown type", "96 02 00 0C 00 00", "unknown type 12"},
      {"push string without its zero", "96 02 00 00 41 00", "no terminating zero"},
      {"push integer cut short", "96 03 00 07 01 00 00", "Push at byte 0"},
      {"constant pool count beyond the body", "88 03 00 05 00 00 00", "ConstantPool at byte 0"},
      {"function parameters beyond the body", "9B 06 00 00 09 00 00 00 00 00", "DefineFunction at byte 0"},
  };
  // Each case must throw ESWFReadError with the expected fragment in its message; any other
  // exception escapes and fails the test, and no exception at all is reported as "no error".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes block = Hex(c.block);
    try {
      Read(block);
      ADD_FAILURE() << "no error";
    } catch (const ESWFReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }

  // One level less (drop the outermost With) is accepted and written back as read.
  Bytes ok = Hex(deep.substr(15));
  // Dropping the first 15 characters removes one "94 02 00 XX XX " header, leaving 64 levels.
  EXPECT_EQ(Write(Read(ok), true), ok);
}

// Mutated blocks either read and then write back to exactly the bytes read,
// or fail with a read error: never anything else.
TEST(ActionBlockReader, MutatedBlocksRoundTripOrFailCleanly) {
  // A block with every kind of marker user, pushes of several types and a raw record.
  TSWFActionList source;
  Add<TSWFActionConstantPool>(source, std::vector<std::string>{"a", "bc"});
  auto* push = Add<TSWFActionPush>(source);
  for (TPushVariant v : {TPushVariant(int64_t{7}), TPushVariant(2.0), TPushVariant(std::string("s")),
                         TPushVariant(true), TPushVariant(nullptr)})
    push->AddValue(v);
  push->AddValue(int64_t{1}, pvConstant8);
  Add<TSWFActionGetVariable>(source);
  TSWFOffsetMarker* top = PlaceMarker(source);
  auto* f = Add<TSWFActionDefineFunction>(source);
  f->FunctionName = "f";
  f->Params = {"a"};
  auto* branch = Add<TSWFActionIf>(source);
  Add<TSWFActionPush>(source)->AddValue(int64_t{1}, pvRegister);
  Add<TSWFActionReturn>(source);
  PlaceMarker(source, branch->BranchMarker(), false);
  Add<TSWFActionJump>(source)->Branch.SetMarker(top);
  PlaceMarker(source, f->CodeMarker(), false);
  auto* f2 = Add<TSWFActionDefineFunction2>(source);
  f2->Params = {{1, "x"}};
  auto* with = Add<TSWFActionWith>(source);
  Add<TSWFActionStop>(source);
  PlaceMarker(source, with->SizeMarker(), false);
  PlaceMarker(source, f2->CodeMarker(), false);
  auto* t = Add<TSWFActionTry>(source);
  t->CatchName = "e";
  Add<TSWFActionPlay>(source);
  PlaceMarker(source, t->TryMarker(), false);
  Add<TSWFActionStop>(source);
  PlaceMarker(source, t->CatchMarker(), false);
  Add<TSWFActionGotoFrame2>(source)->PlayFlag = true;
  Add<TSWFActionByteCode>(source, Hex("A0 01 00 55"));
  // The seed is the source written with its end byte, and it must round-trip itself before any
  // mutation is meaningful.
  const Bytes seed = Write(source, true);
  ASSERT_EQ(Write(Read(seed), true), seed);
  // A fixed seed makes the 20000 rounds identical on every run, so any failure can be reproduced.
  std::mt19937 rng(12345);
  int readOk = 0, failed = 0;
  for (int round = 0; round < 20000; ++round) {
    Bytes block = seed;
    // Each round makes one to four edits, each overwriting, deleting or inserting one random byte.
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      size_t at = rng() % block.size();
      switch (rng() % 3) {
        case 0: block[at] = static_cast<uint8_t>(rng()); break;
        case 1: block.erase(block.begin() + static_cast<std::ptrdiff_t>(at)); break;
        default: block.insert(block.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng())); break;
      }
      // An emptied block gets a zero byte back, so the next rng() % block.size() never divides by
      // zero.
      if (block.empty()) block.push_back(0);
    }
    TSWFActionList list;
    TBitsEngine be{std::span<const uint8_t>(block)};
    try {
      bool terminated = ReadActionList(be, block.size(), true, list);
      Bytes consumed(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(be.Position()));
      // ASSERT stops at the first block that reads but does not write back, and prints that block.
      ASSERT_EQ(ToHex(Write(list, terminated)), ToHex(consumed)) << "from " << ToHex(block);
      ++readOk;
    } catch (const ESWFReadError&) {
      ++failed;
    }
  }
  // Both outcomes must be common, so that the mutations exercise the reading path and the error
  // path alike.
  EXPECT_GT(readOk, 1000);
  EXPECT_GT(failed, 1000);
}

// ---------------------------------------------------------------- writing

TEST(ActionBlockWriter, MarkerProblemsOnWriting) {
  {  // A branch over more than 32767 bytes does not fit its field.
    TSWFActionList list;
    auto* jump = Add<TSWFActionJump>(list);
    // Forty thousand one-byte Plays put the marker beyond the reach of a signed 16-bit offset.
    AddSimple(list, 40000);
    PlaceMarker(list, jump->BranchMarker(), false);
    EXPECT_THROW(Write(list), ESWFError);
  }
  {  // A function whose code marker stands before it.
    TSWFActionList list;
    TSWFOffsetMarker* m = PlaceMarker(list);
    // A code size cannot reach backwards, so a code marker before its DefineFunction makes writing
    // throw.
    Add<TSWFActionDefineFunction>(list)->Code.SetMarker(m);
    EXPECT_THROW(Write(list), ESWFError);
  }
  {  // An inactive marker and a marker never placed leave the field 0.
    TSWFActionList list;
    auto* a = Add<TSWFActionIf>(list);
    Add<TSWFActionJump>(list)->BranchMarker();
    AddSimple(list, 1);
    // The If's marker is placed but turned inactive, and the Jump's marker is created but never
    // placed; both offsets come out as 0.
    PlaceMarker(list, a->BranchMarker(), false)->Active = false;
    EXPECT_EQ(ToHex(Write(list)), "9D 02 00 00 00 99 02 00 00 00 06");
  }
  {  // A fixed offset is written as it is.
    TSWFActionList list;
    // A fixed offset is written without any marker: -3 becomes FD FF.
    Add<TSWFActionJump>(list)->SetBranchOffset(-3);
    EXPECT_EQ(ToHex(Write(list)), "99 02 00 FD FF");
  }
  {  // A body above 65535 bytes does not fit its length.
    TSWFActionList list;
    // 70000 string bytes cannot fit in the 16-bit body length.
    Add<TSWFActionPush>(list)->AddValue(std::string(70000, 'a'));
    EXPECT_THROW(Write(list), ESWFError);
  }
}

TEST(ActionBlockWriter, PlaceMarkerChecksOwnership) {
  TSWFActionList list, other;
  auto* jump = Add<TSWFActionJump>(other);
  // The marker's user is in `other`, so placing the marker in `list` throws.
  EXPECT_THROW(PlaceMarker(list, jump->BranchMarker(), false), ESWFError);
  TSWFOffsetMarker* m = PlaceMarker(other, jump->BranchMarker(), false);
  // A second placement of the same marker throws and leaves the first one in force.
  EXPECT_THROW(PlaceMarker(other, m, false), ESWFError);
  EXPECT_TRUE(m->Placed);
  EXPECT_EQ(jump->BranchMarker(), m);
}

TEST(ActionBlockWriter, CopiesAreIndependentOfTheSource) {
  TSWFActionList list;
  auto* jump = Add<TSWFActionIf>(list);
  auto* pending = Add<TSWFActionJump>(list);
  pending->BranchMarker();  // created, not yet placed
  AddSimple(list, 2);
  PlaceMarker(list, jump->BranchMarker(), false);
  TSWFActionList copy = CopyActionList(list);
  auto& copiedIf = static_cast<TSWFActionIf&>(*copy[0]);
  auto& copiedJump = static_cast<TSWFActionJump&>(*copy[1]);
  // The copied If's marker is the copy's last element, not the original's marker.
  EXPECT_EQ(copiedIf.BranchMarker(), copy.back().get());
  // The unplaced marker is duplicated for the copy rather than shared with the original.
  EXPECT_NE(copiedJump.BranchMarker(), pending->BranchMarker());
  // The copy's pending marker can be placed in the copy.
  PlaceMarker(copy, copiedJump.BranchMarker(), false);
  // The source is emptied first to show the copy writes on its own.
  list.clear();
  // The If's offset 7 spans the 5-byte Jump and two Plays. The Jump's marker is appended after
  // them, so its offset is 2.
  EXPECT_EQ(ToHex(Write(copy)), "9D 02 00 07 00 99 02 00 02 00 06 06");
}

}  // namespace
