#pragma once
// Whole-file reading and replacing, with errors that name the file.

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

namespace marvique {

// Reads a whole file; throws TProjectError ("cannot open "FILE": reason") when it cannot.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);

// How a written file reaches the disk. A user's file (a project, a published
// page) is forced to the disk before it takes its name. An output that every
// rebuild writes anew (the working folder's movies, pages and theme media) is
// `Working`: not forced, since after a crash the next rebuild replaces it, and
// written over a hidden spare copy beside it (".NAME.spare") that then swaps
// names with it, so that replacing it frees and allocates no disk space.
enum class TFileSync { ToDisk, Working };

// Writes a whole file through a temporary file in the same folder that is then
// renamed over the target, so the old file stays whole when writing fails and
// a reader never sees a file half written. Throws TProjectError naming the file.
void WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                    TFileSync sync = TFileSync::ToDisk);

// Creates a folder and its parents. The error when that fails or when the path
// names something other than a folder; an empty error when the folder exists.
std::error_code CreateFolders(const std::filesystem::path& folder);

}  // namespace marvique
