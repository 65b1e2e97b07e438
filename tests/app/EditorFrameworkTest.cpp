// The editor framework: every declared setting of every registered editor (and
// of a dialog that uses each control kind) loads from and stores into the
// project through its real widget; the edit sequence; the element dispatch;
// the file choosers' stored values; the component preview.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <cstdio>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "app/editors/ComponentPreview.h"
#include "app/editors/EditorDispatch.h"
#include "authoring/FlashExternalMovie.h"
#include "project/FileIO.h"
#include "swf/SWFStreams.h"
#include "swf/DisplayList.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/EditorTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

using K = TControlKind;
using G = TSettingGroup;

// A dialog over settings of the options group that uses every control kind.
class TKindsEditor : public TElementEditor {
 public:
  // Builds a two-page dialog over the options group with at least one control of each kind, so one
  // editor exercises every binding; the two radio buttons share the group "Background" so that
  // turning one on turns the other off.
  explicit TKindsEditor(TEditorContext& context)
      : TElementEditor(context, G::Options, "Kinds", {"One", "Two"}) {
    // The text block "StaticMemo1" and the font "3" are not settings of the options group:
    // `Stored` and `SetStored` reach them through the project's own text block and font stores
    // instead.
    Declare({
        {.page = 0, .setting = "SWFWidth", .kind = K::Spin, .caption = "Width:"},
        {.page = 0, .setting = "buttonurlenabled0", .kind = K::Check, .caption = "Click Anywhere"},
        {.page = 0, .setting = "PageBackGroundTransparentEnabled", .kind = K::Radio, .caption = "Transparent",
         .group = "Background"},
        {.page = 0, .setting = "PageBackGroundSolidEnabled", .kind = K::Radio, .caption = "Solid Color",
         .group = "Background"},
        {.page = 0, .setting = "PageBackGroundGradientType", .kind = K::DropDown, .caption = "Gradient:",
         .items = {"Linear", "RadialTopLeft", "RadialCenter"}},
        {.page = 1, .setting = "buttontarget0", .kind = K::ListBox, .caption = "Target:",
         .items = {"_blank", "_self", "_parent", "_top"}},
        {.page = 1, .setting = "preloadindex", .kind = K::IconList, .caption = "Loading:",
         .items = {"None", "Now Loading1", "Now Loading2"}},
        {.page = 1, .setting = "PageBackGroundSolidColor", .kind = K::Colour, .caption = "Color:"},
        {.page = 1, .setting = "htmltitleedit", .kind = K::Edit, .caption = "Webpage Title:"},
        {.page = 1, .setting = "buttonurl0", .kind = K::WideEdit, .caption = "Link:"},
        {.page = 1, .setting = "bgsound", .kind = K::File, .caption = "Sound:",
         .file = {.libraryFolder = "sound", .filter = "*.mp3;*.wav|*.mp3;*.wav", .pick = TPickField::Sound,
                  .noneCaption = "No Sound"}},
        {.page = 1, .setting = "StaticMemo1", .kind = K::TextBlock, .caption = "Text:"},
        {.page = 1, .setting = "3", .kind = K::Font, .caption = "Font:"},
    });
  }
};

// ---- the generic round trip over the declared controls

// A font in its caption's form ("Verdana, 12 pt, Bold, Italic") and back.
std::string FontText(const TSiteFont& font) { return FontCaption(font).toStdString(); }
// Reads the caption form back by position and by word: "Verdana, 12 pt, Bold" splits into three
// parts; part 0 is the name, part 1 with its last three characters (" pt") chopped is 12, and Bold
// or Italic counts wherever it appears.
TSiteFont FontOfText(const std::string& text) {
  QStringList parts = QString::fromStdString(text).split(", ");
  return TSiteFont{.size = parts.value(1).chopped(3).toInt(), .bold = parts.contains("Bold"),
                   .italic = parts.contains("Italic"), .name = parts.value(0).toStdString()};
}

