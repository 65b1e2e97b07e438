// The text editors: "Static Text" (the fly text and static texts 2 to 6),
// "Dynamic Text Input" (animated texts 1 to 3) and "Animated Text" (the look
// of one animated text). Slot rules, opening fixes, the hand-over of a text's
// settings block to the animated-text editor and back, OK and Cancel, the
// fly text's preview movie, and a picture of each page of each dialog
// (test-screenshots/app/editor-*.png) in which no control is squeezed.

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/editors/EditorDispatch.h"
#include "compose/AnimatedText.h"
#include "project/FileIO.h"
#include "tests/app/EditorTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

std::vector<bool> VisiblePages(QDialog& dialog) {
  auto* pages = dialog.findChild<QTabWidget*>("EditorPages");
  std::vector<bool> visible;
  for (int i = 0; i < pages->count(); ++i) visible.push_back(pages->isTabVisible(i));
  return visible;
}

int CurrentPage(QDialog& dialog) { return dialog.findChild<QTabWidget*>("EditorPages")->currentIndex(); }

void Click(QWidget& dialog, const char* name) {
  auto* button = dialog.findChild<QPushButton*>(name);
  ASSERT_NE(button, nullptr) << name;
  button->click();
}

// A settings block as the animated-text editor writes it, with one setting changed.
std::string BlockWith(TSiteProject& project, const std::string& setting, const std::string& value) {
  auto saved = project.Settings().GroupValues(G::DynamicText);
  project.Settings().SetValue(G::DynamicText, setting, value);
  std::string block = WriteSettingsBlock(project);
  project.Settings().SetGroupValues(G::DynamicText, std::move(saved));
  return block;
}

// The value a settings block holds for a setting.
std::string InBlock(TSiteProject& project, const std::string& block, const std::string& setting) {
  auto saved = project.Settings().GroupValues(G::DynamicText);
  ReadSettingsBlock(project, block);
  std::string value = project.Settings().Text(G::DynamicText, setting);
  project.Settings().SetGroupValues(G::DynamicText, std::move(saved));
  return value;
}

TEST(StaticTextEditor, EditOpensTheTextsPageAndAddNewFillsTheFirstFreeSlot) {
  ContextUnderTest context;
  TEditorSet editors(context.Make());
  for (int k : {1, 2, 3}) context.project.SetTextBlock("TextMemo" + std::to_string(k), "text " + std::to_string(k));
  std::vector<bool> visible;
  int current = -1;
  std::function<void(QDialog&)> inside;
  context.onExec = [&](QDialog& dialog) {
    visible = VisiblePages(dialog);
    current = CurrentPage(dialog);
    if (inside) inside(dialog);
    return int(QDialog::Rejected);
  };
  // Pages: the fly text, static texts 2 to 6, the shared effects.
  struct Case {
    const char* element;
    std::vector<bool> visible;
    int current;
  };
  for (const Case& c : {Case{"Static Text2", {0, 1, 0, 0, 0, 0, 1}, 1}, Case{"Fly Effect Text", {1, 0, 0, 0, 0, 0, 1}, 0},
                        Case{"Static Text6", {0, 0, 0, 0, 0, 1, 1}, 5},
                        Case{"Static Text7", {1, 1, 1, 0, 0, 0, 1}, 0}}) {
    editors.EditElement(c.element);
    EXPECT_EQ(visible, std::vector<bool>(c.visible.begin(), c.visible.end())) << c.element;
    EXPECT_EQ(current, c.current) << c.element;
  }
  EXPECT_EQ(context.shown, std::vector<std::string>(4, "Static Text"));

  // "Add New" with texts 1 to 3 set: slot 4; with all six: the limit message.
  inside = [&](QDialog& dialog) {
    Click(dialog, "AddNew");
    visible = VisiblePages(dialog);
    current = CurrentPage(dialog);
  };
  editors.EditElement("Static Text2");
  EXPECT_EQ(current, 3);
  EXPECT_TRUE(visible[3]);
  EXPECT_TRUE(context.messages.empty());
  for (int k : {4, 5, 6}) context.project.SetTextBlock("TextMemo" + std::to_string(k), "more");
  editors.EditElement("Static Text2");
  EXPECT_EQ(context.messages, std::vector<std::string>{"Max 6 static texts !"});

  // "Remove" empties its text; "Show All Texts" then leaves it out.
  inside = [&](QDialog& dialog) {
    Click(dialog, "Remove5");
    Click(dialog, "ShowAllTexts");
    visible = VisiblePages(dialog);
  };
  editors.EditElement("Static Text5");
  EXPECT_EQ(context.project.TextBlock("TextMemo5"), "");
  EXPECT_EQ(visible, (std::vector<bool>{1, 1, 1, 1, 0, 1, 1}));
}

