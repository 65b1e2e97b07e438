#pragma once
// What a published page tells search engines and the link previews of chats
// and social networks: a description, the OpenGraph and card tags with the
// page's preview picture, and, with the project's site address, the page's
// own address (og:url, a canonical link) and the site's sitemap.xml and
// robots.txt. Without a site address no absolute address is written.

#include <set>
#include <string>
#include <string_view>

#include "project/SiteProject.h"
#include "web/PageText.h"

namespace marvique {

// The page's preview picture beside it: the movie's name with this ending.
inline constexpr const char* kPreviewSuffix = "-preview.png";

struct TPageMeta {
  std::string title;        // the page title
  std::string description;  // plain text, at most kDescriptionLength characters
  std::string pageFile;     // "home.html"
  std::string previewFile;  // "home-preview.png"; "" when the page has none
  int previewWidth = 0, previewHeight = 0;
  std::string siteAddress;  // "https://example.org/album/", ending in "/"; "" for none
};

inline constexpr size_t kDescriptionLength = 200;

// The project's title (the theme's page title for a themed page), its "Page
// Description" or, when that is empty, the first static or HTML text as plain
// text, and its site address (SiteAddress). A site address that is not a web
// address is reported to `showMessage`, naming it, and left out.
TPageMeta PageMeta(const TSiteProject& project, std::string pageFile, const TMessageSink& showMessage = {});

// A typed site address as the base of the site's addresses: "http://" or
// "https://" with a host, surrounding blanks dropped, "/" added at the end,
// blanks inside as %20; "" when it is empty or not such an address (no other
// scheme, no quotes, angle brackets or control characters get into the page).
std::string SiteAddress(std::string_view typed);

// A text as one plain line: HTML tags dropped and character references
// decoded (with `html`), runs of blanks and line breaks as one blank, cut at a
// word before `limit` characters with "..." when longer.
std::string PlainSummary(std::string_view text, bool html, size_t limit = kDescriptionLength);

// The tags for the page's head (description, og:*, twitter:*, and with a site
// address og:url and the canonical link), as HTML with character references
// for letters beyond ASCII.
std::string PageMetaTags(const TPageMeta& meta);

// The site's sitemap (every page of the folder, under the site address) and
// robots.txt (everything allowed, the sitemap named).
std::string SitemapXml(const std::string& siteAddress, const std::set<std::string>& pages);
std::string RobotsTxt(const std::string& siteAddress);

}  // namespace marvique