// Gives the project's current value in the text form the widgets are compared in; a font is turned
// into its caption so it can be compared with the font button's text.
std::string Stored(TElementEditor& editor, const TSettingControl& control) {
  const auto& decl = control.Decl();
  if (decl.kind == K::TextBlock) return editor.Project().TextBlock(decl.setting);
  if (decl.kind == K::Font) return FontText(editor.Project().Font(decl.setting));
  return *editor.Settings().Value(editor.SettingGroup(), decl.setting);
}

// Writes through the same three routes as `Stored`, so a value read by `Stored` can be written
// back unchanged to restore the project.
void SetStored(TElementEditor& editor, const TSettingControl& control, const std::string& value) {
  const auto& decl = control.Decl();
  if (decl.kind == K::TextBlock)
    editor.Project().SetTextBlock(decl.setting, value);
  else if (decl.kind == K::Font)
    editor.Project().SetFont(decl.setting, FontOfText(value));
  else
    editor.Settings().SetValue(editor.SettingGroup(), decl.setting, value);
}

// A value the setting does not hold now, in its text form, and valid for the control.
std::string OtherValue(TElementEditor& editor, const TSettingControl& control) {
  const auto& decl = control.Decl();
  // The current value is read first so that the value returned can be made to differ from it.
  const std::string now = Stored(editor, control);
  switch (decl.kind) {
    case K::Spin: {
      const TSettingGroupDef& def = SettingGroupDef(editor.SettingGroup());
      const TSettingDef& s = def.settings[size_t(def.Find(decl.setting))];
      // A ranged number goes a third of the way into its range: min 0 and max 300 give 100. An
      // unranged one takes 1234, and either is raised by one if it equals the current value.
      int value = s.HasRange() ? s.min + (s.max - s.min) / 3 : 1234;
      if (std::to_string(value) == now) ++value;
      return std::to_string(value);
    }
    case K::Check:
    case K::Radio:
      // Flags are held as the text "True" or "False"; anything other than "True" is answered with
      // "True".
      return now == "True" ? "False" : "True";
    case K::DropDown:
    case K::ListBox:
    case K::IconList:
      // Picks the last row unless the last row is already held, then row 0: with three rows, "2"
      // gives "0" and "0" gives "2".
      return std::to_string(decl.items.size() - 1 == size_t(std::stoi(now)) ? 0 : decl.items.size() - 1);
    case K::Colour:
      return std::to_string(SiteRGB(10, 200, 30));
    case K::TextBlock:
    case K::WideText:
      // Lines are joined by CR LF, the stored form that `Shown` and `UserSets` convert to and from
      // the widget's plain line feeds.
      return "first line\r\nsecond " + now.substr(0, 3);
    case K::Font: {
      TSiteFont font = FontOfText(now);
      // The size grows by 7 and bold flips, so the caption differs from the current font's caption
      // whatever the current name and italic state are.
      return FontText({.size = font.size + 7, .bold = !font.bold, .italic = true, .name = "Courier New"});
    }
    default:
      return "value of " + decl.setting;
  }
}

// What the widget shows, in the setting's text form.
std::string Shown(const TSettingControl& control) {
  QWidget* input = control.Input();
  switch (control.Decl().kind) {
    case K::Spin:
      return std::to_string(static_cast<QSpinBox*>(input)->value());
    case K::Check:
    case K::Radio:
      return static_cast<QAbstractButton*>(input)->isChecked() ? "True" : "False";
    case K::DropDown:
      return std::to_string(static_cast<QComboBox*>(input)->currentIndex());
    case K::ListBox:
    case K::IconList:
      return std::to_string(static_cast<QListWidget*>(input)->currentRow());
    case K::Colour: {
      // The colour button carries the colour as its text; it is parsed as a colour name and packed
      // with `SiteRGB` so it compares with the stored number.
      QColor c(static_cast<QPushButton*>(input)->text());
      return std::to_string(SiteRGB(c.red(), c.green(), c.blue()));
    }
    case K::WideText:
    case K::TextBlock:
      // A plain text edit holds line feeds only; they are widened to CR LF to match the stored
      // form.
      return static_cast<QPlainTextEdit*>(input)->toPlainText().replace("\n", "\r\n").toStdString();
    case K::Font:
      return static_cast<QPushButton*>(input)->text().toStdString();
    default:
      return static_cast<QLineEdit*>(input)->text().toStdString();
  }
}

