// PlaceObject 1 to 3, RemoveObject 1 and 2, clip actions and their event flags.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "swf/ActionRecords.h"
#include "swf/DisplayList.h"
#include "swf/SWFError.h"
#include "swf/TagRegistry.h"
#include "tests/swf/ShapeTestSupport.h"

using namespace marvique;
using namespace marvique::test;

namespace {

// A MATRIX with translation only, traced: the first two bits clear (no scale, no rotate), a 5-bit
// width of 9, then 100 and 200 in 9 signed bits each. 200 needs nine bits with its sign, so both
// take nine, and the 36 bits pad out to 4 bytes.
const Bytes kTranslate100x200 = Hex("12 64 64 00");  // MATRIX with translation only

// Appends one Stop action; the tests use it to give each clip action record a one-action block.
void AddStop(TSWFActionList& actions) { actions.push_back(std::make_unique<TSWFActionStop>()); }

}  // namespace

TEST(DisplayList, WorkedPlacements) {
  TSWFPlaceObject2 move;
  move.Depth = 5;
  move.Move = true;
  move.Matrix().SetTranslate(100, 200);
  // Flags byte 05 is Move with HasMatrix, then depth 5 as a little-endian 16-bit value, then the
  // matrix. No character ID is written because SetCharacterID was never called.
  EXPECT_EQ(move.BodyBytes(), Concat({Hex("05  05 00"), kTranslate100x200}));
  EXPECT_EQ(move.MinVersion(), 3);

  TSWFPlaceObject3 blend;
  blend.Depth = 1;
  blend.SetCharacterID(7);
  blend.HasBlendMode = true;
  blend.BlendMode = 5;
  // Two flag bytes: 02 (HasCharacter) and 02 (HasBlendMode). Then depth 1, character 7 and the
  // blend mode byte 5; the blend mode is what pushes MinVersion to 8.
  EXPECT_EQ(blend.BodyBytes(), Hex("02 02  01 00  07 00  05"));
  EXPECT_EQ(blend.MinVersion(), 8);
  // As a PlaceObject2 (tag 26) the second flag byte and the blend mode are left out, and
  // MinVersion drops to 3, though HasBlendMode stays set.
  blend.WriteAsPlaceObject2 = true;
  blend.TagID = 26;
  EXPECT_EQ(blend.BodyBytes(), Hex("02  01 00  07 00"));
  EXPECT_EQ(blend.MinVersion(), 3);

  TSWFPlaceObject3 emptyFilters;
  emptyFilters.Depth = 1;
  emptyFilters.SetCharacterID(7);
  emptyFilters.Filters();
  EXPECT_TRUE(emptyFilters.HasFilterList);
  // HasFilterList is set, yet an empty list sets no bit in the second flag byte and writes no
  // count byte. The body matches one with no filters at all.
  EXPECT_EQ(emptyFilters.BodyBytes(), Hex("02 00  01 00  07 00"));

  // Both constructor arguments are written in order as 16-bit little-endian values. RemoveObject2
  // takes only the depth.
  EXPECT_EQ(TSWFRemoveObject(3, 4).BodyBytes(), Hex("03 00 04 00"));
  EXPECT_EQ(TSWFRemoveObject2(4).BodyBytes(), Hex("04 00"));
  EXPECT_EQ(TSWFRemoveObject2().MinVersion(), 3);
}

TEST(DisplayList, PlaceObjectColorTransformOnlyWhenReadOrSet) {
  // PlaceObject has no flag byte: a colour transform exists only if bytes remain after the matrix.
  // Each case below is read and rewritten, and must come back byte for byte.
  const Bytes head = Concat({Hex("01 00  02 00"), kTranslate100x200});
  const struct {
    const char* name;
    Bytes body;
    bool initColorTransform;
  } cases[] = {
      {"ends after the matrix", head, false},
      {"colour transform with no terms", Concat({head, Hex("00")}), true},
      {"colour transform with mult terms", Concat({head, Hex("69 00 40 10 00")}), true},
  };
  for (const auto& c : cases) {
    TSWFPlaceObject place;
    EXPECT_EQ(ReadAndRewrite(place, c.body), c.body) << c.name;
    // Even a transform with no terms (one zero byte) sets InitColorTransform. That is what lets
    // the rewrite keep that byte instead of dropping it.
    EXPECT_EQ(place.InitColorTransform, c.initColorTransform) << c.name;
    EXPECT_EQ(place.CharacterID, 1);
    EXPECT_EQ(place.Depth, 2);
  }
  TSWFPlaceObject built;
  built.CharacterID = 1;
  built.Depth = 2;
  built.Matrix.SetTranslate(100, 200);
  // Built from scratch with only the matrix set, nothing follows the matrix.
  EXPECT_EQ(built.BodyBytes(), head);
  // Three mult terms of 256 need 10 signed bits each. A 6-bit header (no add, has mult, width 10)
  // plus 30 bits pads to the 5 bytes 69 00 40 10 00, the same bytes as the third read case.
  built.ColorTransform.SetMultR(256);
  built.ColorTransform.SetMultG(256);
  built.ColorTransform.SetMultB(256);
  EXPECT_EQ(built.BodyBytes(), Concat({head, Hex("69 00 40 10 00")}));
}

