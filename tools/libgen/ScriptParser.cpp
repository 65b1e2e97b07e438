// The script compiler's lexer and parser: source text to the syntax tree of
// ScriptSyntax.h, by recursive descent with the usual operator precedence.

#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "tools/libgen/ScriptCompiler.h"
#include "tools/libgen/ScriptSyntax.h"

namespace marvique::libgen {

namespace {

// Turns script source text into the statement list of ScriptSyntax.h in two passes: TLexer scans
// the whole string into a token vector that always ends with one End token, and TParser then walks
// that vector by recursive descent, one method per grammar level, from Statement down through
// Assignment, ConditionalExpression, Binary, UnaryExpression, Postfix and Primary. Every token
// records the line and column where it starts, and each node takes the position of the token
// current when the node is made. Either pass reports a problem as an EScriptError whose message
// starts with "line:column: ". ParseScript runs the lexer to completion before the parser begins.
enum class TTokenKind { Number, String, Name, Punct, End };

// Text holds a name, a punctuator, the decoded characters of a string, or the source spelling of a
// number; Value is set only for numbers.
struct TToken {
  TTokenKind Kind = TTokenKind::End;
  std::string Text;
  double Value = 0;
  int Line = 1, Column = 1;
};

// ReadPunct takes the first entry that matches, so longer operators come before their prefixes:
// for ">>=" the entries ">>>=" and ">>>" fail and ">>=" matches before ">>" is tried.
constexpr std::array<std::string_view, 29> kPunctuators = {
    ">>>=", "===", "!==", ">>>", "<<=", ">>=", "==", "!=", "<=", ">=", "&&", "||", "++", "--", "+=",
    "-=",   "*=",  "/=",  "%=",  "<<",  ">>",  "&=", "|=", "^=", "(",  ")",  "{",  "}",  ";"};
// One-character punctuators, tried only after no entry of kPunctuators matches; "(", ")", "{", "}"
// and ";" are in that list instead.
constexpr std::string_view kSingles = "[],.:?!~+-*/%<>=&|^";

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

class TLexer {
 public:
  explicit TLexer(const std::string& source) : src_(source) {}

