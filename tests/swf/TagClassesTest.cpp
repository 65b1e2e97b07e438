// The tag classes of the core groups: codes, names, versions, worked body
// examples, and the encodings they keep so that read tags write back unchanged.

#include <gtest/gtest.h>

#include <string>

#include "swf/SWFError.h"
#include "swf/SWFObjects.h"
#include "swf/SWFStreams.h"
#include "tests/swf/StreamTestSupport.h"

using namespace marvique;
using namespace marvique::test;

namespace {

// Casts a read tag to the class a check expects. A base class works whenever the tag derives from
// it. A wrong class throws with the tag's name, so a check on an unexpected or raw tag fails with
// a message instead of dereferencing null.
template <typename T>
T& As(const std::unique_ptr<TSWFObject>& tag) {
  auto* typed = dynamic_cast<T*>(tag.get());
  if (!typed) throw std::runtime_error("tag read as " + TagName(tag->TagID));
  return *typed;
}

}  // namespace

TEST(TagRegistry, NamesCodesAndVersions) {
  struct Case {
    uint16_t code;
    const char* name;
    uint8_t minVersion;  // of a new, empty object
  };
  // Each case pairs a code with the name TagName gives it and with the version that a freshly
  // created object of that code asks for.
  for (const Case& c : {Case{0, "End", 1}, Case{1, "ShowFrame", 1}, Case{6, "DefineBits", 1},
                        Case{7, "DefineButton", 3}, Case{9, "SetBackgroundColor", 1}, Case{10, "DefineFont", 1},
                        Case{13, "DefineFontInfo", 1}, Case{14, "DefineSound", 1}, Case{17, "DefineButtonSound", 2},
                        Case{18, "SoundStreamHead", 1}, Case{20, "DefineBitsLossless", 2},
                        Case{21, "DefineBitsJPEG2", 2}, Case{23, "DefineButtonCxform", 2}, Case{24, "Protect", 2},
                        Case{33, "DefineText2", 3}, Case{34, "DefineButton2", 3}, Case{35, "DefineBitsJPEG3", 3},
                        Case{36, "DefineBitsLossless2", 3}, Case{37, "DefineEditText", 4},
                        Case{39, "DefineSprite", 3}, Case{41, "ProductInfo", 9}, Case{43, "FrameLabel", 3},
                        Case{45, "SoundStreamHead2", 3}, Case{48, "DefineFont2", 3}, Case{56, "ExportAssets", 5},
                        Case{57, "ImportAssets", 5}, Case{58, "EnableDebugger", 5}, Case{60, "DefineVideoStream", 6},
                        Case{61, "VideoFrame", 6}, Case{62, "DefineFontInfo2", 6}, Case{64, "EnableDebugger2", 6},
                        Case{65, "ScriptLimits", 7}, Case{66, "SetTabIndex", 7}, Case{69, "FileAttributes", 8},
                        Case{71, "ImportAssets2", 5}, Case{73, "DefineFontAlignZones", 8},
                        Case{74, "CSMTextSettings", 8}, Case{75, "DefineFont3", 8}, Case{76, "SymbolClass", 9},
                        Case{77, "Metadata", 8}, Case{78, "DefineScalingGrid", 8}, Case{82, "DoABC", 9},
                        Case{86, "DefineSceneAndFrameLabelData", 9}, Case{87, "DefineBinaryData", 1},
                        Case{88, "DefineFontName", 9}, Case{89, "StartSound2", 9}}) {
    std::unique_ptr<TSWFObject> tag = CreateTagObject(c.code);
    // A matching TagID shows that CreateTagObject built the code's own class rather than falling
    // back to a raw tag.
    EXPECT_EQ(tag->TagID, c.code) << c.name;
    EXPECT_EQ(TagName(c.code), c.name);
    EXPECT_EQ(tag->MinVersion(), c.minVersion) << c.name;
    // Every fresh tag object reports library level 0.
    EXPECT_EQ(tag->LibraryLevel(), 0);
  }
  // Codes 26 and 40 have names although 40 is not registered, so TagName does not depend on
  // registration. A code with no name, such as 63, gets "Unknown" and its number.
  EXPECT_EQ(TagName(26), "PlaceObject2");
  EXPECT_EQ(TagName(40), "NameCharacter");
  EXPECT_EQ(TagName(240), "Error Tag");
  EXPECT_EQ(TagName(63), "Unknown 63");
  EXPECT_FALSE(IsTagRegistered(40));
}

