// The page's content for visitors and readers without a Flash player: what the
// movie says and where its links go, as plain HTML inside the movie's <object>.

#include <vector>

#include "web/PageBuilder.h"

namespace marvique {

namespace {

using G = TSettingGroup;

struct TLink {
  int level = 1;  // nesting, 1 for a top item
  std::string label, url, target;
};

const char* TargetName(int index) {
  static const char* const kTargets[] = {"_blank", "_self", "_parent", "_top"};
  return index >= 0 && index < 4 ? kTargets[index] : "_self";
}

// A menu line: an optional level prefix of "-" and "+", "[" label "]" and
// url="link". The first line is a top item whatever its prefix.
TLink MenuLink(const std::string& line, bool first) {
  TLink link;
  size_t prefix = line.find_first_not_of("-+");
  link.level = first || prefix == std::string::npos ? 1 : 1 + int(prefix);
  size_t open = line.find('[');
  if (open != std::string::npos) link.label = line.substr(open + 1, line.find(']', open + 1) - open - 1);
  size_t url = line.find(" url=\"");
  if (url != std::string::npos) link.url = line.substr(url + 6, line.find('"', url + 6) - url - 6);
  link.target = "_self";
  return link;
}

std::string CaptionText(const TSiteProject& project, G group, int n) {
  std::string text;
  for (const auto& line : project.ButtonCaption(group, n))
    if (!line.empty()) text += (text.empty() ? "" : " ") + line;
  return text;
}

// Every link the movie offers, in the order the movie is composed: the link
// over the whole stage (which replaces the buttons), the menu, the carousel,
// the button bar.
std::vector<TLink> MovieLinks(const TSiteProject& project, const std::string& title) {
  const TSettingStore& s = project.Settings();
  std::vector<TLink> links;
  const bool clickAnywhere = s.Flag(G::Options, "buttonurlenabled0");
  if (clickAnywhere)
    links.push_back({1, title, s.Text(G::Options, "buttonurl0"), TargetName(s.Index(G::Options, "buttontarget0"))});
  auto menu = project.TextBlockLines("MemoListbox1");
  for (size_t i = 0; i < menu.size(); ++i)
    if (!menu[i].empty()) links.push_back(MenuLink(menu[i], links.empty() || i == 0));
  if (clickAnywhere) return links;
  for (G group : {G::D3Button, G::Button}) {
    for (int n = 1; n <= 20; ++n) {
      if (s.Index(group, ButtonSettingName("buttonindex", n)) < 1) continue;
      if (group == G::Button && !s.Flag(group, ButtonSettingName("buttonlinkcheckbox", n))) continue;
      links.push_back({1, CaptionText(project, group, n), s.Text(group, ButtonSettingName("buttonurl", n)),
                       TargetName(s.Index(group, ButtonSettingName("buttontarget", n)))});
    }
  }
  return links;
}

// The links as nested lists; a label-less link shows its address.
std::string NavigationList(const std::vector<TLink>& links) {
  if (links.empty()) return "";
  std::string html = "<ul class=\"FlashNavigation\">";
  int depth = 1;
  bool open = false;  // an <li> is open at the current depth
  for (const TLink& link : links) {
    int level = std::min(link.level, depth + 1);
    if (level > depth) {
      html += "<ul>";
      depth = level;
    } else {
      if (open) html += "</li>";
      for (; depth > level; --depth) html += "</ul></li>";
    }
    const std::string& label = link.label.empty() ? link.url : link.label;
    html += "\r\n<li>";
    if (link.url.empty()) {
      html += HtmlEscaped(label);
    } else {
      html += "<a href=\"" + HtmlEscaped(link.url) + "\"";
      if (link.target != "_self") html += " target=\"" + link.target + "\"";
      html += ">" + HtmlEscaped(label) + "</a>";
    }
    open = true;
  }
  if (open) html += "</li>";
  for (; depth > 1; --depth) html += "</ul></li>";
  return html + "</ul>";
}

// A plain text as a paragraph, its lines kept.
std::string Paragraph(const std::string& text) {
  std::string html = "<p>";
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (start > 0) html += "<br>";
    html += HtmlEscaped(line);
    if (end == std::string::npos) break;
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return html + "</p>";
}

// The fallback on the stage's colour, so the HTML texts read as over the
// movie, with its own texts in black or white, whichever stands out; over a
// picture the texts stand on panels of that colour (--fallback-panel).
std::string FallbackStyle(const TSettingStore& s) {
  const int32_t colour = StageColour(s);
  return "background-color: " + PageColourText(colour) + "; color: " + (IsLightColour(colour) ? "#1A1A1A" : "#F4F4F4") +
         "; --fallback-panel: rgba(" + std::to_string(colour & 0xFF) + ", " + std::to_string((colour >> 8) & 0xFF) +
         ", " + std::to_string((colour >> 16) & 0xFF) + ", 0.85);";
}

}  // namespace

int32_t StageColour(const TSettingStore& s) {
  if (s.Flag(G::Options, "PageBackGroundGradientEnabled")) return s.Colour(G::Options, "PageBackGroundGradientStartColor");
  return s.Colour(G::Options, "PageBackGroundSolidColor");
}

bool IsLightColour(int32_t colour) {
  return (colour & 0xFF) * 3 + ((colour >> 8) & 0xFF) * 6 + ((colour >> 16) & 0xFF) > 1280;
}

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string FallbackContent(const TSiteProject& project, bool themed) {
  const TSettingStore& s = project.Settings();
  const std::string title = themed ? s.Text(G::Shop, "shopping_htmltitleedit") : s.Text(G::Options, "htmltitleedit");
  std::string html = "<div class=\"FlashFallback\" style=\"" + FallbackStyle(s) + "\">\r\n";
  if (!title.empty()) html += "<h1>" + HtmlEscaped(title) + "</h1>\r\n";
  for (int k = 1; k <= 6; ++k) {
    std::string text = project.TextBlock("TextMemo" + std::to_string(k));
    if (!text.empty()) html += Paragraph(text) + "\r\n";
  }
  for (int k = 1; k <= 7; ++k) {
    std::string text = project.TextBlock("StaticMemo" + std::to_string(k));
    if (!text.empty()) html += "<div class=\"FlashFallbackText\">" + text + "</div>\r\n";
  }
  std::string links = NavigationList(MovieLinks(project, title.empty() ? "Home" : title));
  if (!links.empty()) html += "<nav>" + links + "</nav>\r\n";
  return html + "</div>";
}

}  // namespace marvique
