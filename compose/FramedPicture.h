#pragma once
// A picture of the button editor's panels with its shape and border: the
// image panel's picture and the memo panel's picture. The picture is resized
// to its target (cropped to fill it with "Crop&&Fit", else fitted inside),
// cut to the chosen shape by a mask and framed by a coloured line, a random
// colour or a frame clip albumboader/<k>.swf with the inner shadow s.swf.
//
//   if (auto picture = MakeFramedPicture(state, "photo01.jpg", 100, 75))
//     PlaceFramedPicture(sprite, *picture, 10, 10, 1, 1);

#include <cstdint>
#include <optional>
#include <string>

#include "compose/CompositionState.h"

namespace marvique {

class TFlashShape;
class TFlashSprite;

struct TFramedPicture {
  int32_t width = 0, height = 0;    // the resized picture
  TFlashShape* picture = nullptr;   // width x height at (0, 0), filled with the picture
  TFlashShape* mask = nullptr;      // the shape that cuts it
  TFlashSprite* border = nullptr;   // none without a border
  bool frameClip = false;           // the border is a frame clip
};

// The picture of a stored value (looked up in photos/, then as a path) at a
// target of width x height (each at least 20), framed by the button editor's
// border settings; nothing when no such picture exists or it cannot be read.
std::optional<TFramedPicture> MakeFramedPicture(TCompositionState& state, const std::string& value,
                                                int32_t targetWidth, int32_t targetHeight);

// The border at depth 200, the picture at 100 and the mask at 1 over it, each
// at (x, y) and scaled by sx, sy.
void PlaceFramedPicture(TFlashSprite& into, const TFramedPicture& picture, int32_t x, int32_t y, double sx,
                        double sy);

}  // namespace marvique
