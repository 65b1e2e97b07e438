// The button bar editor, the carousel editor and their style pickers: the
// caption field and its codec, "Add Button", "Remove", "Change", the style
// picker's kinds and previews, the memo style picker, the refresh rules, the
// font, "Make Link", the border preview, OK and Cancel, and "Edit" from the
// designer on the right page. Screenshots of the dialogs go to
// <build>/test-screenshots/app/.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/editors/ButtonEditor.h"
#include "app/editors/ButtonPages.h"
#include "app/editors/ComponentPreview.h"
#include "app/editors/EditorDispatch.h"
#include "app/editors/StylePickers.h"
#include "project/FileIO.h"
#include "tests/app/EditorTestKit.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
using TKind = TButtonStylePicker::TKind;

// The editors with a library holding the templates and border the previews use.
struct ButtonEditorsUnderTest {
  // Builds the three folders the editors read under the program folder: templates for button faces
  // and memo panels, albumboader for border previews, and photos/icon for library icons.
  ButtonEditorsUnderTest() {
    const auto program = context.program.path();
    std::filesystem::create_directories(program / "templates");
    std::filesystem::create_directories(program / "albumboader");
    std::filesystem::create_directories(program / "photos" / "icon");
    // Button1_1.swf is the face of style row 1; the preview test compares it byte for byte with
    // temp2.swf. Row 2 gets no template, so its preview falls back to demo.swf.
    WriteBytes(program / "templates" / "Button1_1.swf", NamedClipMovie(120, 40, "face", 0, 0, 30, 0x3366CC));
    // panel5_p.swf serves memo style row 5, so a memo picker opened on row 5 previews a copy of it
    // in temp2.swf.
    WriteBytes(program / "templates" / "panel5_p.swf", NamedClipMovie(300, 200, "panel", 0, 0, 90, 0xCC9933));
    // Border row i >= 3 previews albumboader/(i - 2).swf. Row 5 maps to 3.swf here, while row 6
    // would need 4.swf, which is never written, so it shows demo.swf.
    WriteBytes(program / "albumboader" / "3.swf", NamedClipMovie(200, 100, "frame", 0, 0, 40, 0x00AA00));
    // A plain 32 by 32 image is enough for the library icon; the tests only check the relative
    // path stored for it, icon\home.png.
    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(Qt::red);
    icon.save(QString::fromStdString((program / "photos" / "icon" / "home.png").string()));
  }

  // Both accessors look the editor up by form name and downcast. A dynamic_cast on a reference
  // throws std::bad_cast on a type mismatch, so a wrong editor fails the test at once.
  TButtonPagesEditor& Bar() { return dynamic_cast<TButtonPagesEditor&>(*editors.Editor("Tbuttonform")); }
  TButtonPagesEditor& Carousel() { return dynamic_cast<TButtonPagesEditor&>(*editors.Editor("Td3_button_form")); }
  // All setting reads and writes go through the context's project, so the checks see exactly what
  // the editors stored.
  TSettingStore& S() { return context.project.Settings(); }

  // Every "Button Index" the editors open picks `row` (and, when set, the
  // library icon first); every other dialog closes with `answer`.
  void PickStyle(int row, bool icon = false, int answer = QDialog::Rejected) {
    // The hook stands in for running each dialog the editors open, and the value it returns is
    // taken as that dialog's result.
    context.onExec = [this, row, icon, answer](QDialog& dialog) {
      auto* picker = dynamic_cast<TButtonStylePicker*>(&dialog);
      // Dialogs other than the style picker, such as message boxes, end with `answer`.
      if (!picker) return answer;
      // A negative row stands for the user cancelling the picker.
      if (row < 0) return int(QDialog::Rejected);
      dialog.findChild<QListWidget*>("StyleList")->setCurrentRow(row);
      // The icon is browsed after the row is set, and browsing switches the picker to its image
      // row, 33. That is why the Add test expects 33 whenever an icon is picked.
      if (icon) {
        // fileAnswer is what the next file dialog returns, so the Browse click gets this path
        // without a real dialog showing.
        context.fileAnswer = QString::fromStdString((context.program.path() / "photos" / "icon" / "home.png").string());
        dialog.findChild<QPushButton*>("BrowseLibrary")->click();
      }
      return int(QDialog::Accepted);
    };
  }

  // context must stay declared before editors. Members are built in declaration order, and editors
  // is made from context.Make().
  ContextUnderTest context;
  TEditorSet editors{context.Make()};
};

// The caption field of a page; its name carries the button's number.
QPlainTextEdit* CaptionField(TElementEditor& editor, int page, int number = 0) {
  // Fields are named buttontext_memoN. N defaults to page + 1, but the link buttons on later pages
  // carry their own button number; for example, page 20 holds button 8's field.
  auto* field = editor.Page(page)->findChild<QPlainTextEdit*>(QString("buttontext_memo%1").arg(number ? number : page + 1));
  // EXPECT is used because gtest's ASSERT macros can only be used in functions returning void.
  EXPECT_NE(field, nullptr) << page;
  return field;
}

