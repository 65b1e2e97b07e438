/*
 * Bit- and byte-level encoder and decoder. A writer appends to an output vector, and a reader
 * walks a span by position. Both keep a pending partial byte (last_byte_ holding last_bit_count_
 * bits), so bit fields pack most significant bit first across byte boundaries; multi-byte integers
 * are little-endian. Word and dword writes pad pending bits with zeros first, while byte and
 * string writes keep going through WriteBits when bits are pending. RECT, MATRIX and CXFORM
 * records keep their field widths and trailing pad bits on read, so writing them back can give the
 * same bytes.
 */
#include "swf/BitsEngine.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <string>

#include "swf/SWFError.h"
#include "swf/TextCodec.h"

namespace marvique {

TBitsEngine::TBitsEngine(std::vector<uint8_t>* out) : out_(out) {}

TBitsEngine::TBitsEngine(std::span<const uint8_t> data) : data_(data) {}

// ---------------------------------------------------------------- writing

void TBitsEngine::PutByte(uint8_t b) { out_->push_back(b); }

// Appends the low count bits after the pending bits: whole bytes go out, and leftover bits stay
// pending. Example: with 101 pending, WriteBits(0x1F, 7) gives total 10, whole 1, rest 2, so the
// byte (5<<5)+(31>>2) = 0xA7 is written and 11 stays pending.
void TBitsEngine::WriteBits(uint32_t value, int count) {
  if (count <= 0) return;
  if (count > 32) count = 32;
  // A shift of 1u by 32 is undefined, so a 32-bit count uses the value unmasked.
  uint64_t v = count == 32 ? value : (value & ((1u << count) - 1));
  int total = last_bit_count_ + count;
  int whole = total / 8;
  if (whole == 0) {
    last_byte_ = static_cast<uint8_t>((last_byte_ << count) | v);
    last_bit_count_ = static_cast<uint8_t>(total);
    return;
  }
  int rest = total % 8;
  uint64_t accumulator;
  if (rest == 0) {
    // The 64-bit accumulator holds up to 7 pending bits plus 32 new bits without overflow.
    accumulator = (static_cast<uint64_t>(last_byte_) << count) + v;
    last_byte_ = 0;
    last_bit_count_ = 0;
  } else {
    accumulator = (static_cast<uint64_t>(last_byte_) << (count - rest)) + (v >> rest);
    last_byte_ = static_cast<uint8_t>(v & ((1u << rest) - 1));
    last_bit_count_ = static_cast<uint8_t>(rest);
  }
  // Bytes go out from high to low, so earlier bits land in earlier bytes.
  for (int i = whole - 1; i >= 0; --i) PutByte(static_cast<uint8_t>(accumulator >> (8 * i)));
}

void TBitsEngine::WriteByte(uint8_t b) {
  // An aligned byte is appended directly; otherwise it is shifted in behind the pending bits.
  if (last_bit_count_ == 0)
    PutByte(b);
  else
    WriteBits(b, 8);
}

void TBitsEngine::WriteWord(uint16_t w) {
  // Pending bits are zero-padded first, so a word always starts on a byte boundary.
  FlushLastByte(true);
  PutByte(static_cast<uint8_t>(w));
  PutByte(static_cast<uint8_t>(w >> 8));
}

void TBitsEngine::WriteDWord(uint32_t d) {
  FlushLastByte(true);
  for (int i = 0; i < 4; ++i) PutByte(static_cast<uint8_t>(d >> (8 * i)));
}

void TBitsEngine::WriteFixed16(double x) { WriteDWord(static_cast<uint32_t>(FloatToFixed16(x))); }

void TBitsEngine::WriteSingle(float x) { WriteDWord(std::bit_cast<uint32_t>(x)); }

void TBitsEngine::WriteDouble8(double v) {
  uint64_t bits = std::bit_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) PutByte(static_cast<uint8_t>(bits >> (8 * i)));
}

void TBitsEngine::WriteRGB(const TSWFRGBRec& rec) {
  PutByte(rec.R);
  PutByte(rec.G);
  PutByte(rec.B);
}

void TBitsEngine::WriteRGBA(const TSWFRGBARec& rec) {
  PutByte(rec.R);
  PutByte(rec.G);
  PutByte(rec.B);
  PutByte(rec.A);
}

