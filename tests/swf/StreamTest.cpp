// The file level: header, tag framing, compression, splitting into tags,
// frames, renumbering, moving resources, rebuilding and saving.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "swf/SWFError.h"
#include "swf/SWFObjects.h"
#include "swf/SWFStreams.h"
#include "tests/support/TestPaths.h"
#include "tests/swf/StreamTestSupport.h"

using namespace marvique;
using namespace marvique::test;

namespace {

// A stream with nothing but the base's header and body handling.
class TPlainStream : public TBasedSWFStream {
 public:
  using TBasedSWFStream::TBasedSWFStream;
  // With frame lookup, rebuilding and resource moving all stubbed out, the stream keeps only the
  // base's header and body handling; MakeStream does nothing, so the body handed to SetMainStream
  // is not rebuilt before saving.
  size_t FramePos(int) const override { return 0; }
  void MakeStream() override {}
  void MoveResources(int, int, int) override {}
};

// Loads the file into a reader and splits its body into tag objects; the first ParseTags argument
// is true in every test here, and actions are parsed only when asked.
TSWFStreamReader Parsed(const Bytes& file, bool parseActions = false) {
  TSWFStreamReader reader(file);
  reader.ParseTags(true, parseActions);
  return reader;
}

// Cuts one tag, header included, out of the reader's body: Position is the tag's offset in
// MainStream and FullLength covers header and body, so comparing these bytes with Framed shows
// whether a tag writes back byte for byte.
Bytes TagBytes(const TSWFStreamReader& reader, size_t i) {
  const TSWFTagInfo& entry = reader.TagInfo(i);
  return Bytes(reader.MainStream().begin() + entry.Position,
               reader.MainStream().begin() + entry.Position + entry.FullLength());
}

}  // namespace

TEST(StreamHeader, StageRectangleAndHeaderSize) {
  // The stage is given in pixels and stored in twips, twenty to a pixel: 550 x 400 becomes Xmax
  // 11000 and Ymax 8000.
  TPlainStream stream(0, 0, 550, 400, 12, true);
  EXPECT_EQ(stream.SWFHeader.MovieRect, (TSWFRectRec{0, 11000, 0, 8000}));
  EXPECT_EQ(stream.HeaderSize(), 21u);  // 9 RECT bytes + 12
  EXPECT_EQ(TPlainStream().HeaderSize(), 13u);  // the empty rectangle is one byte
  stream.SWFHeader.FrameCount = 3;
  Bytes header;
  // Part 0 writes the whole header, part 1 only the first eight bytes and part 2 the rest, so the
  // two parts joined must equal the whole; with no body set, FileLength comes out as zero here.
  stream.WriteHeader(header, 0);
  EXPECT_EQ(header, Concat({{'F', 'W', 'S', 5, 0, 0, 0, 0}, StageHeader(3)}));
  Bytes first, rest;
  stream.WriteHeader(first, 1);
  stream.WriteHeader(rest, 2);
  EXPECT_EQ(Concat({first, rest}), header);
  EXPECT_FLOAT_EQ(stream.GetFrameRate(), 12.0f);
}

// While compressed, the version cannot fall below 6, and SetVersion(4) is held at 6; only after
// compression is switched off does a lower version stick.
TEST(StreamHeader, CompressionRaisesTheVersionToSix) {
  TPlainStream stream;
  EXPECT_EQ(stream.GetVersion(), 5);
  stream.SetCompressed(true);
  EXPECT_EQ(stream.GetVersion(), 6);
  stream.SetVersion(4);
  EXPECT_EQ(stream.GetVersion(), 6);
  stream.SetCompressed(false);
  stream.SetVersion(4);
  EXPECT_EQ(stream.GetVersion(), 4);
}

