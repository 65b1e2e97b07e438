#pragma once
// A small JSON writer (indented output, strings escaped from UTF-8) and a small
// reader for JSON documents such as command output or reference files.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace marvique {

// A JSON string literal for a UTF-8 text: quotes, backslashes and control
// characters escaped; bytes that are not UTF-8 become U+FFFD and lone
// surrogates (in their three-byte form) become \uD8xx escapes.
std::string JsonQuote(std::string_view utf8);

class TJsonWriter {
 public:
  explicit TJsonWriter(int indent = 2) : indent_(indent) {}

  TJsonWriter& BeginObject();
  TJsonWriter& EndObject();
  TJsonWriter& BeginArray();
  TJsonWriter& EndArray();
  TJsonWriter& Key(std::string_view key);
  TJsonWriter& String(std::string_view value);
  TJsonWriter& Int(int64_t value);
  TJsonWriter& Bool(bool value);
  TJsonWriter& Null();

  // The document written so far (with a final line break once it is complete).
  std::string str() const { return out_ + (depth_.empty() && !out_.empty() ? "\n" : ""); }

 private:
  void BeforeValue();
  TJsonWriter& Open(char bracket);
  TJsonWriter& Close(char bracket);
  void NewLine();

  std::string out_;
  std::vector<int> depth_;  // items written at each open level
  bool afterKey_ = false;
  int indent_;
};

struct TJsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TJsonValue {
 public:
  using Array = std::vector<TJsonValue>;
  using Object = std::vector<std::pair<std::string, TJsonValue>>;  // in document order

  TJsonValue() = default;
  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsBool() const { return std::holds_alternative<bool>(value_); }
  bool IsNumber() const { return std::holds_alternative<double>(value_); }
  bool IsString() const { return std::holds_alternative<std::string>(value_); }
  bool IsArray() const { return std::holds_alternative<Array>(value_); }
  bool IsObject() const { return std::holds_alternative<Object>(value_); }

  // Typed access; throws TJsonError when the value has another type.
  bool AsBool() const;
  double AsNumber() const;
  const std::string& AsString() const;
  const Array& AsArray() const;
  const Object& AsObject() const;

  // Member of an object: nullptr when absent (or not an object).
  const TJsonValue* Find(std::string_view key) const;
  // Member that must exist; throws TJsonError naming it.
  const TJsonValue& operator[](std::string_view key) const;

  static TJsonValue Parse(std::string_view text);  // throws TJsonError

  bool operator==(const TJsonValue& other) const;

 private:
  friend class TJsonParser;
  std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

}  // namespace marvique
