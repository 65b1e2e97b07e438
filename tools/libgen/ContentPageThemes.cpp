// The page themes of the options editor's list that are not written by hand:
// each is one of six layout families (side bar right, left or below the post;
// boxed on a patterned page or wide bands) in one of twelve colour palettes
// (six light, six dark), with one of three mastheads (PageThemes.h), from
// the templates and tables in
// library/theme-families/:
//   page.htm, rail.htm  the page (every token and marker the page builder
//                       reads); left-wide themes add a rail beside the Flash
//                       layer whose height follows the movie
//   style.css           the style sheet, with the palette's colours
//   palettes.tsv        the palettes
//   themes.tsv          theme name, layout, palette
// A theme with a side bar beside the post gets index.htm and index3.htm (the
// side bar below, for the "Bottom" and "Without" side-bar choices); one with
// the side bar below gets <name>.htm alone. Each theme gets its pictures
// (images/pattern.svg, header.svg, badge.svg, drawn in its palette) and its
// gallery picture mc_thumb/templatescreenshot/webpage_<name>.bmp, a sketch of
// its layout in its colours.

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/libgen/BmpCanvas.h"
#include "tools/libgen/LibraryContent.h"
#include "tools/libgen/PageThemes.h"
#include "web/PageText.h"

namespace marvique::libgen {

namespace {

namespace fs = std::filesystem;

const fs::path kFamilies = MARVIQUE_LIBGEN_THEMES;

std::string ReadSource(const std::string& name) {
  std::ifstream in(kFamilies / name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + (kFamilies / name).string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rows of a table: tab-separated fields, "#" lines are comments.
std::vector<std::vector<std::string>> ReadTable(const std::string& name, size_t fields) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(ReadSource(name));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> row;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) row.push_back(cell);
    if (row.size() != fields)
      throw std::runtime_error(name + ": expected " + std::to_string(fields) + " fields in \"" + line + "\"");
    rows.push_back(row);
  }
  return rows;
}

const char* const kPaletteFields[] = {"name", "outer", "card",  "text",      "head1",   "head2",  "headtext",
                                      "accent", "side", "band", "foot",      "foottext", "shadow", "font",
                                      "titlefont", "pattern", "radius", "angle", "spacing"};
constexpr size_t kPaletteFieldCount = std::size(kPaletteFields);

using TPalette = std::map<std::string, std::string>;

std::map<std::string, TPalette> Palettes() {
  std::map<std::string, TPalette> palettes;
  for (const auto& row : ReadTable("palettes.tsv", kPaletteFieldCount)) {
    TPalette palette;
    for (size_t i = 0; i < kPaletteFieldCount; ++i) palette[kPaletteFields[i]] = row[i];
    palettes[row[0]] = palette;
  }
  return palettes;
}

uint32_t HexValue(const std::string& colour) { return uint32_t(std::stoul(colour.substr(1), nullptr, 16)); }
TSWFRGBARec Colour(const TPalette& p, const char* field) { return Rgb(HexValue(p.at(field))); }

std::string Fill(std::string text, const TPalette& palette) {
  for (const auto& [field, value] : palette) text = ReplaceAll(text, "@@" + field + "@@", value);
  return text;
}

// The page's background tile, the masthead's ornament and the rail's badge.
std::string PatternSvg(const TPalette& p) {
  const std::string ink = p.at("accent"), kind = p.at("pattern");
  std::string shapes;
  if (kind == "dots") {
    shapes = "<circle cx=\"10\" cy=\"10\" r=\"3\"/><circle cx=\"30\" cy=\"30\" r=\"2\"/>";
  } else if (kind == "waves") {
    shapes = "<path d=\"M0 20 Q10 10 20 20 T40 20\" fill=\"none\" stroke=\"" + ink + "\" stroke-width=\"2\"/>";
  } else if (kind == "grid") {
    shapes = "<path d=\"M0 0.5 H40 M0.5 0 V40\" fill=\"none\" stroke=\"" + ink + "\" stroke-width=\"1\"/>";
  } else {
    shapes = "<path d=\"M-10 10 L10 -10 M0 40 L40 0 M30 50 L50 30\" fill=\"none\" stroke=\"" + ink +
             "\" stroke-width=\"6\"/>";
  }
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\" viewBox=\"0 0 40 40\">"
         "<g fill=\"" + ink + "\" opacity=\"0.16\">" + shapes + "</g></svg>\n";
}

std::string HeaderSvg(const TPalette& p) {
  const std::string ink = p.at("headtext");
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"260\" height=\"90\" viewBox=\"0 0 260 90\">"
         "<g fill=\"none\" stroke=\"" + ink + "\" stroke-opacity=\"0.22\">"
         "<circle cx=\"200\" cy=\"45\" r=\"60\" stroke-width=\"14\"/><circle cx=\"120\" cy=\"80\" r=\"34\" "
         "stroke-width=\"6\"/><circle cx=\"245\" cy=\"10\" r=\"22\" stroke-width=\"4\"/></g></svg>\n";
}

std::string BadgeSvg(const TPalette& p) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"46\" height=\"46\" viewBox=\"0 0 46 46\">"
         "<circle cx=\"23\" cy=\"23\" r=\"21\" fill=\"" + p.at("accent") + "\"/><circle cx=\"23\" cy=\"23\" r=\"13\" "
         "fill=\"none\" stroke=\"" + p.at("card") + "\" stroke-width=\"3\"/><circle cx=\"23\" cy=\"23\" r=\"5\" fill=\"" +
         p.at("card") + "\"/></svg>\n";
}