// FileLength counts the uncompressed file, so bytes 4 to 7 match in the plain and the packed save:
// 21 header bytes plus the 9 body bytes.
TEST(StreamHeader, CompressedFileLengthIsTheUncompressedLength) {
  TPlainStream stream(0, 0, 550, 400, 24, true);
  Bytes body = Concat({Tag(9, {1, 2, 3}), Tag(1), Tag(0)});
  stream.SetMainStream(body);
  Bytes plain, packed;
  stream.SaveToStream(plain);
  stream.SetCompressed(true);
  stream.SaveToStream(packed);
  ASSERT_EQ(plain.size(), 21 + body.size());
  EXPECT_EQ(std::memcmp(plain.data() + 4, packed.data() + 4, 4), 0) << "FileLength differs";
  EXPECT_EQ(std::string(packed.begin(), packed.begin() + 3), "CWS");
  EXPECT_EQ(packed[3], 6);
  TSWFStreamReader back(packed);
  EXPECT_TRUE(back.IsSWF);
  EXPECT_EQ(back.MainStream(), body);
  EXPECT_EQ(back.SWFHeader.MovieRect.Xmax, 11000);
  EXPECT_EQ(back.SWFHeader.MovieRect.Ymax, 8000);
  // 11000 needs 14 bits of magnitude plus a sign bit, which gives the 15 bits per field read back
  // from the packed header.
  EXPECT_EQ(back.SWFHeader.MovieRect.Bits, 15);
}

// The header's rest and the body are compressed from where they lie, in
// pieces: a body of several pieces, of bytes that do not repeat, reads back whole.
TEST(StreamHeader, ACompressedBodyOfManyPiecesReadsBackWhole) {
  TPlainStream stream(0, 0, 550, 400, 24, true);
  Bytes data(300000);
  // A xorshift generator fills 300000 bytes that do not repeat, so compression cannot shrink them
  // much and the packed output spans many pieces.
  uint32_t x = 2463534242u;
  for (uint8_t& b : data) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    b = uint8_t(x);
  }
  Bytes body = Concat({Tag(9, {1, 2, 3}), Tag(77, data), Tag(1), Tag(0)});
  stream.SetMainStream(body);
  stream.SetCompressed(true);
  Bytes packed;
  stream.SaveToStream(packed);
  TSWFStreamReader back(packed);
  EXPECT_TRUE(back.IsSWF);
  EXPECT_TRUE(back.Warnings.empty());
  EXPECT_EQ(back.MainStream(), body);
  // The body is 5 + (6 + 300000) + 2 + 2 bytes, the 77 tag taking the long header; FileLength adds
  // the 21 header bytes.
  EXPECT_EQ(back.SWFHeader.FileLength, 21 + body.size());
}

TEST(TagFraming, ShortAndLongHeaderForms) {
  struct Case {
    uint16_t code;
    size_t bodySize;
    Bytes header;
  };
  // A short header is the 16-bit little-endian word code << 6 | length: code 9 with 62 bytes gives
  // 0x027E. From 63 bytes the length field holds 63 and a 32-bit length follows. Codes 20, 60 and
  // 19 take the long form even with 10 or 1 bytes, while 0 and 1 with empty bodies stay short.
  for (const Case& c : {Case{9, 62, {0x7E, 0x02}}, Case{9, 63, {0x7F, 0x02, 63, 0, 0, 0}},
                        Case{20, 10, {0x3F, 0x05, 10, 0, 0, 0}}, Case{60, 10, {0x3F, 0x0F, 10, 0, 0, 0}},
                        Case{19, 1, {0xFF, 0x04, 1, 0, 0, 0}}, Case{0, 0, {0x00, 0x00}}, Case{1, 0, {0x40, 0x00}}}) {
    // A byte-code tag writes its Data unchanged under the code it was made with, so only the
    // header form decides how the output differs from the expected bytes.
    TSWFByteCodeTag raw(c.code);
    raw.Data.assign(c.bodySize, 0xAB);
    Bytes out = Framed(raw);
    Bytes expected = c.header;
    expected.resize(c.header.size() + c.bodySize, 0xAB);
    EXPECT_EQ(out, expected) << "code " << c.code << ", " << c.bodySize << " bytes";
  }
}

TEST(TagFraming, TagsReadFromAFileKeepTheirHeaderForm) {
  // A 3-byte body under a long header, and a DefineBitsLossless under a short one.
  Bytes tags = Concat({Tag(9, {1, 2, 3}, true), Tag(20, {1, 0, 5, 1, 0, 1, 0}), Tag(0)});
  // The reader records whether each tag had a long header in the file and writes it back the same
  // way, even where the other form would also fit.
  TSWFStreamReader reader = Parsed(SwfFile(tags));
  ASSERT_EQ(reader.TagCount(), 3u);
  EXPECT_TRUE(reader.TagInfo(0).IsLong);
  EXPECT_FALSE(reader.TagInfo(1).IsLong);
  EXPECT_EQ(Framed(*reader.TagInfo(0).Object), TagBytes(reader, 0));
  EXPECT_EQ(Framed(*reader.TagInfo(1).Object), TagBytes(reader, 1));
  // A built tag of the same kind takes the long form.
  TSWFDefineBitsLossless built;
  EXPECT_EQ(Framed(built)[0] & 63, 63);
}

