/*
 * Converts JPEG, lossless bitmap and video tag bodies to and from their fields. WithMarkers and
 * WithoutMarkers add and strip the JPEG marker framing; when stripping and re-adding would not
 * give back the same bytes, the raw block is kept and flagged MarkersAsRead. Produce and JPEGPart
 * let an OnDataWrite callback supply the bytes at write time instead of Data. The lossless and
 * video tags read and write their fixed headers field by field, and RegisterBitmapTags binds each
 * class to its tag id.
 */
#include "swf/BitmapTags.h"

#include <algorithm>

#include "swf/SWFError.h"
#include "swf/TagRegistry.h"

namespace marvique {

namespace {

bool StartsWithSOI(std::span<const uint8_t> d) { return d.size() >= 2 && d[0] == 0xFF && d[1] == 0xD8; }

// The block the writer makes of `data`.
std::vector<uint8_t> WithMarkers(std::span<const uint8_t> data) {
  std::vector<uint8_t> block;
  block.reserve(data.size() + 4);
  // Example: data FF D8 AA gives FF D9 FF D8 FF D8 AA; data AA BB gives FF D8 AA BB FF D9.
  if (StartsWithSOI(data)) {
    block = {0xFF, 0xD9, 0xFF, 0xD8};
    block.insert(block.end(), data.begin(), data.end());
  } else {
    block = {0xFF, 0xD8};
    block.insert(block.end(), data.begin(), data.end());
    block.insert(block.end(), {0xFF, 0xD9});
  }
  return block;
}

// The data the reader takes from a block; `exact` tells whether writing it
// again gives the block back.
std::vector<uint8_t> WithoutMarkers(std::span<const uint8_t> block, bool& exact) {
  std::vector<uint8_t> data;
  size_t n = block.size();
  if (n >= 4 && block[0] == 0xFF && block[1] == 0xD9 && block[2] == 0xFF && block[3] == 0xD8)
    data.assign(block.begin() + 4, block.end());
  else if (n >= 4 && StartsWithSOI(block) && block[n - 2] == 0xFF && block[n - 1] == 0xD9)
    data.assign(block.begin() + 2, block.end() - 2);
  else
    data.assign(block.begin(), block.end());
  // Round-trip check: block FF D8 AA FF D9 strips to AA, and WithMarkers(AA) rebuilds it, so the
  // result is exact. Block FF D8 FF D8 FF D9 strips to FF D8, but that rebuilds as FF D9 FF D8 FF
  // D8, so it is not. An empty block or a block with no markers is never exact.
  std::vector<uint8_t> again = WithMarkers(data);
  exact = std::equal(again.begin(), again.end(), block.begin(), block.end());
  // When the check fails, data becomes the whole block, and callers set MarkersAsRead so Write
  // emits it unchanged.
  if (!exact) data.assign(block.begin(), block.end());
  return data;
}

std::vector<uint8_t> Produce(const std::vector<uint8_t>& data, const TSWFDataObject::TDataWriter& writer) {
  // With a writer, the callback fills a fresh buffer, and its last partial byte is zero-padded so
  // pending bits are not lost.
  if (!writer) return data;
  std::vector<uint8_t> out;
  TBitsEngine be(&out);
  writer(be);
  be.FlushLastByte(true);
  return out;
}

std::vector<uint8_t> JPEGPart(const std::vector<uint8_t>& data, const TSWFDataObject::TDataWriter& writer,
                              bool markersAsRead) {
  std::vector<uint8_t> bytes = Produce(data, writer);
  // Callback output is framed the same way as Data unless the bytes were kept as read.
  return markersAsRead ? bytes : WithMarkers(bytes);
}

void DescribeJPEG(TSWFRecordSink& out, const std::vector<uint8_t>& data, bool markersAsRead) {
  out.Data("jpegData", data);
  if (markersAsRead) out.Bool("dataAsRead", true);
}

}  // namespace

void TSWFJPEGBlock::Read(std::span<const uint8_t> block) {
  bool exact = false;
  Data = WithoutMarkers(block, exact);
  MarkersAsRead = !exact;
}

void TSWFJPEGBlock::Write(TBitsEngine& be) const {
  if (MarkersAsRead)
    be.WriteBytes(Data);
  else
    be.WriteBytes(WithMarkers(Data));
}

// ---------------------------------------------------------------- DefineBits, DefineBitsJPEG2

void TSWFDefineBits::ReadFromStream(TBitsEngine& be) {
  CharacterID = be.ReadWord();
  TSWFJPEGBlock block;
  // Everything after the character id is the JPEG block.
  block.Read(be.ReadSpan(be.Remaining()));
  Data = std::move(block.Data);
  MarkersAsRead = block.MarkersAsRead;
}

void TSWFDefineBits::WriteJPEG(TBitsEngine& be) const { be.WriteBytes(JPEGPart(Data, OnDataWrite, MarkersAsRead)); }

void TSWFDefineBits::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(CharacterID);
  WriteJPEG(be);
}

void TSWFDefineBits::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("characterID", CharacterID);
  DescribeJPEG(out, Data, MarkersAsRead);
}

// ---------------------------------------------------------------- JPEGTables

void TSWFJPEGTables::ReadFromStream(TBitsEngine& be) {
  // An empty body leaves Data empty, and WriteTagBody then writes an empty body back.
  if (be.AtEnd()) {
    Data.clear();
    MarkersAsRead = false;
    return;
  }
  TSWFJPEGBlock block;
  block.Read(be.ReadSpan(be.Remaining()));
  Data = std::move(block.Data);
  MarkersAsRead = block.MarkersAsRead;
}

