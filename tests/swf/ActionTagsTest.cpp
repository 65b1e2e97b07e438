// DoAction and DoInitAction: bodies, ownership of the action list, reading
// with and without parsed actions, the raw tag for a malformed block, and the
// record listing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "swf/ActionTags.h"
#include "swf/SWFError.h"
#include "swf/TagRegistry.h"
#include "tests/swf/StreamTestSupport.h"

using namespace marvique;
using namespace marvique::test;

namespace {

// Collects what a tag describes as "name=value" lines, records in braces.
class TLineSink : public TSWFRecordSink {
 public:
  // Records open as "name{" and close with "}" plus a newline, so a nested record's text lands
  // inside its parent's braces.
  void BeginRecord(std::string_view name) override { text += std::string(name) + "{"; }
  void EndRecord() override { text += "}\n"; }
  // Lists open as "name[" on a line of their own. Every scalar entry becomes a "name=value;" field
  // through Field.
  void BeginList(std::string_view name) override { text += std::string(name) + "[\n"; }
  void EndList() override { text += "]\n"; }
  void Int(std::string_view name, int64_t value) override { Field(name, std::to_string(value)); }
  void Float(std::string_view name, double value) override { Field(name, std::to_string(value)); }
  void Bool(std::string_view name, bool value) override { Field(name, value ? "true" : "false"); }
  void Text(std::string_view name, std::string_view value) override { Field(name, std::string(value)); }
  // Binary fields are reduced to their length, so expected texts do not depend on the bytes
  // themselves.
  void Data(std::string_view name, std::span<const uint8_t> bytes) override {
    Field(name, std::to_string(bytes.size()) + " bytes");
  }
  // The accumulated output; tests compare it whole against one expected string.
  std::string text;

 private:
  void Field(std::string_view name, const std::string& value) { text += std::string(name) + "=" + value + ";"; }
};

// Checks the framed bytes of an empty tag and a one-action tag, and the minimum version each
// reports. It also checks that the sprite id reaches the id visitor by reference.
TEST(ActionTags, BodiesAndVersions) {
  TSWFDoAction empty;
  // Even an empty DoAction writes its end byte, so its body is never zero length.
  EXPECT_EQ(Framed(empty), (Bytes{0x01, 0x03, 0x00}));  // DoAction, length 1, the end byte
  EXPECT_EQ(empty.MinVersion(), 3);

  TSWFDoInitAction init(7);
  init.Actions().push_back(std::make_unique<TSWFActionStop>());
  // The short header packs code and length as 59 * 64 + 4 = 3780 = 0x0EC4, written low byte first.
  // The four body bytes are the sprite id 7 as a word, the Stop action and the end byte.
  EXPECT_EQ(Framed(init), (Bytes{0xC4, 0x0E, 0x07, 0x00, 0x07, 0x00}));  // code 59, length 4
  EXPECT_EQ(init.MinVersion(), 6);

  TSWFDoAction versioned;
  versioned.Actions().push_back(std::make_unique<TSWFActionTry>());
  // A Try action raises a bare DoAction from 3 to 7, so an action's own requirement can lift the
  // tag's.
  EXPECT_EQ(versioned.MinVersion(), 7);

  uint16_t id = 7;
  // The visitor gets a reference, so writing through it changes SpriteID itself.
  init.VisitReferencedIds([&](uint16_t& ref) {
    EXPECT_EQ(ref, id);
    ref = 100;
  });
  EXPECT_EQ(init.SpriteID, 100);
}

// A tag built on an outside list does not own it. It sees actions added after construction and
// leaves the list and its actions alive when destroyed.
TEST(ActionTags, BorrowedListOutlivesTheTag) {
  TSWFActionList list;
  {
    TSWFDoAction tag(list);
    EXPECT_FALSE(tag.OwnsActions());
    list.push_back(std::make_unique<TSWFActionPlay>());
    EXPECT_EQ(tag.BodyBytes(), (Bytes{0x06, 0x00}));
  }
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->ActionCode, 0x06);
  EXPECT_TRUE(TSWFDoAction().OwnsActions());
}