// The gallery picture: the layout in the theme's colours, the Flash layer dark.
void WritePicture(TLibraryOutput& out, const TThemeDesign& design, const TPalette& p) {
  constexpr int32_t W = 160, H = 120, kBand = 13;
  TBmpCanvas canvas(W, H, Colour(p, "outer"));
  const bool boxed = design.layout.ends_with("boxed");
  // Boxed pages show the patterned page around the sheet.
  if (boxed)
    for (int32_t y = 2; y < H - kBand; y += 6)
      for (int32_t x = (y / 6) % 2 * 3; x < W; x += 6) canvas.Fill({x, y, 1, 1}, Mix(Colour(p, "outer"), Colour(p, "accent"), 0.4));
  const TImageRect sheet = boxed ? TImageRect{14, 6, W - 28, H - kBand - 6} : TImageRect{0, 0, W, H - kBand};
  canvas.Fill(sheet, Colour(p, "card"));
  TImageRect head{sheet.Left, sheet.Top, sheet.Width, design.masthead == "centred" ? 22 : 16};
  const std::string title = design.name.substr(0, 18);
  if (design.masthead == "centred") {
    canvas.Fill(head, Colour(p, "head2"));
    canvas.Fill({head.Left, head.Top, head.Width, 2}, Colour(p, "accent"));
    canvas.Text(head.Left + (head.Width - TBmpCanvas::TextWidth(title)) / 2, head.Top + 9, title, Colour(p, "headtext"));
  } else if (design.masthead == "split") {
    canvas.Fill(head, Colour(p, "card"));
    canvas.Text(head.Left + 5, head.Top + 3, title, Colour(p, "accent"));
    canvas.VerticalGradient({head.Left, head.Top + 11, head.Width, 5}, Colour(p, "head1"), Colour(p, "head2"));
  } else {
    canvas.VerticalGradient(head, Colour(p, "head1"), Colour(p, "head2"));
    canvas.Fill({head.Left, head.Top + head.Height, head.Width, 2}, Colour(p, "accent"));
    canvas.Text(head.Left + 5, head.Top + 5, title, Colour(p, "headtext"));
  }

  int32_t top = head.Top + head.Height + 2;
  TImageRect stage{sheet.Left, top, sheet.Width, 34};
  canvas.Fill(stage, boxed ? Colour(p, "card") : Colour(p, "band"));
  TImageRect flash{sheet.Left + 12, top + 3, sheet.Width - 24, 28};
  if (design.rail) {
    canvas.Fill({flash.Left, flash.Top, 18, flash.Height}, Colour(p, "side"));
    canvas.Fill({flash.Left + 18, flash.Top, 1, flash.Height}, Colour(p, "accent"));
    flash = {flash.Left + 20, flash.Top, flash.Width - 20, flash.Height};
  }
  canvas.Fill(flash, Mix(Colour(p, "outer"), Rgb(0x000000), 0.6));
  canvas.Text(flash.Left + (flash.Width - TBmpCanvas::TextWidth("FLASH")) / 2, flash.Top + flash.Height / 2 - 3,
              "FLASH", Mix(Colour(p, "outer"), Rgb(0xffffff), 0.7));

  top = stage.Top + stage.Height + 3;
  const int32_t footTop = sheet.Top + sheet.Height - 7;
  const TImageRect body{sheet.Left + 8, top, sheet.Width - 16, footTop - top - 3};
  TImageRect post = body, side = body;
  if (design.layout.starts_with("bottom")) {
    post.Height = body.Height * 3 / 5;
    side = {body.Left, post.Top + post.Height + 3, body.Width, body.Height - post.Height - 3};
  } else {
    post.Width = body.Width * 62 / 100;
    side = {body.Left + post.Width + 4, body.Top, body.Width - post.Width - 4, body.Height};
    if (design.layout.starts_with("left")) {
      side.Left = body.Left;
      post.Left = body.Left + side.Width + 4;
    }
  }
  for (int32_t y = post.Top + 2; y + 1 < post.Top + post.Height; y += 4)
    canvas.Fill({post.Left, y, post.Width - (y % 3) * 5, 1}, Mix(Colour(p, "card"), Colour(p, "text"), 0.45));
  canvas.Fill({post.Left, post.Top, post.Width / 2, 2}, Colour(p, "accent"));
  canvas.Fill(side, Colour(p, "side"));
  canvas.Fill({side.Left, side.Top, side.Width, 2}, Colour(p, "accent"));
  canvas.Fill({sheet.Left, footTop, sheet.Width, 7}, Colour(p, "foot"));

  canvas.Fill({0, H - kBand, W, kBand}, Rgb(0xffffff));
  canvas.Fill({0, H - kBand, W, 1}, Rgb(0x999999));
  std::string caption = "Theme " + design.name;
  canvas.Text(std::max((W - TBmpCanvas::TextWidth(caption)) / 2, 2), H - kBand + 3, caption, Rgb(0x202020));
  out.WriteBytes("mc_thumb/templatescreenshot/webpage_" + design.name + ".bmp", canvas.BmpFile());
}