TEST(DisplayList, ClipEventFlagsOnTheWire) {
  const struct {
    uint32_t mask;
    Bytes version5;
    Bytes version6;
  } cases[] = {
      {ceKeyUp, Hex("80 00"), Hex("80 00 00 00")},
      {ceLoad | ceEnterFrame, Hex("03 00"), Hex("03 00 00 00")},
      {ceDragOver, Hex("00 80"), Hex("00 80 00 00")},
      {ceData, Hex("00 01"), Hex("00 01 00 00")},
      {ceConstruct, Hex("00 00"), Hex("00 00 04 00")},
      {ceKeyPress, Hex("00 00"), Hex("00 00 02 00")},
      {ceDragOut, Hex("00 00"), Hex("00 00 01 00")},
      {1u << 19, Hex("00 00"), Hex("00 00 80 00")},  // a reserved bit as read
      {1u << 31, Hex("00 00"), Hex("00 00 00 01")},
  };
  for (const auto& c : cases) {
    for (uint8_t version : {5, 6}) {
      const Bytes& wire = version == 5 ? c.version5 : c.version6;
      // Version 5 writes 16 flag bits and version 6 writes 32. Bits above the low 16 vanish at
      // version 5: ceConstruct, for one, writes 00 00 there.
      EXPECT_EQ(Written([&](TBitsEngine& be) { WriteClipEventFlags(be, c.mask, version); }), wire)
          << c.mask << " at version " << int(version);
      TBitsEngine in(wire);
      // Only the low 16 bits survive a version 5 round trip, so ceConstruct reads back as 0. At
      // version 6 every bit returns, including the reserved bit 19 and bit 31.
      uint32_t kept = version == 5 ? (c.mask & 0xFFFF) : c.mask;
      EXPECT_EQ(ReadClipEventFlags(in, version), kept) << c.mask;
    }
  }
}

TEST(DisplayList, ClipActionsByVersion) {
  const struct {
    uint8_t version;
    uint8_t writtenVersion;
    Bytes body;
  } cases[] = {
      // Version 3 is raised to 5: 16-bit flags and a 16-bit end.
      {3, 5, Hex("80 01 00  00 00  03 00  03 00 02 00 00 00 07 00  00 00")},
      {5, 5, Hex("80 01 00  00 00  03 00  03 00 02 00 00 00 07 00  00 00")},
      {6, 6, Hex("80 01 00  00 00  03 00 00 00  03 00 00 00 02 00 00 00 07 00  00 00 00 00")},
  };
  for (const auto& c : cases) {
    TSWFPlaceObject2 place;
    place.Depth = 1;
    place.Version = c.version;
    AddStop(place.ClipActions().AddClipActionRecord(ceLoad | ceEnterFrame).Actions);
    // Clip actions are written as reserved 00 00, then AllEventFlags (03 00), then the record. The
    // record is its flags, a 32-bit size of 2 covering the Stop code 07 and its closing 00, and
    // the actions. A final zero of the flags' width closes the list.
    EXPECT_EQ(place.BodyBytes(), c.body) << int(c.version);
    EXPECT_EQ(place.Version, c.writtenVersion);
    EXPECT_EQ(place.MinVersion(), c.writtenVersion);

    // Each body is read twice: once with actions kept raw and once with them parsed.
    for (bool parse : {false, true}) {
      TSWFPlaceObject2 read;
      EXPECT_EQ(ReadAndRewrite(read, c.body, c.writtenVersion, parse), c.body) << int(c.version) << parse;
      ASSERT_TRUE(read.WritesClipActions());
      const TSWFClipActionRecord& record = *read.GetClipActions()->Records.at(0);
      EXPECT_EQ(record.EventFlags, ceLoad | ceEnterFrame);
      ASSERT_EQ(record.Actions.size(), 1u);
      // Unparsed, the whole block stays one TSWFActionByteCode. Parsed, it becomes the single Stop
      // with code 0x07. Both rewrite to the same body.
      EXPECT_EQ(record.Actions[0]->ActionCode, parse ? 0x07 : TSWFActionByteCode::kCode);
    }
  }
}

