/*
 * Prefixes the names of an import's glyph-bearing font tags and the face attributes of HTML texts
 * that name those fonts. For builds the renaming from the tags that will be written, keeping the
 * tag pointers that Renames checks and the stripped names that PrefixFaces matches against. The
 * writer then swaps the prefixed names in for the length of one write. PrefixHtmlFaces scans the
 * HTML once, tracking whether it is inside a tag and inside a quoted value. It edits only face
 * values whose text matches a collected name, ignoring letter case.
 */
#include "authoring/FlashFontRenaming.h"

#include <algorithm>

#include "swf/FontTags.h"

namespace marvique {

namespace {

// The name length is stored in one byte, so prefix plus name must fit in 255.
constexpr size_t kMaxFontName = 255;

// The stripped name is used only for matching HTML faces; the written name keeps its zeros behind
// the prefix.
std::string WithoutTrailingZeros(std::string name) {
  while (!name.empty() && name.back() == '\0') name.pop_back();
  return name;
}

// Only ASCII letters are folded, so names differing in case outside A-Z do not match.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The font name of a font tag that holds glyphs, or nothing.
const std::string* EmbeddedFontName(const TSWFObject& tag) {
  // A DefineFont2 without glyphs, or a DefineFontInfo without codes, is a device font and keeps
  // its name.
  if (auto* font = dynamic_cast<const TSWFDefineFont2*>(&tag))
    return font->Glyphs.empty() ? nullptr : &font->FontName;
  if (auto* info = dynamic_cast<const TSWFDefineFontInfo*>(&tag))
    return info->Codes.empty() ? nullptr : &info->FontName;
  return nullptr;
}

}  // namespace

TFontRenaming TFontRenaming::For(const std::vector<TSWFObject*>& tags, std::string prefix) {
  TFontRenaming renaming;
  renaming.Prefix = std::move(prefix);
  for (const TSWFObject* tag : tags) {
    const std::string* name = EmbeddedFontName(*tag);
    // The check uses the stored size, trailing zeros included: with a 5-digit prefix, a 251-byte
    // name (256 total) is left unrenamed.
    if (!name || name->size() + renaming.Prefix.size() > kMaxFontName) continue;
    renaming.fonts_.push_back(tag);
    renaming.names_.push_back(WithoutTrailingZeros(*name));
  }
  return renaming;
}

// Identity is by pointer, so a copy of a listed tag is not renamed.
bool TFontRenaming::Renames(const TSWFObject& tag) const {
  return std::find(fonts_.begin(), fonts_.end(), &tag) != fonts_.end();
}

std::string TFontRenaming::PrefixFaces(const std::string& html) const {
  return PrefixHtmlFaces(html, Prefix, names_);
}

std::string PrefixHtmlFaces(const std::string& html, const std::string& prefix,
                            const std::vector<std::string>& fontNames) {
  std::string out = html;
  bool inTag = false;
  char quote = 0;  // the quote of an attribute value being skipped
  size_t i = 0;
  while (i < out.size()) {
    char c = out[i];
    if (!inTag) {
      // Text outside tags is copied unchanged; only a '<' starts attribute scanning.
      inTag = c == '<';
      ++i;
    } else if (quote) {
      // Quoted attribute values are skipped whole, so "face" inside another attribute's value is
      // never matched.
      if (c == quote) quote = 0;
      ++i;
    } else if (c == '>') {
      inTag = false;
      ++i;
    } else if (c == '"' || c == '\'') {
      quote = c;
      ++i;
    } else if (IsSpace(out[i - 1]) && i + 4 <= out.size() &&
               SameLetters(std::string_view(out).substr(i, 4), "face")) {
      // An attribute named face: the value follows "=" (blanks allowed around it).
      size_t j = i + 4;
      while (j < out.size() && IsSpace(out[j])) ++j;
      // "face" not followed by '=' is some other word; scanning resumes after it.
      if (j >= out.size() || out[j] != '=') {
        i += 4;
        continue;
      }
      ++j;
      while (j < out.size() && IsSpace(out[j])) ++j;
      // An unquoted value ends at a blank or '>': in <font face=Arial>, the value is "Arial".
      char valueQuote = j < out.size() && (out[j] == '"' || out[j] == '\'') ? out[j] : 0;
      size_t start = valueQuote ? j + 1 : j;
      size_t end = start;
      while (end < out.size() &&
             (valueQuote ? out[end] != valueQuote : !IsSpace(out[end]) && out[end] != '>'))
        ++end;
      std::string_view value = std::string_view(out).substr(start, end - start);
      bool named = std::any_of(fontNames.begin(), fontNames.end(),
                               [&](const std::string& name) { return SameLetters(value, name); });
      if (named) {
        // For <font face="Arial"> with prefix "123", this gives <font face="123Arial">. End moves
        // by the inserted length so it still points at the closing quote.
        out.insert(start, prefix);
        end += prefix.size();
      }
      // Steps past the closing quote; an unclosed quote runs the value to the end of the text.
      i = valueQuote && end < out.size() ? end + 1 : end;
    } else {
      ++i;
    }
  }
  return out;
}

}  // namespace marvique
