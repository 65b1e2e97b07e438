// The galleries' pictures: a drawn preview of every template project shipped
// in default_template/ (mc_thumb/templatescreenshot/<project>.bmp), of every
// page theme in mc_thumb/html/ (webpage_<theme>.bmp), and delete2.bmp, the
// thumbnail of the empty movie-clip choice.
//
// A preview is a sketch, not a screenshot: the page colour or gradient, the
// movie's stage in its proportions, the HTML text areas as white boxes with
// text lines, and the name in a caption band. A theme is drawn from the
// colours of its style sheet: background, masthead, the Flash layer, the post
// and the side bar.

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>

#include "project/SiteProject.h"
#include "project/Workspace.h"
#include "tools/libgen/BmpCanvas.h"
#include "tools/libgen/LibraryContent.h"
#include "tools/libgen/PageThemes.h"

namespace marvique::libgen {

namespace {

namespace fs = std::filesystem;
using G = TSettingGroup;

constexpr int32_t kWidth = 160, kHeight = 120;
constexpr int32_t kBand = 13;  // the caption band at the bottom
const TImageRect kDrawing{0, 0, kWidth, kHeight - kBand};

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The colours of a theme, read from its style sheet.
struct TThemeColours {
  TSWFRGBARec page = Rgb(0xe8e8e8), text = Rgb(0x333333), masthead = Rgb(0x555555), post = Rgb(0xffffff),
              accent = Rgb(0x3070b0);
};

std::optional<TSWFRGBARec> ParseHexColour(const std::string& hex) {
  if (hex.size() == 3) {
    uint32_t v = uint32_t(std::stoul(hex, nullptr, 16));
    return Rgb(((v >> 8) & 0xF) * 0x110000 + ((v >> 4) & 0xF) * 0x1100 + (v & 0xF) * 0x11);
  }
  if (hex.size() == 6) return Rgb(uint32_t(std::stoul(hex, nullptr, 16)));
  return std::nullopt;
}

// The first colour inside the rule of `selector` ("#masthead {...}").
std::optional<TSWFRGBARec> RuleColour(const std::string& css, const std::string& selector) {
  size_t at = 0;
  while ((at = css.find(selector, at)) != std::string::npos) {
    size_t open = css.find('{', at), close = css.find('}', at);
    at += selector.size();
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    // The selector must end where the rule's selector list ends or at a separator.
    char next = css[at];
    if (next != ' ' && next != '{' && next != ',') continue;
    std::string rule = css.substr(open, close - open);
    static const std::regex colour("#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\\b");
    std::smatch match;
    if (std::regex_search(rule, match, colour)) return ParseHexColour(match[1]);
  }
  return std::nullopt;
}

TThemeColours ThemeColours(const fs::path& themeFolder) {
  TThemeColours colours;
  std::string css = ReadText(themeFolder / "css" / "style.css");
  if (auto c = RuleColour(css, "body")) colours.page = *c;
  for (const char* selector : {"#masthead", "#header", "#top"})
    if (auto c = RuleColour(css, selector)) {
      colours.masthead = *c;
      break;
    }
  for (const char* selector : {".post", "#main", "#content"})
    if (auto c = RuleColour(css, selector)) {
      colours.post = *c;
      break;
    }
  for (const char* selector : {"#sidebar h3", "a", "h2"})
    if (auto c = RuleColour(css, selector)) {
      colours.accent = *c;
      break;
    }
  return colours;
}

void CaptionBand(TBmpCanvas& canvas, std::string_view name) {
  canvas.Fill({0, kHeight - kBand, kWidth, kBand}, Rgb(0xffffff));
  canvas.Fill({0, kHeight - kBand, kWidth, 1}, Rgb(0x999999));
  std::string text(name.substr(0, size_t(kWidth - 4) / 6));
  int32_t x = (kWidth - TBmpCanvas::TextWidth(text)) / 2;
  canvas.Text(std::max(x, 2), kHeight - kBand + 3, text, Rgb(0x202020));
}

// Grey lines of text inside a box.
void TextLines(TBmpCanvas& canvas, const TImageRect& box, TSWFRGBARec colour) {
  for (int32_t y = box.Top + 3; y + 2 <= box.Top + box.Height - 2; y += 4)
    canvas.Fill({box.Left + 3, y, std::max(box.Width - 6 - (y % 3) * 4, 2), 1}, colour);
}

// A theme page: masthead, the Flash layer (returned), post and side bar.
TImageRect DrawTheme(TBmpCanvas& canvas, const TThemeColours& c, const std::string& title) {
  canvas.Fill(kDrawing, c.page);
  canvas.Fill({0, 0, kWidth, 16}, c.masthead);
  canvas.Text(6, 5, title, Mix(c.masthead, Rgb(0xffffff), 0.85));
  TImageRect flash{12, 22, kWidth - 24, 34};
  TImageRect post{12, 62, 92, kHeight - kBand - 66};
  TImageRect side{110, 62, kWidth - 122, kHeight - kBand - 66};
  canvas.Fill(post, c.post);
  TextLines(canvas, post, Mix(c.post, c.text, 0.5));
  canvas.Fill(side, c.post);
  canvas.Fill({side.Left, side.Top, side.Width, 4}, c.accent);
  TextLines(canvas, {side.Left, side.Top + 4, side.Width, side.Height - 4}, Mix(c.post, c.text, 0.5));
  return flash;
}

void WriteThemePicture(TLibraryOutput& out, const TWorkspace& workspace, const std::string& theme) {
  TBmpCanvas canvas(kWidth, kHeight, Rgb(0xffffff));
  TThemeColours colours = ThemeColours(workspace.ThemeFolder(theme));
  TImageRect flash = DrawTheme(canvas, colours, theme);
  canvas.Fill(flash, Mix(colours.page, Rgb(0x000000), 0.55));
  canvas.Text(flash.Left + (flash.Width - TBmpCanvas::TextWidth("FLASH")) / 2, flash.Top + flash.Height / 2 - 3,
              "FLASH", Mix(colours.page, Rgb(0xffffff), 0.7));
  CaptionBand(canvas, "Theme " + theme);
  out.WriteBytes("mc_thumb/templatescreenshot/webpage_" + theme + ".bmp", canvas.BmpFile());
}

// Stored colours hold red in the lowest byte.
TSWFRGBARec StoredColour(int32_t value) {
  auto v = uint32_t(value);
  return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), 255};
}

