// Face lookup through fontconfig and the face's metrics, advances, kerning
// and extents through FreeType. Glyph outlines are in FontOutline.cpp.

#include "authoring/FontReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "authoring/FontFreeType.h"
#include "swf/TextCodec.h"
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

namespace marvique {

namespace {

// Metrics and advances of the stand-in for a machine without any scalable
// font: those of the usual sans-serif face, so layouts keep their size.
constexpr TFontMetrics kNominalMetrics{927, 217, 120};
constexpr int32_t kNominalAdvance = TFontFace::EmSquare / 2;

// The synthetic bold thickens by a 24th of the em; the synthetic italic
// slants by about 12 degrees (the shear FreeType's own oblique uses).
constexpr int kEmboldenDivisor = 24;
constexpr FT_Fixed kObliqueShear = 0x0366A;

// Face names are compared as fontconfig compares families: ignoring case and blanks.
std::string FoldName(std::string_view name) {
  std::string folded;
  for (char c : name)
    if (c != ' ') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

struct TSubstituteRow {
  // The stored names are already folded except the underscore generics. Folding leaves those
  // unchanged anyway.
  std::string_view Name;  // compared folded
  std::vector<std::string_view> Substitutes;
};

const std::vector<TSubstituteRow>& SubstituteTable() {
  // Built once, on first use. Each substitute list is in preference order, which FindFontFace
  // tries in turn; the first row whose name matches wins.
  static const std::vector<TSubstituteRow> table = [] {
    const std::vector<std::string_view> sans = {"Liberation Sans", "DejaVu Sans"};
    // Wide faces prefer DejaVu Sans first, the rest prefer Liberation Sans first.
    const std::vector<std::string_view> wideSans = {"DejaVu Sans", "Liberation Sans"};
    const std::vector<std::string_view> narrow = {"Liberation Sans Narrow", "DejaVu Sans Condensed",
                                                  "Liberation Sans"};
    const std::vector<std::string_view> serif = {"Liberation Serif", "DejaVu Serif"};
    const std::vector<std::string_view> mono = {"Liberation Mono", "DejaVu Sans Mono"};
    std::vector<TSubstituteRow> rows;
    // The generic device font names of movies.
    rows.push_back({"_sans", sans});
    rows.push_back({"_serif", serif});
    rows.push_back({"_typewriter", mono});
    for (auto name :
         {"arial", "helvetica", "arialunicodems", "microsoftsansserif", "mssansserif", "arialblack",
          "arialrounded", "arialroundedmtbold", "franklingothicmedium", "centurygothic"})
      rows.push_back({name, sans});
    for (auto name : {"verdana", "tahoma", "trebuchetms", "segoeui", "lucidasans", "lucidasansunicode",
                      "lucidagrande", "comicsansms", "calibri", "candara", "corbel"})
      rows.push_back({name, wideSans});
    for (auto name : {"arialnarrow", "impact", "helveticanarrow"}) rows.push_back({name, narrow});
    for (auto name : {"timesnewroman", "times", "georgia", "bookantiqua", "palatinolinotype", "palatino",
                      "garamond", "cambria", "msserif", "centuryschoolbook"})
      rows.push_back({name, serif});
    for (auto name : {"couriernew", "courier", "lucidaconsole", "consolas", "monaco", "andalemono"})
      rows.push_back({name, mono});
    return rows;
  }();
  return table;
}

// ---------------------------------------------------------------- fontconfig

struct TFontconfigMatch {
  std::vector<std::string> Families;
  std::string Style;
  std::filesystem::path File;
  int Index = 0;
};

// Yields an empty string when the n-th value is absent. MatchFamily relies on this to stop
// enumerating families.
std::string PatternString(FcPattern* p, const char* object, int n = 0) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(p, object, n, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

void InitFontconfig() {
  // Initialised once per process. The result is not checked, and a failure is not retried.
  static const bool ready = FcInit() == FcTrue;
  (void)ready;
}

// Completes a request (a family or a character set already in it) with the
// style and a scalable face, and fontconfig's substitutions.
void CompleteRequest(FcPattern* pattern, bool bold, bool italic) {
  // Style and scalability go into the pattern before the configuration's substitutions run, so its
  // rules see them. FcDefaultSubstitute then fills what is still unset.
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
}

// fontconfig's best scalable face for a family and style.
std::optional<TFontconfigMatch> MatchFamily(const std::string& family, bool bold, bool italic) {
  InitFontconfig();
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  CompleteRequest(pattern, bold, italic);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  // The request pattern is no longer needed once matched. The match is a separate pattern,
  // destroyed after its strings are copied.
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  TFontconfigMatch m;
  // Every family name of the matched face is kept, because a face can list several, and HasFamily
  // accepts any of them.
  for (int i = 0;; ++i) {
    std::string name = PatternString(match, FC_FAMILY, i);
    if (name.empty()) break;
    m.Families.push_back(name);
  }
  m.Style = PatternString(match, FC_STYLE);
  m.File = PatternString(match, FC_FILE);
  // If the face has no index entry, Index stays 0.
  FcPatternGetInteger(match, FC_INDEX, 0, &m.Index);
  FcBool scalable = FcTrue;
  FcPatternGetBool(match, FC_SCALABLE, 0, &scalable);
  FcPatternDestroy(match);
  // A match without a file or family, or one that is not scalable, counts as no match.
  if (m.File.empty() || m.Families.empty() || !scalable) return std::nullopt;
  return m;
}

// Tells whether fontconfig really returned the family asked for, rather than a default it put in
// its place.
bool HasFamily(const TFontconfigMatch& m, std::string_view family) {
  std::string folded = FoldName(family);
  return std::any_of(m.Families.begin(), m.Families.end(),
                     [&](const std::string& f) { return FoldName(f) == folded; });
}

// ---------------------------------------------------------------- FreeType

FT_Library Library() {
  // One FreeType library for the process, never freed. If initialisation fails it stays null, and
  // OpenFace then opens nothing.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

// Converts font units to the 1024 em: 1638 units in a 2048-unit em give 819.
int32_t Scale1024(double value, double unitsPerEm) {
  return static_cast<int32_t>(std::lround(value * TFontFace::EmSquare / unitsPerEm));
}

// Ascent and descent as the platform reports them for layout: the OS/2
// table's Windows values when the face has them, else the horizontal header;
// the internal leading is what they add beyond the em.
TFontMetrics ReadFaceMetrics(FT_Face face) {
  // A face reporting 0 units per em is treated as already in the 1024 em.
  double em = face->units_per_EM ? face->units_per_EM : TFontFace::EmSquare;
  // FreeType's descender is negative below the baseline; it is negated so both values are
  // positive.
  double ascent = face->ascender, descent = -face->descender;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType marks a face without an OS/2 table with version 0xFFFF. The Windows values are used
  // only when their sum is positive.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  }
  TFontMetrics m;
  m.Ascent = Scale1024(ascent, em);
  m.Descent = Scale1024(descent, em);
  // Ascent 900 and descent 300 give a leading of 176; extents that fit within the em give 0.
  m.Leading = std::max(0, m.Ascent + m.Descent - TFontFace::EmSquare);
  return m;
}

// The caller holds the library lock. Returning null after FT_New_Face has succeeded frees the face
// through ~TImpl.
std::unique_ptr<TFontFace::TImpl> OpenFace(const TFontconfigMatch& m) {
  FT_Library lib = Library();
  if (!lib) return nullptr;
  auto impl = std::make_unique<TFontFace::TImpl>();
  if (FT_New_Face(lib, m.File.c_str(), m.Index, &impl->Face) != 0) {
    // Cleared so the destructor does not call FT_Done_Face on whatever the failed call left.
    impl->Face = nullptr;
    return nullptr;
  }
  FT_Face face = impl->Face;
  // EmSquare times 64 in 26.6 points at 72 dpi is EmSquare pixels per em. Loaded outlines are
  // therefore 26.6 coordinates at 1024 per em.
  if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, TFontFace::EmSquare * 64, 72, 72) != 0)
    return nullptr;
  // A Unicode map is preferred. Otherwise a symbol map is used and marked, so GlyphIndex shifts
  // codes. A face with neither is rejected.
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) != 0) return nullptr;
    impl->SymbolMap = true;
  }
  return impl;
}