// Works the widget as a user would, to make it hold `value`.
void UserSets(ContextUnderTest& context, const TSettingControl& control, const std::string& value) {
  QWidget* input = control.Input();
  switch (control.Decl().kind) {
    case K::Spin:
      static_cast<QSpinBox*>(input)->setValue(std::stoi(value));
      break;
    case K::Check:
    case K::Radio:
      // A click toggles a check box, but on a radio button it can only turn it on, which is why
      // the round trip only ever asks a radio for "True".
      static_cast<QAbstractButton*>(input)->click();
      break;
    case K::DropDown:
      static_cast<QComboBox*>(input)->setCurrentIndex(std::stoi(value));
      break;
    case K::ListBox:
    case K::IconList:
      static_cast<QListWidget*>(input)->setCurrentRow(std::stoi(value));
      break;
    case K::Colour:
      // The answer is placed in the test context before the click, so the colour request the click
      // makes is answered with `value` and no dialog waits for a person.
      context.colourAnswer = std::stoi(value);
      static_cast<QPushButton*>(input)->click();
      break;
    case K::Font:
      context.fontAnswer = FontOfText(value);
      static_cast<QPushButton*>(input)->click();
      break;
    case K::File:
      context.fileAnswer = QString::fromStdString(value);
      // The browse button lives in the control's outer widget, not in its input; a path chosen
      // with "Browse Disk" is stored whole.
      control.Widget()->findChild<QPushButton*>("BrowseDisk")->click();
      break;
    case K::WideText:
    case K::TextBlock:
      static_cast<QPlainTextEdit*>(input)->setPlainText(QString::fromStdString(value).replace("\r\n", "\n"));
      break;
    case K::Edit:
    case K::WideEdit: {
      auto* edit = static_cast<QLineEdit*>(input);
      // Selecting all first makes the insert replace the whole text instead of adding to it.
      edit->selectAll();
      edit->insert(QString::fromStdString(value));  // as typed: textEdited
      break;
    }
  }
}

// Every control: a value set in the project shows in the widget, and the
// widget worked by the user writes its value into the project at once.
void ExpectEveryControlRoundTrips(ContextUnderTest& context, TElementEditor& editor) {
  // This assertion returns only from this helper; an editor with no controls fails under its
  // window title.
  ASSERT_FALSE(editor.Controls().empty()) << editor.windowTitle().toStdString();
  for (const auto& control : editor.Controls()) {
    SCOPED_TRACE(editor.windowTitle().toStdString() + " / " + control->Decl().setting);
    // The value found is kept so it can be put back after the control is done, leaving the project
    // as found for the next control and the next editor.
    const std::string stored = Stored(editor, *control);
    // A radio button is turned on by the user, never off.
    const bool radio = control->Decl().kind == K::Radio;
    // A radio starts from "False" and goes to "True", since the user step can only turn it on.
    const std::string initial = radio ? "False" : stored;
    const std::string other = radio ? "True" : OtherValue(editor, *control);

    // Loading is checked both ways: to the other value and back to the initial one, so the user
    // step that follows starts from `initial` and any change it stores is its own.
    SetStored(editor, *control, other);
    editor.Refresh();
    EXPECT_EQ(Shown(*control), other) << "loads";

    SetStored(editor, *control, initial);
    editor.Refresh();
    EXPECT_EQ(Shown(*control), initial) << "loads back";
    // The binding is under test here, not the editor's rule of when a control is offered.
    control->Widget()->setEnabled(true);
    control->Input()->setEnabled(true);
    UserSets(context, *control, other);
    EXPECT_EQ(Stored(editor, *control), other) << "stores";
    // Restores the value found before the round trip.
    SetStored(editor, *control, stored);
  }
}

TEST(EditorFramework, EveryControlKindLoadsAndStores) {
  ContextUnderTest context;
  // The editor keeps the context by reference, so it is held in a local that lives as long as the
  // editor.
  TEditorContext editorContext = context.Make();
  TKindsEditor editor(editorContext);
  ExpectEveryControlRoundTrips(context, editor);
}

