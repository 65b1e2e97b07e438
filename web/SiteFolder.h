#pragma once
// The folder a site is published into, as publishing writes it: every file
// goes to a checked place inside the folder (never through a link that leads
// out), and the folder keeps a list of the files each published page brought
// (".marvique-site"), so that publishing a page again removes the files of its
// older version that it no longer writes, while the user's own files and the
// files of the folder's other pages stay.

#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "project/Workspace.h"

namespace marvique {

// Throws TProjectError when `folder` is the program folder or the working
// folder, or holds either of them: publishing there could overwrite or remove
// what the program itself needs.
void CheckPublishFolder(const std::filesystem::path& folder, const TWorkspace& workspace);

class TSiteFolder {
 public:
  static constexpr const char* kListName = ".marvique-site";

  // The site of the page `page` (the movie's file name) in `folder`, which is
  // created. Throws TProjectError naming the folder when it cannot be.
  TSiteFolder(const std::filesystem::path& folder, std::string page);

  const std::filesystem::path& Folder() const { return folder_; }

  // Writes a file at `relative` ("/"-separated, inside the folder), creating
  // its folders; each goes through a temporary name. Throws TProjectError
  // naming the path that failed or that would lead outside the folder.
  void WriteBytes(std::string_view relative, std::span<const uint8_t> bytes);
  void WriteText(std::string_view relative, std::string_view utf8);  // as 8-bit text
  void CopyFile(const std::filesystem::path& from, std::string_view relative);
  // Copies a folder's files (and those of its subfolders) below `relative`.
  void CopyFolder(const std::filesystem::path& from, std::string_view relative);

  // Removes the files this page wrote the last time and not this time, unless
  // another page of the folder lists them too, with the folders they leave
  // empty, and writes the list.
  void Finish();

  // Whether a page of the folder (this one included) published this file before.
  bool Listed(std::string_view relative) const;
  // The pages of the folder (".html" files at its top) that the other pages
  // published and this one writes.
  std::set<std::string> Pages() const;

  // Every file the folder's pages published there ("/"-separated, relative),
  // as the list stands after Finish: the whole site.
  std::set<std::string> SiteFiles() const;

 private:
  std::filesystem::path Place(std::string_view relative);

  std::filesystem::path folder_;  // canonical
  std::string page_;
  std::set<std::string> written_;
  std::map<std::string, std::set<std::string>> listed_;  // the list as read: page -> files
};

}  // namespace marvique
