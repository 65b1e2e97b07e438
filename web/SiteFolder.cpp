/*
 * Publishes a page's files into one canonical folder and records, in a tab-separated list file
 * there, which page wrote which relative file. The constructor loads that list into listed_. Every
 * write goes through Place, which refuses escaping paths, creates the parent folders, checks where
 * they really are and adds the name to written_. Finish must come last: it removes what this page
 * no longer writes and no other page lists, then rewrites the list.
 */
#include "web/SiteFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "project/FileIO.h"
#include "project/SiteProject.h"
#include "web/PageText.h"

namespace marvique {

namespace fs = std::filesystem;

namespace {

// Resolves links in the part of the path that exists; on failure it falls back to the absolute
// path normalized as text only.
fs::path Canonical(const fs::path& path) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? fs::absolute(path).lexically_normal() : canonical;
}

// True when `inner` is `outer` or lies below it (both canonical).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  // Compares whole elements, not characters: "/a/bc" is not within "/a/b", but "/a/b/c" is. An
  // inner path that runs out first fails.
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // the trailing separator of "a/b/"
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

}  // namespace

void CheckPublishFolder(const fs::path& folder, const TWorkspace& workspace) {
  const fs::path target = Canonical(folder);
  const std::pair<const char*, fs::path> kept[] = {{"the program folder", workspace.ProgramFolder()},
                                                   {"the working folder", workspace.WorkingFolder()}};
  for (const auto& [name, path] : kept) {
    const fs::path canonical = Canonical(path);
    // Refuses a target that is a kept folder or one of its ancestors; one below a kept folder
    // passes. Containment both ways means they are equal, hence "is" rather than "holds".
    if (!IsWithin(canonical, target)) continue;
    throw TProjectError("cannot publish into \"" + folder.string() + "\": it " +
                        (IsWithin(target, canonical) ? "is " : "holds ") + name + " (" + path.string() +
                        "); choose another folder");
  }
}

TSiteFolder::TSiteFolder(const fs::path& folder, std::string page) : page_(std::move(page)) {
  // Created before canonicalizing, so every link is resolved and folder_ is the real location that
  // the containment checks compare with.
  EnsureFolder(folder);
  folder_ = Canonical(folder);
  // A missing list leaves the stream failed, so listed_ starts empty.
  std::ifstream in(folder_ / kListName, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // Finish writes CRLF; the CR is dropped so names match written_.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t tab = line.find('\t');
    // The page is the text before the first tab and the file is everything after it; repeated
    // lines collapse in the set.
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    listed_[line.substr(0, tab)].insert(line.substr(tab + 1));
  }
}

fs::path TSiteFolder::Place(std::string_view relative) {
  // "a/../../x" normalizes to "../x" and is refused for its ".." part, as are rooted paths.
  const fs::path rel = fs::path(relative).lexically_normal();
  bool inside = !rel.empty() && rel.is_relative() && !rel.has_root_name();
  for (const auto& part : rel) inside = inside && part != "..";
  const fs::path file = folder_ / rel;
  if (inside) {
    EnsureFolder(file.parent_path());
    // A folder there that is a link to elsewhere would take the file out.
    inside = IsWithin(Canonical(file.parent_path()), folder_);
  }
  if (!inside)
    throw TProjectError("cannot write \"" + file.string() + "\": it lies outside the folder \"" + folder_.string() +
                        "\"");
  // Generic "/" form, so names match the list's entries.
  written_.insert(rel.generic_string());
  return file;
}

void TSiteFolder::WriteBytes(std::string_view relative, std::span<const uint8_t> bytes) {
  WriteWholeFile(Place(relative), bytes);
}

void TSiteFolder::WriteText(std::string_view relative, std::string_view utf8) {
  WriteEightBitFile(Place(relative), utf8);
}

void TSiteFolder::CopyFile(const fs::path& from, std::string_view relative) {
  std::vector<uint8_t> bytes = ReadWholeFile(from);
  WriteWholeFile(Place(relative), bytes);
}

void TSiteFolder::CopyFolder(const fs::path& from, std::string_view relative) {
  std::error_code error;
  // An iteration error ends the walk and is thrown after the loop; folders are skipped, and each
  // file keeps its path below `from` under `relative`.
  for (fs::recursive_directory_iterator it(from, error), end; it != end; it.increment(error)) {
    if (error) break;
    if (!it->is_regular_file(error)) continue;
    CopyFile(it->path(), (fs::path(relative) / fs::relative(it->path(), from)).generic_string());
  }
  if (error) throw TProjectError("cannot read folder \"" + from.string() + "\": " + error.message());
}

bool TSiteFolder::Listed(std::string_view relative) const {
  // Normalized as Place does, so "./a.html" matches "a.html".
  const std::string name = fs::path(relative).lexically_normal().generic_string();
  for (const auto& [page, files] : listed_)
    if (files.count(name)) return true;
  return false;
}

std::set<std::string> TSiteFolder::Pages() const {
  std::set<std::string> pages;
  auto add = [&](const std::string& file) {
    if (file.find('/') == std::string::npos && file.ends_with(".html")) pages.insert(file);
  };
  for (const auto& [page, files] : listed_)
    if (page != page_) std::for_each(files.begin(), files.end(), add);
  std::for_each(written_.begin(), written_.end(), add);
  return pages;
}

std::set<std::string> TSiteFolder::SiteFiles() const {
  std::set<std::string> files;
  for (const auto& [page, listed] : listed_) files.insert(listed.begin(), listed.end());
  return files;
}

void TSiteFolder::Finish() {
  std::set<std::string> others;
  for (const auto& [page, files] : listed_)
    if (page != page_) others.insert(files.begin(), files.end());
  for (const std::string& stale : listed_[page_]) {
    if (written_.count(stale) || others.count(stale)) continue;
    // Entries read from disk get the same checks as Place before anything is removed.
    fs::path rel = fs::path(stale).lexically_normal();
    bool inside = rel.is_relative() && !rel.empty();
    for (const auto& part : rel) inside = inside && part != "..";
    if (!inside) continue;
    std::error_code error;
    fs::path file = folder_ / rel;
    // Never through a folder that is a link to elsewhere.
    if (!IsWithin(Canonical(file.parent_path()), folder_)) continue;
    // symlink_status does not follow links, so a link at that name is left alone.
    if (!fs::is_regular_file(fs::symlink_status(file, error))) continue;
    fs::remove(file, error);
    // The folders it leaves empty, up to the site's folder.
    for (fs::path dir = file.parent_path(); dir != folder_ && IsWithin(dir, folder_); dir = dir.parent_path())
      if (!fs::remove(dir, error)) break;  // not empty
  }
  // An empty written_ writes no lines, so the page drops out of the list next time.
  listed_[page_] = written_;
  std::ostringstream list;
  list << "# The files Marvique published here, by page (movie file name, then the file).\r\n"
       << "# Publishing a page again removes its files that it no longer writes.\r\n";
  // Sorted containers make the same publications give the same list file.
  for (const auto& [page, files] : listed_)
    for (const std::string& file : files) list << page << '\t' << file << "\r\n";
  const std::string text = list.str();
  WriteWholeFile(folder_ / kListName, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace marvique