void WriteProjectPicture(TLibraryOutput& out, const TWorkspace& workspace, const fs::path& file,
                         const std::string& name) {
  TSiteProject project;
  project.OpenFile(file);
  const TSettingStore& s = project.Settings();
  const int32_t width = std::max(s.Integer(G::Options, "SWFWidth"), 1);
  const int32_t height = std::max(s.Integer(G::Options, "SWFHeight"), 1);

  TBmpCanvas canvas(kWidth, kHeight, Rgb(0xffffff));
  TImageRect area{5, 5, kWidth - 10, kHeight - kBand - 10};
  std::optional<std::string> theme = ThemeNameAt(s.Index(G::Options, "SWFOption_Webpage_Index"));
  if (theme && workspace.ThemeTemplate(*theme, true)) {
    area = DrawTheme(canvas, ThemeColours(workspace.ThemeFolder(*theme)), *theme);
  } else {
    canvas.Fill(kDrawing, Rgb(0xd8d8d8));
  }

  // The stage in its proportions, centred in the area.
  TImageSize fit = FitSize({width, height}, {area.Width, area.Height});
  TImageRect stage{area.Left + (area.Width - fit.Width) / 2, area.Top + (area.Height - fit.Height) / 2, fit.Width,
                   fit.Height};
  if (s.Flag(G::Options, "PageBackGroundGradientEnabled")) {
    canvas.VerticalGradient(stage, StoredColour(s.Colour(G::Options, "PageBackGroundGradientStartColor")),
                            StoredColour(s.Colour(G::Options, "PageBackGroundGradientEndColor")));
  } else if (s.Flag(G::Options, "PageBackGroundSolidEnabled")) {
    canvas.Fill(stage, StoredColour(s.Colour(G::Options, "PageBackGroundSolidColor")));
  } else {
    canvas.Fill(stage, Rgb(0xf0f0f0));
  }
  const double scale = double(fit.Width) / width;
  auto onStage = [&](int32_t x, int32_t y, int32_t w, int32_t h) {
    return TImageRect{stage.Left + int32_t(x * scale), stage.Top + int32_t(y * scale), std::max(int32_t(w * scale), 3),
                      std::max(int32_t(h * scale), 3)};
  };
  for (int k = 1; k <= 7; ++k) {
    if (project.TextBlock("StaticMemo" + std::to_string(k)).empty()) continue;
    std::string n = std::to_string(k);
    TImageRect box = onStage(s.Integer(G::StaticMemo, "staticmemoposx" + n), s.Integer(G::StaticMemo, "staticmemoposy" + n),
                             s.Integer(G::StaticMemo, "staticmemowidth" + n),
                             s.Integer(G::StaticMemo, "staticmemoheight" + n));
    canvas.Fill(box, Rgb(0xffffff));
    canvas.Frame(box, Rgb(0x808080));
    TextLines(canvas, box, Rgb(0x9a9a9a));
  }
  canvas.Frame(stage, Rgb(0x303030));
  CaptionBand(canvas, name);
  out.WriteBytes("mc_thumb/templatescreenshot/" + name + ".bmp", canvas.BmpFile());
}

void WriteDeleteThumbnail(TLibraryOutput& out) {
  TBmpCanvas canvas(80, 60, Rgb(0xf4f4f4));
  canvas.Frame({0, 0, 80, 60}, Rgb(0x909090));
  for (int32_t i = 0; i < 36; ++i) {
    canvas.Fill({22 + i, 12 + i, 3, 3}, Rgb(0xc03030));
    canvas.Fill({22 + i, 47 - i, 3, 3}, Rgb(0xc03030));
  }
  out.WriteBytes("mc_thumb/delete2.bmp", canvas.BmpFile());
}

void WriteGalleryPictures(TLibraryOutput& out) {
  TWorkspace workspace(out.ProgramFolder(), ProcessEnvironment());
  out.MakeFolder("mc_thumb/templatescreenshot");
  std::error_code error;

  auto entries = ThemeListEntries();
  for (size_t i = 2; i < entries.size(); ++i) {
    std::string theme = ThemeName(entries[i]);
    // The generated themes come with their own pictures.
    if (!IsGeneratedTheme(theme) && workspace.ThemeTemplate(theme, true)) WriteThemePicture(out, workspace, theme);
  }

  const fs::path templates = out.ProgramFolder() / "default_template";
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(templates, error)) {
    if (!entry.is_regular_file(error) || entry.path().extension() != ".fls") continue;
    std::string name = entry.path().stem().string();
    if (name != "blank") WriteProjectPicture(out, workspace, entry.path(), name);
  }
  WriteDeleteThumbnail(out);
}

const TContentRegistrar registrar({"gallery pictures", WriteGalleryPictures});

}  // namespace

}  // namespace marvique::libgen