TEST(ButtonEditor, CaptionFieldShowsTheLinesAndStoresThemEncoded) {
  ButtonEditorsUnderTest t;
  TElementEditor& bar = t.Bar();
  // A stored caption wraps line k in <k>...</k>; the multi-line field shows the lines split by
  // newlines.
  struct Row {
    const char* stored;
    const char* shown;
  };
  // Stored -> shown.
  for (const Row& row : {Row{"Home", "Home"}, Row{"<0>Home</0><1>Start</1>", "Home\nStart"},
                         Row{"x<1>B</1>", "x<1>B</1>"}, Row{"<0>A</0><2>C</2>", "A"}, Row{"", ""}}) {
    // Button 9's caption drives page 8. Tags 0 and 1 become two lines, and text not opening with
    // <0> shows raw. After a gap, later lines are dropped: <0>A</0><2>C</2> shows only A.
    t.S().SetText(G::Button, "buttontext_9", row.stored);
    // The field is read after Refresh, which loads the stored caption into it.
    bar.Refresh();
    EXPECT_EQ(CaptionField(bar, 8)->toPlainText().toStdString(), row.shown) << row.stored;
  }
  // Typed -> stored.
  for (const Row& row : {Row{"<0>Home</0><1>Start</1>", "Home\nStart"}, Row{"<0>Shop</0>", "Shop"},
                         Row{"<0>a</0><1></1><2>b</2>", "a\n\nb"}}) {
    // Typing writes straight to the store with no OK. Each line i becomes <i>line</i>, and an
    // empty line keeps an empty pair, so a\n\nb is stored as <0>a</0><1></1><2>b</2>. Page 2 is
    // button 3, named buttontext3.
    CaptionField(bar, 2)->setPlainText(row.shown);
    EXPECT_EQ(t.S().Text(G::Button, "buttontext3"), row.stored) << row.shown;
  }
  // The link buttons keep their captions in buttontext8 and buttontext21.
  CaptionField(bar, 20, 8)->setPlainText("Slides");
  EXPECT_EQ(t.S().Text(G::Button, "buttontext8"), "<0>Slides</0>");
}

TEST(ButtonEditor, AddButtonFillsTheFirstFreeButtonOrSaysThereIsNone) {
  struct Case {
    int styled;        // buttons 1 .. styled have a face
    int picked;        // the row the picker confirms (-1: cancelled)
    bool icon;         // an icon from the library is picked too
    int expectButton;  // the button that gets it (0: none)
  };
  // Traces: with buttons 1-3 styled, button 4 gets row 5. With none styled plus an icon, button 1
  // gets it. With all 20 styled, a message shows and no picker opens. With row -1, the store stays
  // unchanged.
  for (const Case& c : {Case{3, 5, false, 4}, Case{8, 1, false, 9}, Case{0, 33, true, 1}, Case{20, 5, false, 0},
                        Case{2, -1, false, 0}}) {
    SCOPED_TRACE("styled " + std::to_string(c.styled) + ", picked " + std::to_string(c.picked));
    // Each case gets a fresh editor set, so one case's additions cannot reach the next.
    ButtonEditorsUnderTest t;
    // Index 2 marks a styled button and 0 a free one. ButtonSettingName builds each button's own
    // setting name.
    for (int n = 1; n <= 20; ++n) t.S().SetIndex(G::Button, ButtonSettingName("buttonindex", n), n <= c.styled ? 2 : 0);
    // Every button starts on the memo click choice, so the test can see Add move the new button to
    // the link choice.
    for (int n = 1; n <= 20; ++n) t.S().SetFlag(G::Button, ButtonSettingName("buttonmemocheckbox", n), true);
    TButtonPagesEditor& bar = t.Bar();
    t.PickStyle(c.picked, c.icon);
    // The whole project text is captured to show that a refused or cancelled add writes nothing at
    // all.
    const std::string before = t.context.project.WriteProjectText();
    bar.findChild<QPushButton*>("AddButton")->click();
    // With all 20 buttons styled, the editor reports the limit and must not open the picker.
    if (c.styled == 20) {
      EXPECT_EQ(t.context.messages, std::vector<std::string>{"Max 20 buttons!"});
      EXPECT_TRUE(t.context.shown.empty()) << "no picker";
    }
    // Both the full case and the cancelled case end here.
    if (!c.expectButton) {
      EXPECT_EQ(t.context.project.WriteProjectText(), before) << "nothing changed";
      continue;
    }
    const int n = c.expectButton;
    auto name = [n](const char* base) { return ButtonSettingName(base, n); };
    // An image pick stores row 33 in place of the row that was highlighted.
    EXPECT_EQ(t.S().Index(G::Button, name("buttonindex")), c.icon ? 33 : c.picked);
    // The new button gets the caption linkN, the default link, target 0 and the link click choice,
    // with the memo choice cleared.
    EXPECT_EQ(t.S().Text(G::Button, name("buttontext")), "link" + std::to_string(n));
    EXPECT_EQ(t.S().Text(G::Button, name("buttonurl")), defaults::kLinkUrl);
    EXPECT_EQ(t.S().Index(G::Button, name("buttontarget")), 0);
    EXPECT_TRUE(t.S().Flag(G::Button, name("buttonlinkcheckbox")));
    EXPECT_FALSE(t.S().Flag(G::Button, name("buttonmemocheckbox"))) << "the click choice is one of three";
    // Without an icon, the image setting holds the text None.
    EXPECT_EQ(t.S().Text(G::Button, "button_image_file_" + std::to_string(n)), c.icon ? "icon\\home.png" : "None");
    // The editor switches to the new button's page, index n - 1, and shows its tab.
    EXPECT_EQ(bar.Pages()->currentIndex(), n - 1);
    EXPECT_TRUE(bar.Pages()->isTabVisible(n - 1));
    // The new button's line is the list's last one and begins with [ButtonN] followed by its
    // caption.
    EXPECT_EQ(bar.ButtonList()->item(bar.ButtonList()->count() - 1)->text().toStdString().find(
                  "[Button" + std::to_string(n) + "] link" + std::to_string(n)),
              0u);
  }
}

