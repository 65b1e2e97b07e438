// The component protocol: the value encodings, the action records of the
// three patterns byte for byte, the holder's timeline and the exported
// picture sprites.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/FlashImage.h"
#include "authoring/ImageBuffer.h"
#include "compose/ComponentProtocol.h"
#include "project/SettingCatalog.h"
#include "swf/ActionRecords.h"
#include "swf/BitsEngine.h"
#include "swf/SWFObjects.h"
#include "tests/compose/TemplateAssetsTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

using Bytes = std::vector<uint8_t>;

// ---- the action records as the format defines them, written by hand

Bytes Str(const std::string& s) {
  // Lays out a zero type byte, the raw characters, then a zero end byte. For "ab" that gives 00 61
  // 62 00. The vector starts zero-filled, so only the middle is copied in.
  Bytes b(s.size() + 2, 0x00);  // type 0, the characters, the end byte
  std::copy(s.begin(), s.end(), b.begin() + 1);
  return b;
}
// Type byte 0x07 followed by the 32-bit value, lowest byte first. For example, -40 passed as
// 0xFFFFFFD8 becomes 07 D8 FF FF FF.
Bytes Int(uint32_t v) { return {0x07, uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
// Type byte 0x05 followed by a single byte holding 1 or 0.
Bytes Bool(bool v) { return {0x05, uint8_t(v ? 1 : 0)}; }
// One Push record of the given values.
Bytes Push(std::initializer_list<Bytes> values) {
  // Joins the encoded values first, so the header's length field can count their total size.
  Bytes body;
  for (const Bytes& v : values) body.insert(body.end(), v.begin(), v.end());
  // Three header bytes come before the body: the record code, then the body length as 16 bits,
  // lowest byte first. A 300-byte body gives length bytes 2C 01.
  Bytes record(body.size() + 3);
  record[0] = 0x96;
  record[1] = uint8_t(body.size());
  record[2] = uint8_t(body.size() >> 8);
  std::copy(body.begin(), body.end(), record.begin() + 3);
  return record;
}
// These single-byte codes are written with no length field, unlike Push, so they are appended as
// bare bytes in the expected streams.
constexpr uint8_t kGetVariable = 0x1C, kSetVariable = 0x1D, kGetMember = 0x4E, kSetMember = 0x4F,
                  kCallMethod = 0x52, kPop = 0x17, kAdd2 = 0x47;
// Flattens the records in the given order, so an expected stream reads as the sequence of records
// the script should write.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The records the script writes (without the end byte).
Bytes Written(const TFlashActionScript& script) {
  Bytes bytes;
  // The engine appends into the local vector, which holds every record once WriteActionList
  // returns.
  TBitsEngine be(&bytes);
  WriteActionList(be, script.Actions(), false);
  return bytes;
}

const std::string kGruesse = std::string("Gr\xC3\xBC\xC3\x9F") + "e";  // "Grüße"
const std::string kReplacement = "\xEF\xBF\xBD";                       // U+FFFD

// ---------------------------------------------------------------- encodings

TEST(ComponentValues, TextIsUtf8CutAt25499BytesWithoutSplittingACharacter) {
  struct Case {
    std::string in, out;
  };
  // Strings one byte under the limit and exactly at it. Each case can then place a multi-byte
  // character across the 25499-byte cut.
  const std::string a25498(25498, 'a'), a25499(25499, 'a');
  // 25498 'a' plus the two-byte é totals 25500, so the cut would fall inside é and the whole
  // character is dropped. The three-byte € after 25497 bytes likewise ends at 25500 and goes.
  const Case cases[] = {
      {"plain text", "plain text"},
      {kGruesse, kGruesse},                                  // above 126: UTF-8 bytes
      {"\xE2\x82\xAC 5\r\nnext", "\xE2\x82\xAC 5\r\nnext"},  // control characters stay
      {a25499, a25499},                                      // exactly the limit
      {a25499 + "b", a25499},                                // one byte over
      {a25498 + "\xC3\xA9", a25498},                         // 25 500 bytes: the é goes whole
      {a25498 + "\xC3\xA9" + "z", a25498},
      {std::string(25497, 'a') + "\xE2\x82\xAC", std::string(25497, 'a')},  // 3-byte character at the edge
      {std::string("a\xFF") + "b", "a" + kReplacement + "b"},               // not UTF-8: U+FFFD
      {std::string("a\xED\xA0\x80") + "b", "a" + kReplacement + "b"},       // a lone surrogate: U+FFFD
      {std::string("a\0b", 3), "ab"},  // no zero characters in action strings
  };
  // Each case checks both the string PushedText returns and the push variant TextValue builds from
  // the same input.
  for (const Case& c : cases) {
    EXPECT_EQ(PushedText(c.in), c.out) << c.in.substr(0, 40);
    EXPECT_EQ(TextValue(c.in), TPushVariant(c.out));
  }
}

// Each character above ASCII becomes a decimal reference (ü 252, ß 223, € 8364), while < and & are
// left alone. The tab and the \n after \r both become spaces; the \r stays.
TEST(ComponentValues, MarkupTextAndColours) {
  EXPECT_EQ(MarkupText(kGruesse + " \xE2\x82\xAC<b>\t&\r\n"), "Gr&#252;&#223;e &#8364;<b> &\r ");
  // User text stays text: the references of the escapes are not escaped again.
  EXPECT_EQ(MarkupPlainText("Fish & Chips <large> \"\xC3\xA9\" ]]>\t"),
            "Fish &amp; Chips &lt;large&gt; &quot;&#233;&quot; ]]&gt; ");
  // HTML stays HTML, but no "]]>" survives to close a CDATA section.
  EXPECT_EQ(MarkupCDataHtml("<font color=\"#FF0000\">a]]>b]]]>\xC3\xA9</font>"),
            "<font color=\"#FF0000\">a]]&gt;b]]]&gt;&#233;</font>");
  // Colour settings keep red in the low byte, so ColourNumber reorders them to 0xRRGGBB. Red 255
  // gives 16711680, and blue 255 gives 255.
  struct Case {
    int32_t setting;  // red in the lowest byte
    int32_t number;
    const char* text;
  };
  const Case cases[] = {
      {SiteRGB(255, 0, 0), 16711680, "#FF0000"},     {SiteRGB(0, 255, 0), 0x00FF00, "#00FF00"},
      {SiteRGB(0, 0, 255), 255, "#0000FF"},          {SiteRGB(0x0A, 0xBC, 0x01), 0x0ABC01, "#0ABC01"},
      {SiteRGB(255, 255, 255), 16777215, "#FFFFFF"}, {0, 0, "#000000"},
  };
  // Each colour is checked three ways: the number, the same number as a 64-bit push value, and the
  // #RRGGBB text with upper-case digits.
  for (const Case& c : cases) {
    EXPECT_EQ(ColourNumber(c.setting), c.number) << c.text;
    EXPECT_EQ(ColourValue(c.setting), TPushVariant(int64_t{c.number})) << c.text;
    EXPECT_EQ(MarkupColour(c.setting), c.text);
  }
  // Integers and booleans map directly onto push variants, and negative integers keep their sign.
  EXPECT_EQ(IntegerValue(-7), TPushVariant(int64_t{-7}));
  EXPECT_EQ(BooleanValue(true), TPushVariant(true));
}

// ---------------------------------------------------------------- patterns

TEST(ComponentPatterns, SetMemberRecordsByteForByte) {
  // Every member assignment begins by pushing the string this and resolving it with get variable,
  // which leaves the object on the stack.
  const Bytes thisObject = Cat({Push({Str("this")}), {kGetVariable}});
  struct Case {
    const char* what;
    std::string name;
    TPushVariant value;
    Bytes pushed;
  };
  const Case cases[] = {
      {"integer", "numItems", IntegerValue(3), Int(3)},
      {"negative integer", "focalLength", IntegerValue(-40), Int(0xFFFFFFD8)},
      {"colour", "target_textcolor", ColourValue(SiteRGB(255, 0, 0)), Int(16711680)},
      {"boolean", "imagemenu_theme", BooleanValue(true), Bool(true)},
      {"text above 126", "showtext1", TextValue(kGruesse), Str(kGruesse)},
      {"XML", "xmldata", DocumentValue("<menu label=\"" + MarkupText(kGruesse) + "\"/>"),
       Str("<menu label=\"Gr&#252;&#223;e\"/>")},
  };
  // The whole stream must be the this lookup, one Push holding the name and then the value, and
  // set member. Name and value therefore share a single record.
  for (const Case& c : cases) {
    TFlashActionScript script;
    SetMember(script, c.name, c.value);
    EXPECT_EQ(Written(script), Cat({thisObject, Push({Str(c.name), c.pushed}), {kSetMember}})) << c.what;
  }
}

TEST(ComponentPatterns, ChildMemberMethodCallVariablesByteForByte) {
  // A child path inserts a Push of the child's name and a get member between the this lookup and
  // the final name/value Push.
  TFlashActionScript child;
  SetChildMember(child, {"slideshow"}, "showtext", TextValue("x"));
  EXPECT_EQ(Written(child), Cat({Push({Str("this")}),
                                 {kGetVariable},
                                 Push({Str("slideshow")}),
                                 {kGetMember},
                                 Push({Str("showtext"), Str("x")}),
                                 {kSetMember}}));

  // Deeper paths take one get member per level.
  TFlashActionScript deep;
  SetChildMember(deep, {"buttonshowthin", "hover"}, "_visible", BooleanValue(false));
  EXPECT_EQ(Written(deep), Cat({Push({Str("this")}),
                                {kGetVariable},
                                Push({Str("buttonshowthin")}),
                                {kGetMember},
                                Push({Str("hover")}),
                                {kGetMember},
                                Push({Str("_visible"), Bool(false)}),
                                {kSetMember}}));

  // Arguments from last to first, their count and "this" share one Push.
  TFlashActionScript call;
  CallMethod(call, {"sprite1", "sprite2"}, "gotoAndStop", {IntegerValue(2), TextValue("b")});
  // The single Push holds b, then 2 (the argument), then 2 again (the count), then this. Call
  // method is followed by pop, which drops the value the call leaves on the stack.
  EXPECT_EQ(Written(call), Cat({Push({Str("b"), Int(2), Int(2), Str("this")}),
                                {kGetVariable},
                                Push({Str("sprite1")}),
                                {kGetMember},
                                Push({Str("sprite2")}),
                                {kGetMember},
                                Push({Str("gotoAndStop")}),
                                {kCallMethod, kPop}}));

  TFlashActionScript play;
  // With no arguments, the count 0 is still pushed ahead of this.
  CallMethod(play, {"mc"}, "play");
  EXPECT_EQ(Written(play), Cat({Push({Int(0), Str("this")}),
                                {kGetVariable},
                                Push({Str("mc")}),
                                {kGetMember},
                                Push({Str("play")}),
                                {kCallMethod, kPop}}));

  TFlashActionScript global;
  // A global variable needs no this lookup: the name and value go in one Push, followed by set
  // variable.
  SetVariable(global, "currentbutmemo", TextValue("memo3"));
  EXPECT_EQ(Written(global), Cat({Push({Str("currentbutmemo"), Str("memo3")}), {kSetVariable}}));

  TFlashActionScript named;
  // The member name comes from the variable currentbutmemo. Its get variable yields the name, and
  // get member then reads that member of this.
  PushMemberNamedBy(named, "currentbutmemo");
  EXPECT_EQ(
      Written(named),
      Cat({Push({Str("this")}), {kGetVariable}, Push({Str("currentbutmemo")}), {kGetVariable, kGetMember}}));
}

TEST(ComponentPatterns, ALongDocumentIsPushedInPiecesJoinedInThePlayer) {
  // 60 000 bytes would not fit one action record together with the name.
  std::string document = "<menu>" + std::string(60000 - 13, 'x') + "</menu>";
  TFlashActionScript script;
  SetMember(script, "xmldata", DocumentValue(document));
  // 60000 bytes cut every 25499 give pieces of 25499, 25499 and 9002. The first two share the Push
  // with the name and are joined by add2, then the third gets its own Push and add2.
  const std::string p1 = document.substr(0, 25499), p2 = document.substr(25499, 25499),
                    p3 = document.substr(2 * 25499);
  EXPECT_EQ(Written(script), Cat({Push({Str("this")}),
                                  {kGetVariable},
                                  Push({Str("xmldata"), Str(p1), Str(p2)}),
                                  {kAdd2},
                                  Push({Str(p3)}),
                                  {kAdd2, kSetMember}}));

  // Pieces end on character boundaries.
  const std::string head(25498, 'a'), tail = "\xC3\xBCxyz";  // the u-umlaut would straddle the limit
  // 25498 bytes plus the two-byte ü would end at 25500, so the first piece stops at 25498 and ü
  // opens the second. Two pieces need only one add2.
  TFlashActionScript split;
  SetMember(split, "xmldata", DocumentValue(head + tail));
  EXPECT_EQ(Written(split), Cat({Push({Str("this")}),
                                 {kGetVariable},
                                 Push({Str("xmldata"), Str(head), Str(tail)}),
                                 {kAdd2, kSetMember}}));
}

// ---------------------------------------------------------------- holders and pictures

// The tag codes of a sprite's timeline.
std::vector<uint16_t> TimelineCodes(const TSWFDefineSprite& sprite) {
  // Collects each control tag's code in timeline order, so a whole timeline can be compared as one
  // sequence.
  std::vector<uint16_t> codes;
  for (const auto& tag : sprite.ControlTags) codes.push_back(tag->TagID);
  return codes;
}

TEST(ComponentHolder, HolderTimelineAndExportedPictureSpritesAsWritten) {
  // The saved movie is written into this temporary directory and read back from there.
  TempDir dir("component-holder");
  auto movie = NewPixelMovie(300, 200);

  TFlashImage& image = movie->AddImage();
  // A solid red 40 by 30 picture is the content the exported sprite will show.
  image.SetPicture(TImageBuffer(40, 30, TSWFRGBARec{255, 0, 0, 255}), 90);
  // The linkage name is the prefix plus the number 1, which the export tag must carry as
  // slideshow_image_mc_1.
  TFlashSprite& picture = ExportPictureSprite(*movie, image, 40, 30, LinkageName("slideshow_image_mc_", 1));

  TFlashSprite& holder = AddHolder(*movie);
  // The setting goes into the holder's frame actions and the component is placed before
  // FinishHolder closes the holder's timeline.
  SetMember(holder.FrameActions(), "numItems", IntegerValue(1));
  TFlashExternalMovie& component = movie->ImportMovieStream(BoxMovie(80, 60, true, 2), imAsSprite);
  PlaceComponent(holder, component, kComponentDepth, "slideshow").SetTranslate(5, 6);
  FinishHolder(holder, 1);
  // The holder is placed on the main timeline at depth 2599 under its name. The frame is then
  // shown and the stream made before saving.
  movie->PlaceObject(&holder, 2599).SetName("d3_slideshownow");
  movie->ShowFrame();
  movie->MakeStream();
  movie->SaveToFile(dir / "holder.swf");
  ExpectMoviesReadBack(dir.path());

  // Parses the saved file back into tags. It finds both sprite definitions by character id and the
  // export tag, and records where in the tag list they stand.
  auto reader = std::make_unique<TSWFStreamReader>();
  reader->LoadFromFile(dir / "holder.swf");
  reader->ParseTags(true, true);
  const TSWFDefineSprite* pictureTag = nullptr;
  const TSWFDefineSprite* holderTag = nullptr;
  const TSWFExportAssets* exported = nullptr;
  size_t pictureAt = 0, exportAt = 0;
  for (size_t i = 0; i < reader->TagList.size(); ++i) {
    TBasedSWFObject* tag = reader->TagList[i]->Object;
    if (auto* sprite = dynamic_cast<TSWFDefineSprite*>(tag)) {
      if (sprite->SpriteID == picture.GetCharacterId()) pictureTag = sprite, pictureAt = i;
      if (sprite->SpriteID == holder.GetCharacterId()) holderTag = sprite;
    }
    if (auto* assets = dynamic_cast<TSWFExportAssets*>(tag)) exported = assets, exportAt = i;
  }
  // Stops here if any of the three tags is absent, since every later check dereferences them.
  ASSERT_TRUE(pictureTag && holderTag && exported);

  // The picture: the image's rectangle at depth 1, a frame, a stop, a frame;
  // exported after its definition under prefix + number.
  EXPECT_EQ(exported->Assets, (std::vector<TSWFAsset>{{picture.GetCharacterId(), "slideshow_image_mc_1"}}));
  // The export tag must come after the picture's definition in the tag list.
  EXPECT_LT(pictureAt, exportAt);
  EXPECT_EQ(pictureTag->FrameCount, 2);
  // The codes are place object, show frame, action, show frame, end. The place at index 0 carries
  // the picture's rectangle.
  EXPECT_EQ(TimelineCodes(*pictureTag), (std::vector<uint16_t>{26, 1, 12, 1, 0}));
  auto& place = dynamic_cast<TSWFBasedPlaceObject&>(*pictureTag->ControlTags[0]);
  EXPECT_EQ(place.Depth, 1);

  // The holder: component and settings in frame 1, the stop in frame 2.
  EXPECT_EQ(holderTag->FrameCount, 2);
  // The codes are the component's place, the settings action, a frame end, the stop action, a
  // frame end, and the end tag.
  EXPECT_EQ(TimelineCodes(*holderTag), (std::vector<uint16_t>{26, 12, 1, 12, 1, 0}));
  // The first control tag must be a PlaceObject2 of the imported component, carrying the name
  // given to PlaceComponent.
  auto& component1000 = dynamic_cast<TSWFPlaceObject2&>(*holderTag->ControlTags[0]);
  EXPECT_EQ(component1000.Depth, kComponentDepth);
  EXPECT_EQ(component1000.CharacterID, component.GetCharacterId());
  EXPECT_EQ(component1000.Name, "slideshow");
}

}  // namespace
}  // namespace marvique::test
