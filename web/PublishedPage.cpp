// The published copy of a page: valid HTML5 around the program's own markup,
// the player's scripts, and the movie scaled down on a narrow screen.

#include <algorithm>

#include "web/PageScripts.h"
#include "web/Publish.h"

namespace marvique {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// Where `tag` ("</head>") first stands, letter case ignored; npos when absent.
size_t FindTag(const std::string& lower, std::string_view tag, bool last = false) {
  return last ? lower.rfind(tag) : lower.find(tag);
}

// The program's markers ("<!SWF Begin>", "<! [Post End]>", ...) are bogus
// comments to an HTML parser; the published copy writes them as comments.
// The contents of <style> and <script> (the CSS markers) stay as they are.
std::string MarkersAsComments(const std::string& page) {
  const std::string lower = Lower(page);
  std::string out;
  out.reserve(page.size() + 64);
  size_t at = 0;
  while (at < page.size()) {
    size_t mark = page.find("<!", at);
    size_t style = lower.find("<style", at), script = lower.find("<script", at);
    size_t raw = std::min(style, script);
    if (raw < mark) {
      std::string closeTag = raw == style ? "</style>" : "</script>";
      size_t close = lower.find(closeTag, raw);
      size_t end = close == std::string::npos ? page.size() : close + closeTag.size();
      out.append(page, at, end - at);
      at = end;
      continue;
    }
    if (mark == std::string::npos) break;
    out.append(page, at, mark - at);
    size_t close = page.find('>', mark);
    std::string_view inside = std::string_view(page).substr(mark + 2, close == std::string::npos ? 0 : close - mark - 2);
    std::string lowerInside = Lower(inside);
    if (close == std::string::npos || inside.starts_with("--") || lowerInside.starts_with("doctype") ||
        inside.starts_with("[CDATA[")) {
      size_t end = inside.starts_with("--") ? page.find("-->", mark + 4) : close;
      end = end == std::string::npos ? page.size() : end + (inside.starts_with("--") ? 3 : 1);
      out.append(page, mark, end - mark);
      at = end;
      continue;
    }
    out += "<!--" + ReplaceAll(inside, "--", "- -") + "-->";
    at = close + 1;
  }
  out.append(page, std::min(at, page.size()), std::string::npos);
  return out;
}

// The value of attribute `name` in the tag text `tag` (lower case), or "".
std::string AttributeValue(const std::string& tag, const std::string& lowerTag, const std::string& name) {
  size_t at = 0;
  while ((at = lowerTag.find(name + "=", at)) != std::string::npos) {
    bool starts = at > 0 && (lowerTag[at - 1] == ' ' || lowerTag[at - 1] == '\t' || lowerTag[at - 1] == '\n' ||
                             lowerTag[at - 1] == '\r');
    at += name.size() + 1;
    if (!starts) continue;
    char quote = at < tag.size() ? tag[at] : '\0';
    if (quote == '"' || quote == '\'') {
      size_t end = tag.find(quote, at + 1);
      return tag.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    }
    size_t end = tag.find_first_of(" \t\r\n>", at);
    return tag.substr(at, end == std::string::npos ? std::string::npos : end - at);
  }
  return "";
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '<') {
      out += "\\u003c";  // never "</script>" inside the script
      continue;
    }
    if (static_cast<unsigned char>(c) < 32) continue;
    out += c;
  }
  return out + "\"";
}

// The <param> elements of the movie's <object> are no longer part of HTML; the
// published copy leaves them out and hands their settings to the player's
// configuration instead. Returns the configuration's entries ("key: value, ").
std::string ParamsToConfig(std::string& page) {
  std::string entries;
  std::string lower = Lower(page);
  for (size_t at; (at = lower.find("<param")) != std::string::npos;) {
    size_t end = at;
    for (char quote = 0; end < page.size() && (quote || page[end] != '>'); ++end)
      if (page[end] == '"' || page[end] == '\'') quote = quote == page[end] ? 0 : quote ? quote : page[end];
    end = std::min(end + 1, page.size());
    const std::string tag = page.substr(at, end - at), lowerTag = lower.substr(at, end - at);
    const std::string name = Lower(AttributeValue(tag, lowerTag, "name")), value = AttributeValue(tag, lowerTag, "value");
    const std::string lowerValue = Lower(value);
    if (name == "quality") {
      entries += "quality: " + JsonString(lowerValue == "autohigh" ? "high" : lowerValue == "autolow" ? "low" : lowerValue) + ", ";
    } else if (name == "wmode" || name == "scale" || name == "salign" || name == "base") {
      entries += name + ": " + JsonString(value) + ", ";
    } else if (name == "menu") {
      entries += std::string("menu: ") + (lowerValue == "false" ? "false" : "true") + ", ";
    } else if (name == "allowscriptaccess") {
      entries += std::string("allowScriptAccess: ") + (lowerValue == "never" ? "false" : "true") + ", ";
    } else if (name == "bgcolor") {
      entries += "backgroundColor: " + JsonString(value) + ", ";
    } else if (name == "flashvars") {
      entries += "parameters: " + JsonString(value) + ", ";
    }
    while (end < page.size() && (page[end] == '\r' || page[end] == '\n')) ++end;
    page.erase(at, end - at);
    lower.erase(at, end - at);
  }
  return entries;
}