void TBitsEngine::WriteEncodedU32(uint32_t v) {
  // Seven bits per byte, least significant group first; bit 7 says another byte follows.
  do {
    // Example: 300 is written as AC 02. Because the loop is do-while, zero still writes one byte,
    // 00.
    uint8_t group = v & 0x7F;
    v >>= 7;
    WriteByte(static_cast<uint8_t>(v ? (group | 0x80) : group));
  } while (v);
}

void TBitsEngine::WriteString(std::string_view s, bool terminate, bool utf8) {
  if (utf8) {
    // With utf8 set, the text passes through Cp1252ToUtf8 first; terminate adds one zero byte
    // after the converted text.
    std::string converted = Cp1252ToUtf8(s);
    WriteChars(converted.data(), converted.size(), terminate);
  } else {
    WriteChars(s.data(), s.size(), terminate);
  }
}

void TBitsEngine::WriteChars(const void* buffer, size_t length, bool terminate) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  // Aligned output is appended in one insert; misaligned output goes byte by byte through
  // WriteByte, which shifts each byte past the pending bits.
  if (last_bit_count_ == 0) {
    out_->insert(out_->end(), bytes, bytes + length);
  } else {
    for (size_t i = 0; i < length; ++i) WriteByte(bytes[i]);
  }
  if (terminate) WriteByte(0);
}

void TBitsEngine::WriteBytes(std::span<const uint8_t> bytes) { WriteChars(bytes.data(), bytes.size(), false); }

void TBitsEngine::WriteLongString(std::string_view s) {
  // The length wraps at 65536: a 70000-byte string writes length 4464 and only its first 4464
  // bytes. ReadLongString applies the same modulo.
  size_t length = s.size() % 65536;
  WriteEncodedU32(static_cast<uint32_t>(length));
  WriteChars(s.data(), length, false);
}

// True when every value fits a signed field of `bits` bits.
static bool FitsSigned(std::initializer_list<int32_t> values, int bits) {
  // Widths of 32 or more hold any int32_t, and non-positive widths hold nothing. Example: 4 bits
  // allow -8..7, so -8 fits and 8 does not.
  if (bits >= 32) return true;
  if (bits <= 0) return false;
  int64_t low = -(int64_t{1} << (bits - 1)), high = (int64_t{1} << (bits - 1)) - 1;
  for (int32_t v : values)
    if (v < low || v > high) return false;
  return true;
}

// The width of a group of signed fields: the width the record was read with
// while its values still fit it (other writers use widths of their own, and a
// negative power of two fits one bit fewer than the minimal rule gives),
// otherwise the minimal width. Throws when it does not fit the count field
// (`limit` is the largest count the field can hold).
static int GroupBits(std::initializer_list<int32_t> values, uint8_t readBits, int limit, const char* what) {
  int32_t maxAbs = 0;
  for (int32_t v : values) maxAbs = std::max(maxAbs, MaxAbs(v, 0));
  // A read width of 0 means there is none to keep. Example: fields read with 10 bits that now fit
  // in 6 are still written with 10, but a value that has grown past 10 bits switches to the
  // minimal width.
  int count = readBits > 0 && FitsSigned(values, readBits) ? readBits : SignedBitCount(maxAbs);
  // Callers pass 31, the largest value the 5-bit count field can hold.
  if (count > limit)
    throw ESWFError(std::string(what) + ": value needs " + std::to_string(count) +
                    " bits, more than the record can hold");
  return count;
}

void TBitsEngine::WriteRect(const TSWFRectRec& rec) {
  int count = GroupBits({rec.Xmin, rec.Xmax, rec.Ymin, rec.Ymax}, rec.Bits, 31, "RECT");
  // The order is the 5-bit width, four fields of that width, then the pad bits saved when the
  // record was read.
  WriteBits(static_cast<uint32_t>(count), 5);
  WriteBits(static_cast<uint32_t>(rec.Xmin), count);
  WriteBits(static_cast<uint32_t>(rec.Xmax), count);
  WriteBits(static_cast<uint32_t>(rec.Ymin), count);
  WriteBits(static_cast<uint32_t>(rec.Ymax), count);
  WritePadding(rec.PadBits, rec.PadCount);
}

void TBitsEngine::WriteTRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  WriteRect(NormalizeRect(left, top, right, bottom, false));
}

