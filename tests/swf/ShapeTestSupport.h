#pragma once
// Helpers of the bits-engine, action, shape, display-list and filter tests:
// byte strings written as hex or as bit fields, what a writer puts out, the
// body of a tag read and written back, and a listing collected as lines.

#include <cctype>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "swf/BitsEngine.h"
#include "swf/SWFObject.h"
#include "swf/SWFRecordSink.h"
#include "tests/swf/StreamTestSupport.h"  // Bytes, Concat

namespace marvique::test {

// "01 0A FF" -> {0x01, 0x0A, 0xFF}; blanks and commas are ignored.
inline Bytes Hex(std::string_view text) {
  Bytes out;
  int nibbles = 0;
  uint8_t value = 0;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) continue;
    int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    value = static_cast<uint8_t>((value << 4) | digit);
    if (++nibbles == 2) {
      out.push_back(value);
      nibbles = 0;
      value = 0;
    }
  }
  return out;
}

// "11 1000 0 1" -> the bits most significant first, padded with zeros to the byte.
inline Bytes BitString(std::string_view text) {
  Bytes out;
  int count = 0;
  uint8_t value = 0;
  for (char c : text) {
    if (c != '0' && c != '1') continue;
    value = static_cast<uint8_t>((value << 1) | (c - '0'));
    if (++count == 8) {
      out.push_back(value);
      count = 0;
      value = 0;
    }
  }
  if (count) out.push_back(static_cast<uint8_t>(value << (8 - count)));
  return out;
}

// What a writer puts into a fresh buffer, padded to the byte.
template <typename Fn>
Bytes Written(Fn fn) {
  Bytes out;
  TBitsEngine be(&out);
  fn(be);
  be.FlushLastByte(true);
  return out;
}

// Reads `body` into `tag` with the given context and requires the reader to
// consume all of it; returns the body as written again.
inline Bytes ReadAndRewrite(TSWFObject& tag, const Bytes& body, uint8_t version = 10, bool parseActions = false) {
  tag.Version = version;
  tag.ParseActions = parseActions;
  tag.BodySize = static_cast<uint32_t>(body.size());
  TBitsEngine be(body);
  tag.ReadFromStream(be);
  if (be.Position() != body.size()) return {};  // a reader that stops short fails the comparison
  return tag.BodyBytes();
}

}  // namespace marvique::test

namespace marvique::test {

// Collects a listing as lines "path.to.field=value" ("[]" for list entries).
class TLineSink : public TSWFRecordSink {
 public:
  void BeginRecord(std::string_view name) override { path_.push_back(Part(name)); }
  void EndRecord() override { path_.pop_back(); }
  void BeginList(std::string_view name) override { path_.push_back(Part(name)); }
  void EndList() override { path_.pop_back(); }
  void Int(std::string_view name, int64_t value) override { Add(name, std::to_string(value)); }
  void Float(std::string_view name, double value) override { Add(name, std::to_string(value)); }
  void Bool(std::string_view name, bool value) override { Add(name, value ? "true" : "false"); }
  void Text(std::string_view name, std::string_view value) override { Add(name, std::string(value)); }
  void Data(std::string_view name, std::span<const uint8_t> bytes) override {
    Add(name, std::to_string(bytes.size()) + " bytes");
  }

  std::vector<std::string> Lines;

 private:
  static std::string Part(std::string_view name) { return name.empty() ? "[]" : std::string(name); }
  void Add(std::string_view name, const std::string& value) {
    std::string line;
    for (const auto& part : path_) line += part + ".";
    Lines.push_back(line + Part(name) + "=" + value);
  }
  std::vector<std::string> path_;
};

}  // namespace marvique::test