TEST(EditorFramework, EveryRegisteredEditorLoadsAndStoresEverySetting) {
  ContextUnderTest context;
  TEditorSet editors(context.Make());
  ASSERT_FALSE(EditorRegistrations().empty());
  // Each registration must yield an editor whose title matches `EditorTitle`; then all its
  // controls go through the same round trip as the kinds editor.
  for (const TEditorRegistration& row : EditorRegistrations()) {
    TElementEditor* editor = editors.Editor(row.editorClass);
    ASSERT_NE(editor, nullptr) << row.editorClass;
    EXPECT_EQ(editor->windowTitle().toStdString(), EditorTitle(row.editorClass));
    ExpectEveryControlRoundTrips(context, *editor);
  }
}

// A control of a registered editor that shows a setting, with that setting.
struct TSettingControl {
  // The registration's editor class name; the two pointers point at the control's declaration and
  // at the group's definition of the setting.
  std::string editor;
  const TSettingControlDecl* decl;
  const TSettingDef* setting;
};

// Every control of every registered editor in `editors` that shows a setting
// (not a text block or a font); a control naming no setting of its group fails.
std::vector<TSettingControl> SettingControls(TEditorSet& editors) {
  std::vector<TSettingControl> found;
  for (const TEditorRegistration& row : EditorRegistrations()) {
    TElementEditor* editor = editors.Editor(row.editorClass);
    // A missing editor is recorded as a failure and skipped, so the remaining editors are still
    // scanned.
    if (!editor) {
      ADD_FAILURE() << row.editorClass;
      continue;
    }
    const TSettingGroupDef& group = SettingGroupDef(editor->SettingGroup());
    for (const auto& control : editor->Controls()) {
      const TSettingControlDecl& decl = control->Decl();
      // Text blocks and fonts are kept outside the setting group, so they have no entry to look
      // up.
      if (decl.kind == K::TextBlock || decl.kind == K::Font) continue;
      // `Find` answers a negative index for a name the group does not define.
      const int index = group.Find(decl.setting);
      if (index < 0)
        ADD_FAILURE() << row.editorClass << " " << decl.setting << " is no setting of " << group.className;
      else
        found.push_back({row.editorClass, &decl, &group.settings[size_t(index)]});
    }
  }
  return found;
}

// The rows a choice control offers are the range the project reader keeps
// the choice in (-1, nothing chosen, to the last row).
TEST(EditorFramework, EveryChoiceListIsTheRangeOfItsSetting) {
  ContextUnderTest context;
  TEditorSet editors(context.Make());
  size_t lists = 0;
  for (const auto& [editor, decl, setting] : SettingControls(editors)) {
    // Only the three choice kinds offer rows.
    if (decl->kind != K::DropDown && decl->kind != K::ListBox && decl->kind != K::IconList) continue;
    // -1 stands for nothing chosen, so the range starts one below the first row.
    EXPECT_EQ(setting->min, -1) << editor << " " << decl->setting;
    // Three rows give a maximum of 2.
    EXPECT_EQ(setting->max, int(decl->items.size()) - 1) << editor << " " << decl->setting;
    ++lists;
  }
  // The lower bound makes sure the scan really found choice controls instead of passing with none.
  EXPECT_GT(lists, 40u);
}