// Frames count from 1 and a ShowFrame belongs to the frame it closes, so the DefineShape and the
// first ShowFrame are both frame 1.
TEST(StreamReader, FrameNumbersAndFramePositions) {
  Bytes shape = {1, 0, 0, 0, 0, 0, 0};  // DefineShape: id 1, empty bounds, no styles, end record
  TSWFStreamReader reader = Parsed(SwfFile(Concat({Tag(2, shape), Tag(1), Tag(1), Tag(0)})));
  ASSERT_EQ(reader.TagCount(), 4u);
  EXPECT_EQ(reader.TagInfo(0).Frame, 1);
  EXPECT_EQ(reader.TagInfo(1).Frame, 1);
  EXPECT_EQ(reader.TagInfo(2).Frame, 2);
  EXPECT_EQ(reader.TagInfo(3).Frame, 3);
  // FramePos maps a frame number to a tag index: frames 0, 1 and 2 give indexes 0, 1 and 2, a
  // frame past the last gives the last entry, 3, and an empty reader gives 0.
  EXPECT_EQ(reader.FramePos(0), 0u);
  EXPECT_EQ(reader.FramePos(1), 1u);
  EXPECT_EQ(reader.FramePos(2), 2u);
  EXPECT_EQ(reader.FramePos(5), 3u);  // fewer frames: the last entry
  EXPECT_EQ(TSWFStreamReader().FramePos(3), 0u);
}

TEST(StreamReader, SpriteEntriesPointAtTheirTags) {
  Bytes inner = Concat({Tag(43, {'a', 0}), Tag(1), Tag(43, {'b', 0}, true), Tag(1), Tag(0)});
  Bytes sprite = Concat({{7, 0, 2, 0}, inner});
  TSWFStreamReader reader = Parsed(SwfFile(Concat({Tag(9, {0, 0, 0}), Tag(39, sprite), Tag(1), Tag(0)})));
  const TSWFTagInfo& entry = reader.TagInfo(1);
  ASSERT_EQ(entry.TagID, 39);
  ASSERT_EQ(entry.SubTags.size(), 5u);
  // Sub-tags start right after the sprite's tag header and its two 16-bit fields, sprite id and
  // frame count, and follow one another with no gap.
  size_t position = entry.Position + (entry.IsLong ? 6 : 2) + 4;  // the header, id and frame count
  const std::vector<uint8_t>& body = reader.MainStream();
  for (const auto& sub : entry.SubTags) {
    EXPECT_EQ(sub->Position, position);
    // Sub-entries report that they do not own their object, yet each object still frames to
    // exactly the bytes at its position.
    EXPECT_FALSE(sub->OwnsObject());
    Bytes expected(body.begin() + sub->Position, body.begin() + sub->Position + sub->FullLength());
    EXPECT_EQ(Framed(*sub->Object), expected);
    position += sub->FullLength();
  }
  EXPECT_TRUE(entry.SubTags[2]->IsLong);
  // One ShowFrame precedes the third sub-tag inside the sprite, so it is in frame 2 of the
  // sprite's own count, not of the main timeline.
  EXPECT_EQ(entry.SubTags[2]->Frame, 2);  // frames of the sprite's own timeline
  EXPECT_EQ(entry.SubTags[4]->TagID, 0);
}

