// The library generator's script compiler: the component protocol's patterns
// come out exactly as the authoring layer writes them, every branch of a
// compiled program lands on an action when the program is read back, and a
// syntax error names its line and column. (What the programs do is checked
// in a Flash player by LibraryHostPlayerTest.)

#include <gtest/gtest.h>

#include "authoring/FlashActionScript.h"
#include "swf/ActionRecords.h"
#include "swf/BitsEngine.h"
#include "tools/libgen/ScriptCompiler.h"

namespace marvique::test {
namespace {

using libgen::CompileScript;
using libgen::EScriptError;

// Encodes an action list with WriteActionList into a fresh buffer, so the tests compare two
// programs by their encoded bytes rather than by their action objects.
std::vector<uint8_t> Bytes(const TSWFActionList& actions) {
  std::vector<uint8_t> out;
  TBitsEngine be(&out);
  WriteActionList(be, actions);
  return out;
}

// Compiles and encodes in one step. An EScriptError thrown by CompileScript is not caught here, so
// a syntax error fails the calling test.
std::vector<uint8_t> Compiled(const std::string& source) {
  TSWFActionList actions;
  CompileScript(source, actions);
  return Bytes(actions);
}

// The expected program is built with the authoring layer's own helpers. An empty path stands for
// `this`, so the four statements cover a member of this, a nested member, a method call with an
// argument and a plain variable. The source mixes double and single quotes, and both must give the
// same pushed string.
TEST(LibraryScriptCompiler, TheProtocolPatternsComeOutAsTheAuthoringLayerWritesThem) {
  TFlashActionScript expected;
  expected.SetMemberOf({}, "numItems", int64_t{3});
  expected.SetMemberOf({"child"}, "label", std::string("hello"));
  expected.CallMethodOf({"button00", "butmemo1"}, "gotoAndStop", {int64_t{4}});
  expected.SetVariableTo("currentbutmemo", std::string("butmemo1"));
  EXPECT_EQ(Compiled("this.numItems = 3; this.child.label = \"hello\";\n"
                     "this.button00.butmemo1.gotoAndStop(4); currentbutmemo = 'butmemo1';"),
            Bytes(expected.Actions()));
}

// With two arguments both literals are pushed. With one, the argument is evaluated (its name
// pushed, then GetVariable) and an empty target string follows. In both cases GetURL2 takes its
// values from the stack.
TEST(LibraryScriptCompiler, GetUrlTakesComputedArgumentsFromTheStack) {
  TFlashActionScript expected;
  expected.Push(std::string("page.html"));
  expected.Push(std::string("_blank"));
  expected.Add(std::make_unique<TSWFActionGetURL2>());
  expected.Push(std::string("x"));
  expected.GetVariable();
  expected.Push(std::string(""));
  expected.Add(std::make_unique<TSWFActionGetURL2>());
  EXPECT_EQ(Compiled("getURL(\"page.html\", \"_blank\"); getURL(x);"), Bytes(expected.Actions()));
}

// The source covers recursion, the ternary, continue and break, short-circuit && and ||, do-while,
// while(true), a function literal, array and object literals, delete, typeof and unary not.
// Together these give many forward and backward jumps.
TEST(LibraryScriptCompiler, EveryBranchOfACompiledProgramLandsOnAnAction) {
  const std::string source = R"(
    function fact(x) { return x <= 1 ? 1 : x * fact(x - 1); }
    var total = 0;
    for (var i = 0; i < 10; i++) {
      if (i == 3) continue;
      if (i > 7 && total > 20 || i == 9) break;
      total += i;
    }
    do { total--; } while (total > 5);
    while (true) { if (total-- < 0) break; }
    this.onEnterFrame = function () { var n = [1, 2, {a: 3}]; delete this.onEnterFrame; return !n; };
    trace(typeof total + fact(4));
  )";
  TSWFActionList compiled;
  CompileScript(source, compiled);
  std::vector<uint8_t> bytes = Bytes(compiled);

  // The program is read back from its own bytes, so the checks see what a reader sees rather than
  // the compiler's in-memory markers.
  TBitsEngine be{std::span<const uint8_t>(bytes)};
  TSWFActionList read;
  ASSERT_TRUE(ReadActionList(be, bytes.size(), true, read));
  int branches = 0, functions = 0;
  for (const auto& action : read) {
    // The byte-code action holds raw bytes that the reader could not decode as a known action.
    EXPECT_NE(action->ActionCode, TSWFActionByteCode::kCode) << "an action the reader could not parse";
    // Each branch target must resolve to a placed marker. A reference that only carries an offset
    // would mean the jump lands inside an action.
    action->VisitMarkerRefs([&](TSWFMarkerRef& ref, TSWFMarkerRef*) {
      EXPECT_FALSE(ref.UseOffset) << action->Name() << " points between actions";
      EXPECT_TRUE(ref.Marker && ref.Marker->Placed) << action->Name();
    });
    if (action->ActionCode == TSWFActionIf::kCode || action->ActionCode == TSWFActionJump::kCode) ++branches;
    if (action->ActionCode == TSWFActionDefineFunction::kCode) ++functions;
  }
  // Twelve is a lower bound, not an exact count. The two definitions are `fact` and the
  // onEnterFrame function literal.
  EXPECT_GE(branches, 12);
  EXPECT_EQ(functions, 2);
  // Written again, the program is the same bytes.
  EXPECT_EQ(Bytes(read), bytes);
}

// Messages take the form "line:column: text", with both counted from 1. For example, "\n  break;"
// reports 2:3 because `break` starts in the third column of the second line. Token errors end with
// "at" and the token, or "at the end" at the end of input.
TEST(LibraryScriptCompiler, ASyntaxErrorNamesItsLineAndColumn) {
  struct Case {
    const char* source;
    const char* message;
  };
  const Case cases[] = {
      {"a = ;", "1:5: expected a value at \";\""},
      {"if (x { y(); }", "1:7: expected \")\" at \"{\""},
      {"x = 1;\ny = (2;", "2:7: expected \")\" at \";\""},
      {"s = 'open", "1:5: string without its closing quote"},
      {"/* never closed", "1:1: comment without its end"},
      {"5 = x;", "1:3: the left side of \"=\" cannot be assigned at \"=\""},
      {"f(1 2);", "1:5: expected \")\" at \"2\""},
      {"x = #;", "1:5: unexpected character '#'"},
      {"\n  break;", "2:3: break or continue outside a loop"},
      {"var = 3;", "1:5: expected a name at \"=\""},
      {"{ a();", "1:7: expected \"}\" at the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    TSWFActionList out;
    // Reaching ADD_FAILURE means the source compiled. SCOPED_TRACE tags each failure with its
    // source.
    try {
      CompileScript(c.source, out);
      ADD_FAILURE() << "no error";
    } catch (const EScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace marvique::test
