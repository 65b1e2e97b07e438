// The font reader: faces found by name with their stand-ins and fallback,
// metrics and advances against the published metrics of the faces they
// replace, outlines against FreeType's own glyph boxes (TrueType and CFF),
// cubic curves split into quadratics, text extents.

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <gtest/gtest.h>

#include "authoring/FlashEdges.h"
#include "authoring/FontReader.h"
#include "tests/authoring/FontTestKit.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

struct LookupCase {
  const char* name;
  bool bold, italic;
  TFontMatch match;
  const char* family;  // the family used; empty: any
  const char* style;   // the face's style name; empty: any
};

TEST(FontReader, FacesAreFoundByNameWithStandInsAndADefault) {
  const LookupCase cases[] = {
      {"Liberation Sans", false, false, TFontMatch::Installed, "Liberation Sans", "Regular"},
      {"liberation  SANS", false, false, TFontMatch::Installed, "Liberation Sans", "Regular"},
      {"DejaVu Serif", true, false, TFontMatch::Installed, "DejaVu Serif", "Bold"},
      {"Arial", false, false, TFontMatch::Substitute, "Liberation Sans", "Regular"},
      {"Arial", true, true, TFontMatch::Substitute, "Liberation Sans", "Bold Italic"},
      {"Times New Roman", false, false, TFontMatch::Substitute, "Liberation Serif", "Regular"},
      {"Courier New", false, true, TFontMatch::Substitute, "Liberation Mono", "Italic"},
      {"Verdana", false, false, TFontMatch::Substitute, "DejaVu Sans", ""},
      {"_typewriter", false, false, TFontMatch::Substitute, "Liberation Mono", "Regular"},
      {"No Such Font Qwertzuiop", false, false, TFontMatch::Default, "", ""},
      {"", false, false, TFontMatch::Default, "", ""},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.name + "\"" + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
    auto face = FindFontFace(c.name, c.bold, c.italic);
    ASSERT_NE(face, nullptr);
    const TFontSource& s = face->Source();
    EXPECT_EQ(s.Match, c.match) << s.Describe();
    EXPECT_EQ(s.Substituted(), c.match != TFontMatch::Installed);
    EXPECT_FALSE(s.FamilyName.empty()) << "a default face is always found where fonts are installed";
    if (*c.family) {
      EXPECT_EQ(s.FamilyName, c.family);
    }
    if (*c.style) {
      EXPECT_EQ(s.StyleName, c.style);
    }
    EXPECT_TRUE(std::filesystem::exists(s.File)) << s.File;
    EXPECT_FALSE(s.SyntheticBold || s.SyntheticItalic) << "these families have every style";
    EXPECT_EQ(s.RequestedName, c.name);
    // The user learns what happened, naming what was asked for and what is used.
    std::string text = s.Describe();
    EXPECT_NE(text.find(std::string("\"") + c.name + "\""), std::string::npos) << text;
    EXPECT_NE(text.find(s.FamilyName), std::string::npos) << text;
    EXPECT_EQ(text.find("not installed") != std::string::npos, s.Substituted()) << text;
    // A missing face still has outlines to embed.
    EXPECT_TRUE(face->HasGlyph(U'A'));
    EXPECT_GT(face->Advance(U'A'), 0);
  }
  // One lookup per name and style.
  EXPECT_EQ(FindFontFace("Arial", false, false), FindFontFace("Arial", false, false));
  EXPECT_NE(FindFontFace("Arial", false, false), FindFontFace("Arial", true, false));
}