TEST(TagRegistry, UnknownCodesBecomeRawTagsThatWriteBackUnchanged) {
  // An unregistered code gives a byte-code tag whose TagID is the raw code, while RealTagID keeps
  // 99, the code it is framed with when written.
  std::unique_ptr<TSWFObject> tag = CreateTagObject(99);
  auto& raw = dynamic_cast<TSWFByteCodeTag&>(*tag);
  EXPECT_EQ(raw.TagID, TSWFObject::RawTagCode);
  EXPECT_EQ(raw.RealTagID, 99);
  EXPECT_EQ(raw.Message, "Uniknow tag");
  Bytes body = {1, 2, 3, 4, 5, 6, 7};
  std::unique_ptr<TSWFObject> read = ReadTag(99, body);
  // Writing twice and comparing shows that framing does not alter the stored body.
  Bytes once = Framed(*read);
  EXPECT_EQ(once, Tag(99, body));
  EXPECT_EQ(Framed(*read), once);  // however often it is written
  EXPECT_EQ(read->TagID, TSWFObject::RawTagCode);
}

TEST(TagBodies, JPEGDataBetweenMarkers) {
  TSWFDefineBitsJPEG2 tag;
  tag.CharacterID = 3;
  tag.Data = {0xFF, 0xD8, 0xAA};  // a whole JPEG stream
  // Both bodies start with the two-byte character id 3. Data that begins with the start marker FF
  // D8 is written after an FF D9 FF D8 pair. Data without it, as on the next lines, is wrapped in
  // FF D8 ... FF D9.
  EXPECT_EQ(tag.BodyBytes(), (Bytes{3, 0, 0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8, 0xAA}));
  tag.Data = {0xFF, 0xDB, 0xAA};  // data without its start marker
  EXPECT_EQ(tag.BodyBytes(), (Bytes{3, 0, 0xFF, 0xD8, 0xFF, 0xDB, 0xAA, 0xFF, 0xD9}));
  // Reading takes the markers off again.
  auto read = ReadTag(21, {3, 0, 0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8, 0xAA});
  // The JPEG2 tag is reached through its TSWFDefineBits base, where Data lives.
  EXPECT_EQ(As<TSWFDefineBits>(read).Data, (Bytes{0xFF, 0xD8, 0xAA}));
  read = ReadTag(21, {3, 0, 0xFF, 0xD8, 0xFF, 0xDB, 0xAA, 0xFF, 0xD9});
  EXPECT_EQ(As<TSWFDefineBits>(read).Data, (Bytes{0xFF, 0xDB, 0xAA}));
  // PNG data (allowed in DefineBitsJPEG2) is kept as it stands.
  Bytes png = {5, 0, 0x89, 'P', 'N', 'G', 0x0D, 0x0A};
  read = ReadTag(21, png);
  // For this body MarkersAsRead is set and the bytes come back one for one.
  EXPECT_TRUE(As<TSWFDefineBits>(read).MarkersAsRead);
  EXPECT_EQ(read->BodyBytes(), png);
  // Tables without data write nothing at all.
  TSWFJPEGTables tables;
  // Tag(8) is a bare header with an empty body.
  EXPECT_EQ(Framed(tables), Tag(8));
}