std::string Page(const std::string& skeleton, const TThemeDesign& design, const std::string& side,
                 const std::string& rail) {
  const std::string width = design.layout.ends_with("boxed") ? "boxed" : "wide";
  std::string page = ReplaceAll(skeleton, "@@CLASSES@@", width + " side-" + side + " head-" + design.masthead);
  page = ReplaceAll(page, "@@THEME@@", design.name);
  page = ReplaceAll(page, "@@RAIL@@", design.rail ? rail : "");
  // The rail follows the movie's height: H - 70 pixels, and 52 of padding.
  return ReplaceAll(page, "@@HEIGHT@@",
                    design.rail ? "/*<!height-30>*/\n#rail { /*<!height>*/height: 450px;/*<!height/>*/ }\n" : "");
}

void WriteThemes(TLibraryOutput& out) {
  const auto palettes = Palettes();
  const std::string skeleton = ReadSource("page.htm"), rail = ReadSource("rail.htm"), css = ReadSource("style.css");
  auto bytes = [](const std::string& text) { return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()); };
  for (const TThemeDesign& design : GeneratedThemes()) {
    auto found = palettes.find(design.palette);
    if (found == palettes.end()) throw std::runtime_error("theme " + design.name + ": no palette " + design.palette);
    TPalette p = found->second;
    p["THEME"] = design.name;
    p["LAYOUT"] = design.layout;
    p["PALETTE"] = design.palette;
    const std::string folder = "mc_thumb/html/" + design.name + "/";
    const std::string side = design.layout.substr(0, design.layout.find('-'));
    if (side == "bottom") {
      out.WriteBytes(folder + design.name + ".htm", bytes(Page(skeleton, design, side, rail)));
    } else {
      out.WriteBytes(folder + "index.htm", bytes(Page(skeleton, design, side, rail)));
      out.WriteBytes(folder + "index3.htm", bytes(Page(skeleton, design, "bottom", rail)));
    }
    out.WriteBytes(folder + "css/style.css", bytes(Fill(css, p)));
    out.WriteBytes(folder + "images/pattern.svg", bytes(PatternSvg(p)));
    out.WriteBytes(folder + "images/header.svg", bytes(HeaderSvg(p)));
    out.WriteBytes(folder + "images/badge.svg", bytes(BadgeSvg(p)));
    WritePicture(out, design, p);
  }
}

// Runs before the gallery pictures (names sort by byte), which draw the
// gallery projects on their themes.
const TContentRegistrar registrar({"HTML page themes", WriteThemes});

}  // namespace

const std::vector<TThemeDesign>& GeneratedThemes() {
  static const std::vector<TThemeDesign> designs = [] {
    static const char* const kMastheads[] = {"band", "centred", "split"};
    std::vector<TThemeDesign> list;
    std::map<std::string, int> taken;  // palette and width -> themes so far
    for (const auto& row : ReadTable("themes.tsv", 3)) {
      const bool wide = row[1].ends_with("wide");
      int turn = taken[row[2] + (wide ? "/wide" : "/boxed")]++ + (wide ? 1 : 0);
      list.push_back({row[0], row[1], row[2], row[1] == "left-wide", kMastheads[turn % 3]});
    }
    return list;
  }();
  return designs;
}

bool IsGeneratedTheme(std::string_view name) {
  for (const TThemeDesign& design : GeneratedThemes())
    if (design.name == name) return true;
  return false;
}

}  // namespace marvique::libgen
