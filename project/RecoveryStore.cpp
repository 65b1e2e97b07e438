#include "project/RecoveryStore.h"

#include <span>
#include <sstream>

#include "project/FileIO.h"
#include "project/SettingStore.h"

namespace marvique {

namespace {

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  try {
    std::vector<uint8_t> bytes = ReadWholeFile(file);
    return std::string(bytes.begin(), bytes.end());
  } catch (const TProjectError&) {
    return std::nullopt;
  }
}

}  // namespace

TRecoveryStore::TRecoveryStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

void TRecoveryStore::Write(const std::string& projectText, const std::filesystem::path& projectPath,
                           std::chrono::system_clock::time_point changed) const {
  if (folder_.empty()) throw TProjectError("there is no working folder to keep the changes in");
  if (std::error_code ec = CreateFolders(folder_))
    throw TProjectError("cannot create the folder \"" + folder_.string() + "\": " + ec.message());
  WriteWholeFile(TextFile(), Bytes(projectText));
  // Seconds since the epoch on the first line, the project's own file on the second.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(changed.time_since_epoch()).count();
  WriteWholeFile(NoteFile(), Bytes(std::to_string(seconds) + "\n" + projectPath.string() + "\n"));
}

std::optional<TRecoveredProject> TRecoveryStore::Pending() const {
  if (folder_.empty()) return std::nullopt;
  std::optional<std::string> note = ReadText(NoteFile());
  if (!note) return std::nullopt;
  std::optional<std::string> text = ReadText(TextFile());
  if (!text) return std::nullopt;
  std::istringstream lines(*note);
  std::string seconds, path;
  if (!std::getline(lines, seconds)) return std::nullopt;
  std::getline(lines, path);
  TRecoveredProject found;
  found.text = std::move(*text);
  found.projectPath = path;
  try {
    found.changed = std::chrono::system_clock::time_point(std::chrono::seconds(std::stoll(seconds)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return found;
}

void TRecoveryStore::Remove() const {
  if (folder_.empty()) return;
  std::error_code ec;
  std::filesystem::remove(NoteFile(), ec);
  std::filesystem::remove(TextFile(), ec);
}

}  // namespace marvique