TEST(ButtonEditor, StylePickerKindsAndWhatOkStores) {
  ButtonEditorsUnderTest t;
  TButtonStylePicker& picker = t.Bar().StylePicker();
  // The kind the picker opens with.
  struct Opening {
    int row;
    const char* image;
    TKind kind;
  };
  // Row 33 with None (in any letter case) opens as Blank, and row 33 with an image opens as
  // ImageFile. Any other row, row 0 included, opens as Animation even with an image.
  for (const Opening& o : {Opening{33, "None", TKind::Blank}, Opening{33, "NONE", TKind::Blank},
                           Opening{33, "icon\\home.png", TKind::ImageFile}, Opening{5, "icon\\home.png", TKind::Animation},
                           Opening{0, "None", TKind::Animation}}) {
    // The checks run inside the hook while the picker is open; the hook rejects, so Pick returns
    // false.
    t.context.onExec = [&](QDialog&) {
      EXPECT_EQ(picker.Kind(), o.kind) << o.row << " " << o.image;
      EXPECT_TRUE(picker.findChild<QRadioButton*>(o.kind == TKind::Blank ? "Blank/Transparent"
                                                  : o.kind == TKind::ImageFile ? "Image File Button"
                                                                               : "Animation Button")
                      ->isChecked());
      return int(QDialog::Rejected);
    };
    // Pick reports whether the user confirmed.
    EXPECT_FALSE(picker.Pick(o.row, o.image));
  }

  // Commands in the picker, then OK: the row and image it leaves.
  struct Case {
    const char* name;
    std::function<void()> act;
    int row;
    const char* image;
  };
  const std::string icon = (t.context.program.path() / "photos" / "icon" / "home.png").string();
  // Choosing row 33 or the Blank kind clears the image, and browsing an icon stores it relative to
  // the photos folder with row 33. Picking a list row keeps the image, RemoveStyle sets row 0 and
  // keeps it, and RemoveImage sets None and keeps row 12.
  const Case cases[] = {
      {"blank", [&] { picker.ChooseRow(33); }, 33, "None"},
      {"blank after an image", [&] { picker.ChooseKind(TKind::Blank); }, 33, "None"},
      {"image file",
       [&] {
         t.context.fileAnswer = QString::fromStdString(icon);
         picker.findChild<QPushButton*>("BrowseLibrary")->click();
       },
       33, "icon\\home.png"},
      {"animation row", [&] { picker.findChild<QListWidget*>("StyleList")->setCurrentRow(7); }, 7, "icon\\home.png"},
      {"remove style", [&] { picker.findChild<QPushButton*>("RemoveStyle")->click(); }, 0, "icon\\home.png"},
      {"remove image", [&] { picker.findChild<QPushButton*>("RemoveImage")->click(); }, 12, "None"},
  };
  for (const Case& c : cases) {
    t.context.onExec = [&](QDialog&) {
      c.act();
      return int(QDialog::Accepted);
    };
    // ASSERT stops the loop on a refused pick, since Row and ImageFile would then say nothing
    // about the case.
    ASSERT_TRUE(picker.Pick(12, "icon\\home.png")) << c.name;
    EXPECT_EQ(picker.Row(), c.row) << c.name;
    EXPECT_EQ(picker.ImageFile(), c.image) << c.name;
  }
  // The browse dialog starts in the library's icon folder and offers JPEG, BMP and PNG files.
  EXPECT_EQ(t.context.fileStarts.back().toStdString(), (t.context.program.path() / "photos" / "icon").string());
  EXPECT_EQ(t.context.fileFilters.back(), "Jpeg, Bmp,PNG (*.jpg *.jpeg *.bmp *.png)");
}

