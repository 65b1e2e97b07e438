#pragma once
// Tiny SWF movies assembled byte by byte, for testing the player harness
// without the project's own SWF writer: rectangles, placements, frame actions
// that trace, and a three-state button. Only what those tests need.

#include <cstdint>
#include <string>
#include <vector>

namespace marvique::test::tiny {

using Bytes = std::vector<uint8_t>;

// Writes fields of any bit width, most significant bit first (SWF bit order).
class BitWriter {
 public:
  void Unsigned(uint32_t value, int bits);
  void Signed(int32_t value, int bits);
  Bytes Finish();  // pads the last byte with zero bits

 private:
  Bytes bytes_;
  int used_ = 8;  // bits used in the last byte
};

// Bits needed to hold `value` as a signed field.
int SignedBits(int32_t value);

void PutU16(Bytes& out, uint16_t value);
void PutU32(Bytes& out, uint32_t value);
void Append(Bytes& out, const Bytes& more);

Bytes Rect(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax);  // twips
Bytes Translate(int32_t x, int32_t y);                               // MATRIX, twips
Bytes Tag(uint16_t code, const Bytes& body);                         // short or long header

// DefineShape: one solid-filled rectangle (pixels), id `id`.
Bytes RectangleShape(uint16_t id, int x, int y, int width, int height, uint32_t rgb);
// PlaceObject2 of a character at a depth, moved by (x, y) pixels.
Bytes Place(uint16_t id, uint16_t depth, int x = 0, int y = 0);
Bytes RemoveObject2(uint16_t depth);
Bytes SetBackground(uint32_t rgb);
Bytes ShowFrame();
// DoAction: trace() each text in turn, then stop() when asked.
Bytes TraceAction(const std::vector<std::string>& texts, bool stop = false);
// Action bytes (no end mark) that trace each text.
Bytes TraceBytes(const std::vector<std::string>& texts);

// DefineButton2 `id`: shows character `up` (also the hit area), `over` and
// `down` in those states, all at the button's origin; traces "over" when the
// mouse enters and "clicked" when it is released over the button.
Bytes Button(uint16_t id, uint16_t up, uint16_t over, uint16_t down);

// A whole uncompressed movie: header for a stage of width x height pixels,
// `frameRate` frames a second, the tags, then End. `frames` is the header's
// frame count.
Bytes Movie(int width, int height, double frameRate, uint16_t frames, const std::vector<Bytes>& tags,
            uint8_t version = 8);

std::string AsString(const Bytes& bytes);

}  // namespace marvique::test::tiny
