#pragma once
// A compiler for the small ActionScript 1 programs of the library's component
// movies. The components' scripts are written as source text and compiled to
// the action records of a frame script or a clip event, so a component reads
// like a script and not like a list of stack operations:
//
//   CompileScript(R"(
//     _root.stop();
//     this.onEnterFrame = function () {
//       var loaded = _root.getBytesLoaded(), total = _root.getBytesTotal();
//       this.bar._xscale = total > 0 ? loaded * 100 / total : 100;
//       if (total > 0 && loaded >= total) { _root.play(); delete this.onEnterFrame; }
//     };
//   )", sprite.FrameActions().Actions());
//
// The language: statements var, if/else, while, do/while, for, break,
// continue, return, function declarations and blocks; expressions with
// numbers (decimal and 0x hexadecimal), strings ("..." or '...' with \n \t \"
// \' \\ \uXXXX escapes, written as UTF-8), true, false, null, undefined, this,
// names, members (a.b, a[i]), calls and method calls, new, function
// expressions, array and object literals, the unary ! - + typeof delete ++ --,
// the binary * / % + - < > <= >= == != === !== & | ^ << >> >>> && || and the
// conditional ?:, assignments = += -= *= /= %=. The target of a compound
// assignment or of ++/-- is evaluated twice (keep it free of side effects).
//
// trace(), stop(), play(), stopAllSounds(), getTimer() and getURL(url) or
// getURL(url, target) become their own actions (getURL as GetURL2, which
// takes both from the stack, so they may be computed); other calls of a plain
// name call the function of that name. The
// code runs in SWF 6 and later players (SWF 5 actions plus Greater and
// StrictEquals). An assignment used as a value goes through register 0.

#include <stdexcept>
#include <string>

#include "swf/ActionRecords.h"

namespace marvique::libgen {

// A syntax error: the message names the line and column ("3:14: ...").
class EScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Compiles the source and appends its actions to `out` (consecutive pushes
// share one Push record). Raises EScriptError for a syntax error.
void CompileScript(const std::string& source, TSWFActionList& out);

}  // namespace marvique::libgen