// Every control stores only what its setting can hold: a free text field never
// writes a number, a colour or a choice (a spin field, a list or the colour
// dialog does), so a value the setting cannot hold is refused as it is typed.
TEST(EditorFramework, EveryControlWritesASettingOfItsOwnKind) {
  using S = TSettingKind;
  // Maps each control kind to the setting kinds it may write; the text-entry kinds may write plain
  // or wide text. Fonts and text blocks are left out because `SettingControls` drops them.
  const std::map<K, std::set<S>> kHolds = {
      {K::Spin, {S::Number}},      {K::Check, {S::Flag}},         {K::Radio, {S::Flag}},
      {K::DropDown, {S::Choice}},  {K::ListBox, {S::Choice}},     {K::IconList, {S::Choice}},
      {K::Colour, {S::Colour}},    {K::Edit, {S::Text, S::WideText}}, {K::WideEdit, {S::Text, S::WideText}},
      {K::WideText, {S::Text, S::WideText}}, {K::File, {S::Text, S::WideText}},
  };
  ContextUnderTest context;
  TEditorSet editors(context.Make());
  const std::vector<TSettingControl> controls = SettingControls(editors);
  for (const auto& [editor, decl, setting] : controls) {
    const auto holds = kHolds.find(decl->kind);
    // A control kind absent from the map stops the test, naming the editor, the setting and the
    // kind's number.
    ASSERT_NE(holds, kHolds.end()) << editor << " " << decl->setting << ": control kind " << int(decl->kind);
    EXPECT_TRUE(holds->second.contains(setting->kind))
        << editor << " " << decl->setting << ": control kind " << int(decl->kind) << ", setting kind "
        << int(setting->kind);
  }
  // The count guards against a scan that passes because it found almost nothing.
  EXPECT_GT(controls.size(), 1000u);
  std::printf("[ kinds ] %zu setting controls of %zu editors\n", controls.size(), EditorRegistrations().size());
}

// A layout given to a widget that has one already is dropped by Qt with a
// warning, and the widgets put into it pile up in the corner of their group.
TEST(EditorFramework, EveryRegisteredEditorLaysOutWhatItAddsToItsGroups) {
  // A message handler must be a plain function pointer, so the lambda captures nothing and the
  // list it fills is static, cleared at the start of each run.
  static std::vector<std::string> layoutWarnings;
  layoutWarnings.clear();
  // Keeps only layout warnings; while this handler is installed other messages are dropped, not
  // passed to the previous handler.
  QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.startsWith("QLayout")) layoutWarnings.push_back(text.toStdString());
  });
  {
    ContextUnderTest context;
    TEditorSet editors(context.Make());
    for (const TEditorRegistration& row : EditorRegistrations()) {
      ASSERT_NE(editors.Editor(row.editorClass), nullptr) << row.editorClass;
      // Every group box must end up with a layout of its own.
      for (QGroupBox* box : editors.Editor(row.editorClass)->findChildren<QGroupBox*>())
        EXPECT_NE(box->layout(), nullptr) << row.editorClass << " / " << box->title().toStdString();
    }
  }
  // Puts back the handler that was in place before the test.
  qInstallMessageHandler(previous);
  // The message after `<<` is only built when the check fails, so `front()` is only reached when
  // the list holds at least one warning.
  EXPECT_TRUE(layoutWarnings.empty()) << layoutWarnings.size() << " warnings, the first: " << layoutWarnings.front();
}

TEST(EditorFramework, RadioButtonsKeepOneOnAndIconListsNameTheChoice) {
  ContextUnderTest context;
  TEditorContext editorContext = context.Make();
  TKindsEditor editor(editorContext);
  auto* transparent = static_cast<QAbstractButton*>(editor.Control("PageBackGroundTransparentEnabled")->Input());
  auto* solid = static_cast<QAbstractButton*>(editor.Control("PageBackGroundSolidEnabled")->Input());
  // The kinds editor starts with "Transparent" on.
  ASSERT_TRUE(transparent->isChecked());
  // Clicking "Solid Color" stores True for it and False for its partner, and unchecks the
  // partner's button.
  solid->click();
  EXPECT_TRUE(editor.Settings().Flag(G::Options, "PageBackGroundSolidEnabled"));
  EXPECT_FALSE(editor.Settings().Flag(G::Options, "PageBackGroundTransparentEnabled"));
  EXPECT_FALSE(transparent->isChecked());
  solid->click();  // clicking the one that is on leaves it on
  EXPECT_TRUE(editor.Settings().Flag(G::Options, "PageBackGroundSolidEnabled"));
  EXPECT_TRUE(solid->isChecked());

  // Row 2 of the icon list's items is "Now Loading2"; the label named after the setting plus
  // "Selected" names the row loaded.
  editor.Settings().SetIndex(G::Options, "preloadindex", 2);
  editor.Refresh();
  auto* selected = editor.findChild<QLabel*>("preloadindexSelected");
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->text(), "Selected: Now Loading2");

  // A value read from a file outside the spin field's range is shown, not rewritten.
  editor.Settings().SetValue(G::Options, "SWFWidth", "5000");
  editor.Refresh();
  // The spin box clamps what it shows, but loading does not write that clamped value back into the
  // project.
  EXPECT_EQ(editor.Settings().Text(G::Options, "SWFWidth"), "5000");
}