TEST(TagBodies, JPEG3AlphaOffsetCountsTheMarkers) {
  TSWFDefineBitsJPEG3 tag;
  tag.CharacterID = 1;
  tag.Data = {0xFF, 0xD8, 0x11};
  tag.AlphaData = {0x78, 0x9C};
  // The 32-bit alpha offset 7 counts the four marker bytes FF D9 FF D8 plus the three Data bytes,
  // so the alpha bytes 78 9C start right after them.
  EXPECT_EQ(tag.BodyBytes(), (Bytes{1, 0, 7, 0, 0, 0, 0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8, 0x11, 0x78, 0x9C}));
  auto read = ReadTag(35, tag.BodyBytes());
  EXPECT_EQ(As<TSWFDefineBitsJPEG3>(read).AlphaData, (Bytes{0x78, 0x9C}));
  EXPECT_EQ(read->TagID, 35);
  // An offset past the body is refused.
  EXPECT_EQ(ReadTag(35, {1, 0, 99, 0, 0, 0, 0xFF})->TagID, TSWFObject::RawTagCode);
}

TEST(TagBodies, SpriteWritesOneEndTag) {
  TSWFDefineSprite sprite;
  sprite.SpriteID = 4;
  sprite.FrameCount = 1;
  sprite.ControlTags.push_back(std::make_unique<TSWFShowFrame>());
  // The body is sprite id 4, frame count 1, the ShowFrame header 0x0040 as a little-endian word,
  // then an End header 00 00 that the writer adds itself.
  EXPECT_EQ(sprite.BodyBytes(), (Bytes{4, 0, 1, 0, 0x40, 0, 0, 0}));
  sprite.ControlTags.push_back(std::make_unique<TSWFEnd>());
  // An End tag already in ControlTags is not written a second time.
  EXPECT_EQ(sprite.BodyBytes(), (Bytes{4, 0, 1, 0, 0x40, 0, 0, 0}));
  // A sprite read without an End tag is written back without one.
  auto read = ReadTag(39, {4, 0, 1, 0, 0x40, 0});
  EXPECT_TRUE(As<TSWFDefineSprite>(read).WithoutEnd);
  EXPECT_EQ(read->BodyBytes(), (Bytes{4, 0, 1, 0, 0x40, 0}));
  // A copy through Assign has objects of its own.
  TSWFDefineSprite copy;
  copy.Assign(sprite);
  ASSERT_EQ(copy.ControlTags.size(), 2u);
  // Distinct pointers show that Assign builds new control tags rather than sharing the source's.
  EXPECT_NE(copy.ControlTags[0].get(), sprite.ControlTags[0].get());
  EXPECT_EQ(copy.BodyBytes(), sprite.BodyBytes());
}

TEST(TagBodies, SpriteTagsReadWithTheSpritesContext) {
  // An MP3 stream head inside the sprite makes its stream blocks carry sample counts.
  Bytes head = {0x02, 0x22, 0x10, 0x00, 0x00, 0x00};  // compression 2 (MP3), latency seek 0
  Bytes block = {0x40, 0x02, 0x05, 0x00, 0xAA, 0xBB};
  // The body is sprite id 1 and frame count 1, then SoundStreamHead2, a stream block (code 19),
  // ShowFrame and End. The End is kept as the fourth control tag.
  Bytes body = Concat({{1, 0, 1, 0}, Tag(45, head), Tag(19, block), Tag(1), Tag(0)});
  // Version 9 is passed down to the tags inside the sprite, as stream.Version shows below.
  auto sprite = ReadTag(39, body, 9);
  auto& tags = As<TSWFDefineSprite>(sprite).ControlTags;
  ASSERT_EQ(tags.size(), 4u);
  auto& stream = dynamic_cast<TSWFSoundStreamBlock&>(*tags[1]);
  // The block's first little-endian word 0x0240 becomes SampleCount and the next one, 5, becomes
  // SeekSamples. Only the two bytes after them stay as Data.
  EXPECT_EQ(stream.SampleCount, 0x240);
  EXPECT_EQ(stream.SeekSamples, 5);
  EXPECT_EQ(stream.Data, (Bytes{0xAA, 0xBB}));
  EXPECT_EQ(stream.Version, 9);
  // The whole sprite body, End tag included, writes back unchanged.
  EXPECT_EQ(sprite->BodyBytes(), body);
}