TEST(ButtonEditor, PickersPreviewTheStyleTemplateAndDropItWhenClosed) {
  ButtonEditorsUnderTest t;
  // temp2.swf in the work folder is the copy the pickers preview.
  const std::filesystem::path temp2 = t.context.work.path() / "temp2.swf";
  const QString demo = QString::fromStdString(t.context.workspace.LibraryPath("demo.swf").string());
  TButtonStylePicker& picker = t.Bar().StylePicker();
  struct Row {
    int row;
    bool template2;  // temp2.swf holds the row's template
  };
  // Row 1 has Button1_1.swf, so it previews temp2.swf. Row 0, the blank row 33 and row 2, which
  // has no template, all preview demo.swf.
  for (const Row& r : {Row{1, true}, Row{0, false}, Row{33, false}, Row{2, false} /* no such template */}) {
    t.context.onExec = [&](QDialog&) {
      picker.ChooseRow(r.row);
      EXPECT_EQ(picker.Preview().Movie() == QString::fromStdString(temp2.string()), r.template2) << r.row;
      if (r.template2) {
        // The preview is a byte copy of the template, not the template file itself.
        EXPECT_EQ(ReadWholeFile(temp2), ReadWholeFile(t.context.program.path() / "templates" / "Button1_1.swf"));
      } else {
        EXPECT_EQ(picker.Preview().Movie(), demo) << r.row;
      }
      return int(QDialog::Rejected);
    };
    // Pick's result is not checked; what matters is the preview while the picker is open and the
    // cleanup once it closes.
    picker.Pick(5, "None");
    EXPECT_FALSE(std::filesystem::exists(temp2)) << "removed when the picker closes";
  }

  // The memo style picker: row i >= 1 previews panel i; row 0 ("Shadow Only") shows nothing.
  TMemoStylePicker memo(t.editors.Context(), nullptr);
  // Records the preview movie at opening on row 5, after moving to row 0, and after moving back to
  // row 5.
  std::vector<QString> movies;
  t.context.onExec = [&](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>("StyleList");
    // The memo list holds 104 styles, with Shadow Only first.
    EXPECT_EQ(list->count(), 104);
    EXPECT_EQ(list->item(0)->text(), "Shadow Only");
    // Opening on row 5 already previews panel5_p.swf through temp2.swf.
    movies.push_back(memo.Preview().Movie());
    list->setCurrentRow(0);
    movies.push_back(memo.Preview().Movie());
    list->setCurrentRow(5);
    movies.push_back(memo.Preview().Movie());
    return int(QDialog::Accepted);
  };
  ASSERT_TRUE(memo.Pick(5));
  EXPECT_EQ(memo.Row(), 5);
  EXPECT_EQ(movies, (std::vector<QString>{QString::fromStdString(temp2.string()), demo,
                                          QString::fromStdString(temp2.string())}));
}

TEST(ButtonEditor, PageCommandsChangeRemoveAndTheButtonList) {
  ButtonEditorsUnderTest t;
  TButtonPagesEditor& bar = t.Bar();
  // Button 13 gets a face and a two-line caption; button 2 gets image row 33 with an icon.
  t.S().SetIndex(G::Button, "buttonindex_13", 1);
  t.S().SetText(G::Button, "buttontext_13", "<0>Contact</0><1>Us</1>");
  t.S().SetIndex(G::Button, "buttonindex2", 33);
  t.S().SetText(G::Button, "button_image_file_2", "icon\\home.png");
  bar.Refresh();
  QStringList lines;
  for (int i = 0; i < bar.ButtonList()->count(); ++i) lines << bar.ButtonList()->item(i)->text();
  // The list shows only styled buttons, in number order. Button 2 has no stored caption and shows
  // Link2, and button 13's lines are joined with a space.
  EXPECT_EQ(lines, (QStringList{"[Button2] Link2", "[Button13] Contact Us"}));
  // The caption names the style: Image File for row 33 with an image, otherwise the row's template
  // name.
  EXPECT_EQ(bar.Page(1)->findChild<QLabel*>("StyleCaption")->text(), "Style:Image File");
  EXPECT_EQ(bar.Page(12)->findChild<QLabel*>("StyleCaption")->text(), "Style:Button1_1");
  // A styled page's button reads Change. Page 20 is the slideshow link with no face yet, so its
  // button reads Add.
  EXPECT_EQ(bar.Page(12)->findChild<QPushButton*>("ChangeStyle")->text(), "Change");
  EXPECT_EQ(bar.Page(20)->findChild<QPushButton*>("ChangeStyle")->text(), "Add") << "the slideshow link";

  // Choosing a line goes to its button's page.
  bar.Edit(1);
  // Emitting itemClicked mimics a click on button 13's line, made while another page is current.
  emit bar.ButtonList()->itemClicked(bar.ButtonList()->item(1));
  EXPECT_EQ(bar.Pages()->currentIndex(), 12);
  EXPECT_TRUE(bar.Pages()->isTabVisible(12));

  // "Change" on the slideshow link button picks its face.
  t.PickStyle(1);
  // Page 20's button writes button 8's index, and its text turns to Change once the button has a
  // face.
  bar.Page(20)->findChild<QPushButton*>("ChangeStyle")->click();
  EXPECT_EQ(t.S().Index(G::Button, "buttonindex8"), 1);
  EXPECT_EQ(bar.Page(20)->findChild<QPushButton*>("ChangeStyle")->text(), "Change");
  t.PickStyle(-1);  // cancelled: nothing changes
  bar.Page(12)->findChild<QPushButton*>("ChangeStyle")->click();
  EXPECT_EQ(t.S().Index(G::Button, "buttonindex_13"), 1);

  // The list's "Remove" and a page's "Remove" take the face away.
  bar.ButtonList()->setCurrentRow(1);
  bar.findChild<QPushButton*>("RemoveListed")->click();
  EXPECT_EQ(t.S().Index(G::Button, "buttonindex_13"), 0);
  bar.Page(1)->findChild<QPushButton*>("RemoveStyle")->click();
  EXPECT_EQ(t.S().Index(G::Button, "buttonindex2"), 0);
  // Only button 8 keeps a face after the change above, so one line is left.
  EXPECT_EQ(bar.ButtonList()->count(), 1);  // the slideshow link
  EXPECT_EQ(bar.ButtonList()->item(0)->text(), "[Button8] SlideShow");
}

