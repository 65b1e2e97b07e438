#pragma once
// The small pictures the library's movie clips are made of (snowflakes,
// bubbles, raindrops, stars, hearts ...), each drawn twice from one
// description: as a vector clip centred on (0, 0) for the clip movies, and
// painted into the clips' thumbnails.
//
//   TFlashSprite& flake = GlyphClip(movie, TGlyph::Flake, 0xFFFFFF, 8);
//   PaintGlyph(painter, TGlyph::Flake, 0xFFFFFF, 40, 30, 8);

#include <cstdint>

#include "authoring/FlashMovie.h"
#include "tools/libgen/PicturePainter.h"

namespace marvique::libgen {

enum class TGlyph { Flake, Bubble, Drop, Star, Heart, Confetti, Glow, Leaf, Petal, Seed, Cloud, Balloon, Ring, Streak, Ball, Sparkle, Bag };

// A one-frame clip of the glyph in `rgb`, about `size` pixels across.
TFlashSprite& GlyphClip(TFlashMovie& movie, TGlyph glyph, uint32_t rgb, int32_t size);

// The same glyph painted centred on (x, y).
void PaintGlyph(TPainter& painter, TGlyph glyph, uint32_t rgb, double x, double y, double size);

}  // namespace marvique::libgen
