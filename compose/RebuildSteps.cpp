// The setting and timeline steps of a rebuild.

#include "compose/RebuildSteps.h"

#include "compose/MenuItems.h"
#include "project/Workspace.h"
#include "web/PageBuilder.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// Numbered("StaticMemo", 3) gives "StaticMemo3". The number is not padded, so 10 would give
// "StaticMemo10".
std::string Numbered(const char* base, int k) { return base + std::to_string(k); }

// The four place-and-size settings of the button memo panel copied into an element's.
void CopyMemoPanelPlace(TSettingStore& s, G group, const char* x, const char* y, const char* width,
                        const char* height) {
  // Each value is read from the Button group as text and written as text, so the memo panel's
  // setting is copied unchanged, not parsed.
  s.SetText(group, x, s.Text(G::Button, "buttonmemoposx"));
  s.SetText(group, y, s.Text(G::Button, "buttonmemoposy"));
  s.SetText(group, width, s.Text(G::Button, "buttonmemopanelwidth"));
  s.SetText(group, height, s.Text(G::Button, "buttonmemopanelheight"));
}

}  // namespace

bool IsShopStoreLayout(const TSiteProject& project) {
  const TSettingStore& s = project.Settings();
  // The shop's view mode in ShoppingCart.cpp is chosen from these same three flags, so any store
  // view counts here.
  return s.Flag(G::Shop, "flash_shopping_list_store") ||
         s.Flag(G::Shop, "flash_shopping_list_store_thumb_text") ||
         s.Flag(G::Shop, "flash_shopping_list_store_text");
}

void ApplyShopLayout(TSiteProject& project) {
  TSettingStore& s = project.Settings();
  // Without a store layout, the rotator keeps whatever size the user set.
  if (IsShopStoreLayout(project)) {
    s.SetInteger(G::Shop, "banner_rotator_width", 600);
    s.SetInteger(G::Shop, "banner_rotator_height", 460);
  }
}

void ApplyPageTheme(TSiteProject& project) {
  TSettingStore& s = project.Settings();
  // This rewrite comes before the width test, which reads the index again, so an index of 1 ends
  // as 0.
  if (s.Index(G::Options, "SWFOption_Webpage_Index") == 1)
    s.SetIndex(G::Options, "SWFOption_Webpage_Index", 0);
  // When IsThemeIndex accepts the index, only a narrow page is widened. For example, 640 becomes
  // 800, while 1024 stays.
  if (IsThemeIndex(s.Index(G::Options, "SWFOption_Webpage_Index")) && s.Integer(G::Options, "SWFWidth") < 800)
    s.SetInteger(G::Options, "SWFWidth", 800);
}

bool IsWithoutTheme(const TSiteProject& project) {
  return project.Settings().Index(G::Options, "SWFOption_Webpage_Index") == 0;
}

void ApplyMinimumFrameRate(TSiteProject& project) {
  TSettingStore& s = project.Settings();
  // This only raises the rate. For example, 0 or 3 become 4, and 12 stays.
  if (s.Integer(G::Options, "SpeedFPS") < 4) s.SetInteger(G::Options, "SpeedFPS", 4);
}

// The sizes stay in their settings' ranges (a menu without items has none
// to measure), so a project text written after a rebuild reads back as it is.
void ApplyMenuSize(TSiteProject& project) {
  TSettingStore& s = project.Settings();
  // Items are counted from the lines of MemoListbox1, and the count can be 0.
  int topLevel = TopLevelMenuItemCount(project.TextBlockLines("MemoListbox1"));
  // The flags are tested in this order and only the first that is on applies. If two are on, the
  // earlier one wins.
  if (s.Flag(G::Menu, "multi_level_menu_radiobutton")) {
    // For example, 3 top-level items ask for 540. Only the sizes that depend on the item count go
    // through the clamped setter.
    s.SetIntegerClamped(G::Menu, "menuwidth", 180 * topLevel);
    s.SetInteger(G::Menu, "menuheight", 35);
  } else if (s.Flag(G::Menu, "multi_level_menu_radiobutton_v")) {
    s.SetInteger(G::Menu, "menuwidth", 180);
    s.SetIntegerClamped(G::Menu, "menuheight", 26 * topLevel);
  } else if (s.Flag(G::Menu, "two_level_menu_h_radiobutton")) {
    s.SetInteger(G::Menu, "menuwidth", 250);
  } else if (s.Flag(G::Menu, "two_level_menu_v_radiobutton")) {
    s.SetInteger(G::Menu, "menuwidth", 200);
  }
}

