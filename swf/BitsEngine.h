#pragma once
// The bit layer under every SWF byte written or read: bit fields packed most
// significant bit first, little-endian integers, fixed-point numbers, the
// variable-length unsigned integer, strings, and the compound records all tags
// share (RECT, MATRIX, CXFORM, colours).
//
// An engine either writes (appending to a byte vector it does not own) or
// reads (from a byte range it does not own), never both. Reading past the end
// of the range raises ESWFReadError, so malformed input can never read outside
// its buffer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "swf/SWFValues.h"

namespace marvique {

class TBitsEngine {
 public:
  // A writing engine appending to `*out` (a pointer, so that a vector can never
  // be mistaken for input).
  explicit TBitsEngine(std::vector<uint8_t>* out);
  // A reading engine over `data`; positions are offsets into it.
  explicit TBitsEngine(std::span<const uint8_t> data);

  bool IsWriting() const { return out_ != nullptr; }

  // ---- writing
  void WriteBits(uint32_t value, int count);
  void WriteBit(bool flag) { WriteBits(flag ? 1u : 0u, 1); }
  void WriteByte(uint8_t b);
  void WriteWord(uint16_t w);
  void WriteDWord(uint32_t d);
  void WriteFixed16(double x);
  void WriteSingle(float x);
  void WriteDouble8(double v);
  void WriteRGB(const TSWFRGBRec& rec);
  void WriteRGBA(const TSWFRGBARec& rec);
  void WriteEncodedU32(uint32_t v);
  // `s` holds 8-bit text in the system code page; with `utf8` it is converted to UTF-8 first.
  void WriteString(std::string_view s, bool terminate = true, bool utf8 = false);
  void WriteChars(const void* buffer, size_t length, bool terminate = false);
  void WriteBytes(std::span<const uint8_t> bytes);
  void WriteLongString(std::string_view s);
  void WriteRect(const TSWFRectRec& rec);
  void WriteTRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void WriteMatrix(const TSWFMatrixRec& rec);
  void WriteColorTransform(const TSWFColorTransformRec& rec);
  void FlushLastByte(bool pad = true);

  // ---- reading
  uint32_t GetBits(int n);
  int32_t GetSBits(int n);
  bool GetBit() { return GetBits(1) != 0; }
  uint8_t ReadByte();
  uint16_t ReadWord();
  uint32_t ReadDWord();
  float ReadSingle();
  double ReadFixed16();
  double ReadDouble8();
  uint32_t ReadEncodedU32();
  TSWFRGBRec ReadRGB();
  TSWFRGBARec ReadRGBA();
  void ReadRect(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);
  TSWFRectRec ReadRect();
  TSWFMatrixRec ReadMatrix();
  TSWFColorTransformRec ReadColorTransform(bool withAlpha);
  // Bytes up to the next zero byte, which is consumed. A string that runs to
  // the end of the data without a zero raises ESWFReadError.
  std::string ReadString();
  std::string ReadFixedString(size_t n);
  std::string ReadLongString();
  std::vector<uint8_t> ReadBytes(size_t n);
  // The next `n` bytes as a view into the data (no copy); advances past them.
  std::span<const uint8_t> ReadSpan(size_t n);

  // Read position (byte offset into the data) and how many bytes remain.
  size_t Position() const { return pos_; }
  void Seek(size_t pos);
  size_t Size() const { return IsWriting() ? out_->size() : data_.size(); }
  // The whole range a reading engine reads from.
  std::span<const uint8_t> Data() const { return data_; }
  size_t Remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ >= data_.size(); }
  // Throws ESWFReadError unless `n` more bytes can be read.
  void Require(size_t n, const char* what) const;

  uint8_t LastByte() const { return last_byte_; }
  uint8_t LastBitCount() const { return last_bit_count_; }

 private:
  void PutByte(uint8_t b);
  // The bits left in the current byte after a record, and their writing back.
  void TakePadding(uint8_t& bits, uint8_t& count);
  void WritePadding(uint8_t bits, uint8_t count);
  uint8_t NextByte();

  std::vector<uint8_t>* out_ = nullptr;
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  uint8_t last_byte_ = 0;
  uint8_t last_bit_count_ = 0;
};

}  // namespace marvique
