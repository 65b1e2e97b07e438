#pragma once
// A receiver for the parsed contents of a tag: listings such as
// `marvique-cli swf dump --records` implement it (as JSON or as text), tags
// describe themselves into it through TSWFObject::DescribeRecords.
//
// Fields are named; records (groups of fields) and lists nest. Inside a list
// the names of the entries are ignored (pass ""). Text is handed over as the
// file stores it (8-bit or UTF-8); the sink makes it printable.

#include <cstdint>
#include <span>
#include <string_view>

#include "swf/SWFValues.h"

namespace marvique {

class TSWFRecordSink {
 public:
  virtual ~TSWFRecordSink() = default;

  virtual void BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
  virtual void BeginList(std::string_view name) = 0;
  virtual void EndList() = 0;

  virtual void Int(std::string_view name, int64_t value) = 0;
  virtual void Float(std::string_view name, double value) = 0;
  virtual void Bool(std::string_view name, bool value) = 0;
  virtual void Text(std::string_view name, std::string_view value) = 0;
  // Opaque bytes (image, sound or code data): sinks show their size and a checksum.
  virtual void Data(std::string_view name, std::span<const uint8_t> bytes) = 0;
};

// The shared records, each as a named record of its fields.
void DescribeRect(TSWFRecordSink& out, std::string_view name, const TSWFRectRec& rect);
void DescribeRGB(TSWFRecordSink& out, std::string_view name, const TSWFRGBRec& color);
void DescribeRGBA(TSWFRecordSink& out, std::string_view name, const TSWFRGBARec& color);
void DescribeMatrix(TSWFRecordSink& out, std::string_view name, const TSWFMatrixRec& matrix);
void DescribeColorTransform(TSWFRecordSink& out, std::string_view name, const TSWFColorTransformRec& cx);

}  // namespace marvique