bool HtmlEditorPageShown(const TSiteProject& project) {
  // A theme alone offers the page. The texts are checked only without one, and the first non-empty
  // text ends the search.
  if (PageTheme(project)) return true;
  for (int k = 1; k <= 7; ++k)
    if (!project.TextBlock(Numbered("StaticMemo", k)).empty()) return true;
  return false;
}

void ApplySolidBackground(TSiteProject& project) {
  TSettingStore& s = project.Settings();
  if (s.Flag(G::Options, "PageBackGroundSolidEnabled"))
    s.SetText(G::Options, "PageBackGroundImageEdit", "None");
}

void ApplyImageMenuMemoLink(TSiteProject& project) {
  TSettingStore& s = project.Settings();
  // An index of 0 or below leaves the image menu's own place and size untouched.
  if (s.Index(G::Button, "buttonindex21") > 0)
    CopyMemoPanelPlace(s, G::NewsReader, "newsreader_photox", "newsreader_photoy", "Newsreader_width",
                       "Newsreader_height");
}

void ApplySlideshowMemoLink(TSiteProject& project) {
  TSettingStore& s = project.Settings();
  // As for the image menu, only a positive index copies the memo panel's place and size.
  if (s.Index(G::Button, "buttonindex8") > 0)
    CopyMemoPanelPlace(s, G::Slideshow, "photox", "photoy", "photowidth", "photoheight");
}

std::string ResizeCaption(const TSiteProject& project) {
  const TSettingStore& s = project.Settings();
  // For example, 800 and 200 give "Resize Flash\r\n800x200".
  return "Resize Flash\r\n" + std::to_string(s.Integer(G::Options, "SWFWidth")) + "x" +
         std::to_string(s.Integer(G::Options, "SWFHeight"));
}

void ApplyEmptyAnimatedText(TSiteProject& project) {
  // Only a zero-length text sets the effect, so spaces count as text.
  if (project.animatedInputText.empty())
    project.Settings().SetFlag(G::DynamicText, "FontBackgroundEffectNone", true);
}

void ApplyEditorRefresh(TSiteProject& project) {
  // The slideshow's link is applied again first, as the editors do when they reload.
  ApplySlideshowMemoLink(project);
  TSettingStore& s = project.Settings();
  for (int k = 1; k <= 5; ++k) {
    std::string mask = Numbered("MovieClipMaskListBox", k);
    // This covers MovieClipMaskListBox1 to MovieClipMaskListBox5. Only -1 is rewritten, and other
    // indexes stay.
    if (s.Index(G::MovieClip, mask) == -1) s.SetIndex(G::MovieClip, mask, 0);
  }
}

void FinishMainTimeline(TFlashMovie& movie, std::optional<uint16_t> playOnceSound) {
  // The 50 and 5 frames add up to TFinishingFrames::kEmpty (55), so these counts and those
  // constants change together.
  movie.ShowFrame(50);
  movie.ShowFrame(5);
  // The sound start lands on the next frame shown, 56 (kSoundStart). Without a sound those frames
  // are still shown, so the stop stays at 61.
  if (playOnceSound) movie.StartSound(*playOnceSound);
  movie.ShowFrame(5);
  // After 60 frames, the stop goes on frame 61 (kStop), and the last 5 frames bring the total to
  // 65 (kTotal).
  movie.FrameActions().Stop();
  movie.ShowFrame(5);  // the stop lies on the first of these
}

}  // namespace marvique
