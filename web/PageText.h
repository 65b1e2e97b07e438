#pragma once
// Text and file operations shared by the page builder and publishing.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "project/FileIO.h"

namespace marvique {

// Shows a message to the user (a message box in the program, stderr on the
// command line); the step that shows it carries on.
using TMessageSink = std::function<void(const std::string&)>;

// Reads a text file line by line into UTF-8: a line ends at CR, LF or CR LF, and
// every line, the last included, is joined back with CR LF. The encoding follows
// the byte-order mark (UTF-16, UTF-8), else the bytes are 8-bit Windows-1252
// text. Empty when the file does not exist; other read errors throw TProjectError.
std::string ReadLinesText(const std::filesystem::path& file);

// Every occurrence of `from` replaced by `to` in one pass from left to right;
// text that a replacement inserts is not searched again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// A file name as a URL path segment: bytes other than letters, digits and
// -._~!$&'()*+,;=:@ as %XX, so names with blanks or non-ASCII letters work in
// both HTML attributes and CSS. "wood.jpg" stays "wood.jpg".
std::string UrlPathSegment(std::string_view utf8Name);

// Writes a UTF-8 text as 8-bit Windows-1252 bytes, without a byte-order mark,
// through a temporary file renamed into place. Throws TProjectError naming the file.
void WriteEightBitFile(const std::filesystem::path& file, std::string_view utf8, TFileSync sync = TFileSync::ToDisk);

// Copies a file over any existing one, through a temporary file renamed into
// place. Throws TProjectError naming the file that failed.
void CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                       TFileSync sync = TFileSync::ToDisk);

// Copies a folder with its content into `to` (created as needed), replacing
// files of the same name and keeping other files there. Throws TProjectError
// naming the file or folder that failed.
void CopyFolderReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                         TFileSync sync = TFileSync::ToDisk);

// Creates a folder and its parents; throws TProjectError naming it when it cannot.
void EnsureFolder(const std::filesystem::path& folder);

}  // namespace marvique