TEST(FontReader, AMissingStyleIsMadeFromTheRegularOutlines) {
  // Cantarell comes without italic faces.
  auto regular = FindFontFace("Cantarell", false, false);
  auto italic = FindFontFace("Cantarell", false, true);
  ASSERT_EQ(italic->Source().Match, TFontMatch::Installed) << italic->Source().Describe();
  EXPECT_TRUE(italic->Source().SyntheticItalic);
  EXPECT_FALSE(regular->Source().SyntheticItalic);
  EXPECT_NE(italic->Source().Describe().find("italic made from the regular outlines"), std::string::npos)
      << italic->Source().Describe();
  // The slanted bar of an I leans right: its top lies further right than its foot.
  TSWFShapeRecordList upright, slanted;
  TFlashEdges e1(upright), e2(slanted);
  ASSERT_TRUE(regular->Outline(U'I', e1));
  ASSERT_TRUE(italic->Outline(U'I', e2));
  OutlineBox a = BoxOfOutline(upright), b = BoxOfOutline(slanted);
  EXPECT_NEAR(b.Top, a.Top, 1);
  EXPECT_GT(b.Right - b.Left, (a.Right - a.Left) + 0.15 * (a.Bottom - a.Top));
  EXPECT_EQ(italic->Advance(U'I'), regular->Advance(U'I'));

  // Cantarell Light has no bold face: the light outlines are thickened by a
  // 24th of the em, and the advance grows with them.
  auto light = FindFontFace("Cantarell Light", false, false);
  auto bold = FindFontFace("Cantarell Light", true, false);
  ASSERT_EQ(bold->Source().Match, TFontMatch::Installed) << bold->Source().Describe();
  EXPECT_TRUE(bold->Source().SyntheticBold);
  EXPECT_FALSE(light->Source().SyntheticBold);
  EXPECT_NEAR(bold->Advance(U'I'), light->Advance(U'I') + 1024 / 24.0, 1);
  TSWFShapeRecordList thin, thick;
  TFlashEdges e3(thin), e4(thick);
  ASSERT_TRUE(light->Outline(U'I', e3));
  ASSERT_TRUE(bold->Outline(U'I', e4));
  OutlineBox c = BoxOfOutline(thin), d = BoxOfOutline(thick);
  EXPECT_NEAR(d.Right - d.Left, c.Right - c.Left + 1024 / 24.0, 1.5);
  EXPECT_NEAR(d.Left, c.Left, 1.5) << "the left side bearing stays";
  EXPECT_NEAR(d.Bottom, c.Bottom, 1.5) << "the glyph stays on the baseline";
}

TEST(FontReader, MetricsAndAdvancesMatchTheFacesTheyStandFor) {
  // Liberation Sans keeps the metrics of the face it replaces: ascent 1854,
  // descent 434 of a 2048 em, and the widths of the classic sans-serif
  // (per 1000 em: H 722, e 556, l 222, o 556, space 278, W 944, r 333, d 556).
  auto face = FindFontFace("Arial", false, false);
  EXPECT_EQ(face->Metrics().Ascent, 927);
  EXPECT_EQ(face->Metrics().Descent, 217);
  EXPECT_EQ(face->Metrics().Leading, 120);
  const std::pair<char32_t, int> widths[] = {{U'H', 722}, {U'e', 556}, {U'l', 222}, {U'o', 556},
                                             {U' ', 278}, {U'W', 944}, {U'r', 333}, {U'd', 556}};
  for (auto [code, per1000] : widths) EXPECT_NEAR(face->Advance(code), per1000 * 1.024, 1.0) << char(code);
  TTextExtent hello = face->MeasureText(U"Hello World");
  EXPECT_NEAR(hello.Width, (722 + 556 + 222 + 222 + 556 + 278 + 944 + 556 + 333 + 222 + 556) * 1.024, 6);
  EXPECT_EQ(hello.Height, 927 + 217);
  // The pixel form scales to the em of the description; the 8-bit form reads Windows-1252.
  TTextExtent px = MeasureText(TFontDescription{"Arial", -40}, u"Hello World");
  EXPECT_EQ(px.Width, std::lround(hello.Width * 40 / 1024.0));
  EXPECT_EQ(px.Height, std::lround(1144 * 40 / 1024.0));
  EXPECT_EQ(MeasureText(TFontDescription{"Arial", 30}, std::string_view("caf\xe9 \x80 \x93")),
            MeasureText(TFontDescription{"Arial", 30}, u"caf\u00e9 \u20ac \u201c"));
  EXPECT_GT(MeasureText(TFontDescription{"Arial", 30}, std::string_view("\x80")).Width, 5);
  // Kerning from the face's table, in units of the 1024 em.
  ASSERT_TRUE(face->HasKerning());
  EXPECT_LT(face->Kerning(U'A', U'V'), -20);
  EXPECT_EQ(face->Kerning(U'H', U'H'), 0);
}

// FreeType's exact box of a glyph, in units of the 1024 em with y down.
OutlineBox FreeTypeBox(const TFontSource& source, char32_t code) {
  OutlineBox box;
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) return box;
  FT_Face face;
  if (FT_New_Face(lib, source.File.c_str(), source.Index, &face) == 0) {
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE) == 0) {
      FT_BBox b;
      FT_Outline_Get_BBox(&face->glyph->outline, &b);
      double k = 1024.0 / face->units_per_EM;
      box.Add(b.xMin * k, -b.yMax * k);
      box.Add(b.xMax * k, -b.yMin * k);
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  return box;
}

