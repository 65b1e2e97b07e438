#pragma once
// The installed fonts: fontconfig finds the face for a name and style,
// FreeType reads its glyph outlines, advances, metrics and kerning, all at
// 1024 units per em (the em square of embedded fonts).
//
// A face name that is not installed is never an error: a known stand-in takes
// its place (Liberation Sans for Arial, Liberation Serif for Times New Roman,
// Liberation Mono for Courier New, ...), else fontconfig's default face. What
// was chosen, and why, is in TFontSource, so builders can tell the user.
// A character the face lacks (Greek, Cyrillic, Hebrew, Arabic, Chinese ... in
// a Latin face) is taken from an installed face that has it, in the same
// style: its outline and advance, so a text in any script shows its glyphs
// and not empty boxes.
//
//   auto face = FindFontFace("Arial", false, false);
//   if (face->Source().Substituted()) ShowStatus(face->Source().Describe());
//   TTextExtent e = face->MeasureText(U"Home");   // 1024 units per em
//   TTextExtent px = MeasureText(TFontDescription{"Arial", 20}, u"Home");  // pixels
//
// Faces are looked up once per process and kept; every call is serialised, so
// the functions may be used from any thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/FlashObject.h"

namespace marvique {

class TFlashEdges;

// How the face for a requested name was found.
enum class TFontMatch : uint8_t {
  Installed,   // the requested family itself
  Substitute,  // a known stand-in for a family that is not installed
  Default,     // neither: fontconfig's best match for the name (its default face)
  File,        // opened from its font file by path (OpenFontFile), fontconfig not asked
  None,        // no scalable font at all: empty outlines and nominal metrics
};

struct TFontSource {
  std::string RequestedName;  // UTF-8
  bool Bold = false, Italic = false;
  TFontMatch Match = TFontMatch::None;
  std::string FamilyName;  // the family actually used (UTF-8); empty for None
  std::string StyleName;
  std::filesystem::path File;
  int Index = 0;  // face index in the file (with the named-instance bits)
  // The face lacks the style asked for: the outlines are made bold (thicker)
  // or italic (slanted) here.
  bool SyntheticBold = false, SyntheticItalic = false;

  bool Substituted() const { return Match != TFontMatch::Installed && Match != TFontMatch::File; }
  // One line for the user, e.g. "Font \"Arial\" is not installed; using
  // \"Liberation Sans\" (Bold) in its place".
  std::string Describe() const;
};

// Ascent and descent above and below the baseline, and the internal leading
// (ascent + descent beyond the em), in units of the 1024 em.
struct TFontMetrics {
  int32_t Ascent = 0, Descent = 0, Leading = 0;
};

// A glyph drawn as a picture: how much of each pixel it covers (0 to 255),
// rows top first, and where the picture's top left corner lies from the pen
// (on the baseline), in pixels with y down.
struct TGlyphCoverage {
  int32_t Width = 0, Height = 0;
  int32_t Left = 0, Top = 0;
  std::vector<uint8_t> Alpha;
};

struct TTextExtent {
  int32_t Width = 0, Height = 0;
  bool operator==(const TTextExtent&) const = default;
};

// The known stand-ins for a face name (matched ignoring case and blanks), in
// order of preference; empty when there are none.
std::span<const std::string_view> KnownFontSubstitutes(std::string_view faceName);

class TFontFace {
 public:
  static constexpr int32_t EmSquare = 1024;

  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  const TFontSource& Source() const { return source_; }
  const TFontMetrics& Metrics() const { return metrics_; }

  // Whether the face maps the Unicode code to a glyph of its own.
  bool HasGlyph(char32_t code) const;
  // The face that draws the code: this one when it has the glyph, else an
  // installed face of the same style that has it (see FindFallbackFace),
  // else this one (its default glyph).
  const TFontFace& FaceFor(char32_t code) const;
  // Advance width in units of the 1024 em, from FaceFor(code).
  int32_t Advance(char32_t code) const;
  // Appends the outline of the code, drawn by FaceFor(code), to the path
  // builder: one sub-path per contour, closed, in units of the 1024 em with y
  // pointing down (capitals lie above the baseline at negative y). Quadratic
  // curves stay curves, cubic ones become runs of quadratic curves. Returns
  // whether anything was drawn.
  bool Outline(char32_t code, TFlashEdges& edges) const;
  // The code drawn by FaceFor(code) at `pixelsPerEm`, anti-aliased; empty
  // for a glyph without ink (a blank) or a face that cannot draw it.
  TGlyphCoverage Coverage(char32_t code, int32_t pixelsPerEm) const;
  // Kerning between two codes in units of the 1024 em (0 without a kerning table).
  int32_t Kerning(char32_t left, char32_t right) const;
  bool HasKerning() const;
  // Width (sum of the advances, no kerning) and height (ascent + descent) of
  // a text, in units of the 1024 em.
  TTextExtent MeasureText(std::u32string_view text) const;

  struct TImpl;  // the FreeType face (FontFreeType.h)

 private:
  friend std::shared_ptr<const TFontFace> FindFontFace(std::string_view, bool, bool);
  friend std::shared_ptr<const TFontFace> OpenFontFile(const std::filesystem::path&, int);
  TFontFace(TFontSource source, std::unique_ptr<TImpl> impl);
  int32_t OwnAdvance(char32_t code) const;
  bool OwnOutline(char32_t code, TFlashEdges& edges) const;
  TGlyphCoverage OwnCoverage(char32_t code, int32_t pixelsPerEm) const;

  TFontSource source_;
  TFontMetrics metrics_;
  std::unique_ptr<TImpl> impl_;  // none for TFontMatch::None
};

// The face for a family name (UTF-8) and style, found once and then kept for
// the life of the process. Never null.
std::shared_ptr<const TFontFace> FindFontFace(std::string_view name, bool bold, bool italic);

// The face in a font file, opened by its path without asking fontconfig, so
// that what it draws depends on that file alone, whatever else the machine
// has installed and however fontconfig is set up: a code the face lacks is
// drawn with its own default glyph, never taken from another face. Kept for
// the life of the process like the faces found by name. Raises
// std::runtime_error naming the file when it cannot be opened as a scalable
// face.
std::shared_ptr<const TFontFace> OpenFontFile(const std::filesystem::path& file, int index = 0);

// An installed face of the style that has a glyph for the code, as
// fontconfig ranks the faces covering it (nothing when none does). Found once
// per code and kept.
std::shared_ptr<const TFontFace> FindFallbackFace(char32_t code, bool bold, bool italic);

// Text extent in pixels for a font as an editor describes it: the em is the
// absolute value of its height (as AddFont takes it), the face name is 8-bit
// system text. Each value is the extent at 1024 units per em scaled to that
// em and rounded.
TTextExtent MeasureText(const TFontDescription& font, std::u16string_view text);
TTextExtent MeasureText(const TFontDescription& font, std::string_view text8bit);

// Turns one cubic Bezier curve (from the pen at p0 through the controls c1,
// c2 to p3) into quadratic curves within `tolerance` of it, drawn into
// `edges` with CurveTo at rounded coordinates. Points are (x, y) in the path
// builder's units. Returns the number of quadratic curves.
struct TFontPoint {
  double X = 0, Y = 0;
};
int AppendCubicAsQuadratics(TFlashEdges& edges, TFontPoint p0, TFontPoint c1, TFontPoint c2, TFontPoint p3,
                            double tolerance = 0.5);

}  // namespace marvique