TEST(TagBodies, ButtonConditionActionsAndTheirOffsets) {
  TSWFDefineButton2 button;
  button.ButtonID = 2;
  TSWFButtonRecord record;
  record.States = bsUp | bsHitTest;
  record.CharacterID = 1;
  record.PlaceDepth = 1;
  button.Records.push_back(record);
  Bytes recordBytes = {0x09, 1, 0, 1, 0, 0x00, 0x00, 0x00};  // flags, id, depth, matrix, cxform, end
  EXPECT_EQ(button.BodyBytes(), Concat({{2, 0, 0, 0, 0}, recordBytes}));  // ActionOffset 0 without actions

  TSWFButtonCondAction release, key;
  release.Conditions = bcOverDownToOverUp | bcOutDownToOverDown;
  release.Actions.push_back(std::make_unique<TSWFActionByteCode>(Bytes{0x07}));  // Stop
  key.KeyCode = 13;
  key.Conditions = bcOverDownToIdle;
  button.CondActions = {release, key};
  Bytes body = button.BodyBytes();
  // ActionOffset 2 + 7 record bytes + end byte; the first action's size 6; the last's 0.
  EXPECT_EQ(body, Concat({{2, 0, 0, 10, 0}, recordBytes, {6, 0, 0x28, 0x00, 0x07, 0x00}, {0, 0, 0x00, 0x1B, 0x00}}));
  // The body is read back as code 34. The offsets the writer produced must lead the reader to both
  // condition actions.
  auto read = ReadTag(34, body, 8, true);
  auto& back = As<TSWFDefineButton2>(read);
  ASSERT_EQ(back.CondActions.size(), 2u);
  EXPECT_EQ(back.CondActions[0].Conditions, bcOverDownToOverUp | bcOutDownToOverDown);
  EXPECT_EQ(back.CondActions[1].KeyCode, 13);
  EXPECT_EQ(back.CondActions[1].Conditions, bcOverDownToIdle);
  EXPECT_EQ(read->BodyBytes(), body);
  Bytes ids;
  // Defined ids are gathered before referenced ones. So 2 is the button itself and 1 is the
  // character its record places.
  read->VisitDefinedIds([&](uint16_t& id) { ids.push_back(static_cast<uint8_t>(id)); });
  read->VisitReferencedIds([&](uint16_t& id) { ids.push_back(static_cast<uint8_t>(id)); });
  EXPECT_EQ(ids, (Bytes{2, 1}));
}

TEST(TagBodies, FontOffsetsWidenAfter128Glyphs) {
  // The test expects the wide-offset flag 0x08, in the byte after the id, for 129 glyphs but not
  // for 128.
  for (size_t count : {128u, 129u}) {
    TSWFDefineFont2 font;
    font.FontID = 1;
    font.FontName = "Sans";
    for (size_t i = 0; i < count; ++i) {
      font.Glyphs.emplace_back();  // an empty glyph: 0x10 and an end record
      font.Codes.push_back(static_cast<uint16_t>(32 + i));
    }
    Bytes body = font.BodyBytes();
    bool wide = body[2] & 0x08;
    EXPECT_EQ(wide, count > 128) << count;
    size_t width = wide ? 4 : 2;
    // Eleven bytes come before the offset table: id 2, flags 1, language 1, name length 1, "Sans"
    // 4 and glyph count 2.
    size_t table = 2 + 1 + 1 + 1 + 4 + 2;
    // The table holds count glyph offsets plus the code-table offset, so the first offset is
    // (count + 1) × width. For 128 glyphs, 129 × 2 = 258 gives low byte 2. For 129 glyphs, 130 × 4
    // = 520 gives low byte 8.
    EXPECT_EQ(body[table], (count + 1) * width % 256) << "first offset";
    EXPECT_EQ(body[table + (count + 1) * width], 0x10);  // the first glyph
    auto read = ReadTag(48, body);
    EXPECT_EQ(As<TSWFDefineFont2>(read).Glyphs.size(), count);
    // Reading and writing again keeps the offset width that was chosen.
    EXPECT_EQ(read->BodyBytes(), body);
  }
}