TEST(StreamReader, RenumberCharactersMapsDefinitionsAndTheirReferences) {
  Bytes bits1 = {1, 0, 0xFF, 0xD8, 0xFF, 0xD9};          // DefineBits id 1
  Bytes sound5 = {5, 0, 0x00, 0, 0, 0, 0};                // DefineSound id 5, no data
  Bytes start5 = {5, 0, 0};                               // StartSound of 5
  Bytes info9 = {9, 0, 1, 'f', 0};                        // DefineFontInfo of font 9, which nothing defines
  Bytes sprite = Concat({{2, 0, 1, 0}, Tag(15, {1, 0, 0}), Tag(1), Tag(0)});  // sprite 2 starting sound 1
  TSWFStreamReader reader = Parsed(SwfFile(Concat({Tag(6, bits1), Tag(14, sound5), Tag(15, start5), Tag(13, info9),
                                                   Tag(39, sprite), Tag(0)})));
  // Definitions get new ids in order from 100: bits 1 becomes 100, sound 5 becomes 101 and sprite
  // 2 becomes 102; the next free id, 103, is returned.
  EXPECT_EQ(reader.RenumberCharacters(100), 103);
  EXPECT_EQ(dynamic_cast<TSWFDefineBits&>(*reader.TagInfo(0).Object).CharacterID, 100);
  EXPECT_EQ(dynamic_cast<TSWFDefineSound&>(*reader.TagInfo(1).Object).SoundID, 101);
  EXPECT_EQ(dynamic_cast<TSWFStartSound&>(*reader.TagInfo(2).Object).SoundID, 101);
  // Font 9 is defined nowhere in the body, so no mapping exists for it and the DefineFontInfo
  // keeps its id.
  EXPECT_EQ(dynamic_cast<TSWFDefineFontInfo&>(*reader.TagInfo(3).Object).FontID, 9);
  auto& spriteTag = dynamic_cast<TSWFDefineSprite&>(*reader.TagInfo(4).Object);
  EXPECT_EQ(spriteTag.SpriteID, 102);
  // The StartSound inside the sprite refers to id 1, which the map sends to 100, the new id of the
  // DefineBits, whatever kind of tag it names.
  EXPECT_EQ(dynamic_cast<TSWFStartSound&>(*spriteTag.ControlTags[0]).SoundID, 100);

  // OnRenumber can keep a definition out of the map; its references stay too.
  TSWFStreamReader again = Parsed(SwfFile(Concat({Tag(6, bits1), Tag(14, sound5), Tag(15, start5), Tag(0)})));
  // Refusing the DefineSound leaves only the DefineBits to renumber, so 10 is used and 11
  // returned, and the StartSound still names 5.
  again.OnRenumber = [](TSWFObject& tag, bool& allow) { allow = tag.TagID != 14; };
  EXPECT_EQ(again.RenumberCharacters(10), 11);
  EXPECT_EQ(dynamic_cast<TSWFStartSound&>(*again.TagInfo(2).Object).SoundID, 5);
  // With no tags, nothing is numbered and the starting id comes back unchanged.
  EXPECT_EQ(TSWFStreamReader().RenumberCharacters(7), 7);
}

TEST(StreamReader, RenumberingPastTheLastIdIsAnError) {
  TSWFStreamReader reader = Parsed(SwfFile(Concat({Tag(6, {1, 0}), Tag(6, {2, 0}), Tag(0)})));
  // Two definitions from 65535 would need 65536 for the second, past the 16-bit id range.
  EXPECT_THROW(reader.RenumberCharacters(65535), ESWFError);
}

TEST(StreamReader, MoveResourcesBringsDefinitionsForward) {
  // [0] ShowFrame, [1] DefineBits, [2] DefineSound, [3] SetBackgroundColor, [4] ShowFrame,
  // [5] JPEGTables, [6] DefineSound, [7] ShowFrame, [8] End
  Bytes tags = Concat({Tag(1), Tag(6, {3, 0}), Tag(14, {4, 0, 0, 0, 0, 0, 0}), Tag(9, {0, 0, 0}), Tag(1),
                       Tag(8, {0xFF, 0xD8, 0xFF, 0xD9}), Tag(14, {5, 0, 0, 0, 0, 0, 0}), Tag(1), Tag(0)});
  TSWFStreamReader reader = Parsed(SwfFile(tags, 'F', 8, 3));
  // Traced on this body: the JPEGTables and DefineSound at indexes 5 and 6 end up at 1 and 2,
  // ahead of the DefineBits and the first DefineSound, and everything else keeps its relative
  // order.
  reader.MoveResources(0, 2, 2);
  std::vector<uint16_t> codes;
  for (const auto& entry : reader.TagList) codes.push_back(entry->TagID);
  EXPECT_EQ(codes, (std::vector<uint16_t>{1, 8, 14, 6, 14, 9, 1, 1, 0}));
  // The rebuilt body follows the new order.
  reader.MakeStream();
  // Reading the rebuilt body again shows MakeStream wrote the tags in the list's new order rather
  // than copying the old bytes.
  TSWFStreamReader back = Parsed(SwfFile(reader.MainStream(), 'F', 8, 3));
  ASSERT_EQ(back.TagCount(), 9u);
  EXPECT_EQ(back.TagInfo(1).TagID, 8);
}