TEST(EditorFramework, OkRebuildsAsTheEditorAndOtherClosesKeepTheChange) {
  ContextUnderTest context;
  TEditorSet editors(context.Make());
  TElementEditor* editor = editors.Editor("Tstaticmemoform");
  ASSERT_NE(editor, nullptr);
  // Gives text block 2 content before the element "HTML Text2" is edited.
  context.project.SetTextBlock("StaticMemo2", "<b>Hello</b>");

  struct Case {
    int answer;
    int x;
    size_t rebuilds;
  };
  // The same edit is run once cancelled and once accepted: 77 with no rebuild, then 88 with one
  // rebuild.
  for (const Case& c : {Case{QDialog::Rejected, 77, 0}, Case{QDialog::Accepted, 88, 1}}) {
    context.rebuilds.clear();
    // The spin value is changed while the dialog is open; the control writes it into the project
    // at once, so it is kept whether the dialog is cancelled or accepted.
    context.onExec = [&](QDialog&) {
      static_cast<QSpinBox*>(editor->Control("staticmemoposx2")->Input())->setValue(c.x);
      return c.answer;
    };
    // `EditElement` answers true only when the dialog is accepted.
    EXPECT_EQ(editors.EditElement("HTML Text2"), c.answer == QDialog::Accepted);
    EXPECT_EQ(context.project.Settings().Integer(G::StaticMemo, "staticmemoposx2"), c.x) << "kept";
    ASSERT_EQ(context.rebuilds.size(), c.rebuilds);
    if (c.rebuilds) {
      // The accepted edit asks for one rebuild, with the caller `Other` and the element's layer
      // "HTML DIV Text".
      EXPECT_EQ(context.rebuilds[0].first, TRebuildCaller::Other);
      EXPECT_EQ(context.rebuilds[0].second, "HTML DIV Text");
    }
  }
}

