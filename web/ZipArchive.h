#pragma once
// A ZIP archive as hosts of static pages and of browser games take uploads:
// entries deflated (or stored when that is no smaller), names in UTF-8 with
// "/" between folders, no folder entries, each file readable by all. Archives
// up to 4 GB; larger ones are refused.
//
//   TZipArchive zip;
//   zip.Add("index.html", pageBytes);
//   zip.Add("ruffle/ruffle.js", loaderBytes);
//   WriteWholeFile("site.zip", zip.Finish());

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marvique {

class TZipArchive {
 public:
  // Adds a file. `name` is relative ("images/a.jpg"); one that is empty,
  // absolute, holds "." or ".." parts or a backslash, or is already in the
  // archive throws TProjectError naming it.
  void Add(std::string_view name, std::span<const uint8_t> bytes);
  // The whole archive; the archive is empty again afterwards.
  std::vector<uint8_t> Finish();

 private:
  struct TEntry {
    std::string name;
    uint32_t crc = 0, packedSize = 0, size = 0, offset = 0;
    uint16_t method = 0;
  };
  std::vector<uint8_t> data_;
  std::vector<TEntry> entries_;
};

}  // namespace marvique
