#pragma once
// TRiffReader: the chunk list of a RIFF file (a WAVE file, for the sounds).
// It reads the chunk headers in order and never trusts a size beyond what the
// file holds: the RIFF size and each chunk size are checked against the real
// file length; a chunk that claims more bytes than remain is cut at the file
// end, and each such repair is noted in Repairs. A chunk header that is not
// four printable characters ends the list (with a note), so garbage after the
// last chunk does no harm.
//
//   TRiffReader riff;
//   riff.Read(stream);                 // throws ERiffError on a non-RIFF file
//   if (riff.FormType == "WAVE")
//     if (const TRiffChunk* data = riff.Find("data")) ... data->Offset, data->Size

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace marvique {

class ERiffError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TRiffChunk {
  std::string Id;             // four characters, e.g. "fmt " or "data"
  uint64_t Offset = 0;        // position of the chunk data in the file
  uint32_t DeclaredSize = 0;  // the size its header states
  uint64_t Size = 0;          // the bytes that are really there (at most DeclaredSize)
  bool Truncated() const { return Size < DeclaredSize; }
};

class TRiffReader {
 public:
  // Reads the RIFF header and the chunk list of the stream (from position 0).
  // Raises ERiffError when the stream does not start with a RIFF header.
  void Read(std::istream& stream);

  // The first chunk with that id, or none.
  const TRiffChunk* Find(std::string_view id) const;
  // Up to `size` bytes of the stream from `pos`; fewer at its end. Leaves the
  // stream's state clear.
  static std::vector<uint8_t> ReadAt(std::istream& stream, uint64_t pos, uint64_t size);
  // Up to `size` bytes of a chunk's data, read from the stream.
  static std::vector<uint8_t> ReadChunk(std::istream& stream, const TRiffChunk& chunk, uint64_t size);

  std::string FormType;       // "WAVE" for a sound
  uint32_t DeclaredSize = 0;  // the RIFF header's size (the form type and all chunks)
  uint64_t FileSize = 0;
  std::vector<TRiffChunk> Chunks;
  std::vector<std::string> Repairs;  // sizes that did not match the file, and how they were read
};

}  // namespace marvique
