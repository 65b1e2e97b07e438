// The button bar builder: which settings a bar reads, where its faces stand,
// which faces have roll-over faces and shadows, how a style above 112 is
// sized, how memo texts are split and encoded, the panel's font sizes and
// fly-in, and what a missing icon or style template does.

#include <gtest/gtest.h>

#include "compose/ButtonBar.h"
#include "compose/ButtonStyles.h"
#include "compose/TemplateAssets.h"
#include "project/SiteProject.h"
#include "tests/compose/CompositionTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;

// A program folder with face templates of the style table's sizes (and
// "NewButton1" of 90 x 30), over faces, two memo panels and the closing mask.
struct TBarFixture : TComposeFixture {
  TBarFixture() {
    builders = ProgramElementBuilders();
    for (int row : {1, 6, 11, kBlankBoxRow}) {
      const TButtonStyle style = ButtonStyle(row);
      Template(ButtonStyleName(row), style.width, style.height);
      if (style.hasOver) Template(ButtonStyleName(row) + "over", style.width, style.height);
    }
    Template("NewButton1", 90, 30);
    Template(MemoPanelTemplate(0), 310, 230);
    Template(MemoPanelTemplate(2), 310, 230);  // "Panel2*" closes itself
    WriteBytes(folder.program / "albumboader" / "fronteffectbox3x3back.swf", BoxMovie(480, 330, true, 40));
    S().SetFlag(G::Button, "ButtonHint_All", false);
  }
  void Template(const std::string& name, int w, int h) {
    WriteBytes(folder.program / "templates" / (name + ".swf"), BoxMovie(w, h, true));
  }
  void Bar(int control, int style, const std::string& caption = "Home") {
    S().SetIndex(G::Button, ButtonSettingName("buttonindex", control), style);
    S().SetText(G::Button, ButtonSettingName("buttontext", control), caption);
  }
};

// The placement tags of one sprite, by frame.
struct TPlacement {
  int frame;
  TSWFPlaceObject2* tag;
};
std::vector<TPlacement> Placements(const TMovieModel& m, uint16_t spriteId) {
  std::vector<TPlacement> all;
  for (const auto& entry : m.reader->TagList) {
    auto* sprite = dynamic_cast<TSWFDefineSprite*>(entry->Object);
    if (!sprite || sprite->SpriteID != spriteId) continue;
    int frame = 1;
    for (const auto& sub : entry->SubTags) {
      if (sub->FileTagID() == 1) ++frame;
      if (auto* place = dynamic_cast<TSWFPlaceObject2*>(sub->Object)) all.push_back({frame, place});
    }
  }
  return all;
}
const TSWFPlaceObject2* PlacementAt(const TMovieModel& m, uint16_t spriteId, uint16_t depth, int frame = 1) {
  for (const TPlacement& p : Placements(m, spriteId))
    if (p.tag->Depth == depth && p.frame == frame) return p.tag;
  return nullptr;
}
bool HasShadow(const TSWFPlaceObject2* place) {
  auto* p3 = dynamic_cast<const TSWFPlaceObject3*>(place);
  return p3 && p3->GetFilters() && !p3->GetFilters()->Empty();
}

const TTimelineModel& Container(const TMovieModel& m) {
  const TTimelineModel& wrapper = m.SpriteAt(m.main, 1300);
  return m.SpriteAt(wrapper, 1);
}

