#pragma once
// Renaming the embedded fonts of an imported movie for one write: every font
// with glyphs gets a name prefix, and the face attributes of the movie's HTML
// texts that name such a font get the same prefix, so the texts still find
// their fonts while fonts of the same name from other imports stay apart.

#include <string>
#include <vector>

#include "swf/SWFObject.h"

namespace marvique {

class TFontRenaming {
 public:
  // The renaming of the font tags among `tags` (DefineFont2, DefineFont3,
  // DefineFontInfo, DefineFontInfo2) that hold glyphs or glyph codes. Fonts
  // without glyphs (device fonts) keep their names, and so does a font whose
  // name would grow past the 255 bytes a font name can hold.
  static TFontRenaming For(const std::vector<TSWFObject*>& tags, std::string prefix);

  bool Empty() const { return fonts_.empty(); }
  bool Renames(const TSWFObject& tag) const;
  // The HTML text with the prefix in front of each face value that names a
  // renamed font.
  std::string PrefixFaces(const std::string& html) const;

  std::string Prefix;

 private:
  std::vector<const TSWFObject*> fonts_;
  std::vector<std::string> names_;  // without the trailing zero bytes some files store
};

// Puts `prefix` in front of the value of every face attribute inside the tags
// of `html` whose value names one of `fontNames` (letter case ignored); the
// value may be quoted with double quotes, apostrophes or not at all.
// Everything else stays byte for byte.
std::string PrefixHtmlFaces(const std::string& html, const std::string& prefix,
                            const std::vector<std::string>& fontNames);

}  // namespace marvique
