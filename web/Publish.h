#pragma once
// Publishing: the rebuilt movie, and on request its page, copied out of the
// working folder under the user's names, with the page's local pictures and the
// theme's media beside it, so that the folder can go onto a web server as it is.
//
// The caller rebuilds first (the rebuild command's path), so that what is
// published is the current state.

#include <filesystem>
#include <string>
#include <string_view>

#include "project/SiteProject.h"
#include "project/Workspace.h"
#include "web/PageText.h"

namespace marvique {

enum class TPublishMode {
  MovieOnly,     // "Output/Save SWF file only"
  MovieAndPage,  // "Output/Save SWF,HTML files (HTML file create into same folde)"
};

struct TPublishTarget {
  std::filesystem::path moviePath;
  TPublishMode mode = TPublishMode::MovieOnly;
  bool relativePaths = true;  // "Copy Local  Absolute URL to Relative URL "images\""
  // With the page: the player's web files go into the subfolder kPlayerFolder
  // and the page loads them, so that the site plays in browsers without Flash.
  // Off for sites that bring their own player.
  bool includePlayer = true;

  // The movie path with the extension ".html".
  std::filesystem::path PagePath() const {
    return std::filesystem::path(moviePath).replace_extension(".html");
  }
};

// The subfolder of a published site that holds the player's web files.
inline constexpr const char* kPlayerFolder = "ruffle";

// home.swf in the documents folder, or in "Marvique Site" of the system's
// temporary folder when there is none (the program folder takes no sites).
TPublishTarget DefaultPublishTarget(const TWorkspace& workspace);

// Copies temp.swf of the working folder to the movie path; in the second mode
// writes flashtemp_center.htm as the page path, embedding the movie's file name
// and (with relativePaths) with its local pictures copied to images/ and referred
// to relatively, as valid HTML5 (PublishedPageText) and, with includePlayer,
// with the player's files from the program folder's ruffle/ in the subfolder
// ruffle/; with a theme copies its images/ and css/ and the theme background
// picture beside them. Nothing is written outside the movie's folder; each file
// goes through a temporary name and is renamed into place. The files that an
// earlier publish of the same movie name wrote there and this one does not are
// removed (TSiteFolder); the user's own files stay. A folder that is the program
// or working folder or holds one of them is refused, and a target that cannot
// be written throws TProjectError naming the path; the working folder is only
// read. Messages (a local picture that does not exist, missing player files) go
// to `showMessage`.
void Publish(const TSiteProject& project, const TWorkspace& workspace, const TPublishTarget& target,
             const TMessageSink& showMessage = {});

// The published copy of a page: the program's markers ("<!SWF Begin>" ...)
// written as HTML comments, a doctype, a lang and a viewport where the template
// has none, the movie's <param> elements turned into the player's configuration
// (they are no longer HTML) and the link bar's <center><font> into CSS, the
// style of the fallback content (shown in place of the movie
// when no player runs, with the HTML texts then inside it rather than over it),
// the player's configuration and a relative script tag loading
// `playerFolder`/ruffle.js (none when `playerFolder` is empty), and a script
// that shrinks the page to a window narrower than the movie.
std::string PublishedPageText(std::string_view page, const std::string& playerFolder);

// Turns the local picture references of a page (` src="` followed by a drive
// path "C:\..." or a "file://" URL) into "images/" + file name, copying each
// picture into `imagesFolder`; every backslash of the page then becomes a slash.
// When a referred picture does not exist, shows "Error URL found:" CR LF and its
// path and returns the page unchanged.
std::string ConvertLocalPictures(std::string_view page, const std::filesystem::path& imagesFolder,
                                 const TMessageSink& showMessage = {});

}  // namespace marvique
