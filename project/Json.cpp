/*
 * Escapes UTF-8 text into JSON string literals, writes indented JSON, and parses JSON text into
 * TJsonValue trees. TJsonWriter appends to out_ as it goes. depth_ holds one item count for each
 * open bracket, and afterKey_ makes the value that follows a Key stay on the key's line without a
 * comma. TJsonParser is a recursive-descent reader over a string_view with one cursor, pos_. Each
 * step skips blanks itself, and every error throws TJsonError with the current offset.
 * TJsonValue::Parse runs one parser over the whole text.
 */
#include "project/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "project/TextCodec.h"

namespace marvique {

std::string JsonQuote(std::string_view utf8) {
  std::string out = "\"";
  char buffer[8];
  for (char32_t c : CodePointsOfUtf8(utf8)) {
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c == 0x2028 || c == 0x2029) {
      std::snprintf(buffer, sizeof buffer, "\\u%04X", unsigned(c));
      out += buffer;
    } else {
      AppendCodePoint(out, c);
    }
  }
  return out + "\"";
}

// --- Writer ---

void TJsonWriter::NewLine() {
  // Indents by open levels times indent_. At depth 2 with indent 2, the line starts with 4 spaces.
  out_ += '\n';
  out_.append(depth_.size() * size_t(indent_), ' ');
}

// Called before every key and every non-key value. A key counts as the item, so the value after it
// only clears afterKey_ and is not counted twice.
void TJsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (depth_.empty()) return;
  // Post-increment: the first item at a level gets no comma, and each later one does. The count
  // then goes up either way.
  if (depth_.back()++ > 0) out_ += ',';
  NewLine();
}

TJsonWriter& TJsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  depth_.push_back(0);
  return *this;
}

// The level is popped before NewLine, so a closing bracket sits at its parent's indent. An empty
// container closes on its own line, giving "{}" or "[]".
TJsonWriter& TJsonWriter::Close(char bracket) {
  if (depth_.empty()) throw TJsonError("JSON writer: nothing to close");
  bool empty = depth_.back() == 0;
  depth_.pop_back();
  if (!empty) NewLine();
  out_ += bracket;
  return *this;
}

TJsonWriter& TJsonWriter::BeginObject() { return Open('{'); }
TJsonWriter& TJsonWriter::EndObject() { return Close('}'); }
TJsonWriter& TJsonWriter::BeginArray() { return Open('['); }
TJsonWriter& TJsonWriter::EndArray() { return Close(']'); }

// Writes "key": and leaves the value for the next call. Calls must therefore alternate Key and a
// value inside an object.
TJsonWriter& TJsonWriter::Key(std::string_view key) {
  BeforeValue();
  out_ += JsonQuote(key);
  out_ += ": ";
  afterKey_ = true;
  return *this;
}

TJsonWriter& TJsonWriter::String(std::string_view value) {
  BeforeValue();
  out_ += JsonQuote(value);
  return *this;
}

TJsonWriter& TJsonWriter::Int(int64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
  return *this;
}

TJsonWriter& TJsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

TJsonWriter& TJsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}

// --- Reader ---

bool TJsonValue::AsBool() const {
  if (!IsBool()) throw TJsonError("JSON value is not a boolean");
  return std::get<bool>(value_);
}
double TJsonValue::AsNumber() const {
  if (!IsNumber()) throw TJsonError("JSON value is not a number");
  return std::get<double>(value_);
}
const std::string& TJsonValue::AsString() const {
  if (!IsString()) throw TJsonError("JSON value is not a string");
  return std::get<std::string>(value_);
}
const TJsonValue::Array& TJsonValue::AsArray() const {
  if (!IsArray()) throw TJsonError("JSON value is not an array");
  return std::get<Array>(value_);
}
const TJsonValue::Object& TJsonValue::AsObject() const {
  if (!IsObject()) throw TJsonError("JSON value is not an object");
  return std::get<Object>(value_);
}

// A linear scan in document order. If a key appears twice, the first member wins.
const TJsonValue* TJsonValue::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (const auto& [name, value] : std::get<Object>(value_))
    if (name == key) return &value;
  return nullptr;
}

const TJsonValue& TJsonValue::operator[](std::string_view key) const {
  const TJsonValue* value = Find(key);
  if (!value) throw TJsonError("JSON object has no member \"" + std::string(key) + "\"");
  return *value;
}

class TJsonParser {
 public:
  explicit TJsonParser(std::string_view text) : s_(text) {}