TEST(ButtonBar, BarsReadTheControlsOfTheirTab) {
  struct Case {
    int bar;
    const char *style, *caption, *offsetX, *icon;
    bool link;
  };
  const Case cases[] = {
      {1, "buttonindex1", "buttontext1", "", "button_image_file_1", false},
      {7, "buttonindex7", "buttontext7", "button_offset_x7", "button_image_file_7", false},
      {9, "buttonindex_8", "buttontext_8", "button_offset_x8", "button_image_file_8", false},
      {21, "buttonindex_20", "buttontext_20", "button_offset_x20", "button_image_file_20", false},
      {8, "buttonindex8", "buttontext8", "button_offset_x88", "button_image_file_88", true},
      {22, "buttonindex21", "buttontext21", "button_offset_x21", "button_image_file_21", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    TBarSettings s = BarSettings(c.bar);
    EXPECT_EQ(s.style, c.style);
    EXPECT_EQ(s.caption, c.caption);
    EXPECT_EQ(s.offsetX, c.offsetX);
    EXPECT_EQ(s.icon, c.icon);
    EXPECT_EQ(s.link, c.link);
  }
  EXPECT_EQ(BarSettings(9).url, "buttonurl_8");
  // Button 8's hint is not the slideshow link's: both are stored.
  EXPECT_EQ(BarSettings(9).hint, "button_hint_Text_8");
  EXPECT_EQ(BarSettings(8).hint, "button_hint_Text8");
  EXPECT_TRUE(SettingGroupDef(G::Button).Find(BarSettings(9).hint) >= 0);
  EXPECT_TRUE(SettingGroupDef(G::Button).Find(BarSettings(8).hint) >= 0);
}

TEST(ButtonBar, OffsetHorizontalPlacesEachFaceAfterTheLastAndTheGap) {
  TBarFixture f;
  f.S().SetIndex(G::Button, "buttontextHV", 0);
  f.S().SetInteger(G::Button, "buttonx1", 30);
  f.S().SetInteger(G::Button, "buttony1", 40);
  f.S().SetInteger(G::Button, "buttontextstep", 10);
  f.Bar(1, 1);
  f.S().SetText(G::Button, "buttonurl1", "http://www.example.com/a.html");
  f.S().SetIndex(G::Button, "buttontarget1", 3);
  f.S().SetFlag(G::Button, "buttonlinkcheckbox1", true);
  f.Bar(2, 6, "<0>About</0><1>us</1>");
  f.S().SetIndex(G::Button, "buttonindex_8", 11);  // bar 9: 150 x 42
  TMovieModel m = f.ComposeAndRead();
  const TTimelineModel& box = Container(m);

  const std::vector<std::pair<int, int>> expected = {{1, 30}, {2, 190}, {9, 350}};
  for (auto [bar, x] : expected) {
    SCOPED_TRACE(bar);
    const TPlaced* face = box.At(uint16_t(850 + bar));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->name, "buthittest" + std::to_string(bar));
    const TPlaced* style = m.Sprite(face->id).At(10);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->x, x);
    EXPECT_EQ(style->y, 40);
    ASSERT_TRUE(box.At(uint16_t(890 + bar)));
    EXPECT_EQ(box.At(uint16_t(890 + bar))->name, "butbox" + std::to_string(bar));
    EXPECT_EQ(box.At(uint16_t(1100 + bar))->name, "button" + std::to_string(bar));
  }
  EXPECT_EQ(m.ReleaseLink(box.At(891)->id),
            (std::pair<std::string, std::string>{"http://www.example.com/a.html", "_top"}));
  // Two caption lines in bar 2's caption sprite, one in bar 1's.
  EXPECT_EQ(m.SpriteAt(box, 1102).Depths(), (std::vector<uint16_t>{1102, 1103}));
  EXPECT_EQ(m.SpriteAt(box, 1101).Depths(), (std::vector<uint16_t>{1101}));
  EXPECT_EQ(f.project.Extent("Button"), (TSiteExtent{350 + 150 - 30, 150}));
  ExpectMoviesReadBack(f.out.path());
}

TEST(ButtonBar, BlankBoxHasNoOverFaceAndNoShadowWhileOtherFacesHaveBoth) {
  TBarFixture f;
  f.S().SetFlag(G::Button, "buttonshadow", true);
  f.Bar(1, kBlankBoxRow);
  f.Bar(2, 1);
  TMovieModel m = f.ComposeAndRead();
  const TTimelineModel& box = Container(m);
  for (auto [bar, blank] : {std::pair{1, true}, std::pair{2, false}}) {
    SCOPED_TRACE(bar);
    const TPlaced* face = box.At(uint16_t(850 + bar));
    ASSERT_TRUE(face);
    EXPECT_EQ(HasShadow(PlacementAt(m, face->id, 10)), !blank);
    const TSWFDefineButton2* button = m.buttons.at(box.At(uint16_t(890 + bar))->id);
    // The hit area only, or the hit area and the roll-over face.
    EXPECT_EQ(button->Records.size(), blank ? 1u : 2u);
  }
}

TEST(ButtonBar, AStyleAboveTheTableTakesItsSizeFromItsTemplate) {
  TBarFixture f;
  f.S().SetInteger(G::Button, "buttonzoom1", 200);
  f.Bar(1, 113);  // NewButton1, 90 x 30 in its frame
  TMovieModel m = f.ComposeAndRead();
  EXPECT_EQ(f.project.Extent("Button"), (TSiteExtent{180, 60}));
  const TTimelineModel& face = m.SpriteAt(Container(m), 851);
  const TSWFDefineShape* hit = m.shapes.at(face.At(20)->id);
  EXPECT_EQ(hit->Bounds.Xmax() - hit->Bounds.Xmin(), 180 * 20);
}