void TBitsEngine::WriteMatrix(const TSWFMatrixRec& rec) {
  WriteBit(rec.HasScale);
  if (rec.HasScale) {
    int count = GroupBits({rec.ScaleX, rec.ScaleY}, rec.ScaleBits, 31, "MATRIX scale");
    WriteBits(static_cast<uint32_t>(count), 5);
    WriteBits(static_cast<uint32_t>(rec.ScaleX), count);
    WriteBits(static_cast<uint32_t>(rec.ScaleY), count);
  }
  WriteBit(rec.HasRotate);
  if (rec.HasRotate) {
    int count = GroupBits({rec.RotateSkew0, rec.RotateSkew1}, rec.RotateBits, 31, "MATRIX rotate");
    WriteBits(static_cast<uint32_t>(count), 5);
    WriteBits(static_cast<uint32_t>(rec.RotateSkew0), count);
    WriteBits(static_cast<uint32_t>(rec.RotateSkew1), count);
  }
  // Translate has no flag bit and is always present; a width of 0 writes no translate fields, and
  // ReadMatrix then reads 0 for both.
  int count = GroupBits({rec.TranslateX, rec.TranslateY}, rec.TranslateBits, 31, "MATRIX translate");
  WriteBits(static_cast<uint32_t>(count), 5);
  if (count > 0) {
    WriteBits(static_cast<uint32_t>(rec.TranslateX), count);
    WriteBits(static_cast<uint32_t>(rec.TranslateY), count);
  }
  WritePadding(rec.PadBits, rec.PadCount);
}

void TBitsEngine::WriteColorTransform(const TSWFColorTransformRec& rec) {
  // Without alpha, the alpha terms count as 0, so they cannot widen the fields.
  int32_t alphaAdd = rec.HasAlpha ? rec.AddA : 0;
  int32_t alphaMult = rec.HasAlpha ? rec.MultA : 0;
  int addBits = rec.HasAdd ? SignedBitCount(MaxAbs(rec.AddR, rec.AddG, rec.AddB, alphaAdd)) : 0;
  int multBits = rec.HasMult ? SignedBitCount(MaxAbs(rec.MultR, rec.MultG, rec.MultB, alphaMult)) : 0;
  int count = std::max(addBits, multBits);
  // Keep the width read while every term present still fits it.
  if (rec.Bits > 0) {
    auto fits = [&](int32_t v) { return FitsSigned({v}, rec.Bits); };
    // An absent group counts as fitting, so only the terms that will be written decide whether the
    // read width is kept.
    bool multFits = !rec.HasMult || (fits(rec.MultR) && fits(rec.MultG) && fits(rec.MultB) && fits(alphaMult));
    bool addFits = !rec.HasAdd || (fits(rec.AddR) && fits(rec.AddG) && fits(rec.AddB) && fits(alphaAdd));
    if (multFits && addFits) count = rec.Bits;
  }
  WriteBit(rec.HasAdd);
  WriteBit(rec.HasMult);
  if (rec.HasAdd || rec.HasMult) {
    // The width field has 4 bits, so 15 is the largest width it can record.
    if (count > 15)
      throw ESWFError("CXFORM: value needs " + std::to_string(count) + " bits, more than the record can hold");
    WriteBits(static_cast<uint32_t>(count), 4);
    // Multiply terms come before add terms, as in ReadColorTransform, although the flags are
    // written add first.
    if (rec.HasMult) {
      WriteBits(static_cast<uint32_t>(rec.MultR), count);
      WriteBits(static_cast<uint32_t>(rec.MultG), count);
      WriteBits(static_cast<uint32_t>(rec.MultB), count);
      if (rec.HasAlpha) WriteBits(static_cast<uint32_t>(rec.MultA), count);
    }
    if (rec.HasAdd) {
      WriteBits(static_cast<uint32_t>(rec.AddR), count);
      WriteBits(static_cast<uint32_t>(rec.AddG), count);
      WriteBits(static_cast<uint32_t>(rec.AddB), count);
      if (rec.HasAlpha) WriteBits(static_cast<uint32_t>(rec.AddA), count);
    }
  }
  WritePadding(rec.PadBits, rec.PadCount);
}

void TBitsEngine::WritePadding(uint8_t bits, uint8_t count) {
  // Saved pad bits are replayed only when exactly that many bits remain in the current byte. For
  // example, 3 pending bits with a saved count of 5 writes the saved pattern; any other state pads
  // with zeros.
  if (last_bit_count_ > 0 && count == 8 - last_bit_count_) WriteBits(bits, count);
  FlushLastByte(true);
}

void TBitsEngine::TakePadding(uint8_t& bits, uint8_t& count) {
  // On read, the unread low bits of the current byte are the padding: count is how many there are
  // and bits is their value. The partial byte is then dropped, so the next read starts
  // byte-aligned.
  count = last_bit_count_ < 8 ? last_bit_count_ : 0;
  bits = static_cast<uint8_t>(last_byte_ & ((1u << count) - 1));
  FlushLastByte(false);
}

