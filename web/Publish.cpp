#include "web/Publish.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <system_error>

#include "project/CharacterReferences.h"
#include "project/FileIO.h"
#include "project/TextCodec.h"
#include "web/PageBuilder.h"
#include "web/PageIcon.h"
#include "web/PageMeta.h"
#include "web/PagePicture.h"
#include "web/SiteFolder.h"
#include "web/ZipArchive.h"

namespace marvique {

namespace fs = std::filesystem;

namespace {

// One local reference found in the page: its text R and the file F it names.
struct TLocalReference {
  // The exact text from the page, used verbatim as the ReplaceAll pattern.
  std::string reference;
  std::string shown;  // the file as the message names it
  // The decoded path that is tested and copied.
  fs::path file;
};

// -1 lets the caller reject "%G1" and leave it literal.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    int high, low;
    // Only a complete "%XY" decodes, so "a%20b" gives "a b" while "%zz", or a "%2" at the end,
    // stays as text.
    if (text[i] == '%' && i + 2 < text.size() && (high = HexValue(text[i + 1])) >= 0 &&
        (low = HexValue(text[i + 2])) >= 0) {
      // The byte is kept as is, so "%C3%A9" rebuilds the two UTF-8 bytes.
      out += char(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// "&#233;" back to UTF-8: the page holds references for every character above 126.
std::string ReferencesDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "&#") {
      size_t end = i + 2;
      uint32_t code = 0;
      // At most 8 digits, which keeps code inside uint32; "&#233;" gives 233.
      while (end < text.size() && end - i < 10 && text[end] >= '0' && text[end] <= '9')
        code = code * 10 + uint32_t(text[end++] - '0');
      // It needs at least one digit, a ';' right after and a code within Unicode; otherwise '&' is
      // copied and scanning goes on, so "&#12" and "&#x41;" stay as text.
      if (end > i + 2 && end < text.size() && text[end] == ';' && code <= 0x10FFFF) {
        AppendCodePoint(out, code);
        // i lands on ';', and the loop's ++i moves past it.
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The reference after a pattern: the text from `from` up to the first double
// quote within 256 characters, or nothing.
std::optional<std::string> ReferenceAt(std::string_view page, size_t from) {
  std::string_view window = page.substr(from, 256);
  // A reference with no quote within 256 characters counts as Unterminated.
  size_t quote = window.find('"');
  if (quote == std::string_view::npos) return std::nullopt;
  return std::string(window.substr(0, quote));
}

enum class TFind { None, Found, Unterminated };

// The first local reference: drive letters C to Z in turn (upper case only), then
// "file://" URLs.
TFind FindLocalReference(std::string_view page, TLocalReference& found) {
  for (char drive = 'C'; drive <= 'Z'; ++drive) {
    // The leading space and the double quote are required, and only upper-case drives are tried;
    // src='...' or "c:\" is not found.
    std::string pattern = std::string(" src=\"") + drive + ":\\";
    size_t at = page.find(pattern);
    if (at == std::string_view::npos) continue;
    // at + 6 skips ` src="`, so the reference starts at the drive letter.
    auto reference = ReferenceAt(page, at + 6);
    if (!reference) return TFind::Unterminated;
    // For drive paths only %20 is decoded, then character references: "C:\My%20Pics\caf&#233;.jpg"
    // gives "C:\My Pics\café.jpg".
    std::string file = ReferencesDecoded(ReplaceAll(*reference, "%20", " "));
    found = {*reference, file, StoredValuePath(file)};
    return TFind::Found;
  }
  size_t at = page.find(" src=\"file://");
  if (at == std::string_view::npos) return TFind::None;
  auto reference = ReferenceAt(page, at + 6);
  if (!reference) return TFind::Unterminated;
  std::string path = ReferencesDecoded(PercentDecoded(std::string_view(*reference).substr(7)));
  if (path.starts_with("localhost/")) path.erase(0, 9);
  found = {*reference, path, fs::path(path)};
  return TFind::Found;
}

using TPictureCopy = std::function<void(const fs::path& picture, const std::string& name)>;

// Each pass takes the first remaining reference, copies its picture and replaces every occurrence
// of that reference text. An unterminated reference or a missing file returns the input untouched,
// though pictures already copied stay where they are.
std::string ConvertPictures(std::string_view input, const TPictureCopy& copy, const TMessageSink& showMessage) {
  std::string page(input);
  TLocalReference local;
  while (true) {
    TFind result = FindLocalReference(page, local);
    if (result == TFind::Unterminated) return std::string(input);
    if (result == TFind::None) break;
    std::error_code error;
    if (!fs::is_regular_file(local.file, error)) {
      if (showMessage) showMessage("Error URL found:\r\n" + local.shown);
      return std::string(input);
    }
    std::string name = local.file.filename().string();
    copy(local.file, name);
    // Replacing every occurrence means the next search cannot find it again; the inserted
    // "images\" text matches no drive pattern.
    page = ReplaceAll(page, local.reference, "images\\" + UrlPathSegment(name));
  }
  // Done after all references, so the inserted "images\" and every other backslash in the page
  // become slashes.
  return ReplaceAll(page, "\\", "/");
}

// The player's web files in the program folder: the loader ruffle.js, the
// scripts and WebAssembly modules it loads, and the licences. Empty when the
// loader is missing.
std::vector<fs::path> PlayerFiles(const TWorkspace& workspace) {
  const fs::path folder = workspace.ProgramFolder() / kPlayerFolder;
  std::vector<fs::path> files;
  std::error_code error;
  // Without ruffle.js the list is empty, which the caller reports as a missing player.
  if (!fs::is_regular_file(folder / "ruffle.js", error)) return files;
  for (fs::directory_iterator it(folder, error), end; it != end; it.increment(error)) {
    if (error) break;
    const std::string name = it->path().filename().string(), ext = it->path().extension().string();
    // Keeps regular .js, .wasm and LICENSE* files; subfolders are not entered.
    if (it->is_regular_file(error) && (ext == ".js" || ext == ".wasm" || name.starts_with("LICENSE")))
      files.push_back(it->path());
  }
  // Sorted so the copy order is fixed.
  std::sort(files.begin(), files.end());
  return files;
}

// sitemap.xml and robots.txt for the folder's pages, unless the user keeps
// files of those names there that no publishing wrote.
void WriteSiteIndexes(TSiteFolder& site, const std::string& siteAddress, const TMessageSink& showMessage) {
  const std::string files[] = {"sitemap.xml", "robots.txt"};
  for (const std::string& file : files) {
    std::error_code error;
    // A file there that the site folder does not list belongs to the user, so it is kept with a
    // message; one it lists is overwritten.
    if (fs::exists(site.Folder() / file, error) && !site.Listed(file)) {
      if (showMessage)
        showMessage("\"" + (site.Folder() / file).string() + "\" is not written: the folder has its own.");
      continue;
    }
    // robots.txt needs only the address; the sitemap also lists the folder's pages.
    site.WriteText(file, file == "robots.txt" ? RobotsTxt(siteAddress) : SitemapXml(siteAddress, site.Pages()));
  }
}

}  // namespace

TPublishTarget DefaultPublishTarget(const TWorkspace& workspace) {
  TPublishTarget target;
  std::error_code error;
  // If the temporary folder cannot be found, the error_code overload returns an empty path and the
  // folder becomes the relative "Marvique Site".
  fs::path folder = workspace.DocumentsFolder().value_or(fs::temp_directory_path(error) / "Marvique Site");
  target.moviePath = folder / "home.swf";
  // The preview picture is on by default only when a player harness is found.
  target.previewPicture = PlayerHarnessFolder(workspace).has_value();
  return target;
}

std::string ConvertLocalPictures(std::string_view input, const fs::path& imagesFolder,
                                 const TMessageSink& showMessage) {
  // imagesFolder is created only when a first picture is copied; a page without local pictures
  // creates none.
  return ConvertPictures(
      input,
      [&](const fs::path& picture, const std::string& name) {
        EnsureFolder(imagesFolder);
        CopyFileReplacing(picture, imagesFolder / name);
      },
      showMessage);
}

void Publish(const TSiteProject& project, const TWorkspace& workspace, const TPublishTarget& target,
             const TMessageSink& showMessage, const TPublishProgress& progress) {
  auto step = [&](const std::string& text) {
    if (progress.step) progress.step(text);
  };
  const fs::path& work = workspace.WorkingFolder();
  // A bare file name publishes into the current folder.
  const fs::path folder =
      target.moviePath.parent_path().empty() ? fs::path(".") : target.moviePath.parent_path();
  // Checked before anything is read or written.
  CheckPublishFolder(folder, workspace);
  const std::string movieName = target.moviePath.filename().string();
  const bool withPage = target.mode == TPublishMode::MovieAndPage;

  // Read everything from the working folder before the first write.
  std::vector<uint8_t> movie = ReadWholeFile(work / "temp.swf");
  std::string page;
  std::vector<fs::path> player;
  if (withPage) {
    page = ReadLinesText(work / "flashtemp_center.htm");
    // Every "temp.swf" in the page becomes the encoded movie name: "my movie.swf" gives
    // "my%20movie.swf".
    page = ReplaceAll(page, "temp.swf", UrlPathSegment(movieName));
    if (target.includePlayer) {
      player = PlayerFiles(workspace);
      if (player.empty() && showMessage)
        showMessage("The Flash player's files are missing: \"" +
                    (workspace.ProgramFolder() / kPlayerFolder / "ruffle.js").string() +
                    "\" not found !\r\nThe page is published without the player.");
    }
  }

  TSiteFolder site(folder, movieName);
  step("Writing " + movieName + " ...");
  site.WriteBytes(movieName, movie);
  if (withPage) {
    if (target.relativePaths) {
      // Copied through the site folder rather than a plain folder, so the pictures count among the
      // site's files.
      page = ConvertPictures(
          page, [&](const fs::path& picture, const std::string& name) { site.CopyFile(picture, "images/" + name); },
          showMessage);
    }
    if (!player.empty()) step("Copying the player ...");
    for (const fs::path& file : player) site.CopyFile(file, std::string(kPlayerFolder) + "/" + file.filename().string());
    // "home.swf" gives "home-icon.png".
    const std::string icon = target.moviePath.stem().string() + kIconSuffix;
    site.WriteBytes(icon, PageIconPng(project, workspace, showMessage));
    const std::string pageFile = target.PagePath().filename().string();
    TPageMeta meta = PageMeta(project, pageFile, showMessage);
    TPageHead head{.playerFolder = player.empty() ? "" : kPlayerFolder, .iconFile = icon};
    // The head is rebuilt from meta on every call, so the second write picks up a changed
    // previewFile and the picture's size.
    auto writePage = [&] {
      head.metaTags = PageMetaTags(meta);
      head.previewFile = meta.previewFile;
      head.previewShowsTexts = !PageTheme(project);  // a plain page is pictured with its texts
      site.WriteText(pageFile, PublishedPageText(page, head));
    };
    // Set before the first write, so the page already refers to the picture; if making it fails,
    // the name is cleared and the page rewritten.
    if (target.previewPicture) meta.previewFile = target.moviePath.stem().string() + kPreviewSuffix;
    step("Writing " + pageFile + " ...");
    // The page must be on disk first: a plain page is played from its published file.
    writePage();
    if (target.previewPicture) {
      // The page is played as published; without a picture it is written again without it.
      std::optional<TPreviewPicture> picture;
      std::string problem = "the player harness (render.mjs) was not found; set MARVIQUE_PLAYER_DIR to its folder";
      if (auto harness = PlayerHarnessFolder(workspace)) {
        step("Playing the page for its preview picture ...");
        const TSettingStore& s = project.Settings();
        const int width = s.Integer(TSettingGroup::Options, "SWFWidth");
        const int height = s.Integer(TSettingGroup::Options, "SWFHeight");
        const bool themed = PageTheme(project).has_value();
        // A themed site plays the movie file itself, a plain one its published page.
        picture = PlayPreviewPicture(*harness, workspace.ProgramFolder() / kPlayerFolder,
                                     site.Folder() / (themed ? movieName : pageFile), site.Folder(), !themed, width,
                                     height, problem, progress.waiting);
      }
      if (picture) {
        site.WriteBytes(meta.previewFile, picture->png);
        meta.previewWidth = picture->width;
        meta.previewHeight = picture->height;
      } else {
        if (showMessage) showMessage("The page's preview picture could not be made: " + problem);
        // Cleared so that the second write drops the picture from the page.
        meta.previewFile.clear();
      }
      writePage();
    }
    // The sitemap and robots.txt are written only when the meta data holds a site address.
    if (!meta.siteAddress.empty()) WriteSiteIndexes(site, meta.siteAddress, showMessage);
  }
  // Outside the page branch: theme media are copied in both modes.
  if (auto theme = PageTheme(project)) {
    step("Copying the theme ...");
    for (const TThemeMedia& item : ThemeMedia(project, workspace, *theme)) {
      if (item.folder) {
        site.CopyFolder(item.source, item.relative);
      } else {
        site.CopyFile(item.source, item.relative);
      }
    }
  }
  // Comes after every write; the archive is then built from the files the site folder lists.
  site.Finish();
  if (withPage && !target.zipPath.empty()) {
    step("Writing " + target.zipPath.filename().string() + " ...");
    WriteSiteArchive(site.Folder(), site.SiteFiles(), target.PagePath().filename().string(), target.zipPath);
  }
}

void WriteSiteArchive(const fs::path& folder, const std::set<std::string>& files, const std::string& pageName,
                      const fs::path& zipFile) {
  TZipArchive zip;
  // Each listed file is read whole into memory and added under its relative name.
  for (const std::string& file : files) zip.Add(file, ReadWholeFile(folder / file));
  // When the site has no index.html, a copy of the page under that name lets the archive open at
  // its root.
  if (!files.count("index.html")) zip.Add("index.html", ReadWholeFile(folder / pageName));
  // The parent folder is created only when the zip path has one.
  if (!zipFile.parent_path().empty()) EnsureFolder(zipFile.parent_path());
  WriteWholeFile(zipFile, zip.Finish());
}

}  // namespace marvique