TEST(DisplayList, KeyPressRecordCarriesItsKeyCode) {
  TSWFPlaceObject2 place;
  place.Depth = 1;
  place.Version = 6;
  auto& clip = place.ClipActions();
  // Flags 0 with a key code still yields a ceKeyPress record: the body writes 00 00 02 00 as its
  // flags, and AllEventFlags gains ceKeyPress.
  AddStop(clip.AddClipActionRecord(0, 13).Actions);
  AddStop(clip.AddClipActionRecord(ceRelease).Actions);
  EXPECT_EQ(clip.AllEventFlags, ceKeyPress | ceRelease);
  const Bytes body = Hex(
      "80 01 00  00 00  00 08 02 00"
      "  00 00 02 00  03 00 00 00  0D  07 00"  // key code 13 counted in the size
      "  00 08 00 00  02 00 00 00  07 00"
      "  00 00 00 00");
  EXPECT_EQ(place.BodyBytes(), body);

  TSWFPlaceObject2 read;
  // The second record has only ceRelease (00 08 00 00) and a size of 2, so only the key-press
  // record carries the extra byte.
  ASSERT_EQ(ReadAndRewrite(read, body, 6, true), body);
  const auto& records = read.GetClipActions()->Records;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->KeyCode, 13);
  EXPECT_EQ(records[0]->Actions.size(), 1u);  // the block is one byte shorter than the size
  EXPECT_EQ(records[1]->EventFlags, static_cast<uint32_t>(ceRelease));

  // An empty key-press record as other writers leave it: no key code at all.
  const Bytes noKeyCode = Hex("80 01 00  00 00  00 00 02 00  00 00 02 00 00 00 00 00  00 00 00 00");
  TSWFPlaceObject2 empty;
  // Read at version 8, the record's size is zero, leaving no room for a key code. KeyCodeMissing
  // records that, and the rewrite matches only if the writer then omits the byte too.
  EXPECT_EQ(ReadAndRewrite(empty, noKeyCode, 8, true), noKeyCode);
  EXPECT_TRUE(empty.GetClipActions()->Records.at(0)->KeyCodeMissing);
}

TEST(DisplayList, EveryOptionalPartReadsBack) {
  TSWFPlaceObject3 place;
  place.Depth = 300;
  place.Move = true;
  place.SetCharacterID(42);
  place.Matrix().SetScale(1.5, 0.5);
  place.Matrix().SetSkew(0.25, -0.25);
  place.Matrix().SetTranslate(-20, 40);
  place.ColorTransform().SetMultA(128);
  place.ColorTransform().SetAddR(-30);
  place.SetRatio(65535);
  place.SetName("Display_button");
  place.SetClipDepth(310);
  place.SetClassName("flash.display.MovieClip");
  place.HasCacheAsBitmap = true;
  place.HasBlendMode = true;
  place.BlendMode = 14;
  static_cast<TSWFBlurFilter&>(place.Filters().AddFilter(fidBlur)).BlurX = 3;
  static_cast<TSWFColorMatrixFilter&>(place.Filters().AddFilter(fidColorMatrix)).AdjustColor(0, 0, -100, 0);
  place.Version = 10;
  AddStop(place.ClipActions().AddClipActionRecord(ceMouseDown).Actions);
  // MinVersion is 9 though Version is 10: it reports the lowest version the set parts need, and
  // the class name needs 9, as the class-name test also checks.
  EXPECT_EQ(place.MinVersion(), 9);

  Bytes body = place.BodyBytes();
  TSWFPlaceObject3 read;
  ASSERT_EQ(ReadAndRewrite(read, body, 10, true), body);
  EXPECT_EQ(read.Depth, 300);
  EXPECT_TRUE(read.Move && read.HasCharacter);
  EXPECT_EQ(read.CharacterID, 42);
  // 1.5 in 16.16 fixed point is 1.5 × 65536 = 98304 = 0x18000.
  EXPECT_EQ(read.GetMatrix()->ToRec().ScaleX, 0x18000);
  EXPECT_EQ(read.GetMatrix()->TranslateY, 40);
  EXPECT_EQ(read.GetColorTransform()->MultA, 128);
  EXPECT_EQ(read.GetColorTransform()->AddR, -30);
  EXPECT_EQ(read.Ratio, 65535);
  EXPECT_EQ(read.Name, "Display_button");
  EXPECT_EQ(read.ClipDepth, 310);
  EXPECT_EQ(read.ClassName, "flash.display.MovieClip");
  EXPECT_TRUE(read.HasClassName && read.HasCacheAsBitmap && read.HasBlendMode);
  // Setting HasCacheAsBitmap alone gives BitmapCache 1 after the round trip.
  EXPECT_EQ(read.BitmapCache, 1);
  EXPECT_EQ(read.BlendMode, 14);
  ASSERT_NE(read.GetFilters(), nullptr);
  EXPECT_EQ(read.GetFilters()->Count(), 2u);
  EXPECT_EQ((*read.GetFilters())[1].FilterID, fidColorMatrix);
  ASSERT_TRUE(read.WritesClipActions());

  // A copy writes the same bytes; parts the source lacks are cleared.
  TSWFPlaceObject3 copy;
  copy.SetName("old");
  // The "old" name is replaced: after Assign the copy writes exactly the body read.
  copy.Assign(read);
  EXPECT_EQ(copy.BodyBytes(), body);
  TSWFPlaceObject3 bare;
  bare.Depth = 2;
  copy.Assign(bare);
  EXPECT_FALSE(copy.HasName || copy.HasMatrix || copy.HasClipActions || copy.HasFilterList || copy.HasClassName);
  // Two zero flag bytes then depth 2: PlaceObject3 writes both flag bytes even when every part is
  // absent.
  EXPECT_EQ(copy.BodyBytes(), Hex("00 00 02 00"));
}