TEST(StaticTextEditor, OpeningResetsEmptyTextsOkRebuildsAndCancelKeeps) {
  ContextUnderTest context;
  TEditorSet editors(context.Make());
  TSettingStore& s = context.project.Settings();
  context.project.SetTextBlock("TextMemo2", "kept");
  for (int k : {2, 3}) {
    const std::string n = std::to_string(k);
    s.SetInteger(G::StaticText, "Description" + n + "PosX", 120);
    s.SetInteger(G::StaticText, "Description" + n + "PosY", 130);
    s.SetColour(G::StaticText, "Description" + n + "color", SiteRGB(200, 10, 10));
    s.SetFlag(G::StaticText, "Description" + n + "shadow", true);
    s.SetFlag(G::StaticText, "DescriptionBGEffect" + n, true);
  }
  struct Case {
    int answer;
    int x;
    size_t rebuilds;
  };
  TElementEditor* editor = editors.Editor("Tstatictextform");
  for (const Case& c : {Case{QDialog::Rejected, 77, 0}, Case{QDialog::Accepted, 88, 1}}) {
    context.rebuilds.clear();
    context.onExec = [&](QDialog&) {
      static_cast<QSpinBox*>(editor->Control("Description2PosX")->Input())->setValue(c.x);
      return c.answer;
    };
    EXPECT_EQ(editors.EditElement("Static Text2"), c.answer == QDialog::Accepted);
    EXPECT_EQ(s.Integer(G::StaticText, "Description2PosX"), c.x) << "kept";
    ASSERT_EQ(context.rebuilds.size(), c.rebuilds);
    if (c.rebuilds) EXPECT_EQ(context.rebuilds[0], std::make_pair(TRebuildCaller::Other, std::string("Static Text")));
  }
  // Text 2 is in use and keeps its look; empty text 3 starts at (0, 0) in black, plain.
  EXPECT_EQ(s.Integer(G::StaticText, "Description2PosY"), 130);
  EXPECT_EQ(s.Colour(G::StaticText, "Description2color"), SiteRGB(200, 10, 10));
  EXPECT_TRUE(s.Flag(G::StaticText, "Description2shadow"));
  EXPECT_EQ(s.Integer(G::StaticText, "Description3PosX"), 0);
  EXPECT_EQ(s.Integer(G::StaticText, "Description3PosY"), 0);
  EXPECT_EQ(s.Colour(G::StaticText, "Description3color"), 0);
  EXPECT_FALSE(s.Flag(G::StaticText, "Description3shadow"));
  EXPECT_FALSE(s.Flag(G::StaticText, "DescriptionBGEffect3"));
}

TEST(StaticTextEditor, FontButtonsSetTheTextsFontAndPreviewPlaysTheFlyTextAlone) {
  ContextUnderTest context;
  TEditorSet editors(context.Make());
  TElementEditor* editor = editors.Editor("Tstatictextform");
  context.project.SetTextBlock("TextMemo1", "Fly away\r\nhome");
  context.project.SetTextBlock("TextMemo3", "Static three");
  context.project.Settings().SetIndex(G::StaticText, "Description1FontInEffect", 6);

  context.fontAnswer = TSiteFont{.size = 17, .bold = true, .italic = false, .name = "DejaVu Serif"};
  Click(*editor, "2-3");
  ASSERT_EQ(context.fontsOffered.size(), 1u);
  EXPECT_EQ(context.fontsOffered[0].name, "Arial");
  EXPECT_EQ(context.project.Font("2-3"), *context.fontAnswer);
  EXPECT_EQ(context.project.Font("2-2").name, "Arial") << "only text 3 changes";
  EXPECT_EQ(editor->findChild<QPushButton*>("2-3")->text(), "DejaVu Serif, 17 pt, Bold");
  EXPECT_EQ(editor->findChild<QPushButton*>("2-6"), nullptr) << "text 6 has no font of its own";
  context.fontAnswer.reset();
  Click(*editor, "2-3");  // cancelled: unchanged
  EXPECT_EQ(context.project.Font("2-3").size, 17);

  // Without the component the preview says which file is missing.
  const fs::path preview = context.work.path() / "tempd2.swf";
  Click(*editor, "Preview");
  ASSERT_EQ(context.messages.size(), 1u);
  EXPECT_NE(context.messages[0].find("flytexteffect.swf"), std::string::npos) << context.messages[0];
  EXPECT_FALSE(fs::exists(preview));

  fs::create_directories(context.program.path() / "albumboader");
  fs::copy_file(ProgramDir() / "albumboader" / "flytexteffect.swf",
                context.program.path() / "albumboader" / "flytexteffect.swf");
  Click(*editor, "Preview");
  EXPECT_EQ(context.messages.size(), 1u);
  ASSERT_TRUE(fs::exists(preview));
  ExpectMoviesReadBack(context.work.path());
  const std::string bytes = ReadFileBytes(preview);
  EXPECT_NE(bytes.find("Fly away\nhome"), std::string::npos) << "the text without carriage returns";
  EXPECT_NE(bytes.find("target_text_in_effect"), std::string::npos);
  EXPECT_EQ(bytes.find("Static three"), std::string::npos) << "the fly text alone";

  SaveEditorPages(*editor, "editor-static-text", {"fly", "2", "3", "4", "5", "6", "effects"});
}

