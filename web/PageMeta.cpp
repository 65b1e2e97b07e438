// The page's description, link-preview tags, sitemap and robots.txt (PageMeta.h).

#include "web/PageMeta.h"

#include "project/CharacterReferences.h"
#include "project/TextCodec.h"
#include "web/PageBuilder.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// The references a text of the HTML editor holds: named ones of the markup
// and numeric ones ("&#233;", "&#x2014;").
size_t DecodeReference(std::string_view text, size_t at, std::string& out) {
  // Named references are tried first, and a match consumes exactly the name's length.
  static const std::pair<std::string_view, std::string_view> kNamed[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", " "}};
  for (const auto& [name, value] : kNamed) {
    if (text.substr(at, name.size()) == name) {
      out += value;
      return name.size();
    }
  }
  const bool hex = text.substr(at, 3) == "&#x" || text.substr(at, 3) == "&#X";
  // Returning 0 means "no reference here", so the caller keeps the "&" as an ordinary character.
  if (text.substr(at, 2) != "&#") return 0;
  size_t end = at + (hex ? 3 : 2);
  uint32_t code = 0;
  const size_t first = end;
  // At most eight digits are read. "&#233;" gives 233 and reports 6 characters used; "&#x2014;"
  // gives 0x2014 and reports 8.
  for (; end < text.size() && end - first < 8; ++end) {
    const char c = text[end];
    int digit = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) break;
    code = code * (hex ? 16 : 10) + uint32_t(digit);
  }
  // Rejected are a reference with no digits, one not closed by ";" right after the digits (which
  // includes a ninth digit), code 0 and codes beyond Unicode's range.
  if (end == first || end >= text.size() || text[end] != ';' || code == 0 || code > 0x10FFFF) return 0;
  AppendCodePoint(out, code);
  return end + 1 - at;
}

// The text from `at` that a character starts: one UTF-8 sequence.
size_t CharacterLength(std::string_view text, size_t at) {
  // The lead byte sets the length: 0xC3 gives 2, 0xE2 gives 3. A stray continuation byte counts as
  // 1, and min keeps a cut-off sequence from stepping past the end.
  const unsigned char c = static_cast<unsigned char>(text[at]);
  size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return std::min(length, text.size() - at);
}

// Every attribute value written by PageMetaTags passes through here.
std::string Attribute(std::string_view text) { return EncodeCharacterReferences(HtmlEscaped(text)); }

// Only &, < and > are escaped, since the sitemap writes addresses as element content, never inside
// quotes.
std::string XmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

}  // namespace

std::string SiteAddress(std::string_view typed) {
  while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.remove_prefix(1);
  while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t')) typed.remove_suffix(1);
  std::string lower;
  for (char c : typed.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
  const size_t scheme = lower.starts_with("https://") ? 8 : lower.starts_with("http://") ? 7 : 0;
  if (scheme == 0) return "";
  std::string address = lower.substr(0, scheme);
  for (char c : typed.substr(scheme)) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Any such character rejects the whole address rather than being dropped, so nothing of it
    // reaches the page.
    if (u < 32 || u == 127 || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') return "";
    address += c == ' ' ? std::string("%20") : std::string(1, c);
  }
  const size_t hostEnd = address.find_first_of("/?#", scheme);
  if (hostEnd == scheme || address.size() == scheme) return "";  // no host
  if (address.find_first_of("?#", scheme) != std::string::npos) return "";  // a folder, not a query
  // The closing "/" lets page and picture file names be appended directly.
  if (address.back() != '/') address += '/';
  return address;
}

std::string PlainSummary(std::string_view text, bool html, size_t limit) {
  std::string plain;
  // Starting as true drops leading blanks, and it collapses each run of blanks, tabs and line
  // breaks into one blank.
  bool blank = true;  // nothing yet, or the last character kept was a blank
  auto append = [&](std::string_view piece) {
    for (size_t i = 0; i < piece.size(); ++i) {
      const char c = piece[i];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
        if (!blank) plain += ' ';
        blank = true;
      } else {
        plain += c;
        blank = false;
      }
    }
  };
  for (size_t at = 0; at < text.size();) {
    // A tag with no closing ">" drops the rest of the text.
    if (html && text[at] == '<') {
      const size_t close = text.find('>', at);
      append(" ");  // a tag parts words ("<br>", "</p><p>")
      at = close == std::string_view::npos ? text.size() : close + 1;
      continue;
    }
    std::string decoded;
    if (html && text[at] == '&') {
      // An "&" that starts no known reference falls through and is kept as it is. A decoded &nbsp;
      // is a blank and collapses like any other.
      if (size_t used = DecodeReference(text, at, decoded)) {
        append(decoded);
        at += used;
        continue;
      }
    }
    append(text.substr(at, 1));
    ++at;
  }
  while (!plain.empty() && plain.back() == ' ') plain.pop_back();
  // Counted in characters; a longer text is cut at the end of a word, leaving room for the dots.
  size_t total = 0;
  // Characters are counted rather than bytes, so "é" counts as one against the limit.
  for (size_t at = 0; at < plain.size(); at += CharacterLength(plain, at)) ++total;
  if (total <= limit) return plain;
  // With limit 10 and "hello wonderful world" (21 characters), keep is 7. The loop steps over
  // "hello w", noting the blank at 5, and stops at 7 on "o". The cut at 5 gives "hello...".
  const size_t keep = limit > 3 ? limit - 3 : 0;
  size_t at = 0, lastBlank = std::string::npos;
  for (size_t count = 0; count < keep; at += CharacterLength(plain, at), ++count)
    if (plain[at] == ' ') lastBlank = at;
  // When the boundary falls on a blank the text is cut there. With no earlier blank the word is
  // cut through.
  const size_t cut = plain[at] == ' ' || lastBlank == std::string::npos || lastBlank == 0 ? at : lastBlank;
  std::string out = plain.substr(0, cut);
  // Punctuation left at the cut goes before the dots, so "red, green" cut after the comma gives
  // "red...".
  while (!out.empty() && (out.back() == ' ' || out.back() == ',' || out.back() == ';' || out.back() == ':'))
    out.pop_back();
  return out + "...";
}