TEST(StreamReader, EveryCompressionLoadsTheSameBody) {
  Bytes tags = Concat({Tag(9, {1, 2, 3}), Tag(43, {'f', 'r', 'a', 'm', 'e', 0}), Tag(1), Tag(0)});
  TSWFStreamReader plain(SwfFile(tags, 'F', 10));
  for (char signature : {'C', 'Z'}) {
    TSWFStreamReader packed(SwfFile(tags, signature, 10));
    EXPECT_TRUE(packed.IsSWF);
    EXPECT_TRUE(packed.Compressed);
    // zlib and LZMA bodies unpack to the same tags, rectangle and FileLength as the plain file,
    // and a correct file raises no warning.
    EXPECT_EQ(packed.MainStream(), tags) << signature;
    EXPECT_EQ(packed.SWFHeader.MovieRect, plain.SWFHeader.MovieRect);
    EXPECT_EQ(packed.SWFHeader.FileLength, plain.SWFHeader.FileLength);
    EXPECT_TRUE(packed.Warnings.empty()) << signature;
  }
}

TEST(StreamReader, BrokenCompressedBodiesAreErrorsNamingTheSource) {
  Bytes tags = Concat({Tag(9, {1, 2, 3}), Tag(43, Bytes(300, 'x')), Tag(0)});
  // The last Tag(0) takes two bytes, so the byte three from the end is the label's final 'x', made
  // into its terminator.
  tags[tags.size() - 3] = 0;  // terminate the label
  for (char signature : {'C', 'Z'}) {
    Bytes file = SwfFile(tags, signature);
    // Half the file stops the compressed data mid-stream; the error must name SourceName and say
    // the body was cut short.
    Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
    TSWFStreamReader reader;
    reader.SourceName = "clip.swf";
    try {
      reader.LoadFromStream(cut);
      ADD_FAILURE() << signature << ": a body cut short loaded";
    } catch (const ESWFReadError& e) {
      EXPECT_NE(std::string(e.what()).find("clip.swf"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("cut short"), std::string::npos) << e.what();
    }
  }
  Bytes corrupt = SwfFile(tags, 'C');
  // The compressed data starts after the 8-byte header, so XOR-ing bytes 12 to 39 corrupts the
  // zlib stream itself and unpacking fails.
  for (size_t i = 12; i < 40; ++i) corrupt[i] ^= 0x5A;
  TSWFStreamReader reader;
  EXPECT_THROW(reader.LoadFromStream(corrupt), ESWFReadError);
}

TEST(StreamReader, AFileLengthThatLiesDoesNotDecideTheAllocation) {
  Bytes tags = Concat({Tag(9, {1, 2, 3}), Tag(0)});
  for (char signature : {'C', 'Z'}) {
    Bytes file = SwfFile(tags, signature);
    // FileLength is set to 0xFFFFFFFF; the warning gives 4294967287, that length less the 8 header
    // bytes, while the body still reads whole.
    file[4] = file[5] = file[6] = 0xFF;
    file[7] = 0xFF;  // 4 GiB announced
    TSWFStreamReader reader(file);
    EXPECT_EQ(reader.MainStream(), tags) << signature;
    ASSERT_EQ(reader.Warnings.size(), 1u) << signature;
    EXPECT_NE(reader.Warnings[0].find("4294967287"), std::string::npos) << reader.Warnings[0];
    // The buffer stays under 1 MiB, showing the announced length is not used to reserve memory.
    EXPECT_LT(reader.MainStream().capacity(), size_t{1} << 20) << signature;
  }
  // A body that really is larger than the reader's limit is refused.
  Bytes big = SwfFile(Concat({Tag(43, Bytes(100000, 'a')), Tag(0)}), 'C');
  TSWFStreamReader limited;
  limited.MaxBodySize = 50000;
  // About 100000 unpacked bytes against a MaxBodySize of 50000 is refused rather than read.
  EXPECT_THROW(limited.LoadFromStream(big), ESWFReadError);
}

TEST(StreamReader, DataThatIsNotSWFLoadsAsNothing) {
  // A wrong signature, a lowercase one, three bytes and nothing at all each load without an
  // exception as non-SWF data with no tags.
  for (const Bytes& data : {Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}, Bytes{'F', 'W', 'S'}, Bytes{},
                            Bytes{'f', 'w', 's', 8, 0, 0, 0, 0}}) {
    TSWFStreamReader reader(data);
    EXPECT_FALSE(reader.IsSWF);
    reader.ParseTags(true, false);
    EXPECT_EQ(reader.TagCount(), 0u);
  }
  // SWF, but the header stops inside the stage rectangle.
  TSWFStreamReader reader;
  // 0x78 >> 3 is 15 bits per field, so the rectangle needs 5 + 4 x 15 = 65 bits, nine bytes, but
  // only two are present.
  EXPECT_THROW(reader.LoadFromStream(Bytes{'F', 'W', 'S', 8, 30, 0, 0, 0, 0x78, 0}), ESWFReadError);
}