  // The End token is pushed with the position after the last blank, so an error at the end of
  // input still names a line and column.
  std::vector<TToken> Tokens() {
    std::vector<TToken> tokens;
    for (;;) {
      SkipBlanks();
      TToken token;
      token.Line = line_;
      token.Column = column_;
      if (pos_ >= src_.size()) {
        tokens.push_back(token);
        return tokens;
      }
      char c = src_[pos_];
      // A dot starts a number only when a digit follows, so ".5" is a number while "a.b" lexes as
      // a name, a "." punctuator and a name.
      if (std::isdigit(static_cast<unsigned char>(c)) ||
          (c == '.' && pos_ + 1 < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_ + 1])))) {
        ReadNumber(token);
      } else if (c == '"' || c == '\'') {
        ReadString(token, c);
      } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$') {
        token.Kind = TTokenKind::Name;
        while (pos_ < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[pos_])) ||
                                      src_[pos_] == '_' || src_[pos_] == '$'))
          token.Text += Advance();
      } else {
        ReadPunct(token);
      }
      tokens.push_back(std::move(token));
    }
  }

 private:
  // Reports the lexer's current position; FailAt below reports where the given token began, which
  // is used for an unterminated string so the message points at its opening quote.
  [[noreturn]] void Fail(const std::string& what) const {
    throw EScriptError(std::to_string(line_) + ":" + std::to_string(column_) + ": " + what);
  }

  [[noreturn]] static void FailAt(const TToken& at, const std::string& what) {
    throw EScriptError(std::to_string(at.Line) + ":" + std::to_string(at.Column) + ": " + what);
  }

  // Every character is consumed through here so that line_ and column_ stay in step with pos_; a
  // newline starts a new line at column 1.
  char Advance() {
    char c = src_[pos_++];
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    return c;
  }

  void SkipBlanks() {
    while (pos_ < src_.size()) {
      char c = src_[pos_];
      if (std::isspace(static_cast<unsigned char>(c))) {
        Advance();
      } else if (src_.compare(pos_, 2, "//") == 0) {
        while (pos_ < src_.size() && src_[pos_] != '\n') Advance();
      } else if (src_.compare(pos_, 2, "/*") == 0) {
        size_t end = src_.find("*/", pos_ + 2);
        if (end == std::string::npos) Fail("comment without its end");
        while (pos_ < end + 2) Advance();
      } else {
        return;
      }
    }
  }

  // Hexadecimal numbers take only the digits after "0x"; decimal numbers take digits and dots,
  // then an optional exponent with sign, so "1.5e3" gives Value 1500 and Text "1.5e3".
  void ReadNumber(TToken& token) {
    token.Kind = TTokenKind::Number;
    size_t start = pos_;
    if (src_.compare(pos_, 2, "0x") == 0 || src_.compare(pos_, 2, "0X") == 0) {
      Advance();
      Advance();
      while (pos_ < src_.size() && std::isxdigit(static_cast<unsigned char>(src_[pos_]))) Advance();
      token.Value = double(std::strtoull(src_.c_str() + start + 2, nullptr, 16));
    } else {
      while (pos_ < src_.size() &&
             (std::isdigit(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '.'))
        Advance();
      if (pos_ < src_.size() && (src_[pos_] == 'e' || src_[pos_] == 'E')) {
        Advance();
        if (pos_ < src_.size() && (src_[pos_] == '+' || src_[pos_] == '-')) Advance();
        while (pos_ < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_]))) Advance();
      }
      token.Value = std::strtod(src_.substr(start, pos_ - start).c_str(), nullptr);
    }
    token.Text = src_.substr(start, pos_ - start);
  }

  // Collects the decoded characters into token.Text without the quotes; a string may not span
  // lines, as a raw newline ends it with an error.
  void ReadString(TToken& token, char quote) {
    token.Kind = TTokenKind::String;
    Advance();
    for (;;) {
      if (pos_ >= src_.size() || src_[pos_] == '\n') FailAt(token, "string without its closing quote");
      char c = Advance();
      if (c == quote) return;
      if (c != '\\') {
        token.Text += c;
        continue;
      }
      if (pos_ >= src_.size()) FailAt(token, "string without its closing quote");
      char e = Advance();
      switch (e) {
        case 'n':
          token.Text += '\n';
          break;
        case 'r':
          token.Text += '\r';
          break;
        case 't':
          token.Text += '\t';
          break;
        // Exactly four hex digits must follow; they are checked before any is consumed, so the
        // error position is right after the "u".
        case 'u': {
          if (pos_ + 4 > src_.size()) Fail("\\u needs four hexadecimal digits");
          std::string hex = src_.substr(pos_, 4);
          for (char h : hex)
            if (!std::isxdigit(static_cast<unsigned char>(h))) Fail("\\u needs four hexadecimal digits");
          for (int i = 0; i < 4; ++i) Advance();
          AppendUtf8(token.Text, uint32_t(std::strtoul(hex.c_str(), nullptr, 16)));
          break;
        }
        default:
          token.Text += e;
      }
    }
  }

  // Multi-character punctuators are tried before single ones; a character in neither set is an
  // error.
  void ReadPunct(TToken& token) {
    token.Kind = TTokenKind::Punct;
    for (std::string_view p : kPunctuators) {
      if (src_.compare(pos_, p.size(), p) == 0) {
        for (size_t i = 0; i < p.size(); ++i) Advance();
        token.Text = p;
        return;
      }
    }
    if (kSingles.find(src_[pos_]) == std::string_view::npos)
      Fail(std::string("unexpected character '") + src_[pos_] + "'");
    token.Text = std::string(1, Advance());
  }

  // Held by reference, so the source string must outlive the lexer; ParseScript keeps both for the
  // duration of the call.
  const std::string& src_;
  size_t pos_ = 0;
  int line_ = 1, column_ = 1;
};

