#include "web/Publish.h"

#include <optional>
#include <system_error>

#include "project/CharacterReferences.h"
#include "project/FileIO.h"
#include "project/TextCodec.h"
#include "web/PageBuilder.h"

namespace marvique {

namespace fs = std::filesystem;

namespace {

// One local reference found in the page: its text R and the file F it names.
struct TLocalReference {
  std::string reference;
  std::string shown;  // the file as the message names it
  fs::path file;
};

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
    if (text[i] == '%' && i + 2 < text.size() && (high = HexValue(text[i + 1])) >= 0 &&
        (low = HexValue(text[i + 2])) >= 0) {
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
      while (end < text.size() && end - i < 10 && text[end] >= '0' && text[end] <= '9')
        code = code * 10 + uint32_t(text[end++] - '0');
      if (end > i + 2 && end < text.size() && text[end] == ';' && code <= 0x10FFFF) {
        AppendCodePoint(out, code);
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
  size_t quote = window.find('"');
  if (quote == std::string_view::npos) return std::nullopt;
  return std::string(window.substr(0, quote));
}

enum class TFind { None, Found, Unterminated };

// The first local reference: drive letters C to Z in turn (upper case only), then
// "file://" URLs.
TFind FindLocalReference(std::string_view page, TLocalReference& found) {
  for (char drive = 'C'; drive <= 'Z'; ++drive) {
    std::string pattern = std::string(" src=\"") + drive + ":\\";
    size_t at = page.find(pattern);
    if (at == std::string_view::npos) continue;
    auto reference = ReferenceAt(page, at + 6);
    if (!reference) return TFind::Unterminated;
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

void CopyIntoPlace(const fs::path& from, const fs::path& to) {
  EnsureFolder(to.parent_path());
  CopyFileReplacing(from, to);
}

}  // namespace

TPublishTarget DefaultPublishTarget(const TWorkspace& workspace) {
  TPublishTarget target;
  target.moviePath = workspace.DocumentsFolder().value_or(workspace.ProgramFolder()) / "home.swf";
  return target;
}

std::string ConvertLocalPictures(std::string_view input, const fs::path& imagesFolder,
                                 const TMessageSink& showMessage) {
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
    CopyIntoPlace(local.file, imagesFolder / name);
    page = ReplaceAll(page, local.reference, "images\\" + UrlPathSegment(name));
  }
  return ReplaceAll(page, "\\", "/");
}

void Publish(const TSiteProject& project, const TWorkspace& workspace, const TPublishTarget& target,
             const TMessageSink& showMessage) {
  const fs::path& work = workspace.WorkingFolder();
  const fs::path folder =
      target.moviePath.parent_path().empty() ? fs::path(".") : target.moviePath.parent_path();

  // Read everything from the working folder before the first write.
  std::vector<uint8_t> movie = ReadWholeFile(work / "temp.swf");
  std::string page;
  if (target.mode == TPublishMode::MovieAndPage) {
    page = ReadLinesText(work / "flashtemp_center.htm");
    page = ReplaceAll(page, "temp.swf", UrlPathSegment(target.moviePath.filename().string()));
  }

  EnsureFolder(folder);
  WriteWholeFile(target.moviePath, movie);
  if (target.mode == TPublishMode::MovieAndPage) {
    if (target.relativePaths) page = ConvertLocalPictures(page, folder / "images", showMessage);
    WriteEightBitFile(target.PagePath(), page);
  }
  if (auto theme = PageTheme(project)) CopyThemeMedia(project, workspace, *theme, folder);
}

}  // namespace marvique
