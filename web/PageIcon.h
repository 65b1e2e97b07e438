#pragma once
// The page's icon, published beside the page as NAME-icon.png and linked from
// it (so a browser asks for no /favicon.ico): the picture chosen in the
// options editor ("Page Icon", htmliconedit), or, when none is chosen, one
// drawn from the page: a rounded square in the stage's colour with the first
// letter or digit of the page title in black or white, whichever stands out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/ImageBuffer.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"
#include "web/PageText.h"

namespace marvique {

inline constexpr int32_t kPageIconSize = 192;

// The drawn icon, kPageIconSize square, for a colour setting (red in the
// lowest byte) and a title; a title without a letter or digit gives the
// square alone.
TImageBuffer DrawnPageIcon(int32_t colour, std::string_view title);

// The letter the drawn icon shows: the title's first letter or digit, a
// lower-case Latin letter as its capital; 0 when there is none.
char32_t IconLetter(std::string_view title);

// The icon as a PNG file. A chosen picture is fitted into a square of at
// most 256 pixels with its proportions kept (transparent around it); one that
// is missing or cannot be read is reported to `showMessage`, naming it, and
// the drawn icon takes its place.
std::vector<uint8_t> PageIconPng(const TSiteProject& project, const TWorkspace& workspace,
                                 const TMessageSink& showMessage = {});

}  // namespace marvique