using K = TScriptKind;

class TParser {
 public:
  explicit TParser(std::vector<TToken> tokens) : tokens_(std::move(tokens)) {}

  std::vector<TScriptNodePtr> Script() {
    std::vector<TScriptNodePtr> statements;
    while (Peek().Kind != TTokenKind::End) statements.push_back(Statement());
    return statements;
  }

 private:
  // Lookahead past the end is clamped to the final End token, so the parser can peek any distance
  // without bounds checks.
  const TToken& Peek(size_t ahead = 0) const { return tokens_[std::min(at_ + ahead, tokens_.size() - 1)]; }
  bool IsPunct(std::string_view p, size_t ahead = 0) const {
    return Peek(ahead).Kind == TTokenKind::Punct && Peek(ahead).Text == p;
  }
  bool IsWord(std::string_view w) const { return Peek().Kind == TTokenKind::Name && Peek().Text == w; }
  // Like Peek, this clamps to the End token, and it returns a reference into tokens_, which stays
  // valid because the vector is never changed during parsing.
  const TToken& Take() { return tokens_[std::min(at_++, tokens_.size() - 1)]; }
  bool Accept(std::string_view p) {
    if (!IsPunct(p)) return false;
    ++at_;
    return true;
  }
  // Errors carry the position of the current token and quote its text, or "the end" for the End
  // token.
  [[noreturn]] void Fail(const std::string& what) const {
    const TToken& t = Peek();
    std::string near = t.Kind == TTokenKind::End ? "the end" : "\"" + t.Text + "\"";
    throw EScriptError(std::to_string(t.Line) + ":" + std::to_string(t.Column) + ": " + what + " at " + near);
  }
  void Expect(std::string_view p) {
    if (!Accept(p)) Fail("expected \"" + std::string(p) + "\"");
  }
  std::string ExpectName() {
    if (Peek().Kind != TTokenKind::Name) Fail("expected a name");
    return Take().Text;
  }
  // Created before the token is taken, so the node gets the position of the keyword or operator
  // that introduces it.
  TScriptNodePtr Node(K kind) const {
    return std::make_unique<TScriptNode>(kind, Peek().Line, Peek().Column);
  }
  TScriptNodePtr Node(K kind, const TToken& at) const {
    return std::make_unique<TScriptNode>(kind, at.Line, at.Column);
  }

  // ---- statements
  TScriptNodePtr Statement() {
    if (IsPunct("{")) return Block();
    if (Accept(";")) return Node(K::Empty);
    if (IsWord("var")) {
      auto node = VarList();
      Semicolon();
      return node;
    }
    // Only "function" followed by a name is a declaration; an anonymous function falls through to
    // the expression statement below.
    if (IsWord("function") && Peek(1).Kind == TTokenKind::Name) return FunctionNode();
    if (IsWord("if")) {
      auto node = Node(K::If);
      Take();
      node->Kids.push_back(Condition());
      node->Kids.push_back(Statement());
      if (IsWord("else")) {
        Take();
        node->Kids.push_back(Statement());
      }
      return node;
    }
    if (IsWord("while")) {
      auto node = Node(K::While);
      Take();
      node->Kids.push_back(Condition());
      node->Kids.push_back(Statement());
      return node;
    }
    // The body is parsed before the condition, yet the condition is stored as Kids[0], matching
    // the DoWhile layout of ScriptSyntax.h.
    if (IsWord("do")) {
      auto node = Node(K::DoWhile);
      Take();
      auto body = Statement();
      if (!IsWord("while")) Fail("expected \"while\"");
      Take();
      node->Kids.push_back(Condition());
      node->Kids.push_back(std::move(body));
      Semicolon();
      return node;
    }
    if (IsWord("for")) return ForNode();
    if (IsWord("return")) {
      auto node = Node(K::Return);
      Take();
      // A bare return, followed by ";" or "}", gets no child.
      if (!IsPunct(";") && !IsPunct("}")) node->Kids.push_back(Expression());
      Semicolon();
      return node;
    }
    if (IsWord("break") || IsWord("continue")) {
      auto node = Node(IsWord("break") ? K::Break : K::Continue);
      Take();
      Semicolon();
      return node;
    }
    auto node = Node(K::Expression);
    node->Kids.push_back(Expression());
    Semicolon();
    return node;
  }