// A project file's style and memo style choices are kept in the rows the
// style pickers offer (the button editor's, the carousel's, the memo panels').
TEST(ButtonBar, StyleChoicesAreKeptInTheRowsOfTheStyleLists) {
  auto range = [](G group, const char* name) {
    const TSettingGroupDef& def = SettingGroupDef(group);
    const TSettingDef& setting = def.settings.at(size_t(def.Find(name)));
    return std::pair{setting.min, setting.max};
  };
  for (const char* name : {"buttonindex1", "buttonindex7", "buttonindex_20", "buttonindex8", "buttonindex21"})
    EXPECT_EQ(range(G::Button, name), std::pair(-1, kButtonEditorStyleRows - 1)) << name;
  EXPECT_EQ(range(G::D3Button, "buttonindex_13"), std::pair(-1, kButtonStyleRows - 1));
  EXPECT_EQ(range(G::Button, "buttonmemoeffect"), std::pair(-1, kMemoStyleRows - 1));
  EXPECT_EQ(range(G::Button, "buttonmemoeffect_9"), std::pair(-1, kMemoStyleRows - 1));
}

TEST(ButtonBar, AMissingIconIsLeftOutAndAMissingStyleTemplateStopsTheBuildNamingIt) {
  TBarFixture f;
  f.Bar(1, 1);
  f.S().SetText(G::Button, "button_image_file_1", "icon\\nowhere.png");
  TMovieModel m = f.ComposeAndRead();
  const TTimelineModel& face = m.SpriteAt(Container(m), 851);
  EXPECT_FALSE(face.At(11)) << "an icon was placed";
  EXPECT_TRUE(face.At(10) && face.At(20));

  f.Bar(1, 16);  // Button4_1: no template in this program folder
  const std::string before = f.project.WriteProjectText();
  try {
    f.Compose();
    ADD_FAILURE() << "the build went on without its face";
  } catch (const ETemplateAssetError& e) {
    EXPECT_NE(std::string(e.what()).find("Button4_1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(f.project.WriteProjectText(), before);
}

TEST(ButtonBar, MemoTextsSplitIntoTopicsAndMemosOrFallBackToOneMemo) {
  TMemoTexts tagged = SplitMemoText("x<Topic1>Opening hours</Topic1> <Memo1>Mon to Fri</Memo1>");
  EXPECT_EQ(tagged.topics, (std::array<std::string, 4>{"Opening hours", "", "", ""}));
  EXPECT_EQ(tagged.memos, (std::array<std::string, 4>{"Mon to Fri", "", "", ""}));
  // A closing tag before its opening one gives nothing.
  EXPECT_EQ(SplitMemoText("<Topic1>a</Topic1></Memo2>b<Memo2>").memos[1], "");

  TMemoTexts plain = SplitMemoText("Just one memo");
  EXPECT_EQ(plain.memos, (std::array<std::string, 4>{"Just one memo", "Memo2", "Memo3", "Memo4"}));
  EXPECT_EQ(plain.topics, (std::array<std::string, 4>{"Topic1", "Topic2", "Topic3", "Topic4"}));
}

TEST(ButtonBar, MemoTextsAreEncodedForTheHtmlFieldsOfThePanel) {
  // Without "Use HTML" a typed tag shows as text and topics are bold italics.
  TMemoTexts text = FormatMemoTexts("<Topic1>Caf\xC3\xA9</Topic1><Memo1><b>big</b>\r\nnext</Memo1>", false);
  EXPECT_EQ(text.topics[0], "<i><b>Caf&#233;</b></i>");
  EXPECT_EQ(text.memos[0], "&lt;b&gt;big&lt;/b&gt;<br />next");
  // With it the tags work.
  EXPECT_EQ(FormatMemoTexts("<Topic1>T</Topic1><Memo1><b>big</b></Memo1>", true).memos[0], "<b>big</b>");
  // Right-to-left script aligns every text right.
  TMemoTexts rtl = FormatMemoTexts("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", true);
  EXPECT_EQ(rtl.memos[0], "<p align=\"right\">&#1513;&#1500;&#1493;&#1501;</p>");
  EXPECT_EQ(rtl.topics[1], "<p align=\"right\">Topic2</p>");
}

TEST(ButtonBar, PanelFontSizesAndTheFlyInFollowTheTemplatesScale) {
  EXPECT_EQ(PanelFontSize(16, 300, 150), 32);
  EXPECT_EQ(PanelFontSize(10, 220, 100), 22);

  TFlyInStep first = FlyInStep(15, 100, 50, 200, 100);  // frame 19
  EXPECT_DOUBLE_EQ(first.x, 200);                      // the panel's centre
  EXPECT_DOUBLE_EQ(first.y, 100);
  EXPECT_DOUBLE_EQ(first.scale, 2.0 / 17);
  EXPECT_DOUBLE_EQ(first.alpha, 0);
  TFlyInStep last = FlyInStep(0, 100, 50, 200, 100);  // frame 34
  EXPECT_DOUBLE_EQ(last.x, 0);
  EXPECT_DOUBLE_EQ(last.y, 0);
  EXPECT_DOUBLE_EQ(last.scale, 1);
  EXPECT_DOUBLE_EQ(last.alpha, 1);
}

TEST(ButtonBar, AMemoBarBuildsItsPanelClipThatFliesInAndStopsOpen) {
  TBarFixture f;
  f.Bar(1, 1);
  f.S().SetFlag(G::Button, "buttonmemocheckbox1", true);
  f.S().SetIndex(G::Button, "buttonmemoeffect", 0);
  f.S().SetInteger(G::Button, "buttonmemoposx", 100);
  f.S().SetInteger(G::Button, "buttonmemoposy", 50);
  f.S().SetInteger(G::Button, "buttonmemopanelwidth", 200);
  f.S().SetInteger(G::Button, "buttonmemopanelheight", 100);
  f.S().SetFlag(G::Button, "buttonmemohtml", false);
  f.S().SetText(G::Button, "buttonmemolinkdisplay1", "None");
  f.project.SetTextBlock(ButtonMemoTag(1), "<Topic1>Hello</Topic1><Memo1>World</Memo1>");
  TMovieModel m = f.ComposeAndRead();
  const TTimelineModel& box = Container(m);
  const TPlaced* panel = box.At(931);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->name, "butmemo1");
  EXPECT_EQ(f.project.Extent("Button Memo"), (TSiteExtent{200, 100}));

  const TTimelineModel& clip = m.Sprite(panel->id);
  const TSWFPlaceObject2* in = PlacementAt(m, panel->id, 100, 19);
  ASSERT_TRUE(in && in->GetMatrix() && in->GetColorTransform());
  EXPECT_EQ(in->Name, "sprite1");
  EXPECT_EQ(in->GetMatrix()->TranslateX, 200 * 20);
  EXPECT_EQ(in->GetMatrix()->TranslateY, 100 * 20);
  EXPECT_NEAR(in->GetMatrix()->GetScaleX(), 2.0 / 17, 0.001);
  EXPECT_EQ(in->GetColorTransform()->MultA, 0);
  const TSWFPlaceObject2* open = PlacementAt(m, panel->id, 100, 34);
  ASSERT_TRUE(open && open->GetMatrix());
  EXPECT_EQ(open->GetMatrix()->TranslateX, 0);
  EXPECT_NEAR(open->GetMatrix()->GetScaleX(), 1, 0.001);
  EXPECT_EQ(open->GetColorTransform()->MultA, 256);
  // Stops in frame 2 and, open, in frame 34. Frame 35, where the opening
  // script of another bar sends it before playing it, holds no stop that
  // would run after that script and keep it open; the closing mask arrives in
  // frame 36.
  EXPECT_EQ(clip.ScriptOf(2), ScriptBytes([](TFlashActionScript& s) { s.Stop(); }));
  EXPECT_EQ(clip.ScriptOf(34), ScriptBytes([](TFlashActionScript& s) { s.Stop(); }));
  EXPECT_TRUE(clip.ScriptOf(35).empty());
  EXPECT_TRUE(PlacementAt(m, panel->id, 2, 36));

  // The content: the texts in frames 1 to 4, the template as "sprite2" in frame 5.
  const TTimelineModel& content = m.Sprite(in->CharacterID);
  EXPECT_EQ(content.ScriptOf(1), ScriptBytes([](TFlashActionScript& s) {
              s.SetMemberOf({}, "topic1", std::string("<i><b>Hello</b></i>"));
              s.SetMemberOf({}, "memo1", std::string("World"));
            }));
  const TPlaced* sprite2 = content.At(996);
  ASSERT_TRUE(sprite2);
  EXPECT_EQ(sprite2->name, "sprite2");
  EXPECT_EQ(sprite2->frame, 5);
  ExpectMoviesReadBack(f.out.path());
}

}  // namespace
}  // namespace marvique::test