TEST(ButtonEditor, RefreshShowsTheClickGroupsAndOffsetsByTheSettings) {
  ButtonEditorsUnderTest t;
  TElementEditor& bar = t.Bar();
  bar.Edit(-1);
  struct Case {
    const char* click;  // the click choice of button 5
    int layout;         // buttontextHV
    const char* shownGroup;
  };
  // Each case picks one of button 5's click choices and a text layout. Only that choice's group
  // shows on page 4, and the Offset groups on pages 4, 19, 20 and 21 show only for layout 2.
  for (const Case& c : {Case{"buttonlinkcheckbox5", 0, "Link"}, Case{"buttonimagecheckbox5", 2, "Image"},
                        Case{"buttonmemocheckbox5", 1, "Memo"}}) {
    // Clicking the input sends the same signals as a user, so the refresh rules run at once.
    static_cast<QAbstractButton*>(bar.Control(c.click)->Input())->click();
    static_cast<QComboBox*>(bar.Control("buttontextHV")->Input())->setCurrentIndex(c.layout);
    // starts_with lets the Memo choice show both memo groups; && in a Qt group title stands for a
    // literal ampersand.
    for (const char* group : {"Link", "Image", "Memo", "Memo Picture && Link"}) {
      const bool shown = std::string(group).starts_with(c.shownGroup);
      EXPECT_EQ(!bar.GroupBox(4, group)->isHidden(), shown) << c.click << " " << group;
    }
    for (int page : {4, 19, 20, 21}) EXPECT_EQ(!bar.GroupBox(page, "Offset")->isHidden(), c.layout == 2);
  }
  // A font size is typed only when its "Default" is off; the border colour only for "Color Border".
  EXPECT_FALSE(bar.Control("buttonmemotopicfontsize5")->Widget()->isEnabled());
  // Turning the Default box off enables the size field.
  static_cast<QAbstractButton*>(bar.Control("buttonmemotopicfontsizedefault5")->Input())->click();
  EXPECT_TRUE(bar.Control("buttonmemotopicfontsize5")->Widget()->isEnabled());
  // Border effect row 1 enables the colour, and row 2 disables it again.
  static_cast<QListWidget*>(bar.Control("buttonimagebordereffect")->Input())->setCurrentRow(1);
  EXPECT_TRUE(bar.Control("buttonimagebordercolor")->Widget()->isEnabled());
  static_cast<QListWidget*>(bar.Control("buttonimagebordereffect")->Input())->setCurrentRow(2);
  EXPECT_FALSE(bar.Control("buttonimagebordercolor")->Widget()->isEnabled());
}

TEST(ButtonEditor, OpeningFixSendsFacelessButtonsOneToSevenToTheirLink) {
  ButtonEditorsUnderTest t;
  // Buttons 2, 6 and 9 start on the memo choice with an image; only button 6 also gets a face,
  // index 4.
  for (int n : {2, 6, 9}) {
    t.S().SetFlag(G::Button, ButtonSettingName("buttonmemocheckbox", n), true);
    t.S().SetText(G::Button, ButtonSettingName("buttonimage", n), "a.jpg");
  }
  t.S().SetIndex(G::Button, "buttonindex6", 4);
  // Opening runs the fix: a faceless button among 1 to 7 moves to the link choice and its image
  // resets to None. Button 6 has a face, and button 9 is past 7.
  t.Bar().Edit(1);
  auto name = ButtonSettingName;
  EXPECT_TRUE(t.S().Flag(G::Button, name("buttonlinkcheckbox", 2)));
  EXPECT_EQ(t.S().Text(G::Button, name("buttonimage", 2)), "None");
  EXPECT_TRUE(t.S().Flag(G::Button, name("buttonmemocheckbox", 6))) << "a styled button keeps its choice";
  EXPECT_EQ(t.S().Text(G::Button, name("buttonimage", 6)), "a.jpg");
  EXPECT_TRUE(t.S().Flag(G::Button, name("buttonmemocheckbox", 9))) << "only buttons 1 to 7";
}