  // A semicolon may be left out before a closing brace or at the end of input; the brace itself is
  // not consumed here.
  void Semicolon() {
    if (!Accept(";") && !IsPunct("}") && Peek().Kind != TTokenKind::End) Fail("expected \";\"");
  }

  TScriptNodePtr Block() {
    auto node = Node(K::Block);
    Expect("{");
    while (!IsPunct("}")) {
      if (Peek().Kind == TTokenKind::End) Fail("expected \"}\"");
      node->Kids.push_back(Statement());
    }
    Take();
    return node;
  }

  TScriptNodePtr Condition() {
    Expect("(");
    auto condition = Expression();
    Expect(")");
    return condition;
  }

  // Params and Kids stay parallel, one entry per declared name, with an Empty node where there is
  // no initializer; initializers are parsed at Assignment level, so a comma always separates
  // declarators.
  TScriptNodePtr VarList() {
    auto node = Node(K::Var);
    Take();  // var
    do {
      node->Params.push_back(ExpectName());
      if (Accept("=")) {
        node->Kids.push_back(Assignment());
      } else {
        node->Kids.push_back(Node(K::Empty));
      }
    } while (Accept(","));
    return node;
  }

  // The For node always gets four Kids; the init and step expressions are wrapped in Expression
  // statements, while the condition stays a bare expression or an Empty node.
  TScriptNodePtr ForNode() {
    auto node = Node(K::For);
    Take();
    Expect("(");
    if (IsPunct(";")) {
      node->Kids.push_back(Node(K::Empty));
    } else if (IsWord("var")) {
      node->Kids.push_back(VarList());
    } else {
      auto init = Node(K::Expression);
      init->Kids.push_back(Expression());
      node->Kids.push_back(std::move(init));
    }
    Expect(";");
    node->Kids.push_back(IsPunct(";") ? Node(K::Empty) : Expression());
    Expect(";");
    if (IsPunct(")")) {
      node->Kids.push_back(Node(K::Empty));
    } else {
      auto step = Node(K::Expression);
      step->Kids.push_back(Expression());
      node->Kids.push_back(std::move(step));
    }
    Expect(")");
    node->Kids.push_back(Statement());
    return node;
  }

  // Serves both declarations and function expressions; the name is optional and left empty when
  // absent.
  TScriptNodePtr FunctionNode() {
    auto node = Node(K::Function);
    Take();  // function
    if (Peek().Kind == TTokenKind::Name) node->Text = Take().Text;
    Expect("(");
    if (!IsPunct(")")) {
      do node->Params.push_back(ExpectName());
      while (Accept(","));
    }
    Expect(")");
    auto body = Block();
    // The Block node is dropped and its statements move into the function node, so Kids are the
    // body statements themselves.
    node->Kids = std::move(body->Kids);
    return node;
  }

  // ---- expressions
  TScriptNodePtr Expression() { return Assignment(); }

  // The left side is parsed as an ordinary expression and only then checked to be a name, member
  // or index; the right side recurses, so "a = b = 1" groups as a = (b = 1).
  TScriptNodePtr Assignment() {
    auto target = ConditionalExpression();
    static constexpr std::array<std::string_view, 6> kAssign = {"=", "+=", "-=", "*=", "/=", "%="};
    for (std::string_view op : kAssign) {
      if (!IsPunct(op)) continue;
      if (target->Kind != K::Name && target->Kind != K::Member && target->Kind != K::Index)
        Fail("the left side of \"" + std::string(op) + "\" cannot be assigned");
      auto node = Node(K::Assign);
      node->Text = Take().Text;
      node->Kids.push_back(std::move(target));
      node->Kids.push_back(Assignment());
      return node;
    }
    return target;
  }

