// The action script builder: push merging, constants, the component
// protocol's three patterns in their record order, branches, functions and
// the DoAction it writes.

#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "swf/ActionTags.h"
#include "swf/SWFObjects.h"
#include "tests/authoring/MovieTestKit.h"

namespace marvique::test {
namespace {

// The program as one line per action ("Push \"this\"", "GetVariable", ...).
std::vector<std::string> Listing(const TSWFActionList& actions) {
  std::vector<std::string> lines;
  for (const auto& action : actions) {
    // An action without arguments gives its bare name, with no trailing space, so listings compare
    // as plain strings.
    std::string args = action->ArgumentsText();
    lines.push_back(action->Name() + (args.empty() ? "" : " " + args));
  }
  return lines;
}

// The DoAction the builder writes, read back with parsed actions.
std::unique_ptr<TSWFDoAction> WrittenAndRead(TFlashActionScript& script, std::vector<uint8_t>* body = nullptr) {
  std::vector<uint8_t> bytes;
  TBitsEngine be(&bytes);
  script.WriteToStream(be);
  auto tag = std::make_unique<TSWFDoAction>();
  // The low six bits of the first header byte hold the short length, and 0x3F there marks the long
  // form, which adds a 32-bit length after the two code bytes. The header is then 6 bytes instead
  // of 2.
  size_t headerSize = (bytes[0] & 0x3F) == 0x3F ? 6 : 2;
  // The little-endian header word keeps code 12 (DoAction) in its upper ten bits and the length in
  // the low six, capped at 0x3F in the long form. For example, a body of just the end byte gives
  // (12 << 6) | 1 = 769.
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), (12 << 6) | std::min<size_t>(bytes.size() - headerSize, 0x3F));
  std::span<const uint8_t> tagBody = std::span<const uint8_t>(bytes).subspan(headerSize);
  if (body) body->assign(tagBody.begin(), tagBody.end());
  // The long flag is passed on so the body is read against the same header form it was written
  // with.
  ReadTagBody(*tag, tagBody, headerSize == 6, TSWFReadContext{8, true});
  return tag;
}

TEST(ActionScript, ConsecutivePushesShareOnePushRecord) {
  TFlashActionScript s;
  s.Push(int64_t{1});
  s.Push(std::string("a"));
  // Both values go into the first Push record instead of a second one, so the builder holds a
  // single action.
  ASSERT_EQ(s.Count(), 1u);
  auto& push = dynamic_cast<TSWFActionPush&>(s.Action(0));
  ASSERT_EQ(push.ValueCount(), 2u);
  EXPECT_EQ(push.Values[0].ValueType, pvInteger);
  EXPECT_EQ(push.Values[1].ValueType, pvString);
  EXPECT_EQ(s.MinVersion(), 5);

  TFlashActionScript t;
  t.Push(int64_t{1});
  // Any other action between two pushes ends the merge, which gives three records here.
  t.GetVariable();
  t.Push(int64_t{2});
  EXPECT_EQ(Listing(t.Actions()), (std::vector<std::string>{"Push 1", "GetVariable", "Push 2"}));

  TFlashActionScript u;
  u.Push({std::string("x"), 2.5, true, nullptr, std::string("unused")}, 3);
  EXPECT_EQ(u.Count(), 1u);
  EXPECT_EQ(dynamic_cast<TSWFActionPush&>(u.Action(0)).ValueCount(), 4u);
}

TEST(ActionScript, ConstantReferencesUseTheNarrowestType) {
  TFlashActionScript s;
  s.ConstantPool({"a", "b", "c", "d"}, 2);
  // Indices below 256 take the 8-bit constant type and larger ones the 16-bit type. So 3 becomes
  // Constant8 and 300 becomes Constant16.
  s.PushConstant(3);
  s.PushConstant(300);
  // These constants join the Push already open, which is why the builder ends with two records:
  // the pool and one Push holding four values.
  s.PushConstants({1, 2, 256}, 1);
  ASSERT_EQ(s.Count(), 2u);
  EXPECT_EQ(dynamic_cast<TSWFActionConstantPool&>(s.Action(0)).Strings, (std::vector<std::string>{"a", "b", "c"}));
  auto& push = dynamic_cast<TSWFActionPush&>(s.Action(1));
  ASSERT_EQ(push.ValueCount(), 4u);
  EXPECT_EQ(push.Values[0].ValueType, pvConstant8);
  EXPECT_EQ(push.Values[1].ValueType, pvConstant16);
  EXPECT_EQ(push.Values[2].ValueType, pvConstant8);
  EXPECT_EQ(push.Values[3].ValueType, pvConstant8);

  std::vector<uint8_t> body;
  WrittenAndRead(s, &body);
  // ... Push: 96, length 9, then 08 03, 09 2C 01, 08 01, 08 02, then the end byte.
  std::vector<uint8_t> tail(body.end() - 13, body.end());
  EXPECT_EQ(tail, (std::vector<uint8_t>{0x96, 9, 0, 8, 3, 9, 0x2C, 1, 8, 1, 8, 2, 0}));
}

