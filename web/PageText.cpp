/*
 * Text helpers and file copies for the page build and for publishing: a text file read with every
 * line ending turned into CR LF, literal replacement, file names percent-encoded for URLs, UTF-8
 * text written as Windows-1252 bytes, and files or whole folder trees copied over existing ones.
 * The functions share no state. The writers pass their sync mode on to WriteWholeFile. The folder
 * copy recurses through itself and through the single-file copy.
 */
#include "web/PageText.h"

#include <system_error>

#include "project/FileIO.h"
#include "project/SettingStore.h"
#include "project/TextCodec.h"

namespace marvique {

namespace fs = std::filesystem;

std::string ReadLinesText(const fs::path& file) {
  std::error_code error;
  // A missing file gives an empty string, not an error; the error_code overload keeps exists
  // itself from throwing.
  if (!fs::exists(file, error)) return "";
  std::string text = DecodeTextFile(ReadWholeFile(file));
  std::string out;
  // Room for the text plus one byte per 32, for LF-only lines that each gain a CR.
  out.reserve(text.size() + text.size() / 32);
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Each CR or LF ends a line: the text since `start` is copied, then CR LF.
    if (text[i] != '\r' && text[i] != '\n') continue;
    out.append(text, start, i - start).append("\r\n");
    // CR followed by LF is one ending; skipping the LF keeps "a\r\nb" from gaining an empty line
    // between a and b.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A last line without an ending still gets CR LF. Text that ends in a newline leaves start equal
  // to size, so "a\n" gives just "a\r\n".
  if (start < text.size()) out.append(text, start, std::string::npos).append("\r\n");
  return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern would match at every position and never advance, so the text comes back
  // unchanged.
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  // The search resumes after the previous match in the input, so inserted text is never rescanned:
  // "aaa" with "aa" to "b" gives "ba".
  for (size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, start)) {
    out.append(text.substr(start, hit - start)).append(to);
    start = hit + from.size();
  }
  out.append(text.substr(start));
  return out;
}

std::string UrlPathSegment(std::string_view name) {
  static constexpr std::string_view kKept = "-._~!$&'()*+,;=:@";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : name) {
    // Unsigned, so bytes above 127 index kHex correctly: UTF-8 "é" (C3 A9) becomes "%C3%A9".
    auto byte = static_cast<unsigned char>(ch);
    bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                 (byte >= '0' && byte <= '9') || kKept.find(ch) != std::string_view::npos;
    if (plain) {
      out += ch;
    } else {
      out += '%';
      // High nibble, then low, in upper-case hex: a blank (0x20) becomes "%20".
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

void WriteEightBitFile(const fs::path& file, std::string_view utf8, TFileSync sync) {
  std::string bytes = EncodeWindows1252(utf8);
  WriteWholeFile(file, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), sync);
}

void CopyFileReplacing(const fs::path& from, const fs::path& to, TFileSync sync) {
  WriteWholeFile(to, ReadWholeFile(from), sync);
}

void EnsureFolder(const fs::path& folder) {
  if (std::error_code error = CreateFolders(folder))
    throw TProjectError("cannot create folder \"" + folder.string() + "\": " + error.message());
}

void CopyFolderReplacing(const fs::path& from, const fs::path& to, TFileSync sync) {
  EnsureFolder(to);
  std::error_code error;
  // With the error_code overloads, a failure to open or advance ends the loop and is reported
  // after it.
  for (fs::directory_iterator it(from, error), end; it != end; it.increment(error)) {
    if (error) break;
    fs::path source = it->path();
    // Subfolders recurse under the same name; entries that are neither folder nor regular file are
    // skipped.
    if (fs::is_directory(source, error)) {
      CopyFolderReplacing(source, to / source.filename(), sync);
    } else if (fs::is_regular_file(source, error)) {
      CopyFileReplacing(source, to / source.filename(), sync);
    }
  }
  // A read failure throws only after everything reached so far has been copied.
  if (error) throw TProjectError("cannot read folder \"" + from.string() + "\": " + error.message());
}

}  // namespace marvique