void TSWFJPEGTables::WriteTagBody(TBitsEngine& be) {
  std::vector<uint8_t> bytes = Produce(Data, OnDataWrite);
  // Empty output writes nothing, instead of the bare FF D8 FF D9 that WithMarkers would make of
  // it.
  if (bytes.empty()) return;
  be.WriteBytes(MarkersAsRead ? bytes : WithMarkers(bytes));
}

void TSWFJPEGTables::DescribeRecords(TSWFRecordSink& out) const { DescribeJPEG(out, Data, MarkersAsRead); }

// ---------------------------------------------------------------- DefineBitsJPEG3

void TSWFDefineBitsJPEG3::ReadFromStream(TBitsEngine& be) {
  CharacterID = be.ReadWord();
  uint32_t offset = be.ReadDWord();
  // The offset is the length of the JPEG part. It may equal Remaining, which leaves no alpha data,
  // but it may not exceed it.
  if (offset > be.Remaining())
    throw ESWFReadError("alpha data offset " + std::to_string(offset) + " lies past the end of the body");
  TSWFJPEGBlock block;
  block.Read(be.ReadSpan(offset));
  Data = std::move(block.Data);
  MarkersAsRead = block.MarkersAsRead;
  AlphaData = be.ReadBytes(be.Remaining());
}

void TSWFDefineBitsJPEG3::WriteTagBody(TBitsEngine& be) {
  // The JPEG part is built before anything is written because its length goes into the 32-bit
  // offset field ahead of it.
  std::vector<uint8_t> jpeg = JPEGPart(Data, OnDataWrite, MarkersAsRead);
  be.WriteWord(CharacterID);
  be.WriteDWord(static_cast<uint32_t>(jpeg.size()));
  be.WriteBytes(jpeg);
  be.WriteBytes(Produce(AlphaData, OnAlphaDataWrite));
}

void TSWFDefineBitsJPEG3::DescribeRecords(TSWFRecordSink& out) const {
  TSWFDefineBits::DescribeRecords(out);
  out.Data("alphaData", AlphaData);
}

// ---------------------------------------------------------------- DefineBitsLossless 1 and 2

void TSWFDefineBitsLossless::ReadFromStream(TBitsEngine& be) {
  CharacterID = be.ReadWord();
  BitmapFormat = be.ReadByte();
  BitmapWidth = be.ReadWord();
  BitmapHeight = be.ReadWord();
  // Only format 3 carries the colour-table byte, and ReadFromStream and WriteTagBody test the same
  // value, so the layout matches in both directions.
  if (BitmapFormat == 3) BitmapColorTableSize = be.ReadByte();
  ReadData(be);
}

void TSWFDefineBitsLossless::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(CharacterID);
  be.WriteByte(BitmapFormat);
  be.WriteWord(BitmapWidth);
  be.WriteWord(BitmapHeight);
  if (BitmapFormat == 3) be.WriteByte(BitmapColorTableSize);
  WriteData(be);
}

void TSWFDefineBitsLossless::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("characterID", CharacterID);
  out.Int("format", BitmapFormat);
  out.Int("width", BitmapWidth);
  out.Int("height", BitmapHeight);
  // The field stores entries minus one, so the dump adds one: a stored 255 shows as 256.
  if (BitmapFormat == 3) out.Int("colorTableSize", BitmapColorTableSize + 1);
  out.Data("zlibData", Data);
}

// ---------------------------------------------------------------- video

void TSWFDefineVideoStream::ReadFromStream(TBitsEngine& be) {
  CharacterID = be.ReadWord();
  NumFrames = be.ReadWord();
  Width = be.ReadWord();
  Height = be.ReadWord();
  // Four reserved bits, three deblocking bits and the smoothing bit fill exactly one byte, so
  // CodecID starts on a byte boundary.
  Reserved = static_cast<uint8_t>(be.GetBits(4));
  Deblocking = static_cast<uint8_t>(be.GetBits(3));
  Smoothing = be.GetBit();
  CodecID = be.ReadByte();
}

void TSWFDefineVideoStream::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(CharacterID);
  be.WriteWord(NumFrames);
  be.WriteWord(Width);
  be.WriteWord(Height);
  // Reserved is written back as it was read, so those bits survive a round trip, even though
  // DescribeRecords leaves them out.
  be.WriteBits(Reserved, 4);
  be.WriteBits(Deblocking, 3);
  be.WriteBit(Smoothing);
  be.WriteByte(CodecID);
}

void TSWFDefineVideoStream::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("characterID", CharacterID);
  out.Int("numFrames", NumFrames);
  out.Int("width", Width);
  out.Int("height", Height);
  out.Int("deblocking", Deblocking);
  out.Bool("smoothing", Smoothing);
  out.Int("codecID", CodecID);
}

void TSWFVideoFrame::ReadFromStream(TBitsEngine& be) {
  StreamID = be.ReadWord();
  FrameNum = be.ReadWord();
  ReadData(be);
}

void TSWFVideoFrame::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(StreamID);
  be.WriteWord(FrameNum);
  WriteData(be);
}

void TSWFVideoFrame::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("streamID", StreamID);
  out.Int("frameNum", FrameNum);
  out.Data("videoData", Data);
}

// Each id is the same as the one that class's default constructor passes to its base.
void RegisterBitmapTags() {
  RegisterTagClass<TSWFDefineBits>(6);
  RegisterTagClass<TSWFJPEGTables>(8);
  RegisterTagClass<TSWFDefineBitsLossless>(20);
  RegisterTagClass<TSWFDefineBitsJPEG2>(21);
  RegisterTagClass<TSWFDefineBitsJPEG3>(35);
  RegisterTagClass<TSWFDefineBitsLossless2>(36);
  RegisterTagClass<TSWFDefineVideoStream>(60);
  RegisterTagClass<TSWFVideoFrame>(61);
}

}  // namespace marvique