std::string StyleWords(bool bold, bool italic) {
  if (bold && italic) return "bold italic";
  if (bold) return "bold";
  if (italic) return "italic";
  return "";
}

}  // namespace

// One function-local mutex, shared by every FreeType call in the reader.
std::mutex& FontLibraryLock() {
  static std::mutex lock;
  return lock;
}

// A linear scan over the table. An unknown name gives an empty span; the span refers to the static
// table, so it stays valid.
std::span<const std::string_view> KnownFontSubstitutes(std::string_view faceName) {
  std::string folded = FoldName(faceName);
  for (const auto& row : SubstituteTable())
    if (FoldName(row.Name) == folded) return row.Substitutes;
  return {};
}

std::string TFontSource::Describe() const {
  std::string requested = "Font \"" + RequestedName + "\"";
  std::string style = StyleWords(Bold, Italic);
  if (!style.empty()) requested += " (" + style + ")";
  std::string used = "\"" + FamilyName + "\"" + (StyleName.empty() ? "" : " " + StyleName);
  std::string text;
  switch (Match) {
    case TFontMatch::Installed:
      text = requested + " uses " + used;
      break;
    case TFontMatch::Substitute:
      text = requested + " is not installed; using its stand-in " + used;
      break;
    case TFontMatch::Default:
      text = requested + " is not installed; using the default font " + used;
      break;
    case TFontMatch::File:
      return "Font file \"" + File.string() + "\" uses " + used;
    case TFontMatch::None:
      return requested + " is not installed and no scalable font is: its texts have no outlines";
  }
  if (SyntheticBold || SyntheticItalic)
    text += " (" + StyleWords(SyntheticBold, SyntheticItalic) + " made from the regular outlines)";
  return text;
}

