#pragma once
// The syntax tree of the script compiler (ScriptCompiler.h): the parser
// (ScriptParser.cpp) builds it from source text and the code generator
// (ScriptCompiler.cpp) turns it into action records.

#include <memory>
#include <string>
#include <vector>

namespace marvique::libgen {

enum class TScriptKind {
  // expressions
  Number,       // Value
  String,       // Text
  Literal,      // Text: "true", "false", "null", "undefined"
  Name,         // Text (also "this")
  Member,       // Kids[0].Text
  Index,        // Kids[0][Kids[1]]
  Call,         // Kids[0](Kids[1..])
  New,          // new Kids[0](Kids[1..])
  Function,     // function Text(Params) { Kids }
  Unary,        // Text Kids[0]: "!", "-", "+", "typeof", "delete"
  Binary,       // Kids[0] Text Kids[1]
  Logical,      // Kids[0] Text Kids[1]: "&&", "||"
  Conditional,  // Kids[0] ? Kids[1] : Kids[2]
  Assign,       // Kids[0] Text Kids[1]: "=", "+=", ...
  Update,       // Text "++" or "--" on Kids[0]; Prefix
  Array,        // [Kids]
  Object,       // {Params[i]: Kids[i]}
  // statements
  Expression,  // Kids[0];
  Var,         // var Params[i] = Kids[i] (an empty Number node: no value)
  If,          // if (Kids[0]) Kids[1] else Kids[2] (optional)
  While,       // while (Kids[0]) Kids[1]
  DoWhile,     // do Kids[1] while (Kids[0])
  For,         // for (Kids[0]; Kids[1]; Kids[2]) Kids[3]; empty parts are Empty nodes
  Return,      // return Kids[0] (optional)
  Break,
  Continue,
  Block,  // { Kids }
  Empty,
};

struct TScriptNode {
  TScriptKind Kind;
  int Line = 0, Column = 0;
  std::string Text;
  double Value = 0;
  bool Prefix = false;
  std::vector<std::string> Params;
  std::vector<std::unique_ptr<TScriptNode>> Kids;

  TScriptNode(TScriptKind kind, int line, int column) : Kind(kind), Line(line), Column(column) {}
};

using TScriptNodePtr = std::unique_ptr<TScriptNode>;

// The statements of a whole script; raises EScriptError.
std::vector<TScriptNodePtr> ParseScript(const std::string& source);

}  // namespace marvique::libgen