TEST(TagBodies, FontNamesFollowTheVersion) {
  TSWFDefineFont2 font;
  font.FontName = "Caf\xE9";
  // Byte 4 is the name's length, after id, flags and language. "Café" takes 4 bytes before version
  // 6 and 5 bytes from version 6 on.
  font.Version = 5;
  EXPECT_EQ(font.BodyBytes()[4], 4);  // 8-bit name
  font.Version = 6;
  EXPECT_EQ(font.BodyBytes()[4], 5);  // UTF-8: "é" takes two bytes
  // A name read from a file is written back as the file has it.
  Bytes body = font.BodyBytes();
  auto read = ReadTag(48, body, 6);
  // The name read at version 6 is kept in its UTF-8 form, C3 A9, rather than turned back into E9,
  // so writing reproduces the body.
  EXPECT_EQ(As<TSWFDefineFont2>(read).FontName, "Caf\xC3\xA9");
  EXPECT_EQ(read->BodyBytes(), body);
}

TEST(TagBodies, EditTextInitialText) {
  TSWFDefineEditText edit;
  edit.HasText = true;
  edit.InitialText = "caf\xE9";
  edit.Version = 6;
  // tail returns the last n bytes, where the initial text and its terminating zero lie.
  auto tail = [](const Bytes& b, size_t n) { return Bytes(b.end() - static_cast<std::ptrdiff_t>(n), b.end()); };
  // At version 6, plain initial text is converted from the 8-bit E9 to UTF-8 C3 A9.
  EXPECT_EQ(tail(edit.BodyBytes(), 6), (Bytes{'c', 'a', 'f', 0xC3, 0xA9, 0}));
  edit.HTML = true;  // HTML text is written as it stands
  EXPECT_EQ(tail(edit.BodyBytes(), 5), (Bytes{'c', 'a', 'f', 0xE9, 0}));
  edit.WideInitialText = std::u16string(1, u'\u20AC');
  // A wide text takes precedence over InitialText: the euro sign U+20AC is written as E2 82 AC.
  EXPECT_EQ(tail(edit.BodyBytes(), 4), (Bytes{0xE2, 0x82, 0xAC, 0}));
  // A font class is written from version 9 on and raises the version.
  TSWFDefineEditText classText;
  classText.FontClass = "MyFont";
  classText.Version = 8;
  // Byte 4 carries the font-class flag 0x80. It stays clear at version 8 and is set at version 10,
  // and MinVersion then reports 9.
  EXPECT_EQ(classText.BodyBytes()[4] & 0x80, 0);
  classText.Version = 10;
  EXPECT_EQ(classText.BodyBytes()[4] & 0x80, 0x80);
  EXPECT_EQ(classText.MinVersion(), 9);
}