TEST(StreamReader, ATagLengthPastTheEndKeepsTheRestAsARawTag) {
  Bytes tags = Concat({Tag(9, {1, 2, 3}), Tag(1)});
  Bytes lying = Tag(43, {'a', 'b', 0});
  // Only the low header byte changes: (43 << 6 | 40) as a byte is 0xE8, and with the unchanged
  // high byte 0x0A the word reads code 43, length 40.
  lying[0] = static_cast<uint8_t>(43 << 6 | 40);  // announces 40 bytes, 3 follow
  TSWFStreamReader reader = Parsed(SwfFile(Concat({tags, lying})));
  ASSERT_EQ(reader.TagCount(), 3u);
  const TSWFTagInfo& last = reader.TagInfo(2);
  EXPECT_EQ(last.TagID, TSWFObject::RawTagCode);
  EXPECT_EQ(last.FileTagID(), 43);
  EXPECT_EQ(last.BodySize, 3u);
  auto& raw = dynamic_cast<TSWFByteCodeTag&>(*last.Object);
  EXPECT_EQ(raw.Data, (Bytes{'a', 'b', 0}));
  // The tag becomes raw, keeps its file code through FileTagID, holds the three bytes that exist
  // and carries a message quoting the announced size.
  EXPECT_NE(raw.Message.find("announces 40 bytes"), std::string::npos) << raw.Message;
  EXPECT_EQ(reader.Warnings.size(), 1u);
  // Rebuilt, the file is consistent again: the tag carries the bytes it has.
  reader.MakeStream();
  TSWFStreamReader back = Parsed(SwfFile(reader.MainStream()));
  EXPECT_TRUE(back.Warnings.empty());
  EXPECT_EQ(back.TagInfo(2).BodySize, 3u);
}

TEST(StreamReader, BytesTooShortForATagAreKeptAndWrittenBack) {
  // One byte cannot hold a two-byte tag header, so it is kept as TrailingData and written back
  // after the tags.
  Bytes body = Concat({Tag(1), Tag(0), {0x7F}});
  TSWFStreamReader reader = Parsed(SwfFile(body));
  EXPECT_EQ(reader.TagCount(), 2u);
  EXPECT_EQ(reader.TrailingData, Bytes{0x7F});
  EXPECT_EQ(reader.Warnings.size(), 1u);
  // A second split does not add the trailing-data warning again.
  reader.ParseTags(true, false);  // splitting again does not repeat the warning
  EXPECT_EQ(reader.Warnings.size(), 1u);
  reader.MakeStream();
  EXPECT_EQ(reader.MainStream(), body);
}

TEST(StreamReader, TagsAfterTheEndTagAreStillListed) {
  // Splitting goes on past the End tag, so anything after it is listed and written back like any
  // other tag.
  Bytes body = Concat({Tag(1), Tag(0), Tag(9, {4, 5, 6})});
  TSWFStreamReader reader = Parsed(SwfFile(body));
  ASSERT_EQ(reader.TagCount(), 3u);
  EXPECT_EQ(reader.TagInfo(2).TagID, 9);
}

