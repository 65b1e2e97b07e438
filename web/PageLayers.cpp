// The DIV layers of the pages: the HTML texts and the plain page's link bar.

#include <cstdio>

#include "web/PageBuilder.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// Builds a setting or text block name by appending the number, so Numbered("staticmemoposx", 3)
// gives "staticmemoposx3".
std::string Numbered(const char* base, int k) { return base + std::to_string(k); }

// The plain page's form of a text layer: placed by left and top in pixels, with its text scrolling
// inside when it is larger than the layer.
std::string PlainLayer(int k, const std::string& x, const std::string& y, const std::string& width,
                       const std::string& height, const std::string& text) {
  // The layer's id and z-index both come from 100 + k, so text 1 becomes Layer101 at z-index 101.
  // Texts 1 to 7 give 101 to 107, below the link bar's 157.
  const std::string number = std::to_string(100 + k);
  // The tail that closes the style and the opening tag depends on k. Layers other than 1 and 3
  // share the last form.
  const char* openTail = k == 1   ? "px;overflow: auto; } \">"
                         : k == 3 ? "px ;overflow: auto;\">"
                                  : "px;overflow: auto; \">";
  const char* closeTail = k == 1 ? "\r\n</div>" : "\r\n\r\n</div>";
  return "<div id=\"Layer" + number +
         "\" style=\"TEXT-ALIGN: left; MARGIN-RIGHT: 0;MARGIN-LEFT: 0;position:absolute; width:" + width +
         "px; height:" + height + "px; z-index:" + number + "; left: " + x + "px; top: " + y + openTail +
         "\r\n" + text + closeTail;
}

// The themed form places the layer by MARGIN-LEFT and MARGIN-TOP with top fixed at 0, and hides
// overflow instead of scrolling it.
std::string ThemedLayer(int k, const std::string& x, const std::string& y, const std::string& width,
                        const std::string& height, const std::string& text) {
  const std::string number = std::to_string(100 + k);
  return "<div id=\"Layer" + number + "\" style=\"TEXT-ALIGN: left; position:absolute; width:" + width +
         "px; height:" + height + "px; z-index:" + number + "; MARGIN-LEFT: " + x +
         "px; top: 0;MARGIN-TOP:" + y + "px;overflow: hidden; \">\r\n" + text + "\r\n\r\n</div>";
}

}  // namespace

// Static texts 1 to 7 are taken in order, and one whose block is empty gives no layer. Position
// and size settings go into the style as typed, each followed by "px".
std::string HtmlTextLayers(const TSiteProject& project, bool themed) {
  const TSettingStore& s = project.Settings();
  std::string layers;
  for (int k = 1; k <= 7; ++k) {
    std::string text = project.TextBlock(Numbered("StaticMemo", k));
    if (text.empty()) continue;
    std::string x = s.Text(G::StaticMemo, Numbered("staticmemoposx", k));
    std::string y = s.Text(G::StaticMemo, Numbered("staticmemoposy", k));
    std::string width = s.Text(G::StaticMemo, Numbered("staticmemowidth", k));
    std::string height = s.Text(G::StaticMemo, Numbered("staticmemoheight", k));
    layers += themed ? ThemedLayer(k, x, y, width, height, text) : PlainLayer(k, x, y, width, height, text);
  }
  return layers;
}

// A button shows in the bar only when its index setting is positive and its link box is ticked. A
// caption of several lines keeps them joined by CRLF inside the link.
std::string LinkBarLayer(const TSiteProject& project) {
  const TSettingStore& s = project.Settings();
  std::string bar;
  for (int n = 1; n <= 20; ++n) {
    if (s.Integer(G::Button, ButtonSettingName("buttonindex", n)) <= 0) continue;
    if (!s.Flag(G::Button, ButtonSettingName("buttonlinkcheckbox", n))) continue;
    std::string caption;
    for (const auto& line : project.ButtonCaption(G::Button, n))
      caption += (caption.empty() ? "" : "\r\n") + line;
    bar += "<a href=\"" + s.Text(G::Button, ButtonSettingName("buttonurl", n)) + "\">" + caption +
           (n < 20 ? "</a> &diams; " : "</a>  ");
  }
  // The check is true for any non-empty bar, since it starts with "<", which sorts above a blank.
  // With buttons A and B the bar becomes "&diams; <a…>A</a> &diams; <a…>B</a> &diams; ".
  if (bar > " ") bar = "&diams; " + bar;
  // The bar sits just below the movie: its top is SWFHeight and its width is SWFWidth.
  return "<div id=\"Layer157\" style=\"TEXT-ALIGN: left; MARGIN-RIGHT: 0;MARGIN-LEFT: 0;position:absolute; "
         "width:" +
         s.Text(G::Options, "SWFWidth") +
         "px; height:100px; z-index:157; left: 0px; top: " + s.Text(G::Options, "SWFHeight") +
         "px;overflow: hidden;\"><center><font size=\"2\">" + bar + "</font></center></div>";
}

// The setting keeps red in the lowest byte, so 0x00336699 gives "#996633". The 8-byte buffer holds
// "#", six hex digits and the terminator.
std::string PageColourText(int32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                (colour >> 16) & 0xFF);
  return text;
}

}  // namespace marvique