TEST(FontReader, OutlinesCoverExactlyTheGlyphBoxesOfTrueTypeAndCffFaces) {
  struct Face {
    const char* name;
    bool cubic;  // CFF outlines: cubic curves
  };
  for (Face f : {Face{"Liberation Sans", false}, Face{"DejaVu Serif", false}, Face{"Cantarell", true}}) {
    auto face = FindFontFace(f.name, false, false);
    ASSERT_EQ(face->Source().Match, TFontMatch::Installed) << face->Source().Describe();
    EXPECT_EQ(face->Source().File.extension() == ".otf", f.cubic) << face->Source().File;
    for (char32_t code : std::u32string(U"HoSgQ&@\u00e9")) {
      SCOPED_TRACE(std::string(f.name) + " U+" + std::to_string(static_cast<uint32_t>(code)));
      TSWFShapeRecordList records;
      TFlashEdges edges(records);
      ASSERT_TRUE(face->Outline(code, edges));
      OutlineBox ours = BoxOfOutline(records), exact = FreeTypeBox(face->Source(), code);
      ASSERT_FALSE(exact.Empty());
      EXPECT_NEAR(ours.Left, exact.Left, 1.5);
      EXPECT_NEAR(ours.Right, exact.Right, 1.5);
      EXPECT_NEAR(ours.Top, exact.Top, 1.5);
      EXPECT_NEAR(ours.Bottom, exact.Bottom, 1.5);
      // Glyphs stand on the baseline with y pointing down.
      EXPECT_LT(ours.Top, -300);
      // Every contour is closed: the pen ends each one where it began.
      EXPECT_EQ(edges.CurrentX, edges.StartX);
      EXPECT_EQ(edges.CurrentY, edges.StartY);
    }
    TSWFShapeRecordList h, o;
    TFlashEdges eh(h), eo(o);
    face->Outline(U'H', eh);
    face->Outline(U'o', eo);
    OutlineBox boxH = BoxOfOutline(h), boxO = BoxOfOutline(o);
    EXPECT_EQ(boxH.Contours, 1);
    EXPECT_EQ(boxH.Curves, 0) << "an H is straight lines";
    EXPECT_EQ(boxO.Contours, 2);
    EXPECT_GT(boxO.Curves, 3);
  }
}

TEST(FontReader, ASpaceHasNoOutlineButAnAdvance) {
  auto face = FindFontFace("Liberation Sans", false, false);
  TSWFShapeRecordList records;
  TFlashEdges edges(records);
  EXPECT_FALSE(face->Outline(U' ', edges));
  EXPECT_EQ(records.size(), 1u) << "only the builder's first style change";
  EXPECT_GT(face->Advance(U' '), 200);
}

// Greek, Cyrillic, Hebrew, Arabic and Chinese in a Latin face: each character
// the face lacks is drawn, with its advance, by an installed face that has it
// (scripts/install-deps installs one for Chinese); one that no face has keeps
// the face's own default glyph.
TEST(FontReader, CharactersTheFaceLacksComeFromAFaceThatHasThem) {
  auto face = FindFontFace("Arial", true, false);
  EXPECT_EQ(&face->FaceFor(U'A'), face.get());
  for (char32_t c : {U'\u03a9', U'\u0416', U'\u05e9', U'\u0633', U'\u4f60', U'\u597d'}) {
    SCOPED_TRACE(std::to_string(uint32_t(c)));
    const TFontFace& drawing = face->FaceFor(c);
    ASSERT_TRUE(drawing.HasGlyph(c)) << "no installed face has the character";
    EXPECT_EQ(&drawing == face.get(), face->HasGlyph(c));
    EXPECT_EQ(drawing.Source().Bold, true) << "the fallback keeps the style";
    EXPECT_EQ(face->Advance(c), drawing.Advance(c));
    TSWFShapeRecordList own, fallback;
    TFlashEdges ownEdges(own), fallbackEdges(fallback);
    EXPECT_TRUE(face->Outline(c, ownEdges));
    drawing.Outline(c, fallbackEdges);
    EXPECT_EQ(own.size(), fallback.size());
  }
  EXPECT_FALSE(face->HasGlyph(U'\u4f60'));
  EXPECT_EQ(FindFallbackFace(U'\u4f60', true, false).get(), &face->FaceFor(U'\u4f60'));
  // A private-use code that no face has: the face's own default glyph.
  EXPECT_EQ(&face->FaceFor(U'\U000F0001'), face.get());
  EXPECT_EQ(FindFallbackFace(U'\U000F0001', false, false), nullptr);
}