// ---------------------------------------------------------------- TFontFace

TFontFace::TImpl::~TImpl() {
  if (Face) FT_Done_Face(Face);
}

FT_UInt TFontFace::TImpl::GlyphIndex(char32_t code) const {
  // For a symbol map, codes below 0x100 are tried first at 0xF000 plus the code (0x41 at 0xF041),
  // then as themselves.
  if (SymbolMap && code < 0x100) {
    if (FT_UInt g = FT_Get_Char_Index(Face, 0xF000 + code)) return g;
  }
  return FT_Get_Char_Index(Face, code);
}

// With a 1024 em: 65536 / 24 = 2730 in 26.6, about 42.7 units.
FT_Pos TFontFace::TImpl::EmboldenStrength() const { return TFontFace::EmSquare * 64 / kEmboldenDivisor; }

bool TFontFace::TImpl::LoadGlyph(FT_UInt glyph, const TFontSource& source) const {
  // Unhinted, and without embedded bitmaps, so the slot holds the real outline. A glyph that still
  // yields no outline is refused.
  if (FT_Load_Glyph(Face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = Face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  if (source.SyntheticBold) {
    FT_Pos s = EmboldenStrength();
    // The thicker outline keeps its left side and baseline and grows right and up.
    FT_Outline_EmboldenXY(&slot->outline, s, s);
  }
  if (source.SyntheticItalic) {
    // In 16.16 fixed point, x gains the shear times y. With y up, the top of each glyph leans
    // right.
    FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &shear);
  }
  return true;
}

TFontFace::TFontFace(TFontSource source, std::unique_ptr<TImpl> impl)
    : source_(std::move(source)), metrics_(kNominalMetrics), impl_(std::move(impl)) {
  // The nominal metrics remain for a face without FreeType data (a None match).
  if (impl_) metrics_ = ReadFaceMetrics(impl_->Face);
}

TFontFace::~TFontFace() {
  // The face is released under the lock, because FT_Done_Face must not run alongside other
  // FreeType calls.
  std::lock_guard guard(FontLibraryLock());
  impl_.reset();
}

bool TFontFace::HasGlyph(char32_t code) const {
  if (!impl_) return false;
  std::lock_guard guard(FontLibraryLock());
  // Glyph 0 is the missing glyph, so any other index means the face has the code.
  return impl_->GlyphIndex(code) != 0;
}

const TFontFace& TFontFace::FaceFor(char32_t code) const {
  // Control characters and blanks keep this face's advance; ASCII is in
  // every text face.
  // A face opened from its file draws everything itself.
  if (!impl_ || code < 0x80 || source_.Match == TFontMatch::File || HasGlyph(code)) return *this;
  // May be null when no installed face covers the code. The comparison returns this face when the
  // fallback turns out to be the same face.
  std::shared_ptr<const TFontFace> fallback = FindFallbackFace(code, source_.Bold, source_.Italic);
  // Fallback faces are kept for the life of the process.
  return fallback && fallback.get() != this ? *fallback : *this;
}

int32_t TFontFace::Advance(char32_t code) const { return FaceFor(code).OwnAdvance(code); }

int32_t TFontFace::OwnAdvance(char32_t code) const {
  if (!impl_) return code < 0x20 ? 0 : kNominalAdvance;
  std::lock_guard guard(FontLibraryLock());
  FT_Fixed advance = 0;  // 16.16 pixels at 1024 per em, unhinted
  // A failed query gives an advance of 0. The result is 16.16 at 1024 per em, so 0x2000000 gives
  // 512 units.
  if (FT_Get_Advance(impl_->Face, impl_->GlyphIndex(code), FT_LOAD_NO_HINTING, &advance) != 0) return 0;
  double units = advance / 65536.0;
  // A synthetic bold glyph is wider by the embolden strength, converted from 26.6 to units.
  if (source_.SyntheticBold) units += impl_->EmboldenStrength() / 64.0;
  return static_cast<int32_t>(std::lround(units));
}

bool TFontFace::HasKerning() const { return impl_ && FT_HAS_KERNING(impl_->Face); }

int32_t TFontFace::Kerning(char32_t left, char32_t right) const {
  if (!HasKerning()) return 0;
  std::lock_guard guard(FontLibraryLock());
  FT_Vector kern{0, 0};
  // Unscaled kerning is in font units and is then scaled to the 1024 em. Any failure counts as no
  // kerning.
  if (FT_Get_Kerning(impl_->Face, impl_->GlyphIndex(left), impl_->GlyphIndex(right), FT_KERNING_UNSCALED,
                     &kern) != 0)
    return 0;
  return Scale1024(static_cast<double>(kern.x), impl_->Face->units_per_EM);
}

TTextExtent TFontFace::MeasureText(std::u32string_view text) const {
  TTextExtent extent;
  // Each code's advance comes from the face that draws it, fallbacks included. Kerning is not
  // applied.
  for (char32_t c : text) extent.Width += Advance(c);
  // The height is this face's full line extent whatever the text, even for empty text, where the
  // width is 0.
  extent.Height = metrics_.Ascent + metrics_.Descent;
  return extent;
}

// ---------------------------------------------------------------- lookup

std::shared_ptr<const TFontFace> FindFontFace(std::string_view name, bool bold, bool italic) {
  // The library lock is made first so that it outlives the cached faces,
  // whose destruction takes it.
  static std::mutex& libraryLock = FontLibraryLock();
  static std::mutex cacheLock;
  static std::map<std::string, std::shared_ptr<const TFontFace>> cache;
  // The name is used as given, not folded, so "Arial|b" and "arial|b" are separate entries.
  std::string key = std::string(name) + (bold ? "|b" : "|") + (italic ? "i" : "");
  // Held for the whole lookup, so concurrent first requests for a key wait instead of opening the
  // face twice.
  std::lock_guard cacheGuard(cacheLock);
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  TFontSource source;
  source.RequestedName = std::string(name);
  source.Bold = bold;
  source.Italic = italic;
  std::unique_ptr<TFontFace::TImpl> impl;
  {
    std::lock_guard guard(libraryLock);
    // When opening fails, accept returns false and the next candidate is tried.
    auto accept = [&](const TFontconfigMatch& m, TFontMatch kind) {
      impl = OpenFace(m);
      if (!impl) return false;
      source.Match = kind;
      source.FamilyName = m.Families.front();
      source.StyleName = m.Style;
      source.File = m.File;
      source.Index = m.Index;
      // The face itself tells whether it has the style (fontconfig may have
      // taken a regular face for a bold or italic request).
      FT_Face f = impl->Face;
      auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
      // A face counts as bold by its style flag or by an OS/2 weight class of 600 or more.
      // Synthetic styles fill only what the face lacks.
      bool boldFace = (f->style_flags & FT_STYLE_FLAG_BOLD) ||
                      (os2 && os2->version != 0xFFFF && os2->usWeightClass >= 600);
      bool italicFace = (f->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
      source.SyntheticBold = bold && !boldFace;
      source.SyntheticItalic = italic && !italicFace;
      return true;
    };
    std::optional<TFontconfigMatch> direct =
        name.empty() ? std::nullopt : MatchFamily(std::string(name), bold, italic);
    // Candidates in order: the named family itself (Installed), then each known substitute
    // (Substitute), then whatever fontconfig returned for the name (Default), then sans-serif
    // (Default).
    bool found = direct && HasFamily(*direct, name) && accept(*direct, TFontMatch::Installed);
    for (std::string_view substitute : KnownFontSubstitutes(name)) {
      if (found) break;
      std::optional<TFontconfigMatch> m = MatchFamily(std::string(substitute), bold, italic);
      found = m && HasFamily(*m, substitute) && accept(*m, TFontMatch::Substitute);
    }
    if (!found && direct) found = accept(*direct, TFontMatch::Default);
    if (!found) {
      std::optional<TFontconfigMatch> m = MatchFamily("sans-serif", bold, italic);
      found = m && accept(*m, TFontMatch::Default);
    }
    // No face opened, so impl stays null and the face uses the nominal metrics.
    if (!found) source.Match = TFontMatch::None;
  }
  std::shared_ptr<const TFontFace> face;
  {
    // Taken again because the constructor reads the metrics through FreeType.
    std::lock_guard guard(libraryLock);
    face.reset(new TFontFace(std::move(source), std::move(impl)));
  }
  // Every result is cached, including None, so a missing font is never looked up twice.
  cache.emplace(key, face);
  return face;
}

std::shared_ptr<const TFontFace> OpenFontFile(const std::filesystem::path& file, int index) {
  static std::mutex& libraryLock = FontLibraryLock();  // outlives the faces kept below
  static std::mutex cacheLock;
  static std::map<std::pair<std::filesystem::path, int>, std::shared_ptr<const TFontFace>> cache;
  std::lock_guard cacheGuard(cacheLock);
  // Cached by path and index. A failure throws before anything is cached, so it is retried on the
  // next call.
  if (auto it = cache.find({file, index}); it != cache.end()) return it->second;
  std::lock_guard guard(libraryLock);
  TFontconfigMatch match;
  match.File = file;
  match.Index = index;
  std::unique_ptr<TFontFace::TImpl> impl = OpenFace(match);
  if (!impl) throw std::runtime_error("cannot open the font file \"" + file.string() + "\" as a scalable face");
  TFontSource source;
  source.Match = TFontMatch::File;
  source.File = file;
  source.Index = index;
  // FreeType may leave either name null; an empty string is used instead.
  source.FamilyName = impl->Face->family_name ? impl->Face->family_name : "";
  source.StyleName = impl->Face->style_name ? impl->Face->style_name : "";
  source.RequestedName = source.FamilyName;
  std::shared_ptr<const TFontFace> face(new TFontFace(std::move(source), std::move(impl)));
  cache.emplace(std::pair{file, index}, face);
  return face;
}

std::shared_ptr<const TFontFace> FindFallbackFace(char32_t code, bool bold, bool italic) {
  // Made first, so that it outlives the faces kept below (see FindFontFace).
  static std::mutex& libraryLock = FontLibraryLock();
  static std::mutex lock;
  static std::map<std::tuple<char32_t, bool, bool>, std::shared_ptr<const TFontFace>> found;
  std::string family;
  {
    std::lock_guard guard(lock);
    auto key = std::make_tuple(code, bold, italic);
    if (auto it = found.find(key); it != found.end()) return it->second;
    // The null entry is placed before the search. A search that finds nothing, or a face that
    // lacks the code, leaves it, so later calls return null at once.
    found[key] = nullptr;  // also what a lookup that finds nothing leaves
    std::lock_guard library(libraryLock);
    InitFontconfig();
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    if (pattern && wanted) {
      FcCharSetAddChar(wanted, static_cast<FcChar32>(code));
      FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
      CompleteRequest(pattern, bold, italic);
      FcResult result = FcResultNoMatch;
      // The faces in fontconfig's order for the request; the first that
      // really covers the code.
      if (FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
        // Fontconfig's sort is untrimmed, so each candidate's scalability and coverage are
        // checked. The loop stops at the first family found.
        for (int i = 0; i < sorted->nfont && family.empty(); ++i) {
          FcCharSet* covered = nullptr;
          FcBool scalable = FcFalse;
          FcPatternGetBool(sorted->fonts[i], FC_SCALABLE, 0, &scalable);
          if (scalable && FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &covered) == FcResultMatch &&
              FcCharSetHasChar(covered, static_cast<FcChar32>(code)))
            family = PatternString(sorted->fonts[i], FC_FAMILY);
        }
        FcFontSetDestroy(sorted);
      }
    }
    if (wanted) FcCharSetDestroy(wanted);
    if (pattern) FcPatternDestroy(pattern);
  }
  // The locks are released before this call, because FindFontFace takes the library lock itself
  // and std::mutex is not recursive.
  if (family.empty()) return nullptr;
  std::shared_ptr<const TFontFace> face = FindFontFace(family, bold, italic);
  // The face returned may be a substitute for the family and lack the code.
  if (!face->HasGlyph(code)) return nullptr;
  std::lock_guard guard(lock);
  return found[std::make_tuple(code, bold, italic)] = face;
}

TTextExtent MeasureText(const TFontDescription& font, std::u16string_view text) {
  // The face name is given in Windows-1252 and converted to UTF-8 for the lookup.
  auto face = FindFontFace(Cp1252ToUtf8(font.FaceName), font.Bold, font.Italic);
  // Each UTF-16 unit is widened to one code.
  std::u32string codes(text.begin(), text.end());
  TTextExtent units = face->MeasureText(codes);
  double em = std::abs(static_cast<double>(font.Height));
  // Scaled from the 1024 em to the absolute height: a width of 2048 at height 12 gives 24.
  auto scale = [em](int32_t v) { return static_cast<int32_t>(std::lround(v * em / TFontFace::EmSquare)); };
  return {scale(units.Width), scale(units.Height)};
}

TTextExtent MeasureText(const TFontDescription& font, std::string_view text8bit) {
  std::u16string wide;
  // Each byte is decoded as a Windows-1252 code point before measuring.
  for (char c : text8bit) wide += static_cast<char16_t>(Cp1252ToCodePoint(static_cast<uint8_t>(c)));
  return MeasureText(font, std::u16string_view(wide));
}

}  // namespace marvique