TEST(TagBodies, ProtectHashesThePasswordWithMd5Crypt) {
  // Md5Crypt is first checked on its own, with a fixed password and salt, before the tag relies on
  // it.
  EXPECT_EQ(Md5Crypt("password", "ab"), "$1$ab$oKsM6dtDD2L1bKowOBX.7.");
  TSWFProtect protect;
  // Without a password the tag has an empty body and needs only version 2.
  EXPECT_EQ(protect.BodyBytes(), Bytes{});
  EXPECT_EQ(protect.MinVersion(), 2);
  protect.SetPassword("secret");
  // The hash is "$1$", a two-character salt, "$" and a 22-character digest: 28 characters in all.
  ASSERT_EQ(protect.PasswordHash.size(), 3u + 2 + 1 + 22);
  EXPECT_EQ(protect.PasswordHash.substr(0, 3), "$1$");
  // Hashing again with the salt taken from characters 3 and 4 gives the same string, so
  // SetPassword stores a full Md5Crypt result.
  EXPECT_EQ(Md5Crypt("secret", protect.PasswordHash.substr(3, 2)), protect.PasswordHash);
  EXPECT_EQ(protect.MinVersion(), 5);
  Bytes body = protect.BodyBytes();
  // The body opens with a zero reserved word and ends with the hash's terminating zero.
  EXPECT_EQ(Bytes(body.begin(), body.begin() + 2), (Bytes{0, 0}));
  EXPECT_EQ(body.back(), 0);
  // Reading keeps the hash and the reserved word as they were.
  Bytes debugger = {0x75, 0x19, 'N', 'O', 0};
  // A code-64 body is read into TSWFProtect. Its nonzero reserved word 0x1975 is kept and written
  // back.
  auto read = ReadTag(64, debugger);
  EXPECT_EQ(As<TSWFProtect>(read).PasswordHash, "NO");
  EXPECT_EQ(read->BodyBytes(), debugger);
}

TEST(TagBodies, SceneOffsetsAreKept) {
  // The body holds scene count 2, scene "A" at offset 0, and scene "B" at encoded offset 0x80 0x01
  // = 0 + 1 × 128 = 128. Then come one frame label, for frame 5, named "x".
  Bytes body = {2, 0, 'A', 0, 0x80, 0x01, 'B', 0, 1, 5, 'x', 0};
  auto read = ReadTag(86, body);
  auto& scenes = As<TSWFDefineSceneAndFrameLabelData>(read);
  ASSERT_EQ(scenes.Scenes.size(), 2u);
  EXPECT_EQ(scenes.Scenes[1].Offset, 128u);
  EXPECT_EQ(scenes.FrameLabels[0].FrameNum, 5u);
  EXPECT_EQ(read->BodyBytes(), body);
}

TEST(TagBodies, FrameLabelAnchor) {
  // The byte 1 after the name marks a named anchor, which raises MinVersion to 6.
  auto anchor = ReadTag(43, {'a', 0, 1});
  EXPECT_TRUE(As<TSWFFrameLabel>(anchor).NamedAnchor);
  EXPECT_EQ(anchor->MinVersion(), 6);
  // Another byte after the name is no anchor, and stays with the body.
  auto other = ReadTag(43, {'a', 0, 7});
  EXPECT_FALSE(As<TSWFFrameLabel>(other).NamedAnchor);
  EXPECT_EQ(other->BodyBytes(), (Bytes{'a', 0, 7}));
}

TEST(TagBodies, DefineFontInfoCodesRunToTheEndOfTheBody) {
  // The body holds font id 3, name length 2, name "Fn", then flags 0x01. After that come 16-bit
  // codes until the body ends, with no count field.
  Bytes body = {3, 0, 2, 'F', 'n', 0x01, 'a', 0, 'b', 0, 'c', 0};  // wide codes
  auto read = ReadTag(13, body);
  EXPECT_EQ(As<TSWFDefineFontInfo>(read).Codes, (std::vector<uint16_t>{'a', 'b', 'c'}));
  EXPECT_EQ(read->BodyBytes(), body);
}