TEST(ActionScript, TheThreeProtocolPatternsInTheirRecordOrder) {
  TFlashActionScript s;
  // With an empty path the target is "this". The member name and its value share one Push, with
  // SetMember last.
  s.SetMemberOf({}, "a", int64_t{5});
  EXPECT_EQ(Listing(s.Actions()),
            (std::vector<std::string>{"Push \"this\"", "GetVariable", "Push \"a\" 5", "SetMember"}));

  TFlashActionScript child;
  // Each path element adds a Push and a GetMember, walking down from "this" before the final
  // SetMember.
  child.SetMemberOf({"menu", "bar"}, "xmldata", std::string("<menu/>"));
  EXPECT_EQ(Listing(child.Actions()),
            (std::vector<std::string>{"Push \"this\"", "GetVariable", "Push \"menu\"", "GetMember", "Push \"bar\"",
                                      "GetMember", "Push \"xmldata\" \"<menu/>\"", "SetMember"}));

  TFlashActionScript call;
  // The arguments are pushed in reverse order, then their count 2, then "this", all merged into
  // one Push. Pop drops the method's return value.
  call.CallMethodOf({"clip"}, "gotoAndStop", {int64_t{2}, std::string("x")});
  EXPECT_EQ(Listing(call.Actions()),
            (std::vector<std::string>{"Push \"x\" 2 2 \"this\"", "GetVariable", "Push \"clip\"", "GetMember",
                                      "Push \"gotoAndStop\"", "CallMethod", "Pop"}));

  TFlashActionScript global;
  // A global needs no target, so the name and value share one Push before SetVariable.
  global.SetVariableTo("currscroll", int64_t{0});
  EXPECT_EQ(Listing(global.Actions()), (std::vector<std::string>{"Push \"currscroll\" 0", "SetVariable"}));
}

TEST(ActionScript, AnEmptyBuilderWritesTheEndByteAlone) {
  TFlashActionScript s;
  std::vector<uint8_t> body;
  auto tag = WrittenAndRead(s, &body);
  // An empty builder writes only the 0 end byte, and MinVersion falls to 1.
  EXPECT_EQ(body, (std::vector<uint8_t>{0}));
  EXPECT_TRUE(tag->Actions().empty());
  EXPECT_EQ(s.MinVersion(), 1);
}

TEST(ActionScript, ABorrowedListOutlivesTheBuilder) {
  TSWFActionList list;
  {
    // Passing a list makes the builder append to it without owning it, so the Stop (0x07) stays in
    // the list after the builder is gone.
    TFlashActionScript s(nullptr, &list);
    EXPECT_FALSE(s.OwnsActions());
    s.Stop();
  }
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->ActionCode, 0x07);
  TFlashActionScript own;
  EXPECT_TRUE(own.OwnsActions());
}

TEST(ActionScript, ForwardBranchSkipsTheGuardedBlock) {
  // The scroll button's step: if (!(currscroll > 0)) skip; else currscroll = currscroll - 1.
  TFlashActionScript s;
  s.Push(std::string("currscroll"));
  s.GetVariable();
  s.Push(int64_t{0});
  s.Greater();
  s.Not();
  // The If's branch marker stays unplaced until SetMarker below. Its offset is resolved only when
  // the script is written.
  TSWFOffsetMarker* m = s.If().BranchMarker();
  s.Push(std::string("currscroll"));
  s.Push(std::string("currscroll"));
  s.GetVariable();
  s.Push(int64_t{1});
  s.Subtract();
  s.SetVariable();
  s.SetMarker(m, false);
  auto tag = WrittenAndRead(s);
  auto listing = Listing(tag->Actions());
  // Push "currscroll", GetVariable, Push 0, Greater, Not and If take indices 0 to 5. The two
  // guarded pushes then merge at index 6.
  ASSERT_GE(listing.size(), 7u);
  EXPECT_EQ(listing[6], "Push \"currscroll\" \"currscroll\"");
  auto* branch = dynamic_cast<TSWFActionIf*>(tag->Actions()[5].get());
  ASSERT_NE(branch, nullptr);
  // Push "currscroll" "currscroll" (3 + 2 * 12), GetVariable, Push 1 (3 + 5), Subtract, SetVariable.
  EXPECT_EQ(branch->BranchOffset(), 27 + 1 + 8 + 1 + 1);
}

