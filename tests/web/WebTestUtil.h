#pragma once
// Shared set-up of the page and publishing tests: a project with HTML texts,
// linked buttons and shop texts, and the fixture program folder.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "project/SiteProject.h"
#include "project/Workspace.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {

inline void Touch(const std::filesystem::path& file, const std::string& content = "x") {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

// The fixture program folder: a short temp.htm with every plain-page token and
// two themes, "Gear" (index.htm and index3.htm, images and css) and "Crafty"
// (its own Crafty.htm without a side-bar block).
inline std::filesystem::path FixtureProgram() { return TestDataDir() / "web" / "program"; }

// Every file and folder below `folder`, relative to it, sorted.
inline std::vector<std::string> Listing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    names.push_back(std::filesystem::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

// Lines of an escaped page: each line followed by CR and a blank.
inline std::string EscapedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r ";
  return text;
}

// HTML texts 1 and 3, buttons 1, 3 and 20 linked (3 with a two-line caption),
// button 2 styled but showing its memo, the shop's page texts.
inline void FillPageProject(TSiteProject& project, int width, int height) {
  using G = TSettingGroup;
  TSettingStore& s = project.Settings();
  s.SetText(G::Options, "SWFWidth", std::to_string(width));
  s.SetText(G::Options, "SWFHeight", std::to_string(height));
  s.SetText(G::Options, "htmltitleedit", "Caf\xc3\xa9 [Title]");
  s.SetColour(G::Options, "PageBackGroundSolidColor", SiteRGB(0x12, 0x34, 0xAB));
  project.SetTextBlock("StaticMemo1", "<b>Hi</b>");
  s.SetText(G::StaticMemo, "staticmemoposx1", "10");
  s.SetText(G::StaticMemo, "staticmemoposy1", "20");
  s.SetText(G::StaticMemo, "staticmemowidth1", "300");
  s.SetText(G::StaticMemo, "staticmemoheight1", "100");
  project.SetTextBlock("StaticMemo3", "Line1\r\nLine2");
  s.SetText(G::StaticMemo, "staticmemoposx3", "30");
  s.SetText(G::StaticMemo, "staticmemoposy3", "40");
  s.SetText(G::StaticMemo, "staticmemowidth3", "50");
  s.SetText(G::StaticMemo, "staticmemoheight3", "60");
  for (int n = 1; n <= 20; ++n) s.SetIndex(G::Button, ButtonSettingName("buttonindex", n), 0);
  auto link = [&](int n, const std::string& url, const std::vector<std::string>& caption) {
    s.SetIndex(G::Button, ButtonSettingName("buttonindex", n), 1);
    s.SetFlag(G::Button, ButtonSettingName("buttonlinkcheckbox", n), true);
    s.SetText(G::Button, ButtonSettingName("buttonurl", n), url);
    project.SetButtonCaption(G::Button, n, caption);
  };
  link(1, "a.htm", {"Home"});
  link(3, "b.htm", {"Two", "Lines"});
  link(20, "z.htm", {"Last"});
  s.SetIndex(G::Button, "buttonindex2", 2);
  s.SetFlag(G::Button, "buttonmemocheckbox2", true);  // turns its link off
  s.SetText(G::Shop, "shopping_htmltitleedit", "Shop Caf\xc3\xa9");
  s.SetText(G::Shop, "flash_shopping_eshop_text", "Welcome");
  s.SetText(G::Shop, "flash_shopping_eshop_content", "CONTENT");
  s.SetText(G::Shop, "flash_shopping_eshop_footer", "FOOTER");
  s.SetText(G::Shop, "flash_shopping_slidebar_text", "Side");
}

}  // namespace marvique::test