TEST(EditorFramework, DispatchOpensTheRightEditorAndPartForEveryElement) {
  struct Row {
    const char* name;
    const char* editor;
    int part;
  };
  // A trailing number in a name, or the number in "[MCn]", selects the part: "Button20" opens part
  // 20 and "[MC3] Snow Fall" part 3; other names map to the fixed parts given here.
  const Row rows[] = {
      {"Flash_Region", "TSWFOptionForm", kOptionsFlashMain}, {"Sound", "TSWFOptionForm", kOptionsSound},
      {"HTML Post", "TSWFOptionForm", kOptionsTheme},        {"HTML SlideBar", "TSWFOptionForm", kOptionsTheme},
      {"Welcome Loading", "TSWFOptionForm", kOptionsLoading}, {"[Layout] 800x200", "TSWFOptionForm", 0},
      {"Back Ground", "TSWFOptionForm", 0},                  {"Post HTML 2", "TSWFOptionForm", kOptionsTheme},
      {"Slidebar Panel 3", "TSWFOptionForm", kOptionsTheme}, {"Button", "Tbuttonform", 1},
      {"Button2", "Tbuttonform", 2},                         {"Button20", "Tbuttonform", 20},
      {"Button Memo", "Tbuttonform", kButtonPartMemo},       {"Button_ImageMenu", "Tbuttonform", 21},
      {"Button_Slideshow", "Tbuttonform", 88},               {"3D_Menu", "Td3_button_form", -1},
      {"Menu", "Tmenuform", -1},                             {"SlideShow", "Tslideshowform", 0},
      {"Album Thumb", "Tslideshowform", 0},                  {"3D_SlideShow", "Td3_slideshowform", -1},
      {"Image Menu", "Tnewsreader_form", -1},                {"eShop", "Tshopping_form", 0},
      {"eShop Slidebar", "Tshopping_form", 0},               {"HTML Text1", "Tstaticmemoform", 1},
      {"HTML Text7", "Tstaticmemoform", 7},                  {"Static Image1", "Tstaticimage_form", 1},
      {"Static Image3", "Tstaticimage_form", 3},             {"BG Image3", "Tstaticimage_form", 4},
      {"Animated Text1", "Tdynamic_Text_Input_form", 1},     {"Animated Text3", "Tdynamic_Text_Input_form", 3},
      {"Fly Effect Text", "Tstatictextform", 1},             {"Static Text2", "Tstatictextform", 2},
      {"Static Text6", "Tstatictextform", 6},                {"Static Text7", "Tstatictextform", kStaticTextAll},
      {"Window1", "Tshapeboxform", 1},                       {"Window5", "Tshapeboxform", 5},
      {"MovieClip0", "TMovieClipform", kMovieClipExternal},  {"MovieClip5", "TMovieClipform", 5},
      {"[MC0] intro.swf", "TMovieClipform", 0},              {"[MC3] Snow Fall", "TMovieClipform", 3},
  };
  for (const Row& row : rows)
    EXPECT_EQ(EditorTargetFor(row.name), (TEditorTarget{row.editor, row.part})) << row.name;
  // Numbers past those rows (Button21, HTML Text8, Window6, MovieClip6, [MC6]), unknown names and
  // the empty name give no target.
  for (const char* none : {"Button21", "HTML Text8", "Window6", "MovieClip6", "[MC6] x", "Nothing", ""})
    EXPECT_FALSE(EditorTargetFor(none)) << none;

  // Every element the layer list of a full sample project lists has an editor.
  TSiteProject project;
  // Fills all seven text blocks and gives the button a size before the layer list is built; each
  // listed element is then checked by both its name and its key.
  for (int k = 1; k <= 7; ++k) project.SetTextBlock("StaticMemo" + std::to_string(k), "x");
  project.SetExtent("Button", {100, 20});
  project.BuildLayerList();
  for (const TSiteElement& element : project.Elements()) {
    EXPECT_TRUE(EditorTargetFor(element.name)) << element.name;
    EXPECT_TRUE(EditorTargetFor(element.key)) << element.key;
  }
}

TEST(EditorFramework, EditElementShowsThePartOrSaysTheEditorIsNotAvailable) {
  ContextUnderTest context;
  TEditorSet editors(context.Make());
  std::vector<bool> visible;
  int current = -1;
  // Records which tabs are visible and which is current, then cancels, so nothing is stored or
  // rebuilt.
  context.onExec = [&](QDialog& dialog) {
    auto* pages = dialog.findChild<QTabWidget*>("EditorPages");
    visible.clear();
    for (int i = 0; i < pages->count(); ++i) visible.push_back(pages->isTabVisible(i));
    current = pages->currentIndex();
    return int(QDialog::Rejected);
  };
  // Editing "HTML Text3" shows only the third page and makes it current.
  editors.EditElement("HTML Text3");
  EXPECT_EQ(visible, (std::vector<bool>{false, false, true, false, false, false, false}));
  EXPECT_EQ(current, 2);
  editors.Open("Tstaticmemoform");  // without an element: the texts in use, here none but the first to fill
  EXPECT_EQ(visible, (std::vector<bool>{true, false, false, false, false, false, false}));

  // An unknown editor class gives false, exactly one message naming it, and no rebuild.
  EXPECT_FALSE(editors.Open("TNoSuchForm"));
  ASSERT_EQ(context.messages.size(), 1u);
  EXPECT_EQ(context.messages[0], "The editor \"TNoSuchForm\" is not available yet.");
  EXPECT_TRUE(context.rebuilds.empty());
}