TEST(TagBodies, TextRecordsWithFontColourAndGlyphs) {
  TSWFDefineText2 text;
  text.TextID = 7;
  text.GlyphBits = 5;
  text.AdvanceBits = 7;
  TSWFTextRecord record;
  record.HasFont = record.HasColor = true;
  record.FontID = 3;
  record.TextHeight = 240;
  record.Color.SetRGBA({1, 2, 3, 128});
  // Each glyph pairs an index with an advance. 31 is the largest index that 5 bits hold, and -3
  // needs the signed 7-bit advance field.
  record.Glyphs = {{4, 20}, {31, -3}};
  text.Records.push_back(record);
  Bytes body = text.BodyBytes();
  // id, bounds, matrix, widths, flags 0x8C, font, RGBA, height, count, glyphs in 24 bits, end.
  EXPECT_EQ(body, (Bytes{7, 0, 0, 0, 5, 7, 0x8C, 3, 0, 1, 2, 3, 128, 240, 0, 2, 0x21, 0x4F, 0xFD, 0}));
  auto read = ReadTag(33, body);
  EXPECT_EQ(As<TSWFDefineText>(read).Records[0].Glyphs[1].GlyphAdvance, -3);
  EXPECT_EQ(read->BodyBytes(), body);
  text.Records[0].Glyphs[0].GlyphIndex = 40;  // does not fit 5 bits
  // Index 40 needs 6 bits, and the writer throws ESWFError.
  EXPECT_THROW(text.BodyBytes(), ESWFError);
}

TEST(TagBodies, SoundInfoEnvelopeAndLoops) {
  TSWFStartSound start;
  start.SoundID = 9;
  start.SoundInfo.HasLoops = true;
  start.SoundInfo.LoopCount = 3;
  start.SoundInfo.Envelope.push_back({44100, 32768, 0});
  Bytes body = start.BodyBytes();
  // The body holds sound id 9, flags 0x0C and loop count 3, then one envelope point. Its position
  // 44100 is written as 44 AC 00 00, its first level 32768 as 00 80, and its second level as 0.
  EXPECT_EQ(body, (Bytes{9, 0, 0x0C, 3, 0, 1, 0x44, 0xAC, 0, 0, 0, 0x80, 0, 0}));
  EXPECT_EQ(ReadTag(15, body)->BodyBytes(), body);
}

TEST(TagRecords, ReadFieldWidthsAndPaddingAreKept) {
  // A RECT of -4 stored in 3-bit fields (minimal for a negative power of two)
  // with padding bits that are not zero, as other writers produce them.
  Bytes grid;
  {
    TBitsEngine be(&grid);
    be.WriteWord(1);
    // A 5-bit width field of 3 comes first, then four 3-bit fields. In three bits, -4 is 100, the
    // least width that holds it.
    be.WriteBits(3, 5);
    for (int i = 0; i < 4; ++i) be.WriteBits(static_cast<uint32_t>(-4), 3);
    be.WriteBits(0x5, 3);  // 17 bits used, the next 7 of the last byte: 0000101
    be.FlushLastByte(true);
  }
  auto read = ReadTag(78, grid);
  EXPECT_EQ(As<TSWFDefineScalingGrid>(read).Splitter.Xmin(), -4);
  EXPECT_EQ(read->BodyBytes(), grid);
  // Values that no longer fit the read width take the minimal width.
  auto& splitter = As<TSWFDefineScalingGrid>(read).Splitter;
  splitter.SetXmax(100);
  Bytes grown = read->BodyBytes();
  // The first five bits after the two-byte id are the field width. Xmax 100 needs 8 signed bits,
  // so the width grows from 3 to 8.
  EXPECT_EQ(grown[2] >> 3, 8);
  // A colour transform with neither group and a stray count field in its padding.
  auto cxform = ReadTag(23, {5, 0, 0x04});
  EXPECT_EQ(cxform->BodyBytes(), (Bytes{5, 0, 0x04}));
  // Multipliers above the setter range survive reading.
  Bytes bright;
  {
    TBitsEngine be(&bright);
    be.WriteWord(5);
    be.WriteColorTransform(MakeColorTransformRec(false, 0, 0, 0, 0, true, 512, 512, 512, 0, false));
  }
  auto brightTag = ReadTag(23, bright);
  // 512 lies above the setter range, yet it is read and kept as it stands.
  EXPECT_EQ(As<TSWFDefineButtonCxform>(brightTag).ColorTransform.MultR, 512);
  EXPECT_EQ(brightTag->BodyBytes(), bright);
}