  // Exactly one value may be present. Anything but blanks after it fails.
  TJsonValue Document() {
    TJsonValue value = Value(0);
    SkipBlanks();
    if (pos_ != s_.size()) Fail("text after the JSON value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw TJsonError("JSON: " + what + " at offset " + std::to_string(pos_));
  }
  void SkipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  // Skips blanks before looking, so callers need not skip them first.
  bool Take(char c) {
    SkipBlanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Take(c)) Fail(std::string("expected '") + c + "'");
  }
  // Does not skip blanks. Value has already skipped them before the literals are tried.
  bool TakeWord(std::string_view word) {
    if (s_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  TJsonValue Value(int depth) {
    // Caps recursion at 200 nested levels, so deeply nested input fails instead of exhausting the
    // stack.
    if (depth > 200) Fail("nesting too deep");
    SkipBlanks();
    if (pos_ >= s_.size()) Fail("unexpected end");
    TJsonValue v;
    char c = s_[pos_];
    if (c == '{') {
      ++pos_;
      TJsonValue::Object object;
      // An object that is immediately closed stays empty. Otherwise members repeat while a comma
      // follows. Duplicate keys are all kept, in order.
      if (!Take('}')) {
        do {
          SkipBlanks();
          std::string key = StringLiteral();
          Expect(':');
          object.emplace_back(std::move(key), Value(depth + 1));
        } while (Take(','));
        Expect('}');
      }
      v.value_ = std::move(object);
    } else if (c == '[') {
      ++pos_;
      TJsonValue::Array array;
      if (!Take(']')) {
        do array.push_back(Value(depth + 1));
        while (Take(','));
        Expect(']');
      }
      v.value_ = std::move(array);
    } else if (c == '"') {
      v.value_ = StringLiteral();
    } else if (TakeWord("true")) {
      v.value_ = true;
    } else if (TakeWord("false")) {
      v.value_ = false;
    } else if (TakeWord("null")) {
    } else {
      v.value_ = Number();
    }
    return v;
  }

  // Checks the shape first: an optional minus, digits, an optional fraction with digits, and an
  // optional exponent with sign and digits. Only then is the slice converted; for example,
  // "-1.5e3" gives -1500. The slice is copied into a std::string because strtod needs a terminated
  // string.
  double Number() {
    size_t start = pos_;
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    auto digits = [&] {
      size_t from = pos_;
      while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    if (!digits()) Fail("bad value");
    if (pos_ < s_.size() && s_[pos_] == '.' && (++pos_, !digits())) Fail("bad number");
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (!digits()) Fail("bad number");
    }
    return std::strtod(std::string(s_.substr(start, pos_ - start)).c_str(), nullptr);
  }

  // Reads exactly four hex digits of either case. For example, "00e9" gives 233.
  unsigned Hex4() {
    if (pos_ + 4 > s_.size()) Fail("bad \\u escape");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      char c = s_[pos_++];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) Fail("bad \\u escape");
      value = value * 16 + unsigned(d);
    }
    return value;
  }

  std::string StringLiteral() {
    if (pos_ >= s_.size() || s_[pos_] != '"') Fail("expected a string");
    ++pos_;
    std::string out;
    while (true) {
      if (pos_ >= s_.size()) Fail("unterminated string");
      char c = s_[pos_++];
      if (c == '"') return out;
      // Raw bytes below 0x20 are rejected. Other bytes, including non-ASCII ones, are copied
      // unchanged.
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character in string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= s_.size()) Fail("unterminated string");
      char e = s_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          char32_t code = Hex4();
          // A high surrogate followed by a low one combines into one code point. For example, D83D
          // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. If the second escape is not a low
          // surrogate, pos_ is restored so that escape is read on its own, and the high surrogate
          // is appended alone.
          if (code >= 0xD800 && code <= 0xDBFF && s_.substr(pos_, 2) == "\\u") {
            size_t save = pos_;
            pos_ += 2;
            char32_t low = Hex4();
            if (low >= 0xDC00 && low <= 0xDFFF) code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            else pos_ = save;
          }
          AppendCodePoint(out, code);
          break;
        }
        default: Fail("bad escape");
      }
    }
  }

  std::string_view s_;
  size_t pos_ = 0;
};

// Compares the variants, so numbers compare as doubles and object members must match in order.
bool TJsonValue::operator==(const TJsonValue& other) const { return value_ == other.value_; }

TJsonValue TJsonValue::Parse(std::string_view text) { return TJsonParser(text).Document(); }

}  // namespace marvique