// Each value is percent-encoded, including +, @, &, = and spaces, as are the underscores in the
// fixed keys (%5F). The second call shows a currency holding & and = staying one value instead of
// adding a parameter.
TEST(ButtonEditor, MakeLinkWritesTheCartAddressWithEncodedValues) {
  EXPECT_EQ(PayPalCartLink("me+shop@example.com", "EUR", "12.50", "Blue Mug & Co"),
            "https://www.paypal.com/cgi-bin/webscr?currency%5Fcode=EUR&business=me%2Bshop%40example.com"
            "&amount%5F1=12.50&quantity%5F1=1&item%5Fname%5F1=Blue%20Mug%20%26%20Co&upload=1&cmd=%5Fcart");
  EXPECT_EQ(PayPalCartLink("a@b.c", "USD&x=1", "1", "x"),
            "https://www.paypal.com/cgi-bin/webscr?currency%5Fcode=USD%26x%3D1&business=a%40b.c"
            "&amount%5F1=1&quantity%5F1=1&item%5Fname%5F1=x&upload=1&cmd=%5Fcart");

  ButtonEditorsUnderTest t;
  TElementEditor& bar = t.Bar();
  // With an empty account the label shows a placeholder; it reads account,currency.
  t.S().SetText(G::Shop, "flash_shopping_email", "");
  t.S().SetText(G::Shop, "flash_shopping_currencycode", "USD");
  bar.Refresh();
  EXPECT_EQ(bar.Page(2)->findChild<QLabel*>("ShopAccount")->text(), "(no account set),USD");
  t.S().SetText(G::Shop, "flash_shopping_email", "seller@example.com");
  t.S().SetText(G::Shop, "flash_shopping_currencycode", "GBP");
  bar.Refresh();
  QWidget* page = bar.Page(2);
  EXPECT_EQ(page->findChild<QLabel*>("ShopAccount")->text(), "seller@example.com,GBP");
  // Amount and item are typed on page 2, which is button 3, so Make Link writes buttonurl3.
  page->findChild<QLineEdit*>("CartAmount")->setText("9.99");
  page->findChild<QLineEdit*>("CartItem")->setText("Tea");
  page->findChild<QPushButton*>("MakeLink")->click();
  EXPECT_EQ(t.S().Text(G::Button, "buttonurl3"), PayPalCartLink("seller@example.com", "GBP", "9.99", "Tea"));
  // Page 7 is button 8, past the first seven, and has no Make Link.
  EXPECT_EQ(bar.Page(7)->findChild<QPushButton*>("MakeLink"), nullptr) << "buttons 1 to 7 only";

  // "Edit" opens the shop editor, then releases the main views again.
  page->findChild<QPushButton*>("EditShop")->click();
  ASSERT_FALSE(t.context.shown.empty());
  EXPECT_EQ(t.context.shown.back(), "Flash eShop");
  // The count includes the release done by the shop editor itself.
  EXPECT_EQ(t.context.releases, 2) << "the shop editor's own, and once more after it";
}

TEST(ButtonEditor, MemoCommandsFontsAndBorderPreview) {
  ButtonEditorsUnderTest t;
  TElementEditor& bar = t.Bar();
  // Every dialog in this test gets row 40 and OK.
  QWidget* page = bar.Page(9);  // button 10
  t.context.onExec = [](QDialog& dialog) {
    dialog.findChild<QListWidget*>("StyleList")->setCurrentRow(40);
    return int(QDialog::Accepted);
  };
  // ChangeMemoStyle opens the Button Memo Style picker and stores its row in buttonmemoeffect_10;
  // NoMemoStyle resets that to 0.
  page->findChild<QPushButton*>("ChangeMemoStyle")->click();
  EXPECT_EQ(t.context.shown.back(), "Button Memo Style");
  EXPECT_EQ(t.S().Index(G::Button, "buttonmemoeffect_10"), 40);
  page->findChild<QPushButton*>("NoMemoStyle")->click();
  EXPECT_EQ(t.S().Index(G::Button, "buttonmemoeffect_10"), 0);
  bar.Page(0)->findChild<QPushButton*>("ChangeMemoStyle")->click();
  // Button 1's memo setting name carries no number.
  EXPECT_EQ(t.S().Index(G::Button, "buttonmemoeffect"), 40) << "button 1's has no number";

  t.S().SetText(G::Button, "buttonmemolinkdisplay_10", "More");
  t.S().SetIndex(G::Button, "buttonmemolinkTarget_10", 2);
  // NoMemoLink resets the display to None, the URL to the default link and the target to 0.
  page->findChild<QPushButton*>("NoMemoLink")->click();
  EXPECT_EQ(t.S().Text(G::Button, "buttonmemolinkdisplay_10"), "None");
  EXPECT_EQ(t.S().Text(G::Button, "buttonmemolinkURL_10"), defaults::kLinkUrl);
  EXPECT_EQ(t.S().Index(G::Button, "buttonmemolinkTarget_10"), 0);

  // The caption fonts: the bar's font record "3", the carousel's "3-2".
  t.context.project.SetFont("3", {.size = 12, .bold = false, .italic = true, .name = "Verdana"});
  t.context.fontAnswer = TSiteFont{.size = 15, .bold = true, .italic = false, .name = "Georgia"};
  // The font button offers stored record 3 to the font dialog and stores the answer.
  static_cast<QPushButton*>(bar.Control("3")->Input())->click();
  ASSERT_EQ(t.context.fontsOffered.size(), 1u);
  EXPECT_EQ(t.context.fontsOffered[0].name, "Verdana");
  EXPECT_EQ(t.context.project.Font("3"), *t.context.fontAnswer);
  // The button text shows the font's name, size and Bold.
  EXPECT_EQ(static_cast<QPushButton*>(bar.Control("3")->Input())->text(), "Georgia, 15 pt, Bold");
  // With no answer set, the carousel's button offers its own record 3-2, and the bar's record 3
  // keeps Georgia.
  t.context.fontAnswer.reset();
  static_cast<QPushButton*>(t.Carousel().Control("3-2")->Input())->click();
  EXPECT_EQ(t.context.fontsOffered.back(), t.context.project.Font("3-2"));
  EXPECT_EQ(t.context.project.Font("3").name, "Georgia");

  // Border row i >= 3 previews albumboader\(i - 2).swf; rows below and missing files show demo.swf.
  auto* borders = static_cast<QListWidget*>(bar.Control("buttonimagebordereffect")->Input());
  const std::filesystem::path tempd2 = t.context.work.path() / "tempd2.swf";
  struct Row {
    int row;
    bool preview;
  };
  // Row 5 maps to 3.swf, which exists, so tempd2.swf is written. Row 1 is below 3 and row 6 maps
  // to the absent 4.swf, so no copy appears for either.
  for (const Row& r : {Row{5, true}, Row{1, false}, Row{6, false}}) {
    // The copy is removed before each row so a leftover cannot pass the check.
    std::filesystem::remove(tempd2);
    borders->setCurrentRow(r.row);
    EXPECT_EQ(std::filesystem::exists(tempd2), r.preview) << r.row;
  }
}