TEST(TagRecords, IdVisitorsCoverDefinitionsAndReferences) {
  struct Case {
    uint16_t code;
    Bytes body;
    std::vector<uint16_t> defined, referenced;
  };
  // Each case gives a small body and the ids the tag defines and refers to, in the order the
  // visitors report them.
  std::vector<Case> cases = {
      {6, {4, 0}, {4}, {}},
      {14, {4, 0, 0, 0, 0, 0, 0}, {4}, {}},
      {17, {2, 0, 5, 0, 0, 0, 0, 6, 0, 0, 0, 0}, {}, {2, 5, 6}},
      {23, {2, 0, 0}, {}, {2}},
      {37, {8, 0, 0, 0x01, 0, 3, 0, 240, 0, 0}, {8}, {3}},
      {56, {2, 0, 4, 0, 'a', 0, 5, 0, 'b', 0}, {}, {4, 5}},
      {57, {'u', 0, 1, 0, 4, 0, 'a', 0}, {4}, {}},
      {60, {9, 0, 1, 0, 1, 0, 1, 0, 0, 2}, {9}, {}},
      {61, {9, 0, 0, 0}, {}, {9}},
      {62, {3, 0, 0, 0x01, 0}, {}, {3}},
      {73, {3, 0, 0}, {}, {3}},
      {74, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {7}},
      {76, {1, 0, 4, 0, 'C', 0}, {}, {4}},
      {78, {2, 0, 0}, {}, {2}},
      {87, {6, 0, 0, 0, 0, 0}, {6}, {}},
      {88, {3, 0, 'n', 0, 0}, {}, {3}},
  };
  for (const Case& c : cases) {
    auto tag = ReadTag(c.code, c.body);
    // A body the reader rejects would come back as a raw tag with nothing to visit, so that case
    // stops the loop first.
    ASSERT_NE(tag->TagID, TSWFObject::RawTagCode) << TagName(c.code);
    std::vector<uint16_t> defined, referenced;
    tag->VisitDefinedIds([&](uint16_t& id) { defined.push_back(id); });
    tag->VisitReferencedIds([&](uint16_t& id) { referenced.push_back(id); });
    EXPECT_EQ(defined, c.defined) << TagName(c.code);
    EXPECT_EQ(referenced, c.referenced) << TagName(c.code);
    // Every case also writes its body back byte for byte.
    EXPECT_EQ(tag->BodyBytes(), c.body) << TagName(c.code);
  }
}

TEST(TagRecords, AssignCopiesEveryField) {
  // The source is a read edit text with initial text "hi". For BodyBytes to match, Assign has to
  // carry every read field.
  auto source = ReadTag(37, {8, 0, 0, 0x81, 0, 3, 0, 240, 0, 'v', 0, 'h', 'i', 0});
  std::unique_ptr<TSWFObject> copy = CreateTagObject(37);
  copy->Assign(*source);
  EXPECT_EQ(copy->BodyBytes(), source->BodyBytes());
  EXPECT_EQ(As<TSWFDefineEditText>(copy).InitialText, "hi");
  // An empty DefineFont3, written and read back, serves as the second source. The copy must keep
  // code 75.
  auto font = ReadTag(75, TSWFDefineFont3().BodyBytes());
  std::unique_ptr<TSWFObject> fontCopy = CreateTagObject(75);
  fontCopy->Assign(*font);
  EXPECT_EQ(fontCopy->TagID, 75);
  EXPECT_EQ(fontCopy->BodyBytes(), font->BodyBytes());
}
