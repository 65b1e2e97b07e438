// The themed page: a theme template with the Flash block, the HTML text layers,
// the shop's post texts and the side bar.

#include <system_error>

#include "project/CharacterReferences.h"
#include "web/PageBuilder.h"

namespace marvique {

namespace fs = std::filesystem;

namespace {

using G = TSettingGroup;

// Fixed-height fillers for side bar slots: 300px for the main slot, 10px for the minor ones.
constexpr const char* kSpacer300 = "<div style=\"width:100px;height:300px;margin:0px;padding:0px\"></div>";
constexpr const char* kSpacer10 = "<div style=\"width:100px;height:10px;margin:0px;padding:0px\"></div>";

// ASCII-only lowering, enough for the case-blind "utf-8" search.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

std::string Between(std::string_view text, std::string_view open, std::string_view close) {
  // Empty when RecordContent finds no content between the markers, so callers test emptiness.
  return std::string(RecordContent(text, open, close).value_or(std::string_view()));
}

}  // namespace

std::optional<fs::path> ThemeBackgroundFile(const TSiteProject& project, const TWorkspace& workspace) {
  const std::string value = project.Settings().Text(TSettingGroup::Options, "html_background_image_edit");
  // Both values mean the theme's own background; any other value is resolved as an asset and may
  // still yield nothing.
  if (value == "Default" || value == "Defalut") return std::nullopt;
  return workspace.ResolveAsset(value, std::span(&kValueItself, 1));
}

std::vector<TThemeMedia> ThemeMedia(const TSiteProject& project, const TWorkspace& workspace, std::string_view theme) {
  // The theme's folders first, so that a background picture of the user's that
  // shares a name with one of the theme's is the one the page shows.
  std::vector<TThemeMedia> media;
  // A theme folder is added only when it is found and is a directory; the error code keeps a
  // missing one from throwing.
  for (const char* folder : {"images", "css"}) {
    std::error_code error;
    auto source = FindPathIgnoringCase(workspace.ThemeFolder(theme), folder);
    if (source && fs::is_directory(*source, error)) media.push_back({*source, folder, true});
  }
  // The picture goes below "images/" under its own file name, the name the CSS background marker
  // later points at.
  if (auto background = ThemeBackgroundFile(project, workspace))
    media.push_back({*background, "images/" + background->filename().string(), false});
  return media;
}

void CopyThemeMedia(const TSiteProject& project, const TWorkspace& workspace, std::string_view theme,
                    const fs::path& destination, TFileSync sync) {
  for (const TThemeMedia& item : ThemeMedia(project, workspace, theme)) {
    // Whole folders are copied as they are; a single file needs its parent folder created first.
    // Because this follows ThemeMedia's order, the user's background is copied last.
    if (item.folder) {
      CopyFolderReplacing(item.source, destination / item.relative, sync);
    } else {
      EnsureFolder((destination / item.relative).parent_path());
      CopyFileReplacing(item.source, destination / item.relative, sync);
    }
  }
}

TPageVariants BuildThemedPage(const TSiteProject& project, const TWorkspace& workspace,
                              std::string_view theme, const TMessageSink& showMessage) {
  const TSettingStore& s = project.Settings();
  const int width = s.Integer(G::Options, "SWFWidth"), height = s.Integer(G::Options, "SWFHeight");

  // The shop text sits in a fixed 400x480 box with its footer after it, between "\r" characters.
  std::string shopContent = "\r<div style=\"width:400px;height:480px;margin:0px;padding:0px\">" +
                            s.Text(G::Shop, "flash_shopping_eshop_content") + "</div>" +
                            s.Text(G::Shop, "flash_shopping_eshop_footer") + "\r";
  // Empty when the library template lacks the SWF markers.
  std::string flashBlock =
      Between(ReadLinesText(workspace.LibraryPath("albumboader\\temp.htm")), "<!SWF Begin>", "<!SWF End>");
  std::string layers = HtmlTextLayers(project, true);

  bool normalSideBar = s.Flag(G::Options, "Theme_Slidebat_Normal");
  std::string page;
  // Without a template the page stays empty, so every replacement below does nothing; the message
  // is shown only when a sink is given.
  if (auto file = workspace.ThemeTemplate(theme, normalSideBar)) {
    page = ReadLinesText(*file);
  } else if (showMessage) {
    showMessage("Template file:" + std::string(theme) + " not found !");
  }
  page = ReplaceAll(page, "<![Flash Layer]>", flashBlock + layers);
  // The charset meta goes in front of "<title>" only when "utf-8" appears nowhere in the page, in
  // any letter case.
  if (Lower(page).find("utf-8") == std::string::npos)
    page = ReplaceAll(page, "<title>",
                      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" /><TITLE>");

  std::string sideBarBlock = Between(page, "<! [SlideBar Begin]>", "<! [SlideBar End]>");
  const bool bottomSideBar = s.Flag(G::Options, "Theme_Slidebat_Bottom");
  // "Without SlideBar" drops the block before any token is replaced, so that a
  // block holding one of the page tokens is still found whole.
  if (!sideBarBlock.empty() && !normalSideBar && !bottomSideBar) page = ReplaceAll(page, sideBarBlock, "");

  page = ReplaceAll(page, "[SWFLeft]", "0");
  page = ReplaceAll(page, "[SWFTop]", "0");
  page = ReplaceAll(page, "[Width]", std::to_string(width));
  // Height 400 gives "[Height]" the value 1000.
  page = ReplaceAll(page, "[Height]", std::to_string(height + 600));
  page = ReplaceAll(page, "[FlashFileName]", "temp");
  page = ReplaceAll(page, "[Title]", s.Text(G::Shop, "shopping_htmltitleedit"));
  page = ReplaceAll(page, "[Post Content]", shopContent);
  page = ReplaceAll(page, "[Post Title]", s.Text(G::Shop, "flash_shopping_eshop_text"));

  const std::string sideBarText = s.Text(G::Shop, "flash_shopping_slidebar_text");
  // With a side bar block, its tokens are filled only for the normal (300px) or bottom (10px)
  // choice; without a block, the template's first numbered slot gets the tall spacer.
  if (!sideBarBlock.empty()) {
    if (normalSideBar || bottomSideBar) {
      page = ReplaceAll(page, "[SlideBar Content]", normalSideBar ? kSpacer300 : kSpacer10);
      page = ReplaceAll(page, "[SlideBar Title]", sideBarText);
    }
  } else {
    page = ReplaceAll(page, "[SlideBar Content1]", kSpacer300);
    page = ReplaceAll(page, "[SlideBar Title1]", sideBarText);
  }
  page = ReplaceAll(page, "[Copyright Information]", "");
  page = ReplaceAll(page, "[SlideBar Content2]", kSpacer10);
  page = ReplaceAll(page, "[SlideBar Content3]", kSpacer10);
  page = ReplaceAll(page, "[SlideBar Title2]", "&nbsp;&nbsp;&nbsp;&nbsp;");
  page = ReplaceAll(page, "[SlideBar Title3]", "&nbsp;&nbsp;&nbsp;&nbsp;");
  page = ReplaceAll(page, kFallbackToken, FallbackContent(project, true));

  // Characters are encoded before the markers are applied, since ApplyThemeMarkers works on the
  // escaped page.
  page = EncodeCharacterReferences(page);
  std::optional<std::string> backgroundName;
  if (auto background = ThemeBackgroundFile(project, workspace))
    backgroundName = UrlPathSegment(background->filename().string());
  page = ApplyThemeMarkers(std::move(page), width, height, backgroundName ? &*backgroundName : nullptr);

  TPageVariants variants;
  variants.centred = page;
  // Two variants: centred keeps the page as built, page turns every "autohigh" value into "low".
  variants.page = ReplaceAll(page, "value=\"autohigh\"", "value=\"low\"");
  return variants;
}

}  // namespace marvique