TEST(ActionScript, IfFollowedByItsMarkerBranchesByZero) {
  TFlashActionScript s;
  s.Push(true);
  TSWFOffsetMarker* m = s.If().BranchMarker();
  // SetMarker returns the marker it placed. A forward marker set right after its If makes the
  // branch skip nothing.
  EXPECT_EQ(s.SetMarker(m, false), m);
  EXPECT_TRUE(m->Placed);
  EXPECT_FALSE(m->Backward);
  auto tag = WrittenAndRead(s);
  auto* branch = dynamic_cast<TSWFActionIf*>(tag->Actions()[1].get());
  ASSERT_NE(branch, nullptr);
  EXPECT_EQ(branch->BranchOffset(), 0);
}

TEST(ActionScript, BackwardBranchJumpsToAnEarlierMarker) {
  TFlashActionScript s;
  // Without arguments, SetMarker places a backward marker at the current position for a later jump
  // to target.
  TSWFOffsetMarker* top = s.SetMarker();
  EXPECT_TRUE(top->Backward);
  s.Stop();
  s.Jump().Branch.SetMarker(top);
  auto tag = WrittenAndRead(s);
  auto* jump = dynamic_cast<TSWFActionJump*>(tag->Actions().back().get());
  ASSERT_NE(jump, nullptr);
  // The offset is measured from the end of the Jump: 1 byte of Stop plus the 5-byte Jump (code,
  // length, 2-byte offset) gives -6.
  EXPECT_EQ(jump->BranchOffset(), -(1 + 5));  // back over Stop and the Jump itself
}

TEST(ActionScript, FunctionBodySizeCoversTheActionsUpToItsMarker) {
  TFlashActionScript s;
  s.Push(std::string("this"));
  s.GetVariable();
  s.Push(std::string("show"));
  TSWFActionDefineFunction& f = s.DefineFunction("", {"x"});
  s.Push(std::string("x"));
  s.GetVariable();
  s.Trace();
  // Placing the function's code marker after Trace ends the body there, so the SetMember that
  // follows belongs to the outer script.
  s.SetMarker(f.CodeMarker(), false);
  s.SetMember();
  auto tag = WrittenAndRead(s);
  // Index 3 follows the Push "this", GetVariable and Push "show" that come before the definition.
  auto* back = dynamic_cast<TSWFActionDefineFunction*>(tag->Actions()[3].get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Params, (std::vector<std::string>{"x"}));
  // Push "x" is 3 header bytes plus a type byte, 'x' and a terminator.
  EXPECT_EQ(back->CodeSize(), 6 + 1 + 1);  // Push "x", GetVariable, Trace
  EXPECT_EQ(tag->Actions().back()->ActionCode, 0x4F);
}

TEST(ActionScript, AssignCopiesTheProgramWithItsMarkers) {
  TFlashActionScript s;
  s.Push(false);
  TSWFOffsetMarker* m = s.If().BranchMarker();
  s.GetUrl("http://example.com/", "_blank");
  s.SetMarker(m, false);
  TFlashActionScript copy;
  // Assign rebuilds every action as a new object. The written bytes match only if the copied If
  // resolves to the copied marker.
  copy.Assign(s);
  ASSERT_EQ(copy.Count(), s.Count());
  EXPECT_NE(&copy.Action(0), &s.Action(0));
  std::vector<uint8_t> a, b;
  WrittenAndRead(s, &a);
  WrittenAndRead(copy, &b);
  EXPECT_EQ(a, b);
}

TEST(ActionScript, FrameActionsOfTheMovieLandInTheFrameTheyWereWrittenFor) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  movie.FrameActions().Trace();
  // FrameActions hands back the same builder until ShowFrame writes it out as a DoAction and
  // clears it.
  TFlashActionScript& first = movie.FrameActions();
  EXPECT_EQ(&first, &movie.FrameActions());
  movie.ShowFrame();
  EXPECT_FALSE(movie.HasFrameActions());
  movie.FrameActions().Stop();
  movie.ShowFrame();
  auto reader = ReadBack(movie);
  // Each frame is a DoAction (12) followed by ShowFrame (1), with End (0) last. The second
  // DoAction holds only the second frame's Stop.
  EXPECT_EQ(TagCodes(reader->TagList), (Codes{12, 1, 12, 1, 0}));
  EXPECT_EQ(Listing(FindTag<TSWFDoAction>(reader->TagList, 12, 1)->Actions()), (std::vector<std::string>{"Stop"}));
}

}  // namespace
}  // namespace marvique::test
