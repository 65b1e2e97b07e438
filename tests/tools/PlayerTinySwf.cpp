/*
 * Assembles SWF movies by hand with no SWF library. BitWriter packs bit fields most significant
 * bit first, and SignedBits picks the narrowest signed width, which Rect, Translate and the shape
 * records use. Each builder produces a complete tag body and wraps it with Tag, which chooses the
 * short or long header. Movie then concatenates the tags behind the file header and closes them
 * with End. Callers work in pixels, and the builders convert to twips.
 */
#include "tests/tools/PlayerTinySwf.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace marvique::test::tiny {

namespace {

// Twips per pixel: a pixel value of 5 becomes 100 twips.
constexpr int kTwips = 20;

enum TagCode : uint16_t {
  kEnd = 0,
  kShowFrame = 1,
  kDefineShape = 2,
  kSetBackgroundColor = 9,
  kDoAction = 12,
  kPlaceObject2 = 26,
  kRemoveObject2 = 28,
  kDefineButton2 = 34,
};

// Push has a code of 0x80 or more, so in SWF it carries a 16-bit length. The other three are
// single bytes.
enum Action : uint8_t { kActionEnd = 0x00, kActionStop = 0x07, kActionTrace = 0x26, kActionPush = 0x96 };

// Colours are written red, green, blue, most significant byte first, unlike PutU16's little-endian
// order.
void PutRgb(Bytes& out, uint32_t rgb) {
  out.push_back(static_cast<uint8_t>(rgb >> 16));
  out.push_back(static_cast<uint8_t>(rgb >> 8));
  out.push_back(static_cast<uint8_t>(rgb));
}

}  // namespace

// Writes the low `bits` bits of `value`, highest first. Because `used_` starts at 8, the first bit
// opens a new zero byte, and a set bit is ORed in at 0x80 >> used_. For example, value 5 in 3 bits
// on an empty writer gives one byte 0b10100000 with `used_` = 3.
void BitWriter::Unsigned(uint32_t value, int bits) {
  for (int i = bits - 1; i >= 0; --i) {
    if (used_ == 8) {
      bytes_.push_back(0);
      used_ = 0;
    }
    if ((value >> i) & 1u) bytes_.back() |= static_cast<uint8_t>(0x80u >> used_);
    ++used_;
  }
}

// Keeps the two's-complement low bits, so -1 in 3 bits is written as 0b111. The 32-bit guard
// avoids shifting by the full width.
void BitWriter::Signed(int32_t value, int bits) {
  Unsigned(static_cast<uint32_t>(value) & (bits >= 32 ? 0xffffffffu : (1u << bits) - 1u), bits);
}

// Setting `used_` to 8 makes the next write start a new byte. The unused bits of the last byte are
// already zero because every byte is pushed as 0.
Bytes BitWriter::Finish() {
  used_ = 8;
  return std::move(bytes_);
}

// Finds the smallest width whose range -2^(b-1) .. 2^(b-1)-1 holds the value. 0 and -1 need 1 bit,
// 1 needs 2, and 100 needs 8 (range -128..127).
int SignedBits(int32_t value) {
  int bits = 1;
  while (value < -(1 << (bits - 1)) || value >= (1 << (bits - 1))) ++bits;
  return bits;
}

