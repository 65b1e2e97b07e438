// The galleries' pictures: mc_thumb/templatescreenshot/<project>.bmp for
// every template project in default_template/ and webpage_<theme>.bmp for
// every page theme, and delete2.bmp, the thumbnail of the empty movie-clip
// choice.
//
// A project's picture is the project as it plays, kept as a PNG in
// library/gallery-pictures/ (scripts/gallery-pictures makes it with the
// player, see tools/gallery/GalleryPictures.h); here it only becomes the BMP
// the galleries read. A theme shows the page of its first theme sample. A
// theme without a sample yet is sketched from the colours of its style
// sheet: background, masthead, the Flash layer, the post and the side bar.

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
#include "tools/gallery/GalleryPictures.h"
#include "authoring/ImageReader.h"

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
  const fs::path kept = MARVIQUE_LIBGEN_GALLERY;
  auto convert = [&](const std::string& picture, const std::string& bmp) {
    std::error_code error;
    const fs::path png = kept / (picture + ".png");
    if (!fs::is_regular_file(png, error)) return false;
    out.WriteBytes("mc_thumb/templatescreenshot/" + bmp + ".bmp", BmpFileOf(LoadPicture(png)));
    return true;
  };

  const auto projects = gallery::GalleryProjects(workspace);
  for (const gallery::TGalleryProject& project : projects) {
    const std::string name = gallery::PictureName(project.name);
    convert(name, name);
  }
  const auto samples = gallery::ThemePictureSources(projects);
  auto entries = ThemeListEntries();
  for (size_t i = 2; i < entries.size(); ++i) {
    std::string theme = ThemeName(entries[i]);
    auto sample = samples.find(theme);
    if (sample != samples.end() && convert(sample->second, "webpage_" + theme)) continue;
    // The generated themes sketch themselves.
    if (!IsGeneratedTheme(theme) && workspace.ThemeTemplate(theme, true)) WriteThemePicture(out, workspace, theme);
  }
  WriteDeleteThumbnail(out);
}

const TContentRegistrar registrar({"gallery pictures", WriteGalleryPictures, {"HTML page themes", "gallery projects"}});

}  // namespace

}  // namespace marvique::libgen