TEST(ButtonEditors, OkRebuildsCancelKeepsAndTheCarouselAlwaysRebuilds) {
  struct Case {
    const char* element;
    int part;  // -1: by the element's name
    int answer;
    std::vector<TRebuildCaller> rebuilds;
  };
  // Button and Button3 open the bar by element name, and OK rebuilds once as Other. The carousel
  // rebuilds with RebuildCommand. The image-menu options part rebuilds nothing even on OK and
  // disables ImageMenuManager.
  const Case cases[] = {
      {"Button", -1, QDialog::Accepted, {TRebuildCaller::Other}},
      {"Button3", -1, QDialog::Rejected, {}},
      {"3D_Menu", -1, QDialog::Accepted, {TRebuildCaller::RebuildCommand}},
      {"3D_Menu", -1, QDialog::Rejected, {}},
      {"Tbuttonform", kButtonPartImageMenuOptions, QDialog::Accepted, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + std::to_string(c.answer));
    ButtonEditorsUnderTest t;
    const bool carousel = std::string(c.element) == "3D_Menu";
    // The carousel keeps its settings in the D3Button group, the bar in Button.
    const G group = carousel ? G::D3Button : G::Button;
    bool managerEnabled = true;
    t.context.onExec = [&](QDialog& dialog) {
      auto& editor = dynamic_cast<TElementEditor&>(dialog);
      // The value is stored as soon as it is typed, so Cancel keeps it too.
      static_cast<QSpinBox*>(editor.Control("buttonx1")->Input())->setValue(321);
      // The manager button may not exist, so its state is read only when it is found.
      if (auto* manager = dialog.findChild<QPushButton*>("ImageMenuManager")) managerEnabled = manager->isEnabled();
      return c.answer;
    };
    // Open takes a form name and a part; EditElement takes an element name.
    const bool confirmed = c.part >= 0 ? t.editors.Open(c.element, c.part) : t.editors.EditElement(c.element);
    EXPECT_EQ(confirmed, c.answer == QDialog::Accepted);
    EXPECT_EQ(t.S().Integer(group, "buttonx1"), 321) << "kept either way";
    std::vector<TRebuildCaller> callers;
    for (const auto& [caller, step] : t.context.rebuilds) callers.push_back(caller);
    EXPECT_EQ(callers, c.rebuilds);
    // Only the bar's releases are counted.
    if (!carousel) EXPECT_EQ(t.context.releases, 1) << "the button editor releases the main views";
    EXPECT_EQ(managerEnabled, c.part != kButtonPartImageMenuOptions);
  }
}

TEST(ButtonEditors, EditOpensTheElementsPage) {
  ButtonEditorsUnderTest t;
  struct Row {
    const char* element;
    int current;                // the page shown
    std::vector<int> visible;   // the pages offered besides the bar-wide ones
  };
  // Each bar element shows its own button page and hides the other per-button pages. Button20 is
  // page 19, Button_Slideshow page 20 and Button_ImageMenu page 21. Button Memo shows page 23 with
  // only page 0 among the button pages.
  const Row rows[] = {
      {"Button", 0, {0}},           {"Button7", 6, {6}},         {"Button20", 19, {19}},
      {"Button_Slideshow", 20, {20}}, {"Button_ImageMenu", 21, {21}}, {"Button Memo", 23, {0}},
  };
  for (const Row& row : rows) {
    std::vector<int> visible;
    int current = -1;
    t.context.onExec = [&](QDialog& dialog) {
      auto* pages = dialog.findChild<QTabWidget*>("EditorPages");
      // The first 22 pages are per-button; pages from 22 on are bar-wide and must stay visible.
      for (int i = 0; i < 22; ++i)
        if (pages->isTabVisible(i)) visible.push_back(i);
      for (int i = 22; i < pages->count(); ++i) EXPECT_TRUE(pages->isTabVisible(i)) << row.element;
      current = pages->currentIndex();
      return int(QDialog::Rejected);
    };
    t.editors.EditElement(row.element);
    EXPECT_EQ(current, row.current) << row.element;
    EXPECT_EQ(visible, row.visible) << row.element;
  }
  // The carousel: all its items, or item n with the carousel page.
  std::vector<bool> visible;
  t.context.onExec = [&](QDialog& dialog) {
    auto* pages = dialog.findChild<QTabWidget*>("EditorPages");
    visible.clear();
    for (int i = 0; i < pages->count(); ++i) visible.push_back(pages->isTabVisible(i));
    return int(QDialog::Rejected);
  };
  t.editors.EditElement("3D_Menu");
  // The carousel editor has 21 pages: 20 items, then the carousel page at index 20.
  EXPECT_EQ(visible, std::vector<bool>(21, true));
  t.editors.Open("Td3_button_form", 4);
  std::vector<bool> item4(21, false);
  // Item 4 is page 3, shown with the carousel page.
  item4[3] = item4[20] = true;
  EXPECT_EQ(visible, item4);
}