std::string Insert(const std::string& page, std::string_view tag, const std::string& text, bool before, bool last) {
  size_t at = FindTag(Lower(page), tag, last);
  if (at == std::string::npos) return page;
  if (!before) at += tag.size();
  return page.substr(0, at) + text + page.substr(at);
}

constexpr const char* kHeadStyle =
    "<style>\r\n"
    ".FlashFallback { box-sizing: border-box; width: 100%; height: 100%; overflow: auto; padding: 12px 18px; "
    "font: 15px/1.5 Arial, \"Liberation Sans\", sans-serif; text-align: left; }\r\n"
    ".FlashFallback h1 { margin: 0 0 8px; font-size: 22px; }\r\n"
    ".FlashFallback p { margin: 0 0 8px; }\r\n"
    ".FlashFallback nav ul { margin: 4px 0; padding-left: 20px; }\r\n"
    ".FlashFallback a { color: inherit; }\r\n"
    // Without WebAssembly the player leaves the movie's element alone and the
    // browser shows its fallback; the HTML texts are inside it then.
    ".NoPlayer #Layer101, .NoPlayer #Layer102, .NoPlayer #Layer103, .NoPlayer #Layer104, .NoPlayer #Layer105, "
    ".NoPlayer #Layer106, .NoPlayer #Layer107 { display: none; }\r\n"
    "</style>\r\n"
    // Without scripts likewise.
    "<noscript><style>#Layer101, #Layer102, #Layer103, #Layer104, #Layer105, #Layer106, #Layer107 "
    "{ display: none; }</style></noscript>\r\n";

// The fallback over the preview picture: the picture fills the movie's place
// and the texts stand on panels of the stage's colour (--fallback-panel).
// When the picture shows the HTML texts already (in their own colours, on
// the movie they were made for), their copies stay for screen readers and
// search engines but take no room.
std::string PreviewFallbackStyle(const std::string& previewFile, bool showsTexts) {
  std::string style = "<style>\r\n.FlashFallback { background-image: url(\"" + UrlPathSegment(previewFile) +
                      "\"); background-size: 100% 100%; background-repeat: no-repeat; }\r\n"
                      ".FlashFallback > h1, .FlashFallback > p, .FlashFallback > div, .FlashFallback > nav { "
                      "width: fit-content; max-width: 100%; box-sizing: border-box; padding: 4px 10px; "
                      "border-radius: 4px; background-color: var(--fallback-panel, transparent); }\r\n";
  if (showsTexts)
    style += ".FlashFallback > .FlashFallbackText { position: absolute; width: 1px; height: 1px; padding: 0; "
             "overflow: hidden; clip-path: inset(50%); white-space: nowrap; }\r\n";
  return style + "</style>\r\n";
}

// The player's configuration: the movie's settings, and play at once, as the
// movie did in a Flash plug-in, with nothing over it: while the browser holds
// the sound back, the sound gate (kSoundGateScript) waits for the visitor's
// first click, tap or key, and that click reaches the movie. Without
// WebAssembly the player cannot run: it leaves the movie's element alone (the
// browser shows the fallback) and the page is marked NoPlayer. A player the
// site brings reads it too.
std::string PlayerConfig(const std::string& entries) {
  return "<script>window.RufflePlayer = window.RufflePlayer || {}; window.RufflePlayer.config = Object.assign({" +
         entries +
         "autoplay: \"on\", unmuteOverlay: \"hidden\", splashScreen: false, polyfills: typeof WebAssembly === "
         "\"object\"}, window.RufflePlayer.config || {});"
         "if (typeof WebAssembly !== \"object\") document.documentElement.classList.add(\"NoPlayer\");"
         "</script>\r\n";
}

}  // namespace

std::string PublishedPageText(std::string_view source, const TPageHead& links) {
  std::string page = MarkersAsComments(std::string(source));
  const std::string config = ParamsToConfig(page);
  // The link bar's centring, in CSS.
  page = ReplaceAll(page, "<center><font size=\"2\">", "<div style=\"text-align: center; font-size: small;\">");
  page = ReplaceAll(page, "</font></center>", "</div>");
  std::string lower = Lower(page);
  if (!lower.starts_with("<!doctype")) page = "<!DOCTYPE html>\r\n" + page;
  if (lower.find("<html>") != std::string::npos) page = ReplaceAll(page, "<html>", "<html lang=\"en\">");
  std::string head;
  if (Lower(page).find("name=\"viewport\"") == std::string::npos)
    head += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n";
  if (!links.iconFile.empty()) {
    const std::string icon = UrlPathSegment(links.iconFile);
    head += "<link rel=\"icon\" type=\"image/png\" href=\"" + icon + "\">\r\n<link rel=\"apple-touch-icon\" href=\"" +
            icon + "\">\r\n";
  }
  head += links.metaTags;
  head += kHeadStyle;
  if (!links.previewFile.empty()) head += PreviewFallbackStyle(links.previewFile, links.previewShowsTexts);
  head += kSoundGateScript;
  head += PlayerConfig(config);
  if (!links.playerFolder.empty())
    head += "<script src=\"" + UrlPathSegment(links.playerFolder) + "/ruffle.js\"></script>\r\n";
  page = Insert(page, "</head>", head, true, false);
  return Insert(page, "</body>", kFitScript, true, true);
}

}  // namespace marvique
