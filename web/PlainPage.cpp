// The plain page (no theme) and the page step of the rebuild.

#include "project/CharacterReferences.h"
#include "web/PageBuilder.h"

namespace marvique {

namespace {
using G = TSettingGroup;
}  // namespace

// Fills the library template temp.htm with the movie's size, title, HTML texts, link bar, colour
// and fallback content. From that one text it makes two variants: one with the centring markers
// removed and the quality lowered, and one with them expanded into a fixed-size div and a body
// style with auto margins. Both go through EncodeCharacterReferences.
TPageVariants BuildPlainPage(const TSiteProject& project, const TWorkspace& workspace) {
  const TSettingStore& s = project.Settings();
  // Taken as stored text, unchecked; they fill [Width]/[Height] and also the centring CSS below.
  const std::string width = s.Text(G::Options, "SWFWidth"), height = s.Text(G::Options, "SWFHeight");

  std::string text = ReadLinesText(workspace.LibraryPath("albumboader\\temp.htm"));
  text = ReplaceAll(text, "[SWFLeft]", "0");
  text = ReplaceAll(text, "[SWFTop]", "0");
  text = ReplaceAll(text, "[Width]", width);
  text = ReplaceAll(text, "[Height]", height);
  text = ReplaceAll(text, "[FlashFileName]", "temp");
  text = ReplaceAll(text, "[Title]", s.Text(G::Options, "htmltitleedit"));
  text = ReplaceAll(text, "[Code]", HtmlTextLayers(project, false) + LinkBarLayer(project));
  text = ReplaceAll(text, "[BGCode]", "");
  text = ReplaceAll(text, "[#FFFF]", PageColourText(s.Colour(G::Options, "PageBackGroundSolidColor")));
  // Drops the template's placeholder background rule.
  text = ReplaceAll(text, "background-image: url(None.jpg);", "");
  text = ReplaceAll(text, kFallbackToken, FallbackContent(project, false));

  // The copy is taken after every shared replacement, so the two variants differ only in the
  // centring markers and the quality value.
  std::string centred = text;
  text = ReplaceAll(text, "[CenterDIV]", "");
  text = ReplaceAll(text, "[CenterDIVend]", "");
  text = ReplaceAll(text, "[CenterBody]", "");
  // Only the uncentred page has its "autohigh" quality turned into "low".
  text = ReplaceAll(text, "value=\"autohigh\"", "value=\"low\"");

  centred = ReplaceAll(centred, "[CenterDIV]",
                       "<div style=\"position:relative;width:" + width + "px; height:" + height +
                           "px; MARGIN-RIGHT: 0;MARGIN-LEFT: 0; MARGIN-TOP: 0;\">");
  centred = ReplaceAll(centred, "[CenterDIVend]", "</div>");
  centred = ReplaceAll(centred, "[CenterBody]",
                       "width: " + width + "px; MARGIN-RIGHT: auto;MARGIN-LEFT: auto;MARGIN-TOP: 0;");
  return {EncodeCharacterReferences(text), EncodeCharacterReferences(centred)};
}

std::optional<std::string> PageTheme(const TSiteProject& project) {
  // No theme name at the stored index means the plain page.
  return ThemeNameAt(project.Settings().Index(G::Options, "SWFOption_Webpage_Index"));
}

void WritePages(const TSiteProject& project, const TWorkspace& workspace, const TMessageSink& showMessage) {
  const std::filesystem::path& work = workspace.WorkingFolder();
  TPageVariants pages;
  if (auto theme = PageTheme(project)) {
    // The theme's media go into the working folder, with Working sync, before the themed page is
    // built.
    CopyThemeMedia(project, workspace, *theme, work, TFileSync::Working);
    pages = BuildThemedPage(project, workspace, *theme, showMessage);
  } else {
    pages = BuildPlainPage(project, workspace);
  }
  // Previews every rebuild writes anew: no wait for the disk.
  WriteEightBitFile(work / "flashtemp_center.htm", pages.centred, TFileSync::Working);
  WriteEightBitFile(work / "flashtemp.htm", pages.page, TFileSync::Working);
}

}  // namespace marvique
