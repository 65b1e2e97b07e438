#pragma once
// Printers behind `marvique-cli swf dump`: a compact JSON builder and the two
// record sinks (JSON and indented text) that tags describe themselves into.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "swf/SWFRecordSink.h"

namespace marvique::cli {

// Text from a SWF file as UTF-8: kept when it is UTF-8 already, otherwise
// taken as the 8-bit code page of old movies.
std::string SwfTextToUtf8(std::string_view text);

// A number as JSON writes it: the shortest form that reads back to the same
// double; "null" for values JSON cannot hold (NaN, infinities).
std::string JsonNumber(double value);

// Builds one JSON document without spaces. Keys and values are appended in
// order; commas are placed automatically.
class TJsonBuilder {
 public:
  TJsonBuilder& BeginObject(std::string_view key = {});
  TJsonBuilder& EndObject();
  TJsonBuilder& BeginArray(std::string_view key = {});
  TJsonBuilder& EndArray();
  TJsonBuilder& Int(std::string_view key, int64_t value);
  TJsonBuilder& Number(std::string_view key, double value);
  TJsonBuilder& Bool(std::string_view key, bool value);
  TJsonBuilder& String(std::string_view key, std::string_view utf8);
  const std::string& str() const { return out_; }

 private:
  void Prefix(std::string_view key);
  std::string out_;
  std::vector<bool> first_;     // per open level: nothing written yet
  std::vector<bool> inArray_;   // per open level: an array (entries carry no key)
};

// Writes the records a tag describes as members of the JSON object open in `json`.
class TJsonRecordSink : public TSWFRecordSink {
 public:
  explicit TJsonRecordSink(TJsonBuilder& json) : json_(json) {}
  void BeginRecord(std::string_view name) override { json_.BeginObject(name); }
  void EndRecord() override { json_.EndObject(); }
  void BeginList(std::string_view name) override { json_.BeginArray(name); }
  void EndList() override { json_.EndArray(); }
  void Int(std::string_view name, int64_t value) override { json_.Int(name, value); }
  void Float(std::string_view name, double value) override { json_.Number(name, value); }
  void Bool(std::string_view name, bool value) override { json_.Bool(name, value); }
  void Text(std::string_view name, std::string_view value) override;
  void Data(std::string_view name, std::span<const uint8_t> bytes) override;

 private:
  TJsonBuilder& json_;
};

// Writes the records as indented "name: value" lines.
class TTextRecordSink : public TSWFRecordSink {
 public:
  TTextRecordSink(std::string& out, int indent) : out_(out), indent_(indent) {}
  void BeginRecord(std::string_view name) override;
  void EndRecord() override { --indent_; }
  void BeginList(std::string_view name) override;
  void EndList() override { --indent_; }
  void Int(std::string_view name, int64_t value) override { Line(name, std::to_string(value)); }
  void Float(std::string_view name, double value) override { Line(name, JsonNumber(value)); }
  void Bool(std::string_view name, bool value) override { Line(name, value ? "true" : "false"); }
  void Text(std::string_view name, std::string_view value) override;
  void Data(std::string_view name, std::span<const uint8_t> bytes) override;

 private:
  void Line(std::string_view name, const std::string& value);
  std::string& out_;
  int indent_;
};

uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace marvique::cli