TEST(StreamReader, CorruptBodyBecomesARawTagAndParsingContinues) {
  // A scene list claiming 200 scenes in 3 bytes, then a good tag.
  Bytes scenes = {0xC8, 0x01, 'x'};
  TSWFStreamReader reader = Parsed(SwfFile(Concat({Tag(86, scenes), Tag(9, {7, 8, 9}), Tag(0)})));
  ASSERT_EQ(reader.TagCount(), 3u);
  const TSWFTagInfo& bad = reader.TagInfo(0);
  EXPECT_EQ(bad.TagID, TSWFObject::RawTagCode);
  EXPECT_EQ(bad.FileTagID(), 86);
  auto& raw = dynamic_cast<TSWFByteCodeTag&>(*bad.Object);
  EXPECT_EQ(raw.Data, scenes);  // the body is kept
  // The raw tag's message names the kind of tag that failed to read, and its framing reproduces
  // the original bytes.
  EXPECT_NE(raw.Message.find("DefineSceneAndFrameLabelData"), std::string::npos) << raw.Message;
  EXPECT_EQ(Framed(raw), TagBytes(reader, 0));
  EXPECT_EQ(reader.TagInfo(1).TagID, 9);
  EXPECT_EQ(dynamic_cast<TSWFSetBackgroundColor&>(*reader.TagInfo(1).Object).Color.R, 7);
}

TEST(StreamReader, OnReadTagCanLeaveTagsWithoutObjects) {
  Bytes body = Concat({Tag(9, {1, 2, 3}), Tag(43, {'x', 0}), Tag(1), Tag(0)});
  TSWFStreamReader reader(SwfFile(body));
  // Refusing tag 43 keeps its entry in the list but creates no object for it.
  reader.OnReadTag = [](TSWFTagInfo& info, bool& allow) { allow = info.TagID != 43; };
  reader.ParseTags(true, false);
  ASSERT_EQ(reader.TagCount(), 4u);
  EXPECT_EQ(reader.TagInfo(1).Object, nullptr);
  EXPECT_NE(reader.TagInfo(0).Object, nullptr);
  reader.MakeStream();  // the entry without an object is copied as it was
  EXPECT_EQ(reader.MainStream(), body);
}

TEST(StreamReader, ProgressIsReportedPerStage) {
  Bytes body = Concat({Tag(9, {1, 2, 3}), Tag(1), Tag(0)});
  TSWFStreamReader reader(SwfFile(body));
  std::vector<std::pair<int, int>> seen;
  // Each report carries a percentage and a stage; the loop below needs every one of splitting,
  // building and compressing to report at least once, with percentages that never fall and never
  // pass 100.
  reader.OnProgress = [&](int percent, int stage) { seen.emplace_back(percent, stage); };
  reader.ParseTags(true, false);
  reader.MakeStream();
  reader.SetCompressed(true);
  Bytes out;
  reader.SaveToStream(out);
  for (int stage : {psSplitting, psBuilding, psCompressing}) {
    int last = -1;
    bool any = false;
    for (auto [percent, s] : seen) {
      if (s != stage) continue;
      EXPECT_GE(percent, last);
      EXPECT_LE(percent, 100);
      last = percent;
      any = true;
    }
    EXPECT_TRUE(any) << "stage " << stage;
  }
}

TEST(StreamWriter, SaveToFileReplacesTheFileOnlyWhenComplete) {
  TempDir dir("swf-save");
  TSWFStreamReader reader(SwfFile(Concat({Tag(1), Tag(0)})));
  fs::path target = dir / "movie.swf";
  WriteFileBytes(target, "old");
  // The temporary file cannot be created (a folder stands in its place): the old file stays.
  fs::create_directory(dir / "movie.swf.tmp");
  try {
    reader.SaveToFile(target);
    ADD_FAILURE() << "saving succeeded";
  } catch (const ESWFError& e) {
    EXPECT_NE(std::string(e.what()).find("movie.swf"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadFileBytes(target), "old");
  fs::remove(dir / "movie.swf.tmp");
  reader.SaveToFile(target);
  TSWFStreamReader back;
  back.LoadFromFile(target);
  EXPECT_TRUE(back.IsSWF);
  EXPECT_EQ(back.MainStream(), reader.MainStream());
  // A completed save leaves no temporary file behind, and loading a missing file throws ESWFError.
  EXPECT_FALSE(fs::exists(dir / "movie.swf.tmp"));
  EXPECT_THROW(back.LoadFromFile(dir / "missing.swf"), ESWFError);
}
