#pragma once
// The movie-clip library: the rows of the clip lists of the movie-clip editor
// and its picker. A project stores a library clip as its row number
// (PageEffectID1 ... PageEffectID5), so rows keep their numbers for good:
// new clips are appended. Row 0 is the empty choice; every other row names
// the template the composition imports (looked up in mc_thumb/, then in the
// template store).
//
//   const TClipLibraryRow* row = ClipLibraryRow(s.Index(G::MovieClip, "PageEffectID1"));
//   if (row && ClipRowOffered(*row)) OpenTemplate(workspace, row->templateName);

#include <span>
#include <string_view>

namespace marvique {

struct TClipLibraryRow {
  const char* caption;       // "Snow [Nature]": the category in brackets is what the picker filters by
  const char* templateName;  // "snow"; empty for row 0
};

// Every row, row 0 (" None") first.
std::span<const TClipLibraryRow> ClipLibraryRows();

// The row, or nothing for a row number the library does not have.
const TClipLibraryRow* ClipLibraryRow(int row);

// Whether a row may be chosen and composed: not row 0, and not a row the
// start-up withdraws (a caption with "[3D]", which becomes "DELETED").
bool ClipRowOffered(const TClipLibraryRow& row);

// Whether a caption (as the lists show it) marks a withdrawn row.
bool ClipCaptionDeleted(std::string_view caption);

}  // namespace marvique