// The same block is read as DoAction (12) and DoInitAction (59), parsed and unparsed. Each result
// must write back exactly the input, including the trailing bytes.
TEST(ActionTags, ReadsParsedAndUnparsedBlocksBackToTheSameBody) {
  // If over a push to the end, a constant pool, and two bytes after the end byte.
  const Bytes body = {0x88, 0x04, 0x00, 0x01, 0x00, 0x61, 0x00, 0x9D, 0x02, 0x00, 0x05, 0x00,
                      0x96, 0x02, 0x00, 0x08, 0x00, 0x00, 0xAB, 0xCD};
  struct Case {
    uint16_t code;
    bool parse;
    size_t actions;
  } cases[] = {{12, true, 4}, {12, false, 1}, {59, true, 4}, {59, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + (c.parse ? " parsed" : " unparsed"));
    Bytes input = body;
    // A DoInitAction body starts with a sprite id word, so two bytes go in front of the shared
    // block.
    if (c.code == 59) input.insert(input.begin(), {0x05, 0x00});
    auto tag = ReadTag(c.code, input, 8, c.parse);
    // The cast succeeds for code 59 as well, which relies on the DoInitAction class deriving from
    // TSWFDoAction.
    auto* doAction = dynamic_cast<TSWFDoAction*>(tag.get());
    ASSERT_NE(doAction, nullptr) << "read as " << tag->TagID;
    EXPECT_EQ(doAction->Actions().size(), c.actions);
    EXPECT_EQ(tag->BodyBytes(), input);
    // A copy writes the same body, independently of its source.
    auto copy = CreateTagObject(c.code);
    copy->Assign(*tag);
    // Destroying the source before writing the copy shows that Assign leaves no reference into the
    // source's actions.
    tag.reset();
    EXPECT_EQ(copy->BodyBytes(), input);
  }
}

// When parsing, a jump outside the block does not fail the read. The reader returns a
// TSWFByteCodeTag that keeps code 12 in RealTagID, gives a message naming the action and its
// offset, and keeps the body unchanged.
TEST(ActionTags, MalformedBlockBecomesARawTagWithItsBytes) {
  const Bytes body = {0x99, 0x02, 0x00, 0x40, 0x00, 0x00};  // a jump 64 bytes past the end
  auto tag = ReadTag(12, body, 8, true);
  auto* raw = dynamic_cast<TSWFByteCodeTag*>(tag.get());
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->RealTagID, 12);
  EXPECT_NE(raw->Message.find("Jump at byte 0"), std::string::npos) << raw->Message;
  EXPECT_NE(raw->Message.find("outside the block"), std::string::npos) << raw->Message;
  EXPECT_EQ(tag->BodyBytes(), body);
  // Unparsed, the same block is simply kept.
  EXPECT_NE(dynamic_cast<TSWFDoAction*>(ReadTag(12, body, 8, false).get()), nullptr);
}

// The body starts with 0x00 0x01, read low byte first as sprite id 256. The jump's offset 0xFFF0
// is -16. Counted from the byte after the jump (offset 16 of the action block), it lands on offset
// 0, so a marker with label 1 is listed before the Push. Each action is an entry with an empty
// name. The stray byte 0x16 is listed as a one-byte ByteCode entry, and the end byte adds no
// entry.
TEST(ActionTags, DescribesOneActionPerEntry) {
  const Bytes body = {0x00, 0x01, 0x96, 0x08, 0x00, 0x07, 0x01, 0x00, 0x00, 0x00, 0x00, 0x78, 0x00,
                      0x99, 0x02, 0x00, 0xF0, 0xFF, 0x16, 0x00};
  auto tag = ReadTag(59, body, 8, true);
  TLineSink sink;
  tag->DescribeRecords(sink);
  EXPECT_EQ(sink.text,
            "spriteID=256;actions[\n"
            "=OffsetMarker label 1;"
            "=Push 1 \"x\";"
            "=Jump label 1;"
            "=ByteCode 1 bytes: 16;"
            "]\n");
}

}  // namespace