TEST(DisplayList, ColourTransformOfPlaceObject2AlwaysCarriesAlpha) {
  TSWFPlaceObject2 place;
  place.Depth = 1;
  TSWFColorTransform& cx = place.ColorTransform();
  cx.SetMultR(128);  // built without alpha terms
  // HasAlpha is cleared by hand, yet the round trip still yields MultA 256 (1.0 in 8.8 fixed
  // point). MultG, never set, comes back 0.
  cx.HasAlpha = false;
  Bytes body = place.BodyBytes();
  TSWFPlaceObject2 read;
  ASSERT_EQ(ReadAndRewrite(read, body), body);
  EXPECT_EQ(read.GetColorTransform()->MultR, 128);
  EXPECT_EQ(read.GetColorTransform()->MultG, 0);
  EXPECT_EQ(read.GetColorTransform()->MultA, 256);  // alpha left as it is
}

TEST(DisplayList, ClassNameFollowsTheDepthFromVersion9) {
  const Bytes withName = Hex("02 08  01 00  41 42 00  07 00");  // HasClassName "AB", character 7
  TSWFPlaceObject3 v10;
  // At version 10 the class name string sits between the depth and the character ID, and the
  // rewrite puts it back there.
  EXPECT_EQ(ReadAndRewrite(v10, withName, 10), withName);
  EXPECT_EQ(v10.ClassName, "AB");
  EXPECT_EQ(v10.CharacterID, 7);
  EXPECT_EQ(v10.MinVersion(), 9);

  // Below version 9 the bit is not a class name: it is kept as read.
  const Bytes v8Body = Hex("02 08  01 00  07 00");
  TSWFPlaceObject3 v8;
  // The rewrite still carries 08 in the second flag byte though HasClassName reads false. The bit
  // is kept and written back as read.
  EXPECT_EQ(ReadAndRewrite(v8, v8Body, 8), v8Body);
  EXPECT_FALSE(v8.HasClassName);
  EXPECT_EQ(v8.CharacterID, 7);

  // A bitmap placed by id (HasImage with HasCharacter) has no class name.
  const Bytes image = Hex("06 10  01 00  01 00  00");
  TSWFPlaceObject3 bitmap;
  // Flags 06 set HasCharacter and HasMatrix; 10 in the second byte sets HasImage. The body is then
  // depth 1, character 1 and a one-byte empty matrix, read even at version 15 with no class name.
  EXPECT_EQ(ReadAndRewrite(bitmap, image, 15), image);
  EXPECT_TRUE(bitmap.HasImage);
  EXPECT_EQ(bitmap.CharacterID, 1);
}