// A face opened from its file is that file's face, found without fontconfig:
// it draws what the same face found by name draws, and a character it lacks
// with its own default glyph, never another face's. A file that is not a
// font is named in the error.
TEST(FontReader, AFaceOpenedFromItsFileDrawsEverythingItself) {
  auto byName = FindFontFace("DejaVu Sans", true, false);
  ASSERT_EQ(byName->Source().Match, TFontMatch::Installed);
  auto byFile = OpenFontFile(byName->Source().File, byName->Source().Index);
  EXPECT_EQ(byFile->Source().Match, TFontMatch::File);
  EXPECT_FALSE(byFile->Source().Substituted());
  EXPECT_EQ(byFile->Source().FamilyName, "DejaVu Sans");
  EXPECT_EQ(OpenFontFile(byName->Source().File, byName->Source().Index).get(), byFile.get()) << "kept";
  for (char32_t c : {U'A', U'\u00df', U'\u0150', U'&'}) {
    EXPECT_EQ(byFile->Advance(c), byName->Advance(c));
    TSWFShapeRecordList a, b;
    TFlashEdges ea(a), eb(b);
    EXPECT_TRUE(byFile->Outline(c, ea));
    byName->Outline(c, eb);
    EXPECT_EQ(a.size(), b.size());
  }
  // A Chinese character: the face found by name borrows it, the file's face does not.
  EXPECT_NE(&byName->FaceFor(U'\u4f60'), byName.get());
  EXPECT_EQ(&byFile->FaceFor(U'\u4f60'), byFile.get());
  TempDir dir("font-file");
  WriteFileBytes(dir / "not-a-font.ttf", "plain text");
  try {
    OpenFontFile(dir / "not-a-font.ttf");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("not-a-font.ttf"), std::string::npos) << e.what();
  }
}

// Largest distance from points of the cubic to the quadratics drawn.
double CubicDeviation(TFontPoint p0, TFontPoint c1, TFontPoint c2, TFontPoint p3,
                      const TSWFShapeRecordList& r) {
  std::vector<TFontPoint> drawn;
  double x = p0.X, y = p0.Y;
  for (const auto& record : r) {
    if (record->Kind != TSWFShapeRecordKind::CurvedEdge) continue;
    auto& c = static_cast<const TSWFCurvedEdgeRecord&>(*record);
    double cx = x + c.ControlDeltaX, cy = y + c.ControlDeltaY, ax = cx + c.AnchorDeltaX,
           ay = cy + c.AnchorDeltaY;
    for (int i = 0; i <= 2000; ++i) {
      double t = i / 2000.0, u = 1 - t;
      drawn.push_back({u * u * x + 2 * u * t * cx + t * t * ax, u * u * y + 2 * u * t * cy + t * t * ay});
    }
    x = ax;
    y = ay;
  }
  double worst = 0;
  for (int i = 0; i <= 400; ++i) {
    double t = i / 400.0, u = 1 - t;
    double px = u * u * u * p0.X + 3 * u * u * t * c1.X + 3 * u * t * t * c2.X + t * t * t * p3.X;
    double py = u * u * u * p0.Y + 3 * u * u * t * c1.Y + 3 * u * t * t * c2.Y + t * t * t * p3.Y;
    double best = 1e9;
    for (const TFontPoint& d : drawn) best = std::min(best, std::hypot(d.X - px, d.Y - py));
    worst = std::max(worst, best);
  }
  return worst;
}

TEST(FontReader, CubicCurvesBecomeQuadraticsWithinTheTolerance) {
  struct CubicCase {
    const char* name;
    TFontPoint p0, c1, c2, p3;
    int minPieces, maxPieces;
  };
  const CubicCase cases[] = {
      // A quadratic (0,0) (300,600) (600,0) raised to a cubic is drawn as that one quadratic.
      {"raised quadratic", {0, 0}, {200, 400}, {400, 400}, {600, 0}, 1, 1},
      {"S curve", {0, 0}, {600, -500}, {0, 900}, {600, 400}, 3, 20},
      {"quarter circle", {0, 500}, {0, 224}, {224, 0}, {500, 0}, 1, 4},
      {"loop", {0, 0}, {800, 600}, {-200, 600}, {600, 0}, 3, 20},
  };
  for (const CubicCase& c : cases) {
    SCOPED_TRACE(c.name);
    TSWFShapeRecordList records;
    TFlashEdges edges(records);
    edges.MoveTo(static_cast<int32_t>(c.p0.X), static_cast<int32_t>(c.p0.Y));
    int pieces = AppendCubicAsQuadratics(edges, c.p0, c.c1, c.c2, c.p3, 0.5);
    EXPECT_GE(pieces, c.minPieces);
    EXPECT_LE(pieces, c.maxPieces);
    // Within the tolerance plus the rounding of the points to whole units.
    EXPECT_LT(CubicDeviation(c.p0, c.c1, c.c2, c.p3, records), 0.5 + 1.0);
    EXPECT_EQ(edges.CurrentX, static_cast<int32_t>(c.p3.X));
    EXPECT_EQ(edges.CurrentY, static_cast<int32_t>(c.p3.Y));
  }
}

}  // namespace
}  // namespace marvique::test
