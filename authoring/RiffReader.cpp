/*
 * Walks a RIFF stream's chunk headers by seeking and reading only the bytes it needs, leaving
 * chunk data on the stream until ReadChunk fetches it. Read resets the reader, measures the stream
 * and checks the 12-byte RIFF header. It then steps from chunk to chunk, bounds each size by the
 * measured length and notes each mismatch in Repairs. ReadAt is the only access to the stream and
 * leaves its state clear, so a short read never stops the next seek.
 */
#include "authoring/RiffReader.h"

#include <algorithm>
#include <array>

#include "authoring/ByteOrder.h"

namespace marvique {

namespace {

// True only when at least four bytes came back and each is printable ASCII, so a short read at the
// file end never counts as a chunk id.
bool IsChunkId(const std::vector<uint8_t>& header) {
  return header.size() >= 4 &&
         std::all_of(header.begin(), header.begin() + 4, [](uint8_t c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace

void TRiffReader::Read(std::istream& stream) {
  *this = TRiffReader();
  // Cleared first so a stream left at end-of-file can still seek; a failed tellg gives a file size
  // of 0.
  stream.clear();
  stream.seekg(0, std::ios::end);
  FileSize = static_cast<uint64_t>(std::max<std::streamoff>(stream.tellg(), 0));

  std::vector<uint8_t> header = ReadAt(stream, 0, 12);
  if (FileSize == 0) throw ERiffError("the file is empty");
  if (header.size() < 12)
    throw ERiffError("the file is too short for a RIFF header (" + std::to_string(header.size()) + " bytes)");
  if (!std::equal(header.begin(), header.begin() + 4, "RIFF"))
    throw ERiffError("not a RIFF file (no \"RIFF\" header)");
  DeclaredSize = LittleEndian32(header, 4);
  FormType.assign(header.begin() + 8, header.end());
  uint64_t riffEnd = uint64_t{DeclaredSize} + 8;
  if (riffEnd > FileSize)
    Repairs.push_back("the RIFF header claims " + std::to_string(riffEnd) + " bytes, the file holds " +
                      std::to_string(FileSize));

  // The chunks are read up to the real end of the file, whatever the RIFF size says.
  uint64_t pos = 12;
  while (pos + 8 <= FileSize) {
    std::vector<uint8_t> chunkHeader = ReadAt(stream, pos, 8);
    if (!IsChunkId(chunkHeader)) {
      Repairs.push_back("no chunk header at offset " + std::to_string(pos) + ": the " +
                        std::to_string(FileSize - pos) + " bytes from there on are ignored");
      break;
    }
    TRiffChunk chunk;
    chunk.Id.assign(chunkHeader.begin(), chunkHeader.begin() + 4);
    chunk.DeclaredSize = LittleEndian32(chunkHeader, 4);
    chunk.Offset = pos + 8;
    chunk.Size = std::min<uint64_t>(chunk.DeclaredSize, FileSize - chunk.Offset);
    if (chunk.Truncated())
      Repairs.push_back("the \"" + chunk.Id + "\" chunk claims " + std::to_string(chunk.DeclaredSize) +
                        " bytes, the file holds " + std::to_string(chunk.Size) + " after its header");
    Chunks.push_back(chunk);

    uint64_t next = chunk.Offset + chunk.DeclaredSize;
    // Chunks are padded to an even length; some writers leave the pad byte out.
    if (chunk.DeclaredSize & 1) {
      // Example: a chunk declaring 3 bytes at offset 20 ends at 23; a chunk id at 24 takes the pad
      // byte, one only at 23 keeps 23, and with neither the pad byte is assumed and reading goes
      // on at 24.
      bool padded = next + 1 + 8 <= FileSize && IsChunkId(ReadAt(stream, next + 1, 4));
      bool unpadded = next + 8 <= FileSize && IsChunkId(ReadAt(stream, next, 4));
      if (padded || !unpadded) ++next;
    }
    pos = next;
  }
}

const TRiffChunk* TRiffReader::Find(std::string_view id) const {
  auto it = std::find_if(Chunks.begin(), Chunks.end(), [&](const TRiffChunk& c) { return c.Id == id; });
  return it == Chunks.end() ? nullptr : &*it;
}

std::vector<uint8_t> TRiffReader::ReadAt(std::istream& stream, uint64_t pos, uint64_t size) {
  std::vector<uint8_t> bytes(size);
  stream.clear();
  stream.seekg(static_cast<std::streamoff>(pos));
  stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(stream.gcount(), 0)));
  stream.clear();
  return bytes;
}

std::vector<uint8_t> TRiffReader::ReadChunk(std::istream& stream, const TRiffChunk& chunk, uint64_t size) {
  return ReadAt(stream, chunk.Offset, std::min(size, chunk.Size));
}

}  // namespace marvique