TEST(DisplayList, MalformedBodiesAreReadErrorsAndStayRawTags) {
  const struct {
    uint16_t code;
    Bytes body;
    const char* message;
  } cases[] = {
      {70, Hex("02 01  01 00  07 00  02  01 00 00 05 00 00 00 05 00 08"), "filter 2 of 2"},
      {70, Hex("02 01  01 00  07 00  02  01 00 00 05 00 00 00 05 00 08  09"), "unknown filter id 9"},
      {70, Hex("02 01  01 00  07 00  01  04 20"), "32 colours"},
      {26, Hex("80 01 00  00 00 01 00 00 00  01 00 00 00  FF 00 00 00  07 00"), "clip action record 1 of 255 bytes"},
      {26, Hex("80 01 00  00 00 01 00 00 00  01 00 00 00  02 00 00 00  07 00"), "unexpected end"},
      {26, Hex("20 01 00  41 42"), "no terminating zero"},
      {4, Hex("01 00"), "unexpected end"},
  };
  // Each body runs past its end or holds a value out of range: a filter count of 2 with one
  // filter, an unknown filter id 9, a 32-colour gradient, a clip record claiming 255 bytes, a name
  // with no terminating zero, and a RemoveObject with two of its four bytes.
  for (const auto& c : cases) {
    auto tag = CreateTagObject(c.code);
    try {
      ReadAndRewrite(*tag, c.body, 8);
      ADD_FAILURE() << c.message << ": accepted";
    } catch (const ESWFReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    TSWFReadContext context;
    context.Version = 8;
    // Through ReadTagObject the same bodies raise nothing the test must catch. Each comes back as
    // a raw tag with TagID RawTagCode, and its body is unchanged.
    auto raw = ReadTagObject(c.code, c.body, false, context);
    EXPECT_EQ(raw->TagID, TSWFObject::RawTagCode) << c.message;
    EXPECT_EQ(raw->BodyBytes(), c.body);
  }
}

TEST(DisplayList, RenumberingReachesPlacedCharacters) {
  std::vector<std::unique_ptr<TSWFObject>> tags;
  auto place = std::make_unique<TSWFPlaceObject>();
  place->CharacterID = 1;
  tags.push_back(std::move(place));
  auto place2 = std::make_unique<TSWFPlaceObject2>();
  place2->SetCharacterID(2);
  tags.push_back(std::move(place2));
  auto place3 = std::make_unique<TSWFPlaceObject3>();
  place3->SetCharacterID(3);
  tags.push_back(std::move(place3));
  auto moveOnly = std::make_unique<TSWFPlaceObject2>();
  moveOnly->Move = true;
  moveOnly->CharacterID = 99;  // no HasCharacter: not a reference
  tags.push_back(std::move(moveOnly));
  tags.push_back(std::make_unique<TSWFRemoveObject>(4, 1));
  tags.push_back(std::make_unique<TSWFRemoveObject2>(1));
  std::vector<uint16_t> ids;
  // The callback gets each id by reference, so a renumbering pass can rewrite it in place.
  for (auto& tag : tags) tag->VisitReferencedIds([&](uint16_t& id) { ids.push_back(id); });
  // RemoveObject reports its first argument 4, while RemoveObject2 and the move-only placement
  // report nothing. That leaves 1, 2, 3, 4 in tag order.
  EXPECT_EQ(ids, (std::vector<uint16_t>{1, 2, 3, 4}));
}

TEST(DisplayList, ListingShowsPartsFiltersAndClipActions) {
  TSWFPlaceObject3 place;
  place.Depth = 3;
  place.SetCharacterID(9);
  place.SetName("Display_Menu");
  static_cast<TSWFDropShadowFilter&>(place.Filters().AddFilter(fidDropShadow)).Distance = 5;
  place.Version = 8;
  AddStop(place.ClipActions().AddClipActionRecord(ceEnterFrame).Actions);
  TLineSink sink;
  place.DescribeRecords(sink);
  // Each line is a path and a value, with list entries shown as "[]". The checks look for whole
  // lines, so a change to the path or the number format breaks them.
  for (const char* line : {"depth=3", "characterId=9", "name=Display_Menu", "filters.[].filter=drop shadow",
                           "filters.[].distance=5.000000", "clipActions.records.[].eventFlags=64"})
    EXPECT_NE(std::find(sink.Lines.begin(), sink.Lines.end(), line), sink.Lines.end()) << line;
  // Actions show up as lines under clipActions.records.[].actions., one of which names the Stop.
  EXPECT_TRUE(std::any_of(sink.Lines.begin(), sink.Lines.end(), [](const std::string& l) {
    return l.rfind("clipActions.records.[].actions.", 0) == 0 && l.find("Stop") != std::string::npos;
  }));
}
