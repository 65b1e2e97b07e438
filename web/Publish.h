#pragma once
// Publishing: the rebuilt movie, and on request its page, copied out of the
// working folder under the user's names, with the page's local pictures and the
// theme's media beside it, so that the folder can go onto a web server as it is.
//
// The caller rebuilds first (the rebuild command's path), so that what is
// published is the current state.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "project/SiteProject.h"
#include "project/Workspace.h"
#include "web/PageText.h"

namespace marvique {

enum class TPublishMode {
  MovieOnly,     // "Output/Save SWF file only"
  MovieAndPage,  // "Output/Save SWF,HTML files (the HTML file is created in the same folder)"
};

struct TPublishTarget {
  std::filesystem::path moviePath;
  TPublishMode mode = TPublishMode::MovieOnly;
  bool relativePaths = true;  // "Copy Local  Absolute URL to Relative URL "images\""
  // With the page: the player's web files go into the subfolder kPlayerFolder
  // and the page loads them, so that the site plays in browsers without Flash.
  // Off for sites that bring their own player.
  bool includePlayer = true;
  // With the page: the preview picture NAME-preview.png beside it, played in
  // the player harness (PagePicture.h); without the harness the page goes
  // without one, with a message.
  bool previewPicture = false;
  // With the page: the published folder also as one ZIP archive at this path,
  // for hosts that take a site as an upload (empty: none).
  std::filesystem::path zipPath;

  // The movie path with the extension ".html".
  std::filesystem::path PagePath() const {
    return std::filesystem::path(moviePath).replace_extension(".html");
  }
};

// The subfolder of a published site that holds the player's web files.
inline constexpr const char* kPlayerFolder = "ruffle";

// The page's icon beside it: the movie's name with this ending ("home-icon.png").
inline constexpr const char* kIconSuffix = "-icon.png";

// home.swf in the documents folder, or in "Marvique Site" of the system's
// temporary folder when there is none (the program folder takes no sites).
TPublishTarget DefaultPublishTarget(const TWorkspace& workspace);

// Copies temp.swf of the working folder to the movie path; in the second mode
// writes the page's icon (PageIcon.h) beside it as NAME-icon.png and
// flashtemp_center.htm as the page path, embedding the movie's file name
// and (with relativePaths) with its local pictures copied to images/ and referred
// to relatively, as valid HTML5 (PublishedPageText) and, with includePlayer,
// with the player's files from the program folder's ruffle/ in the subfolder
// ruffle/; with a theme copies its images/ and css/ and the theme background
// picture beside them. Nothing is written outside the movie's folder; each file
// goes through a temporary name and is renamed into place. With a zip path,
// the whole site of the folder (every page published there, with what each
// brought) is also written as that archive (WriteSiteArchive). The files that an
// earlier publish of the same movie name wrote there and this one does not are
// removed (TSiteFolder); the user's own files stay. A folder that is the program
// or working folder or holds one of them is refused, and a target that cannot
// be written throws TProjectError naming the path; the working folder is only
// read. Messages (a local picture that does not exist, missing player files) go
// to `showMessage`. `progress` hears what is being done, for a window to show.
struct TPublishProgress {
  std::function<void(const std::string& step)> step;  // "Writing the page ..." and so on
  std::function<void()> waiting;                      // called often while the preview picture is made
};
void Publish(const TSiteProject& project, const TWorkspace& workspace, const TPublishTarget& target,
             const TMessageSink& showMessage = {}, const TPublishProgress& progress = {});

// What the published page's head refers to beside the page.
struct TPageHead {
  std::string playerFolder;  // the player's web files ("ruffle"); "" for none
  std::string iconFile;      // the icon beside the page ("home-icon.png"); "" for none
  std::string metaTags;      // the description and link-preview tags (PageMetaTags)
  std::string previewFile;   // the preview picture beside the page; "" for none
  bool previewShowsTexts = false;  // the picture shows the HTML texts over the movie
};

// The published copy of a page: the program's markers ("<!SWF Begin>" ...)
// written as HTML comments, a doctype, a lang and a viewport where the template
// has none, the movie's <param> elements turned into the player's configuration
// (they are no longer HTML) and the link bar's <center><font> into CSS, the
// links to the icon, the meta tags, the style of the fallback content (shown
// in place of the movie when no player runs: without scripts or WebAssembly;
// the HTML texts then inside it rather than over it; with a preview picture
// the picture fills it and the texts stand on panels, those the picture shows
// kept for readers only), the sound gate, the player's configuration and a
// relative script tag loading playerFolder/ruffle.js (none without a player folder), and a
// script that shrinks the page to a window narrower than the movie.
std::string PublishedPageText(std::string_view page, const TPageHead& head);

// Writes the site's files (relative names in `folder`) as the ZIP archive
// `zipFile`, with an index.html at its root that opens the page `pageName`
// (a copy of it) when the site has no index.html of its own: relative paths
// work from the archive's root as from the folder. Throws TProjectError
// naming the file that failed.
void WriteSiteArchive(const std::filesystem::path& folder, const std::set<std::string>& files,
                      const std::string& pageName, const std::filesystem::path& zipFile);

// Turns the local picture references of a page (` src="` followed by a drive
// path "C:\..." or a "file://" URL) into "images/" + file name, copying each
// picture into `imagesFolder`; every backslash of the page then becomes a slash.
// When a referred picture does not exist, shows "Error URL found:" CR LF and its
// path and returns the page unchanged.
std::string ConvertLocalPictures(std::string_view page, const std::filesystem::path& imagesFolder,
                                 const TMessageSink& showMessage = {});

}  // namespace marvique