  TScriptNodePtr ConditionalExpression() {
    // Both branches are parsed at Assignment level, so "c ? x = 1 : y" parses and nested
    // conditionals group to the right.
    auto condition = Binary(0);
    if (!IsPunct("?")) return condition;
    auto node = Node(K::Conditional);
    Take();
    node->Kids.push_back(std::move(condition));
    node->Kids.push_back(Assignment());
    Expect(":");
    node->Kids.push_back(Assignment());
    return node;
  }

  // Binary operators by precedence level, lowest first.
  TScriptNodePtr Binary(size_t level) {
    // Each call handles one level and recurses to the next, so deeper levels bind tighter: in "a +
    // b * c" the product is built first as the right operand of "+".
    static const std::vector<std::vector<std::string_view>> kLevels = {{"||"},
                                                                       {"&&"},
                                                                       {"|"},
                                                                       {"^"},
                                                                       {"&"},
                                                                       {"==", "!=", "===", "!=="},
                                                                       {"<", ">", "<=", ">="},
                                                                       {"<<", ">>", ">>>"},
                                                                       {"+", "-"},
                                                                       {"*", "/", "%"}};
    if (level == kLevels.size()) return UnaryExpression();
    auto left = Binary(level + 1);
    for (;;) {
      const std::string_view* found = nullptr;
      for (const std::string_view& op : kLevels[level])
        if (IsPunct(op)) found = &op;
      if (!found) return left;
      // The first two levels, "||" and "&&", become Logical nodes; the loop makes every level
      // group to the left, so "1 - 2 - 3" is (1 - 2) - 3.
      auto node = Node(level < 2 ? K::Logical : K::Binary);
      node->Text = Take().Text;
      node->Kids.push_back(std::move(left));
      node->Kids.push_back(Binary(level + 1));
      left = std::move(node);
    }
  }

  TScriptNodePtr UnaryExpression() {
    // Prefix operators recurse into UnaryExpression, so "!-x" nests as !(-x).
    for (std::string_view op : {"!", "-", "+", "~"}) {
      if (!IsPunct(op)) continue;
      auto node = Node(K::Unary);
      node->Text = Take().Text;
      node->Kids.push_back(UnaryExpression());
      return node;
    }
    if (IsWord("typeof") || IsWord("delete")) {
      auto node = Node(K::Unary);
      node->Text = Take().Text;
      node->Kids.push_back(UnaryExpression());
      return node;
    }
    if (IsPunct("++") || IsPunct("--")) {
      auto node = Node(K::Update);
      node->Text = Take().Text;
      node->Prefix = true;
      // A prefix ++ or -- takes a whole unary operand and then requires it to be a name, member or
      // index.
      node->Kids.push_back(Assignable(UnaryExpression()));
      return node;
    }
    // A postfix ++ or -- applies to the full member and call chain, so "a.b++" updates a.b.
    auto operand = Postfix(Primary());
    if (IsPunct("++") || IsPunct("--")) {
      auto node = Node(K::Update);
      node->Text = Take().Text;
      node->Kids.push_back(Assignable(std::move(operand)));
      return node;
    }
    return operand;
  }

  TScriptNodePtr Assignable(TScriptNodePtr node) {
    if (node->Kind != K::Name && node->Kind != K::Member && node->Kind != K::Index)
      Fail("++ and -- need a name or a member");
    return node;
  }

  void Arguments(TScriptNode& call) {
    Expect("(");
    if (!IsPunct(")")) {
      do call.Kids.push_back(Assignment());
      while (Accept(","));
    }
    Expect(")");
  }