// The description takes the first non-empty of: the Page Description, HTML texts 1 to 6 as plain
// text, then static texts 1 to 7 with tags and references decoded.
TPageMeta PageMeta(const TSiteProject& project, std::string pageFile, const TMessageSink& showMessage) {
  const TSettingStore& s = project.Settings();
  TPageMeta meta;
  meta.title = PageTheme(project) ? s.Text(G::Shop, "shopping_htmltitleedit") : s.Text(G::Options, "htmltitleedit");
  meta.description = PlainSummary(s.Text(G::Options, "htmldescriptionedit"), false);
  for (int k = 1; k <= 6 && meta.description.empty(); ++k)
    meta.description = PlainSummary(project.TextBlock("TextMemo" + std::to_string(k)), false);
  for (int k = 1; k <= 7 && meta.description.empty(); ++k)
    meta.description = PlainSummary(project.TextBlock("StaticMemo" + std::to_string(k)), true);
  meta.pageFile = std::move(pageFile);
  const std::string typed = s.Text(G::Options, "htmlsiteaddressedit");
  meta.siteAddress = SiteAddress(typed);
  // The message is shown only when something other than blanks was typed, so an empty field stays
  // silent.
  if (meta.siteAddress.empty() && typed.find_first_not_of(" \t") != std::string::npos && showMessage)
    showMessage("The Site Address \"" + typed +
                "\" is not a web address (http:// or https:// and a host name).\r\nThe page is published without it.");
  return meta;
}

std::string PageMetaTags(const TPageMeta& meta) {
  std::string tags;
  auto tag = [&](std::string_view attribute, std::string_view name, std::string_view value) {
    tags += "<meta " + std::string(attribute) + "=\"" + std::string(name) + "\" content=\"" + Attribute(value) +
            "\">\r\n";
  };
  if (!meta.description.empty()) tag("name", "description", meta.description);
  const std::string pageAddress =
      meta.siteAddress.empty() ? "" : meta.siteAddress + UrlPathSegment(meta.pageFile);
  if (!pageAddress.empty()) tags += "<link rel=\"canonical\" href=\"" + Attribute(pageAddress) + "\">\r\n";
  tag("property", "og:type", "website");
  if (!meta.title.empty()) tag("property", "og:title", meta.title);
  if (!meta.description.empty()) tag("property", "og:description", meta.description);
  if (!pageAddress.empty()) tag("property", "og:url", pageAddress);
  if (!meta.previewFile.empty()) {
    // Without a site address the picture's address is its file name alone, relative to the page.
    tag("property", "og:image", meta.siteAddress + UrlPathSegment(meta.previewFile));
    if (meta.previewWidth > 0 && meta.previewHeight > 0) {
      tag("property", "og:image:width", std::to_string(meta.previewWidth));
      tag("property", "og:image:height", std::to_string(meta.previewHeight));
    }
    if (!meta.title.empty()) tag("property", "og:image:alt", meta.title);
  }
  // The large-picture card is chosen only when the page has a preview picture.
  tag("name", "twitter:card", meta.previewFile.empty() ? "summary" : "summary_large_image");
  if (!meta.title.empty()) tag("name", "twitter:title", meta.title);
  if (!meta.description.empty()) tag("name", "twitter:description", meta.description);
  return tags;
}

// The set gives each page once, in sorted order.
std::string SitemapXml(const std::string& siteAddress, const std::set<std::string>& pages) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
  for (const std::string& page : pages) {
    std::string path;
    // Each piece between slashes is passed through UrlPathSegment on its own, so the slashes
    // themselves stay. "dir/" runs once more at the end with an empty piece and keeps its closing
    // "/".
    for (size_t at = 0; at <= page.size();) {
      const size_t slash = std::min(page.find('/', at), page.size());
      if (at > 0) path += '/';
      path += UrlPathSegment(page.substr(at, slash - at));
      at = slash + 1;
    }
    xml += "  <url><loc>" + XmlText(siteAddress + path) + "</loc></url>\n";
  }
  return xml + "</urlset>\n";
}

std::string RobotsTxt(const std::string& siteAddress) {
  // The site address ends in "/", so the sitemap is named beside the pages it lists.
  return "User-agent: *\nAllow: /\nSitemap: " + siteAddress + "sitemap.xml\n";
}

}  // namespace marvique