TEST(AnimatedTextEditors, EditHandsTheTextsBlockToTheLookEditorAndBack) {
  ContextUnderTest context;
  TEditorSet editors(context.Make());
  TSiteProject& p = context.project;
  p.SetTextBlock("AnimatedText1", "First");
  p.SetTextBlock("AnimatedTextXML1", BlockWith(p, "FontFrontSolidColor", std::to_string(SiteRGB(0, 160, 0))));
  p.SetTextBlock("AnimatedText2", "Second");
  p.SetTextBlock("AnimatedTextXML2", BlockWith(p, "TextEffectID", "7"));
  p.AnimatedTextPosition(2) = {40, 60};

  // Edit on "Animated Text2" opens the list on text 2; its "Edit&Effect
  // Options" runs "Animated Text" on text 2's text, look and place.
  std::vector<bool> visible;
  std::function<int(QDialog&)> inner;
  context.onExec = [&](QDialog& dialog) {
    if (dialog.windowTitle() == "Animated Text") return inner(dialog);
    visible = VisiblePages(dialog);
    Click(dialog, "EditText2");
    return int(QDialog::Accepted);
  };
  std::string seenText, seenEffect, seenX;
  inner = [&](QDialog& dialog) {
    auto* input = dialog.findChild<QPlainTextEdit*>("InputText");
    seenText = input->toPlainText().toStdString();
    seenEffect = std::to_string(dialog.findChild<QComboBox*>("TextEffectID")->currentIndex());
    seenX = std::to_string(dialog.findChild<QSpinBox*>("TextPosX")->value());
    input->setPlainText("Second, changed\nline two");
    dialog.findChild<QComboBox*>("TextEffectID")->setCurrentIndex(9);
    dialog.findChild<QSpinBox*>("TextPosY")->setValue(75);
    return int(QDialog::Accepted);
  };
  EXPECT_TRUE(editors.EditElement("Animated Text2"));
  EXPECT_EQ(visible, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(context.shown, (std::vector<std::string>{"Dynamic Text Input", "Animated Text"}));
  EXPECT_EQ(seenText, "Second");
  EXPECT_EQ(seenEffect, "7");
  EXPECT_EQ(seenX, "40");
  EXPECT_EQ(p.TextBlock("AnimatedText2"), "Second, changed\r\nline two");
  EXPECT_EQ(InBlock(p, p.TextBlock("AnimatedTextXML2"), "TextEffectID"), "9");
  EXPECT_EQ(InBlock(p, p.TextBlock("AnimatedTextXML2"), "TextPosY"), "75");
  EXPECT_EQ(p.AnimatedTextPosition(2), (TTextPosition{40, 75}));
  EXPECT_EQ(p.TextBlock("AnimatedText1"), "First") << "text 1 untouched";
  // One rebuild, by the list's OK; the look editor hands back without one.
  ASSERT_EQ(context.rebuilds.size(), 1u);
  EXPECT_EQ(context.rebuilds[0].second, "Dynamic Text Input");

  // Cancel in the look editor: the text stays as it was, while the look's
  // changes are kept (a change in a control is a change of the project at once).
  context.shown.clear();
  context.rebuilds.clear();
  inner = [&](QDialog& dialog) {
    dialog.findChild<QPlainTextEdit*>("InputText")->setPlainText("thrown away");
    dialog.findChild<QComboBox*>("TextEffectID")->setCurrentIndex(2);
    return int(QDialog::Rejected);
  };
  context.onExec = [&](QDialog& dialog) {
    if (dialog.windowTitle() == "Animated Text") return inner(dialog);
    Click(dialog, "EditText2");
    return int(QDialog::Rejected);
  };
  EXPECT_FALSE(editors.EditElement("Animated Text2"));
  EXPECT_EQ(p.TextBlock("AnimatedText2"), "Second, changed\r\nline two");
  EXPECT_EQ(InBlock(p, p.TextBlock("AnimatedTextXML2"), "TextEffectID"), "2");
  EXPECT_TRUE(context.rebuilds.empty());

  // The list shows each text in its fill colour.
  TElementEditor* list = editors.Editor("Tdynamic_Text_Input_form");
  list->Refresh();
  auto* text1 = static_cast<QPlainTextEdit*>(list->Control("AnimatedText1")->Input());
  EXPECT_EQ(text1->palette().color(QPalette::Text), QColor(0, 160, 0));
}

TEST(AnimatedTextEditors, SlotCommandsAndThePlaceMoveTheTextsBlock) {
  ContextUnderTest context;
  TEditorSet editors(context.Make());
  TSiteProject& p = context.project;
  TElementEditor* list = editors.Editor("Tdynamic_Text_Input_form");
  p.SetTextBlock("AnimatedText1", "One");
  p.SetTextBlock("AnimatedTextXML1", WriteSettingsBlock(p));

  // "Add New" edits the first empty text: the look editor starts it afresh.
  std::string effectOnOpening, xOnOpening;
  context.onExec = [&](QDialog& dialog) {
    effectOnOpening = std::to_string(dialog.findChild<QComboBox*>("TextEffectID")->currentIndex());
    xOnOpening = std::to_string(dialog.findChild<QSpinBox*>("TextPosX")->value());
    dialog.findChild<QPlainTextEdit*>("InputText")->setPlainText("Two");
    return int(QDialog::Accepted);
  };
  Click(*list, "AddNew");
  EXPECT_EQ(context.shown, std::vector<std::string>{"Animated Text"});
  EXPECT_EQ(effectOnOpening, "3") << "Zoom";
  EXPECT_EQ(xOnOpening, "10");
  EXPECT_EQ(p.TextBlock("AnimatedText2"), "Two");
  EXPECT_EQ(p.AnimatedTextPosition(2), (TTextPosition{10, 10}));
  Click(*list, "AddNew");
  Click(*list, "AddNew");
  EXPECT_EQ(p.TextBlock("AnimatedText3"), "Two");
  EXPECT_EQ(context.messages, std::vector<std::string>{"Max 3 Animated Texts !"});

  Click(*list, "RemoveText2");
  EXPECT_EQ(p.TextBlock("AnimatedText2"), "");
  EXPECT_EQ(p.TextBlock("AnimatedText3"), "Two");

  // A place typed into the list moves the text and its block.
  list->findChild<QSpinBox*>("Y3")->setValue(222);
  EXPECT_EQ(p.AnimatedTextPosition(3), (TTextPosition{10, 222}));
  EXPECT_EQ(InBlock(p, p.TextBlock("AnimatedTextXML3"), "TextPosY"), "222");
  SaveEditorPages(*list, "editor-dynamic-text-input", {"1", "2", "3"});
}

TEST(AnimatedTextEditors, LookEditorRulesAndPictures) {
  ContextUnderTest context;
  // The library's pictures of the art styles, which the style buttons show.
  fs::create_directories(context.program.path() / "mc_thumb");
  fs::copy(ProgramDir() / "mc_thumb" / "artstyles", context.program.path() / "mc_thumb" / "artstyles",
           fs::copy_options::recursive);
  TEditorSet editors(context.Make());
  TElementEditor* look = editors.Editor("Tdynamictextform");
  TSettingStore& s = context.project.Settings();

  // A texture chosen turns "Texture(Image)" on; its file keeps its full path.
  const fs::path texture = context.program.path() / "photos" / "texture" / "wood.jpg";
  context.fileAnswer = QString::fromStdString(texture.string());
  look->Control("FontFrontImageEditBox")->Widget()->findChild<QPushButton*>("BrowseDisk")->click();
  EXPECT_TRUE(s.Flag(G::DynamicText, "FontFrontImageEnabled"));
  EXPECT_FALSE(s.Flag(G::DynamicText, "FontFrontSolidColorEnabled"));
  EXPECT_TRUE(look->Control("FontFrontImagePosX")->Widget()->isEnabled());
  EXPECT_FALSE(look->Control("FontFrontSolidColor")->Widget()->isEnabled());

  // "Art Text" and "3D Art Text" exclude each other; the styles follow their switch.
  auto button = [&](const char* setting) { return static_cast<QAbstractButton*>(look->Control(setting)->Input()); };
  EXPECT_FALSE(button("FontFrontArtText9")->isEnabled());
  button("FontFrontArtTextEnabled")->click();
  EXPECT_TRUE(button("FontFrontArtText9")->isEnabled());
  button("Font_3D_ArtText_Enabled")->click();
  EXPECT_FALSE(s.Flag(G::DynamicText, "FontFrontArtTextEnabled"));
  EXPECT_FALSE(button("FontFrontArtText9")->isEnabled());
  EXPECT_TRUE(button("Font_3D_ArtText_Gold_Wave")->isEnabled());
  // Each style shows a sample word drawn in it beside its name.
  for (auto styles : {ArtLetterStyles(), Art3DLetterStyles()})
    for (const TLetterStyle& style : styles) {
      EXPECT_FALSE(button(style.flag)->icon().isNull()) << style.name;
      EXPECT_EQ(button(style.flag)->iconSize(), QSize(72, 24)) << style.name;
    }

  // The font button sets the editor font.
  context.fontAnswer = TSiteFont{.size = 40, .bold = false, .italic = true, .name = "DejaVu Sans"};
  auto* font = static_cast<QPushButton*>(look->Control("")->Input());
  font->click();
  EXPECT_EQ(context.project.Font(""), *context.fontAnswer);
  EXPECT_EQ(font->text(), "DejaVu Sans, 40 pt, Italic");

  SaveEditorPages(*look, "editor-animated-text", {"text", "fill", "art", "effects"});
}

TEST(AnimatedTextEditors, EffectRowsPlayTheirReadyMadePreviews) {
  ContextUnderTest context;
  // The program folder holds text0 ... text10 but text5.
  fs::create_directories(context.program.path() / "prevswf");
  for (int n = 0; n <= 10; ++n)
    if (n != 5) WriteFileBytes(context.program.path() / "prevswf" / ("text" + std::to_string(n) + ".swf"), "FWS");
  TEditorSet editors(context.Make());
  TElementEditor* look = editors.Editor("Tdynamictextform");
  look->Refresh();
  ASSERT_EQ(context.moviePreviews.size(), 1u);
  FakeMoviePreview& view = *context.moviePreviews[0];
  const QString demo = QString::fromStdString((context.program.path() / "demo.swf").string());
  auto preview = [&](int n) {
    return QString::fromStdString((context.program.path() / "prevswf" / ("text" + std::to_string(n) + ".swf")).string());
  };
  struct TCase {
    const char* setting;
    int row;
    QString shown;
  };
  const TCase cases[] = {
      {"TextEffectID", 0, preview(0)},          {"TextEffectID", 3, preview(3)},
      {"TextEffectID", 10, preview(10)},        {"TextEffectID", 5, demo},  // no file: the neutral movie
      {"TextEffect_flyout_ID", 0, preview(0)},  {"TextEffect_flyout_ID", 1, preview(3)},  // "Zoom"
      {"TextEffect_flyout_ID", 6, preview(8)},  // "Transparency"
      {"TextEffect_flyout_ID", 3, demo},        // "Fly Bottom to Top" would be text5
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " " + std::to_string(c.row));
    auto* list = look->findChild<QComboBox*>(c.setting);
    if (list->currentIndex() == c.row) list->setCurrentIndex((c.row + 1) % list->count());
    view.movies.clear();
    list->setCurrentIndex(c.row);
    ASSERT_FALSE(view.movies.empty());
    EXPECT_EQ(view.movies.front(), demo) << "the view lets go of the movie it showed first";
    EXPECT_EQ(view.movies.back(), c.shown);
  }
}

}  // namespace
}  // namespace marvique::test