  // Member access, indexing and calls chain left to right: "a.b[c](d)" becomes
  // Call(Index(Member(a, "b"), c), d), each new node wrapping the previous one as Kids[0].
  TScriptNodePtr Postfix(TScriptNodePtr node) {
    for (;;) {
      if (Accept(".")) {
        auto member = Node(K::Member);
        member->Text = ExpectName();
        member->Kids.push_back(std::move(node));
        node = std::move(member);
      } else if (IsPunct("[")) {
        auto index = Node(K::Index);
        Take();
        index->Kids.push_back(std::move(node));
        index->Kids.push_back(Expression());
        Expect("]");
        node = std::move(index);
      } else if (IsPunct("(")) {
        auto call = Node(K::Call);
        call->Kids.push_back(std::move(node));
        Arguments(*call);
        node = std::move(call);
      } else {
        return node;
      }
    }
  }

  TScriptNodePtr Primary() {
    const TToken& token = Peek();
    if (token.Kind == TTokenKind::Number) {
      auto node = Node(K::Number);
      node->Value = Take().Value;
      return node;
    }
    if (token.Kind == TTokenKind::String) {
      auto node = Node(K::String);
      node->Text = Take().Text;
      return node;
    }
    // Parentheses only group; the inner node is returned with no node of its own.
    if (Accept("(")) {
      auto inner = Expression();
      Expect(")");
      return inner;
    }
    if (IsPunct("[")) {
      auto node = Node(K::Array);
      Take();
      if (!IsPunct("]")) {
        do node->Kids.push_back(Assignment());
        while (Accept(","));
      }
      Expect("]");
      return node;
    }
    if (IsPunct("{")) {
      auto node = Node(K::Object);
      Take();
      if (!IsPunct("}")) {
        do {
          if (Peek().Kind != TTokenKind::Name && Peek().Kind != TTokenKind::String)
            Fail("expected a member name");
          node->Params.push_back(Take().Text);
          Expect(":");
          node->Kids.push_back(Assignment());
        } while (Accept(","));
      }
      Expect("}");
      return node;
    }
    if (token.Kind != TTokenKind::Name) Fail("expected a value");
    if (token.Text == "function") return FunctionNode();
    // The target of new is read here as a dotted name rather than through Postfix, so the
    // following parentheses become the arguments of new; arguments are optional and are appended
    // after the target in Kids.
    if (token.Text == "new") {
      auto node = Node(K::New);
      Take();
      auto callee = Node(K::Name);
      callee->Text = ExpectName();
      TScriptNodePtr target = std::move(callee);
      while (Accept(".")) {
        auto member = Node(K::Member);
        member->Text = ExpectName();
        member->Kids.push_back(std::move(target));
        target = std::move(member);
      }
      node->Kids.push_back(std::move(target));
      if (IsPunct("(")) Arguments(*node);
      return node;
    }
    // "this" is not in this list; it reaches the end of Primary as a plain Name node.
    for (std::string_view literal : {"true", "false", "null", "undefined"}) {
      if (token.Text == literal) {
        auto node = Node(K::Literal);
        node->Text = Take().Text;
        return node;
      }
    }
    // Statement keywords and the word operators cannot be used as a value; "function" and "new"
    // are handled above before this check.
    static constexpr std::array<std::string_view, 12> kReserved = {
        "var", "if", "else", "while", "do", "for", "return", "break", "continue", "typeof", "delete", "in"};
    for (std::string_view word : kReserved)
      if (token.Text == word) Fail("unexpected \"" + token.Text + "\"");
    auto node = Node(K::Name);
    node->Text = Take().Text;
    return node;
  }

  std::vector<TToken> tokens_;
  size_t at_ = 0;
};

}  // namespace

// Any EScriptError from lexing or parsing propagates to the caller, and no partial result is
// returned.
std::vector<TScriptNodePtr> ParseScript(const std::string& source) {
  TLexer lexer(source);
  TParser parser(lexer.Tokens());
  return parser.Script();
}

}  // namespace marvique::libgen
