#pragma once
// Lines of text in any script put into the order their glyphs stand from
// left to right. Hebrew and Arabic run right to left: a line is reordered by
// the Unicode bidirectional algorithm (its direction taken from its first
// strong character, numbers and Latin words inside it kept left to right),
// and Arabic letters take their joined (presentation) forms.
//
//   std::u32string shown = DisplayOrder(U"שלום world");  // U"world םולש"
//
// Texts laid out glyph by glyph (static texts, animated letters) draw the
// result from left to right.

#include <string>
#include <string_view>
#include <vector>

namespace marvique {

// The line in display order; a line with no right-to-left character comes back unchanged.
std::u32string DisplayOrder(std::u32string_view line);
// Whether the line's direction is right to left (its first strong character
// is Hebrew or Arabic): such a line is aligned to the right of its block.
bool IsRightToLeft(std::u32string_view line);

// The lines of a UTF-8 text (CR LF, CR or LF separated), each in display order.
std::vector<std::u32string> DisplayLines(std::string_view utf8);

// UTF-8 <-> UTF-32 for the line helpers (bytes that are not UTF-8 become U+FFFD).
std::u32string Utf8ToUtf32(std::string_view utf8);
std::u16string Utf32ToUtf16(std::u32string_view text);

}  // namespace marvique