void TBitsEngine::FlushLastByte(bool pad) {
  // Padding is added only when writing; on a reader, flushing just discards the unread bits of the
  // current byte.
  if (last_bit_count_ > 0 && pad && IsWriting()) WriteBits(0, 8 - last_bit_count_);
  last_byte_ = 0;
  last_bit_count_ = 0;
}

// ---------------------------------------------------------------- reading

void TBitsEngine::Require(size_t n, const char* what) const {
  // Written as a subtraction so that pos_ + n cannot overflow; pos_ stays at or below data_.size()
  // because Seek and every read check before advancing.
  if (n > data_.size() - pos_)
    throw ESWFReadError(std::string("unexpected end of data reading ") + what + " at byte " +
                        std::to_string(pos_));
}

void TBitsEngine::Seek(size_t pos) {
  if (pos > data_.size())
    throw ESWFReadError("seek to byte " + std::to_string(pos) + " past the end of " +
                        std::to_string(data_.size()) + " bytes");
  pos_ = pos;
  // Seeking drops any partial byte, so the next bit read starts fresh at pos.
  last_byte_ = 0;
  last_bit_count_ = 0;
}

uint8_t TBitsEngine::NextByte() {
  Require(1, "bit field");
  return data_[pos_++];
}

// Pending bits are taken first, shifted up by the number still wanted, and whole bytes are loaded
// until the rest fits. Example: with 101 pending and next byte 0xC3, GetBits(5) returns (5<<2)|3 =
// 23 and leaves 000011 pending.
uint32_t TBitsEngine::GetBits(int n) {
  if (n < 1) return 0;
  if (n > 32) throw ESWFReadError("bit field of " + std::to_string(n) + " bits");
  uint64_t result = 0;
  int wanted = n;
  while (wanted > last_bit_count_) {
    wanted -= last_bit_count_;
    result |= static_cast<uint64_t>(last_byte_ & ((1u << last_bit_count_) - 1)) << wanted;
    last_byte_ = NextByte();
    last_bit_count_ = 8;
  }
  last_bit_count_ = static_cast<uint8_t>(last_bit_count_ - wanted);
  result |= (last_byte_ >> last_bit_count_) & ((1u << wanted) - 1);
  // Consumed bits are cleared, so last_byte_ holds only unread bits; TakePadding relies on that.
  last_byte_ &= static_cast<uint8_t>((1u << last_bit_count_) - 1);
  return static_cast<uint32_t>(result);
}

int32_t TBitsEngine::GetSBits(int n) {
  uint32_t v = GetBits(n);
  // Sign-extends from bit n-1: four bits 1100 read as -4. A 32-bit field already fills the int,
  // and n = 0 yields 0.
  if (n > 0 && n < 32 && (v & (1u << (n - 1)))) v |= ~((1u << n) - 1);
  return static_cast<int32_t>(v);
}

uint8_t TBitsEngine::ReadByte() {
  Require(1, "byte");
  return data_[pos_++];
}

