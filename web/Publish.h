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

  // The movie path with the extension ".html".
  std::filesystem::path PagePath() const {
    return std::filesystem::path(moviePath).replace_extension(".html");
  }
};

// home.swf in the documents folder, or in the program folder when there is none.
TPublishTarget DefaultPublishTarget(const TWorkspace& workspace);

// Copies temp.swf of the working folder to the movie path; in the second mode
// writes flashtemp_center.htm as the page path, embedding the movie's file name
// and (with relativePaths) with its local pictures copied to images/ and referred
// to relatively; with a theme copies its images/ and css/ and the theme
// background picture beside them. Every file is written through a temporary
// name and renamed into place, so each file of an older site there is either
// kept or replaced whole. Files of the target folder that the new site does not
// write are left alone. A target that cannot be written throws TProjectError
// naming the path; the working folder is only read. Messages (a local picture
// that does not exist) go to `showMessage`.
void Publish(const TSiteProject& project, const TWorkspace& workspace, const TPublishTarget& target,
             const TMessageSink& showMessage = {});

// Turns the local picture references of a page (` src="` followed by a drive
// path "C:\..." or a "file://" URL) into "images/" + file name, copying each
// picture into `imagesFolder`; every backslash of the page then becomes a slash.
// When a referred picture does not exist, shows "Error URL found:" CR LF and its
// path and returns the page unchanged.
std::string ConvertLocalPictures(std::string_view page, const std::filesystem::path& imagesFolder,
                                 const TMessageSink& showMessage = {});

}  // namespace marvique