TEST(EditorFramework, FileChoosersStoreLibraryFilesRelativeAndOthersWhole) {
  ContextUnderTest context;
  TEditorContext editorContext = context.Make();
  TKindsEditor editor(editorContext);
  QWidget* file = editor.Control("bgsound")->Widget();
  // One file lies under the program's "sound" library folder, the other in the work folder outside
  // it.
  const std::filesystem::path inLibrary = context.program.path() / "sound" / "music" / "a.mp3";
  const std::filesystem::path elsewhere = context.work.path() / "mine" / "b.wav";

  context.fileAnswer = QString::fromStdString(inLibrary.string());
  file->findChild<QPushButton*>("BrowseLibrary")->click();
  // A file inside the library folder is stored relative to that folder, with a backslash:
  // ".../sound/music/a.mp3" becomes "music\a.mp3".
  EXPECT_EQ(editor.Settings().Text(G::Options, "bgsound"), "music\\a.mp3");
  // "Browse Library" starts in the program folder's library folder named by the control's file
  // spec.
  EXPECT_EQ(context.fileStarts.back().toStdString(), (context.program.path() / "sound").string());
  // The declared filter "*.mp3;*.wav|*.mp3;*.wav" reaches the file dialog as "*.mp3;*.wav (*.mp3
  // *.wav)": the part before the bar as the description, and the patterns after it separated by
  // spaces.
  EXPECT_EQ(context.fileFilters.back(), "*.mp3;*.wav (*.mp3 *.wav)");

  context.fileAnswer = QString::fromStdString(elsewhere.string());
  file->findChild<QPushButton*>("BrowseDisk")->click();
  EXPECT_EQ(editor.Settings().Text(G::Options, "bgsound"), elsewhere.string());
  // "Browse Disk" starts where the dialog last was.
  context.fileAnswer.clear();
  file->findChild<QPushButton*>("BrowseDisk")->click();
  EXPECT_EQ(context.fileStarts.back().toStdString(), elsewhere.parent_path().string());
  EXPECT_EQ(editor.Settings().Text(G::Options, "bgsound"), elsewhere.string()) << "cancel keeps the value";

  // The third button takes its caption from the control's none caption and stores "None".
  auto* none = file->findChild<QPushButton*>("None");
  EXPECT_EQ(none->text(), "No Sound");
  none->click();
  EXPECT_EQ(editor.Settings().Text(G::Options, "bgsound"), "None");
}

TEST(EditorFramework, ComponentPreviewCentresTheComponentInAMovieHalfAsLargeAgain) {
  EnsureApplication(false);
  TempDir dir("component-preview");
  // The component movie is 200 by 100.
  WriteBytes(dir / "border.swf", NamedClipMovie(200, 100, "face", 0, 0, 40, 0xFF0000));
  std::filesystem::create_directories(dir / "out");
  const std::filesystem::path preview = dir / "out" / "tempd2.swf";
  ASSERT_TRUE(WriteComponentPreview(dir / "border.swf", preview));

  TSWFStreamReader reader(preview);
  reader.ParseTags(true, true);
  // The preview's frame is 300 by 150, one and a half times the component.
  EXPECT_EQ(ReadFrameBox(ReadWholeFile(preview)), (TSWFFrameBox{0, 0, 300, 150}));
  // "FWS" is the signature of an uncompressed SWF.
  EXPECT_EQ(reader.SWFHeader.SignatureText(), "FWS");
  EXPECT_EQ(reader.SWFHeader.Version, 6);
  int placed = 0;
  for (const auto& entry : reader.TagList) {
    // Tag 9 sets a SWF's background colour, so the preview has none.
    EXPECT_NE(entry->FileTagID(), 9) << "no background colour";
    if (auto* place = dynamic_cast<TSWFPlaceObject2*>(entry->Object)) {
      ++placed;
      EXPECT_EQ(place->Depth, 1);
      ASSERT_NE(place->GetMatrix(), nullptr);
      // Centring a 200 by 100 component in 300 by 150 moves it (300-200)/2 = 50 and (150-100)/2 =
      // 25 pixels, at 20 twips a pixel: 1000 and 500.
      EXPECT_EQ(place->GetMatrix()->TranslateX, 50 * 20);
      EXPECT_EQ(place->GetMatrix()->TranslateY, 25 * 20);
    }
  }
  // Exactly one object is placed.
  EXPECT_EQ(placed, 1);
  ExpectMoviesReadBack(dir / "out");

  // A missing source gives false and leaves no output file behind.
  EXPECT_FALSE(WriteComponentPreview(dir / "missing.swf", dir / "out" / "none.swf"));
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "none.swf"));
}

}  // namespace
}  // namespace marvique::test