uint16_t TBitsEngine::ReadWord() {
  Require(2, "16-bit integer");
  // Little-endian: the bytes 34 12 read as 0x1234.
  uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

uint32_t TBitsEngine::ReadDWord() {
  Require(4, "32-bit integer");
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
  pos_ += 4;
  return v;
}

float TBitsEngine::ReadSingle() { return std::bit_cast<float>(ReadDWord()); }

double TBitsEngine::ReadFixed16() { return Fixed16ToFloat(static_cast<int32_t>(ReadDWord())); }

double TBitsEngine::ReadDouble8() {
  Require(8, "double");
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
  pos_ += 8;
  return std::bit_cast<double>(bits);
}

uint32_t TBitsEngine::ReadEncodedU32() {
  uint32_t v = 0;
  // At most five bytes are read; bits of a fifth byte beyond bit 31 are shifted out, and its
  // continuation flag is ignored.
  for (int i = 0; i < 5; ++i) {
    uint8_t b = ReadByte();
    v |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
    if (!(b & 0x80)) break;
  }
  return v;
}

TSWFRGBRec TBitsEngine::ReadRGB() {
  Require(3, "RGB");
  TSWFRGBRec r{data_[pos_], data_[pos_ + 1], data_[pos_ + 2]};
  pos_ += 3;
  return r;
}

TSWFRGBARec TBitsEngine::ReadRGBA() {
  Require(4, "RGBA");
  TSWFRGBARec r{data_[pos_], data_[pos_ + 1], data_[pos_ + 2], data_[pos_ + 3]};
  pos_ += 4;
  return r;
}

void TBitsEngine::ReadRect(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
  TSWFRectRec r = ReadRect();
  left = r.Xmin;
  right = r.Xmax;
  top = r.Ymin;
  bottom = r.Ymax;
}

TSWFRectRec TBitsEngine::ReadRect() {
  TSWFRectRec r;
  // Each width and the trailing pad bits are stored in the record so WriteRect can reproduce the
  // same encoding.
  int count = static_cast<int>(GetBits(5));
  r.Bits = static_cast<uint8_t>(count);
  r.Xmin = GetSBits(count);
  r.Xmax = GetSBits(count);
  r.Ymin = GetSBits(count);
  r.Ymax = GetSBits(count);
  TakePadding(r.PadBits, r.PadCount);
  return r;
}

TSWFMatrixRec TBitsEngine::ReadMatrix() {
  TSWFMatrixRec r;
  r.HasScale = GetBit();
  if (r.HasScale) {
    int count = static_cast<int>(GetBits(5));
    r.ScaleBits = static_cast<uint8_t>(count);
    r.ScaleX = GetSBits(count);
    r.ScaleY = GetSBits(count);
  }
  r.HasRotate = GetBit();
  if (r.HasRotate) {
    int count = static_cast<int>(GetBits(5));
    r.RotateBits = static_cast<uint8_t>(count);
    r.RotateSkew0 = GetSBits(count);
    r.RotateSkew1 = GetSBits(count);
  }
  int count = static_cast<int>(GetBits(5));
  r.TranslateBits = static_cast<uint8_t>(count);
  r.TranslateX = GetSBits(count);
  r.TranslateY = GetSBits(count);
  TakePadding(r.PadBits, r.PadCount);
  return r;
}

TSWFColorTransformRec TBitsEngine::ReadColorTransform(bool withAlpha) {
  TSWFColorTransformRec r;
  r.HasAdd = GetBit();
  r.HasMult = GetBit();
  // The data has no alpha flag; the caller's argument decides whether alpha terms are read.
  r.HasAlpha = withAlpha;
  if (r.HasAdd || r.HasMult) {
    int count = static_cast<int>(GetBits(4));
    r.Bits = static_cast<uint8_t>(count);
    // Values are narrowed to int16_t; widths read from the 4-bit field are at most 15, so they
    // fit.
    auto field = [&] { return static_cast<int16_t>(GetSBits(count)); };
    if (r.HasMult) {
      r.MultR = field();
      r.MultG = field();
      r.MultB = field();
      if (withAlpha) r.MultA = field();
    }
    if (r.HasAdd) {
      r.AddR = field();
      r.AddG = field();
      r.AddB = field();
      if (withAlpha) r.AddA = field();
    }
  }
  TakePadding(r.PadBits, r.PadCount);
  return r;
}

std::string TBitsEngine::ReadString() {
  auto begin = data_.begin() + static_cast<std::ptrdiff_t>(pos_);
  // The string runs up to the next zero byte, which is consumed but not returned; a missing
  // terminator throws instead of reading to the end.
  auto zero = std::find(begin, data_.end(), uint8_t{0});
  if (zero == data_.end())
    throw ESWFReadError("string at byte " + std::to_string(pos_) + " has no terminating zero");
  std::string s(begin, zero);
  pos_ += s.size() + 1;
  return s;
}

std::string TBitsEngine::ReadFixedString(size_t n) {
  Require(n, "string");
  std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
  pos_ += n;
  return s;
}

std::string TBitsEngine::ReadLongString() {
  uint32_t n = ReadEncodedU32();
  return ReadFixedString(n % 65536);
}

std::span<const uint8_t> TBitsEngine::ReadSpan(size_t n) {
  Require(n, "bytes");
  // The span points into the reader's data and stays valid only while that buffer lives; ReadBytes
  // copies instead.
  std::span<const uint8_t> bytes = data_.subspan(pos_, n);
  pos_ += n;
  return bytes;
}

std::vector<uint8_t> TBitsEngine::ReadBytes(size_t n) {
  Require(n, "bytes");
  std::vector<uint8_t> bytes(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                             data_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
  pos_ += n;
  return bytes;
}

}  // namespace marvique