// Little-endian: the low byte comes first.
void PutU16(Bytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(Bytes& out, uint32_t value) {
  PutU16(out, static_cast<uint16_t>(value));
  PutU16(out, static_cast<uint16_t>(value >> 16));
}

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// All four fields share the width of the widest. For a 640x480 stage, 12800 and 9600 twips each
// need 15 bits, so 5 + 60 = 65 bits are padded to 9 bytes.
Bytes Rect(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) {
  int bits = std::max({SignedBits(xMin), SignedBits(xMax), SignedBits(yMin), SignedBits(yMax)});
  BitWriter w;
  w.Unsigned(static_cast<uint32_t>(bits), 5);
  for (int32_t v : {xMin, xMax, yMin, yMax}) w.Signed(v, bits);
  return w.Finish();
}

// A MATRIX with the scale and rotation flags clear and only a translation. Translate(0, 0) takes 2
// + 5 + 1 + 1 = 9 bits, which become 2 bytes.
Bytes Translate(int32_t x, int32_t y) {
  BitWriter w;
  w.Unsigned(0, 1);  // no scale
  w.Unsigned(0, 1);  // no rotation
  int bits = std::max(SignedBits(x), SignedBits(y));
  w.Unsigned(static_cast<uint32_t>(bits), 5);
  w.Signed(x, bits);
  w.Signed(y, bits);
  return w.Finish();
}

// The code fills the upper 10 bits and the length the lower 6. The length 0x3f means that a 32-bit
// length follows, so bodies of 63 bytes or more take the long form. ShowFrame (code 1, empty body)
// becomes the bytes 40 00.
Bytes Tag(uint16_t code, const Bytes& body) {
  Bytes out;
  if (body.size() < 0x3f) {
    PutU16(out, static_cast<uint16_t>(code << 6 | body.size()));
  } else {
    PutU16(out, static_cast<uint16_t>(code << 6 | 0x3f));
    PutU32(out, static_cast<uint32_t>(body.size()));
  }
  Append(out, body);
  return out;
}

// The body is the id, the bounds, one solid fill style, no line styles, and then the shape
// records: a move to the top left that selects fill 1, four straight edges and the end record.
Bytes RectangleShape(uint16_t id, int x, int y, int width, int height, uint32_t rgb) {
  const int32_t left = x * kTwips, top = y * kTwips, w = width * kTwips, h = height * kTwips;
  Bytes body;
  PutU16(body, id);
  Append(body, Rect(left, left + w, top, top + h));
  body.push_back(1);  // one fill style: solid
  body.push_back(0x00);
  PutRgb(body, rgb);
  body.push_back(0);  // no line styles
  BitWriter w2;
  // One fill bit is enough to index fill style 1, and zero line bits are needed with no line
  // styles.
  w2.Unsigned(1, 4);  // fill style index bits
  w2.Unsigned(0, 4);  // line style index bits
  // Style change: move to the top left corner, fill style 1 on the right of the edges.
  w2.Unsigned(0, 1);
  w2.Unsigned(0b00101, 5);  // no new styles, no line, fill 1, no fill 0, move
  int moveBits = std::max(SignedBits(left), SignedBits(top));
  w2.Unsigned(static_cast<uint32_t>(moveBits), 5);
  w2.Signed(left, moveBits);
  w2.Signed(top, moveBits);
  // The fill style 1 index takes the single bit set in the fill-bits field.
  w2.Unsigned(1, 1);
  // Clockwise on screen: right, down, left, up.
  const struct {
    bool vertical;
    int32_t delta;
  } edges[] = {{false, w}, {true, h}, {false, -w}, {true, -h}};
  for (const auto& edge : edges) {
    // The NumBits field stores width - 2, so the width is at least 2, and its 4 bits cap deltas at
    // 17 bits. A 100-pixel edge (2000 twips) needs 12 bits, so 10 is stored.
    int bits = std::max(SignedBits(edge.delta), 2);
    w2.Unsigned(1, 1);  // edge
    w2.Unsigned(1, 1);  // straight
    w2.Unsigned(static_cast<uint32_t>(bits - 2), 4);
    w2.Unsigned(0, 1);  // not a general line
    // With the general-line flag clear, this bit picks the axis, and a single delta follows.
    w2.Unsigned(edge.vertical ? 1 : 0, 1);
    w2.Signed(edge.delta, bits);
  }
  // The end record is a non-edge flag of 0 followed by five zero state flags.
  w2.Unsigned(0, 6);  // end of shape
  Append(body, w2.Finish());
  return Tag(kDefineShape, body);
}

// The flag byte 0x06 sets HasCharacter and HasMatrix, so the body is flags, depth, character id
// and matrix, in that order.
Bytes Place(uint16_t id, uint16_t depth, int x, int y) {
  Bytes body{0x06};  // has character, has matrix
  PutU16(body, depth);
  PutU16(body, id);
  Append(body, Translate(x * kTwips, y * kTwips));
  return Tag(kPlaceObject2, body);
}

Bytes RemoveObject2(uint16_t depth) {
  Bytes body;
  PutU16(body, depth);
  return Tag(kRemoveObject2, body);
}

Bytes SetBackground(uint32_t rgb) {
  Bytes body;
  PutRgb(body, rgb);
  return Tag(kSetBackgroundColor, body);
}

Bytes ShowFrame() { return Tag(kShowFrame, {}); }

// Each text becomes a Push of one string item (type byte 0, the text, a zero byte), followed by
// Trace. The length is size + 2. For "over" the bytes are 96 06 00 00 'o' 'v' 'e' 'r' 00 26.
Bytes TraceBytes(const std::vector<std::string>& texts) {
  Bytes out;
  for (const std::string& text : texts) {
    out.push_back(kActionPush);
    PutU16(out, static_cast<uint16_t>(text.size() + 2));
    out.push_back(0);  // string
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    out.push_back(kActionTrace);
  }
  return out;
}

// Stop comes before the End mark, so the playhead halts after the traces run.
Bytes TraceAction(const std::vector<std::string>& texts, bool stop) {
  Bytes body = TraceBytes(texts);
  if (stop) body.push_back(kActionStop);
  body.push_back(kActionEnd);
  return Tag(kDoAction, body);
}

// Each button record holds state flags, character, depth, matrix and colour transform. The
// condition actions follow, located through the offset written at 442.
Bytes Button(uint16_t id, uint16_t up, uint16_t over, uint16_t down) {
  Bytes records;
  const struct {
    uint8_t states;
    uint16_t character;
    uint16_t depth;
  } parts[] = {
      {0x09, up, 1},    // up and hit test
      {0x02, over, 2},  // over
      {0x04, down, 3},  // down
  };
  for (const auto& part : parts) {
    records.push_back(part.states);
    PutU16(records, part.character);
    PutU16(records, part.depth);
    Append(records, Translate(0, 0));
    records.push_back(0);  // colour transform without terms
  }
  // A zero byte ends the record list.
  records.push_back(0);  // end of records

  // Condition actions: the first byte holds IdleToOverDown .. IdleToOverUp (bit 0),
  // OverDownToOverUp (release inside) is bit 3.
  auto condition = [](uint8_t flags, const std::string& text, bool last) {
    // CondActionSize is the distance to the next condition: 4 bytes (size and two flag bytes) plus
    // the actions. The last condition writes 0. "over" has 10 + 1 action bytes, so its size is 15.
    Bytes actions = TraceBytes({text});
    actions.push_back(kActionEnd);
    Bytes out;
    PutU16(out, last ? 0 : static_cast<uint16_t>(4 + actions.size()));
    out.push_back(flags);
    out.push_back(0);
    Append(out, actions);
    return out;
  };

  Bytes body;
  PutU16(body, id);
  body.push_back(0);  // not a menu
  // ActionOffset counts from the start of its own field: its 2 bytes plus the records.
  PutU16(body, static_cast<uint16_t>(2 + records.size()));
  Append(body, records);
  Append(body, condition(0x01, "over", false));
  Append(body, condition(0x08, "clicked", true));
  return Tag(kDefineButton2, body);
}

// Writes the uncompressed "FWS" header: version, total file length, stage rectangle, rate, frame
// count, then the tags and End.
Bytes Movie(int width, int height, double frameRate, uint16_t frames, const std::vector<Bytes>& tags,
            uint8_t version) {
  Bytes body = Rect(0, width * kTwips, 0, height * kTwips);
  // The rate is 8.8 fixed point: 12 fps becomes 3072, written as 00 0C.
  PutU16(body, static_cast<uint16_t>(std::lround(frameRate * 256)));
  PutU16(body, frames);
  for (const Bytes& tag : tags) Append(body, tag);
  Append(body, Tag(kEnd, {}));
  Bytes movie{'F', 'W', 'S', version};
  // The file length includes the 8 bytes of signature, version and length field.
  PutU32(movie, static_cast<uint32_t>(8 + body.size()));
  Append(movie, body);
  return movie;
}

// Copies the raw bytes into a string, zero bytes included.
std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace marvique::test::tiny
