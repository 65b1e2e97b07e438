/*
 * Implements the helpers behind swf dump: text conversion to UTF-8, number formatting, CRC-32 and
 * a JSON builder that keeps one comma state per open object or array. TJsonRecordSink forwards
 * each record straight to that builder, so a tag's records nest as JSON objects and arrays.
 * TTextRecordSink writes indented lines, going one level deeper on each Begin call and back on the
 * matching End call. Both sinks convert text through SwfTextToUtf8 and reduce binary data to its
 * size and CRC-32.
 */
#include "cli/SwfPrinters.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "project/Json.h"
#include "swf/TextCodec.h"

namespace marvique::cli {

namespace {

// Checks byte structure only. The lead byte sets 0 to 3 continuation bytes, C0, C1 and bytes above
// F4 are refused, and each continuation byte must match 10xxxxxx. Example: a lone 0xE9 needs two
// more bytes and fails.
bool IsUtf8(std::string_view text) {
  size_t i = 0, n = text.size();
  while (i < n) {
    auto c = static_cast<uint8_t>(text[i]);
    size_t extra;
    if (c < 0x80)
      extra = 0;
    else if ((c & 0xE0) == 0xC0 && c >= 0xC2)
      extra = 1;
    else if ((c & 0xF0) == 0xE0)
      extra = 2;
    else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
      extra = 3;
    else
      return false;
    // The comparison is with the bytes left after the lead byte, so a sequence cut off by the end
    // of the text fails.
    if (extra > n - i - 1) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<uint8_t>(text[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::string SwfTextToUtf8(std::string_view text) {
  return IsUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
}

// Without a format, std::to_chars gives the shortest text that reads back to the same double.
// Example: 24.0 gives "24" and 0.1 gives "0.1".
std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// zlib's crc32 takes a uInt length, so the bytes are fed in chunks of at most 2^30. An empty span
// returns the initial value.
uint32_t Crc32(std::span<const uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  size_t done = 0;
  while (done < bytes.size()) {
    auto n = static_cast<uInt>(std::min<size_t>(bytes.size() - done, 1u << 30));
    crc = crc32(crc, bytes.data() + done, n);
    done += n;
  }
  return static_cast<uint32_t>(crc);
}

// ---------------------------------------------------------------- TJsonBuilder

void TJsonBuilder::Prefix(std::string_view key) {
  // At the top level nothing is written, so the root's key is ignored. Inside a level, each entry
  // but the first gets a comma, and a key is written only inside objects.
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
    if (!inArray_.back()) out_ += JsonQuote(key) + ':';
  }
}

TJsonBuilder& TJsonBuilder::BeginObject(std::string_view key) {
  Prefix(key);
  out_ += '{';
  first_.push_back(true);
  inArray_.push_back(false);
  return *this;
}

TJsonBuilder& TJsonBuilder::EndObject() {
  out_ += '}';
  first_.pop_back();
  inArray_.pop_back();
  return *this;
}

TJsonBuilder& TJsonBuilder::BeginArray(std::string_view key) {
  Prefix(key);
  out_ += '[';
  first_.push_back(true);
  inArray_.push_back(true);
  return *this;
}

TJsonBuilder& TJsonBuilder::EndArray() {
  out_ += ']';
  first_.pop_back();
  inArray_.pop_back();
  return *this;
}

TJsonBuilder& TJsonBuilder::Int(std::string_view key, int64_t value) {
  Prefix(key);
  out_ += std::to_string(value);
  return *this;
}

TJsonBuilder& TJsonBuilder::Number(std::string_view key, double value) {
  Prefix(key);
  out_ += JsonNumber(value);
  return *this;
}

TJsonBuilder& TJsonBuilder::Bool(std::string_view key, bool value) {
  Prefix(key);
  out_ += value ? "true" : "false";
  return *this;
}

TJsonBuilder& TJsonBuilder::String(std::string_view key, std::string_view utf8) {
  Prefix(key);
  out_ += JsonQuote(utf8);
  return *this;
}

// ---------------------------------------------------------------- sinks

void TJsonRecordSink::Text(std::string_view name, std::string_view value) {
  json_.String(name, SwfTextToUtf8(value));
}

void TJsonRecordSink::Data(std::string_view name, std::span<const uint8_t> bytes) {
  json_.BeginObject(name);
  json_.Int("size", static_cast<int64_t>(bytes.size()));
  json_.Int("crc32", Crc32(bytes));
  json_.EndObject();
}

void TTextRecordSink::Line(std::string_view name, const std::string& value) {
  out_.append(static_cast<size_t>(indent_) * 2, ' ');
  // An empty name writes a "- value" item. An empty value leaves a bare "name:" or "-", which is
  // how BeginRecord and BeginList head their block.
  if (name.empty())
    out_ += value.empty() ? "-" : "- " + value;
  else
    out_.append(name).append(value.empty() ? ":" : ": " + value);
  out_ += '\n';
}

void TTextRecordSink::BeginRecord(std::string_view name) {
  Line(name, "");
  ++indent_;
}

void TTextRecordSink::BeginList(std::string_view name) {
  Line(name, "");
  ++indent_;
}

void TTextRecordSink::Text(std::string_view name, std::string_view value) {
  Line(name, JsonQuote(SwfTextToUtf8(value)));
}

void TTextRecordSink::Data(std::string_view name, std::span<const uint8_t> bytes) {
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08x", Crc32(bytes));
  Line(name, std::to_string(bytes.size()) + " bytes, crc32 " + crc);
}

}  // namespace marvique::cli