TEST(ButtonEditors, CarouselAddsItemsWithItsOwnSettings) {
  ButtonEditorsUnderTest t;
  // Carousel items 1 to 5 have faces in the D3Button group, so Add fills item 6.
  for (int n = 1; n <= 5; ++n) t.S().SetIndex(G::D3Button, ButtonSettingName("buttonindex", n), 3);
  t.PickStyle(1);
  t.Carousel().findChild<QPushButton*>("AddButton")->click();
  EXPECT_EQ(t.S().Index(G::D3Button, "buttonindex6"), 1);
  EXPECT_EQ(t.S().Text(G::D3Button, "buttontext6"), "link6");
  // The bar's buttonindex6 keeps the -1 it reads in a fresh project.
  EXPECT_EQ(t.S().Index(G::Button, "buttonindex6"), -1) << "the bar is not touched";
  EXPECT_EQ(t.Carousel().findChild<QPushButton*>("AddButton")->text(), "Add Button");
  // Only the bar's Add button mentions the link and cart choices.
  EXPECT_EQ(t.Bar().findChild<QPushButton*>("AddButton")->text(), "Add Button -> URL Link / Paypal Cart");
}

// The dialogs as a user sees them, for a look at their layout.
TEST(ButtonEditors, Screenshots) {
  ButtonEditorsUnderTest t;
  // Two styled bar buttons, one link and one memo, plus a styled carousel item, give the pages
  // something to draw.
  t.S().SetIndex(G::Button, "buttonindex1", 1);
  t.S().SetText(G::Button, "buttontext1", "<0>Home</0><1>Page</1>");
  t.S().SetFlag(G::Button, "buttonlinkcheckbox1", true);
  t.S().SetIndex(G::Button, "buttonindex2", 5);
  t.S().SetFlag(G::Button, "buttonmemocheckbox2", true);
  t.S().SetIndex(G::D3Button, "buttonindex1", 7);
  std::vector<std::pair<std::string, QImage>> shots;
  // Each shot shows the dialog, runs pending events so layout and painting finish, grabs it and
  // checks that nothing is clipped, then hides it.
  auto grab = [&](const std::string& name, QWidget& dialog) {
    dialog.show();
    RunEvents(50);
    shots.push_back({name, dialog.grab().toImage()});
    ExpectNothingClipped(dialog, name);
    dialog.hide();
  };
  t.context.onExec = [&](QDialog& dialog) {
    grab("button-editor-link", dialog);
    auto* pages = dialog.findChild<QTabWidget*>("EditorPages");
    pages->setCurrentIndex(1);
    grab("button-editor-memo", dialog);
    for (int page : {22, 23, 24}) {
      pages->setCurrentIndex(page);
      // Pages 22 to 24 are named from their tab text, with spaces turned to dashes and letters
      // lower-cased.
      grab("button-editor-" + pages->tabText(page).replace(' ', '-').toLower().toStdString(), dialog);
    }
    return int(QDialog::Rejected);
  };
  t.editors.Open("Tbuttonform", -1);
  t.context.onExec = [&](QDialog& dialog) {
    grab("carousel-editor", dialog);
    dialog.findChild<QTabWidget*>("EditorPages")->setCurrentIndex(20);
    grab("carousel-editor-carousel", dialog);
    return int(QDialog::Rejected);
  };
  t.editors.Open("Td3_button_form", -1);
  t.context.onExec = [&](QDialog& dialog) {
    // Both pickers come through the same hook, and the style picker's window title tells them
    // apart.
    grab(dialog.windowTitle() == "Button Index" ? "style-picker" : "memo-style-picker", dialog);
    return int(QDialog::Rejected);
  };
  // Row 33 with an icon opens the style picker on its image kind.
  t.Bar().StylePicker().Pick(33, "icon\\home.png");
  t.Bar().Page(1)->findChild<QPushButton*>("ChangeMemoStyle")->click();
  // Five bar shots, two carousel shots and the two pickers make nine.
  ASSERT_EQ(shots.size(), 9u);
  for (const auto& [name, image] : shots) {
    // An empty grab is reported before the image is saved under its name.
    EXPECT_FALSE(image.isNull()) << name;
    SaveScreenshot(image, name);
  }
}

}  // namespace
}  // namespace marvique::test
