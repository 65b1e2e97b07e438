// The component protocol in the Ruffle player: a small component movie, made
// here with our authoring layer and imported from the program folder into a
// holder sprite, reads the settings the holder's script stored (text, integer,
// Boolean, colour, an XML document) from _parent, attaches an exported
// picture, and answers a child member and a method call of the holder.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/FlashImage.h"
#include "authoring/ImageBuffer.h"
#include "compose/ComponentProtocol.h"
#include "compose/TemplateAssets.h"
#include "project/SettingCatalog.h"
#include "tests/compose/TemplateAssetsTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/Player.h"
#include "tests/support/PngImage.h"

namespace marvique::test {
namespace {

using Strings = std::vector<std::string>;

const std::string kText = std::string("Gr\xC3\xBC\xC3\x9F") + "e \xE2\x82\xAC";  // "Grüße €"
const std::string kCheck = "child \xE2\x9C\x93";                                 // "child ✓"

void PushText(TFlashActionScript& s, const std::string& text) { s.Push(text); }

// trace("<member>=" + _parent.<member>)
void TraceParentMember(TFlashActionScript& s, const std::string& member) {
  PushText(s, member + "=");
  PushText(s, "_parent");
  s.GetVariable();
  PushText(s, member);
  s.GetMember();
  s.Add2();
  s.Trace();
}

// The component: reads its holder's members, parses the XML member, attaches
// the exported picture at (10, 10), defines report(a, b), and stops.
std::vector<uint8_t> ReaderComponent() {
  auto movie = NewPixelMovie(100, 60);
  TFlashShape& back = movie->AddRectangle(0, 0, 100, 60);
  back.SetSolidFill(0, 0, 255);
  movie->PlaceObject(&back, 1);

  TFlashActionScript& s = movie->FrameActions();
  for (const char* member : {"showtext", "numItems", "imagemenu_theme", "target_textcolor", "xmldata"})
    TraceParentMember(s, member);

  // trace("label=" + new XML(_parent.xmldata).firstChild.attributes.label)
  PushText(s, "label=");
  PushText(s, "_parent");
  s.GetVariable();
  PushText(s, "xmldata");
  s.GetMember();
  s.Push(int64_t{1});
  PushText(s, "XML");
  s.Add(std::make_unique<TSWFActionNewObject>());
  for (const char* step : {"firstChild", "attributes", "label"}) {
    PushText(s, step);
    s.GetMember();
  }
  s.Add2();
  s.Trace();

  // this.attachMovie("newsreader_image_mc_1", "pic", 5); this.pic._x = 10; this.pic._y = 10
  s.CallMethodOf({}, "attachMovie", {std::string("newsreader_image_mc_1"), std::string("pic"), int64_t{5}});
  s.SetMemberOf({"pic"}, "_x", int64_t{10});
  s.SetMemberOf({"pic"}, "_y", int64_t{10});
  // trace("pic=" + this.pic._width)
  PushText(s, "pic=");
  s.PushThisPath({"pic"});
  PushText(s, "_width");
  s.GetMember();
  s.Add2();
  s.Trace();

  // this.report = function (a, b) { trace("report " + a + " " + b + " late=" + this.late); }
  s.PushThisPath({});
  PushText(s, "report");
  TSWFActionDefineFunction& report = s.DefineFunction("", {"a", "b"});
  PushText(s, "report ");
  PushText(s, "a");
  s.GetVariable();
  s.Add2();
  PushText(s, " ");
  s.Add2();
  PushText(s, "b");
  s.GetVariable();
  s.Add2();
  PushText(s, " late=");
  s.Add2();
  s.PushThisPath({});
  PushText(s, "late");
  s.GetMember();
  s.Add2();
  s.Trace();
  s.SetMarker(report.CodeMarker(), false);
  s.SetMember();
  s.Stop();
  movie->ShowFrame();
  return SaveToBytes(*movie);
}

TEST(ComponentProtocolPlayer, ComponentReadsTheHolderSettingsFromItsParent) {
  TestProgramFolder program;
  WriteBytes(program / "albumboader/news.swf", ReaderComponent());

  auto movie = NewPixelMovie(300, 200);
  TSWFRGB& stage = movie->BackgroundColor();
  stage.R = stage.G = stage.B = 255;

  // The picture the component attaches, exported under its linkage name.
  TFlashImage& image = movie->AddImage();
  image.SetPicture(TImageBuffer(40, 30, TSWFRGBARec{255, 0, 0, 255}), 90);
  ExportPictureSprite(*movie, image, 40, 30, LinkageName("newsreader_image_mc_", 1));

  // Frame 1: the settings; frame 2: the component; frame 3: a child member
  // and a method call; then the stop.
  TFlashSprite& holder = AddHolder(*movie);
  TFlashActionScript& settings = holder.FrameActions();
  SetMember(settings, "showtext", TextValue(kText));
  SetMember(settings, "numItems", IntegerValue(3));
  SetMember(settings, "imagemenu_theme", BooleanValue(true));
  SetMember(settings, "target_textcolor", ColourValue(SiteRGB(255, 0, 0)));
  SetMember(settings, "xmldata", DocumentValue("<menu label=\"" + MarkupText(kText) + "\"/>"));
  holder.ShowFrame();
  TFlashExternalMovie& component = ImportComponent(*movie, program.workspace, "albumboader\\news.swf");
  EXPECT_EQ(component.FrameBox(), (TSWFFrameBox{0, 0, 100, 60}));
  PlaceComponent(holder, component, kComponentDepth, "newsreader_mc");
  holder.ShowFrame();
  SetChildMember(holder.FrameActions(), {"newsreader_mc"}, "late", TextValue(kCheck));
  CallMethod(holder.FrameActions(), {"newsreader_mc"}, "report", {TextValue("\xC3\xA9"), IntegerValue(7)});
  FinishHolder(holder, 1);
  TFlashPlaceObject& placed = movie->PlaceObject(&holder, 1308);
  placed.SetName("newsreadernow_imagemenu");
  placed.SetTranslate(100, 50);
  movie->ShowFrame();

  TempDir dir("component-protocol-player");
  movie->MakeStream();
  movie->SaveToFile(dir / "page.swf");
  ExpectMoviesReadBack(dir.path());

  PlayerResult result =
      RenderSwf(dir / "page.swf", BinaryDir() / "test-screenshots" / "compose" / "protocol.png");
  ASSERT_TRUE(PlayedOk(result));
  EXPECT_EQ(result.traces, (Strings{
                               "showtext=" + kText,
                               "numItems=3",
                               "imagemenu_theme=true",
                               "target_textcolor=16711680",
                               "xmldata=<menu label=\"Gr&#252;&#223;e &#8364;\"/>",
                               "label=" + kText,
                               "pic=40",
                               "report \xC3\xA9 7 late=" + kCheck,
                           }));

  // The component's blue stage at (100, 50), the red picture 10 pixels inside it.
  PngImage shot = ReadPng(result.png);
  ExpectPixelNear(shot, 130, 75, 0xff0000);
  ExpectPixelNear(shot, 180, 100, 0x0000ff);
  ExpectPixelNear(shot, 20, 20, 0xffffff);
}

}  // namespace
}  // namespace marvique::test
