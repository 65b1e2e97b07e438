#pragma once
// The web page around the movie. Every rebuild writes two variants into the
// working folder: flashtemp_center.htm (previewed and published, centred) and
// flashtemp.htm (the designer's HTML editor page, movie at low quality).
//
// Pages are made by plain text substitution on template files: the plain page
// from albumboader\temp.htm, a themed page from mc_thumb\html\<theme>\ with the
// Flash block of temp.htm (between "<!SWF Begin>" and "<!SWF End>") put in place
// of the theme's "<![Flash Layer]>". The seven HTML texts become absolutely
// positioned DIV layers over the movie. Pages are written as 8-bit text with
// "&#" references for characters above 126.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/SiteProject.h"
#include "project/Workspace.h"
#include "web/PageText.h"

namespace marvique {

struct TPageVariants {
  std::string page;     // flashtemp.htm
  std::string centred;  // flashtemp_center.htm
};

// The rebuild's page step: with a theme (SWFOption_Webpage_Index 2 or more)
// copies the theme's media into the working folder and builds the themed page,
// otherwise builds the plain page; writes both variants into the working folder.
// Messages (a missing theme template) go to `showMessage`; a file that cannot
// be written throws TProjectError naming it.
void WritePages(const TSiteProject& project, const TWorkspace& workspace,
                const TMessageSink& showMessage = {});

// The two variants, escaped, without writing them.
TPageVariants BuildPlainPage(const TSiteProject& project, const TWorkspace& workspace);
TPageVariants BuildThemedPage(const TSiteProject& project, const TWorkspace& workspace,
                              std::string_view theme, const TMessageSink& showMessage = {});

// The theme of the project's page, or nothing for the plain page.
std::optional<std::string> PageTheme(const TSiteProject& project);

// The theme background picture (the options editor's theme image field) when it
// names an existing file; "Default" and "Defalut" mean the theme's own picture.
std::optional<std::filesystem::path> ThemeBackgroundFile(const TSiteProject& project,
                                                         const TWorkspace& workspace);

// What a theme page needs beside it: the theme's images\ and css\ folders
// and the theme background picture, each with its place ("images", "css",
// "images/sky.jpg") relative to the page, in the order they are copied.
struct TThemeMedia {
  std::filesystem::path source;
  std::string relative;
  bool folder = false;
};
std::vector<TThemeMedia> ThemeMedia(const TSiteProject& project, const TWorkspace& workspace, std::string_view theme);

// Copies the theme's images\ and css\ folders into `destination` (as images and
// css), then the theme background picture into destination/images. The
// working folder takes them as `TFileSync::Working`: every rebuild copies them anew.
void CopyThemeMedia(const TSiteProject& project, const TWorkspace& workspace, std::string_view theme,
                    const std::filesystem::path& destination, TFileSync sync);

// The HTML text layers 1 to 7 (each only when its text is not empty), in the
// plain page's or the themed page's form.
std::string HtmlTextLayers(const TSiteProject& project, bool themed);
// The plain page's link bar layer (Layer157), written even when it is empty.
std::string LinkBarLayer(const TSiteProject& project);
// The page's content for visitors without a Flash player, put in place of the
// token "[Fallback Content]" inside the movie's <object>: the page title as a
// heading, the static texts as paragraphs, the HTML texts, and a navigation
// list of the movie's links (the link over the whole stage, the menu items
// nested by level, the carousel's and the button bar's linked buttons) with
// their targets. The player hides it when it runs.
std::string FallbackContent(const TSiteProject& project, bool themed);
inline constexpr const char* kFallbackToken = "[Fallback Content]";
// A plain text for HTML: & < > and " as character references.
std::string HtmlEscaped(std::string_view text);
// A colour setting (red in the lowest byte) as "#RRGGBB".
std::string PageColourText(int32_t colour);
// The colour the movie's stage shows (a colour setting): the solid colour,
// the gradient's start, else the page colour that shows through a
// transparent stage or around a picture.
int32_t StageColour(const TSettingStore& s);
// Whether black stands out on the colour better than white.
bool IsLightColour(int32_t colour);

// The theme markers of an escaped page: the width and height markers (HTML
// attribute form, else CSS form) and, when `backgroundFile` is given, the CSS
// background-image marker.
std::string ApplyThemeMarkers(std::string page, int width, int height, const std::string* backgroundFile);

}  // namespace marvique
