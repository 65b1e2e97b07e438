// How the editors open: the options editor with its theme preview loaded,
// its background pictures shown and on its first page whatever page was used
// last; a theme chosen in the main window's gallery through the options
// editor's "Web Page Theme" page; and the slot editors opened without a slot
// (or their "Show All" commands) showing the slots in use, the first slot
// when none is.

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <fstream>

#include <gtest/gtest.h>

#include "compose/PageDecorations.h"
#include "tests/app/EditorTestKit.h"
#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
namespace fs = std::filesystem;

// Looks up the position of a theme's caption in the options editor's list, matching the exact
// "Theme [name]" form. A missing theme records a non-fatal failure and returns -1, which no list
// entry has, so the test goes on.
int ThemeIndex(const std::string& name) {
  const auto entries = ThemeListEntries();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == "Theme [" + name + "]") return int(i);
  ADD_FAILURE() << "no theme " << name;
  return -1;
}

// Reads, in tab order, which pages of the dialog's "EditorPages" tab widget are visible. The
// dialog must have a widget of that name.
std::vector<bool> VisibleTabs(QDialog& dialog) {
  auto* pages = dialog.findChild<QTabWidget*>("EditorPages");
  std::vector<bool> visible;
  for (int i = 0; i < pages->count(); ++i) visible.push_back(pages->isTabVisible(i));
  return visible;
}

TEST(OptionsEditorOpening, ThemePreviewAndPicturesAreShownAndTheFirstPageIsInFront) {
  ContextUnderTest context;
  // The theme folder and its page exist before the editor is made, so the preview loaded on
  // opening has a file whose path the test can compare.
  const fs::path theme = context.program.path() / "mc_thumb" / "html" / "Crafty";
  fs::create_directories(theme);
  std::ofstream(theme / "Crafty.htm") << "<html><body>Crafty</body></html>";
  QImage wood(40, 30, QImage::Format_RGB32);
  wood.fill(Qt::darkYellow);
  // The photos/texture folder is made by ContextUnderTest. The stored edit text texture\\wood.jpg
  // has to lead to this file for the picture check below to pass.
  ASSERT_TRUE(wood.save(QString::fromStdString((context.program.path() / "photos" / "texture" / "wood.jpg").string())));
  TSettingStore& s = context.project.Settings();
  s.SetIndex(G::Options, "SWFOption_Webpage_Index", ThemeIndex("Crafty"));
  s.SetFlag(G::Options, "PageBackGroundImageEnabled", true);
  s.SetText(G::Options, "PageBackGroundImageEdit", "texture\\wood.jpg");
  context.project.Settings().SetText(TSettingGroup::Options, "html_background_image_edit", "Defalut");  // as "Use Default" stores it

  TEditorContext editorContext = context.Make();
  FakePagePreview* preview = nullptr;
  // The factory returns the fake to the editor, which takes ownership, and keeps only a raw
  // pointer. The pointer is read while editors is still alive.
  editorContext.dialogs.makePagePreview = [&](QWidget* parent) -> std::unique_ptr<TPagePreview> {
    auto fake = std::make_unique<FakePagePreview>(parent);
    preview = fake.get();
    return fake;
  };
  TEditorSet editors(std::move(editorContext));
  int current = -1;
  bool pictureShown = false;
  QString themeBackground, themePicture;
  // The answer takes the dialog's state at the moment it runs. It then moves to page 2 and
  // rejects, so the second opening shows whether the last page used is remembered.
  context.onExec = [&](QDialog& dialog) {
    auto* pages = dialog.findChild<QTabWidget*>("EditorPages");
    current = pages->currentIndex();
    pictureShown = !dialog.findChild<QLabel*>("BackgroundPicture")->pixmap().isNull();
    themeBackground = dialog.findChild<QLineEdit*>("html_background_image_edit")->text();
    themePicture = dialog.findChild<QLabel*>("ThemeBackgroundPicture")->text();
    pages->setCurrentIndex(2);  // the user looks at "Sound" last
    return int(QDialog::Rejected);
  };
  editors.Open("TSWFOptionForm");
  ASSERT_TRUE(preview);
  ASSERT_FALSE(preview->addresses.empty()) << "the theme preview is loaded on opening";
  EXPECT_EQ(preview->Last().toStdString(), (theme / "Crafty.htm").string());
  EXPECT_EQ(current, 0) << "Flash Main in front";
  EXPECT_TRUE(pictureShown) << "the page background as a picture";
  EXPECT_EQ(themeBackground, "Default") << "the stored \"Defalut\" reads right";
  EXPECT_EQ(themePicture, "The theme's own picture");
  EXPECT_EQ(context.project.Settings().Text(TSettingGroup::Options, "html_background_image_edit"), "Defalut") << "and is stored as it was";

  // The same answer runs again and overwrites current with this opening's front page.
  editors.Open("TSWFOptionForm");
  EXPECT_EQ(current, 0) << "again on Flash Main, not on the page used last";
}

TEST(ThemeGallery, AThemeIsChosenThroughTheOptionsEditorsThemePage) {
  FormUnderTest f;
  f.StartUp();
  // The starting index is read after the sample opens, so the clicked theme is compared with that
  // project's own theme.
  ASSERT_TRUE(f.form->OpenGalleryEntry("sample1"));
  const int before = f.form->Project().Settings().Index(G::Options, "SWFOption_Webpage_Index");
  QListWidget* gallery = f.form->ThemeGallery();
  ASSERT_GT(gallery->count(), 3);
  // The assert below makes sure item 3's stored theme differs from the current one, so a matching
  // selected row can only come from the click.
  QListWidgetItem* item = gallery->item(3);
  const int chosen = item->data(Qt::UserRole).toInt();
  ASSERT_NE(chosen, before);

  std::string page;
  int listed = -1;
  // Records the page in front and the row selected in the theme list, then rejects so nothing is
  // stored.
  f.editorAnswer = [&](QDialog& dialog) {
    page = dialog.findChild<QTabWidget*>("EditorPages")->currentWidget()->objectName().toStdString();
    // The list is the first QListWidget inside the widget named after the setting.
    listed = dialog.findChild<QWidget*>("SWFOption_Webpage_Index")->findChild<QListWidget*>()->currentRow();
    return int(QDialog::Rejected);
  };
  // The movie's bytes are taken before the click, so the check after it proves a rejected editor
  // leaves temp.swf untouched.
  const std::string movie = ReadFileBytes(f.Working("temp.swf"));
  emit gallery->itemClicked(item);
  EXPECT_EQ(f.editorsShown, std::vector<std::string>{"Advance Options"});
  EXPECT_EQ(page, "Web Page Theme");
  EXPECT_EQ(listed, chosen) << "the theme is selected in the editor";
  EXPECT_EQ(ReadFileBytes(f.Working("temp.swf")), movie) << "nothing is rebuilt before OK";

  // OK builds the page in the theme.
  f.editorAnswer = [&](QDialog&) { return int(QDialog::Accepted); };
  // With auto rebuild on, accepting is expected to store item 4's theme index and build the themed
  // page. Item 4 is a different entry from the one just rejected.
  f.form->findChild<QCheckBox*>("AutoRebuildBox")->setChecked(true);
  emit gallery->itemClicked(gallery->item(4));
  EXPECT_EQ(f.form->Project().Settings().Index(G::Options, "SWFOption_Webpage_Index"),
            gallery->item(4)->data(Qt::UserRole).toInt());
  EXPECT_TRUE(f.form->Previews().HtmlEditorPageShown()) << "the themed page was built";
}

// The slot editors opened without a slot show the slots in use, as their
// "Show All" commands do; with none in use, the first slot.
TEST(SlotEditorsOpening, WithoutASlotTheSlotsInUseAreShown) {
  // One case per slot editor: its class, the object name of its Show All button, its slot page
  // count, a way to put slot k in use, and the visibility expected for the pages after the slots.
  struct Slots {
    const char* editorClass;
    const char* showAll;
    int pages;  // slot pages, then the pages every opening shows
    // Slot numbers count from 1: use(project, 2) and use(project, 3) mark the pages at indexes 1
    // and 2.
    std::function<void(TSiteProject&, int k)> use;
    std::vector<bool> always;
  };
  // Builds a use function that fills the text block named stem plus k, e.g. "StaticMemo2" for k =
  // 2.
  auto text = [](const char* stem) {
    return [stem](TSiteProject& p, int k) { p.SetTextBlock(stem + std::to_string(k), "text"); };
  };
  const Slots cases[] = {
      {"Tstaticmemoform", "ShowAll", 7, text("StaticMemo"), {}},
      {"Tdynamic_Text_Input_form", "AllTexts", 3, text("AnimatedText"), {}},
      {"Tstatictextform", "ShowAllTexts", 6, text("TextMemo"), {true}},  // the shared effects page
      {"Tshapeboxform", "AllWindows", 5,
       [](TSiteProject& p, int k) { p.Settings().SetIndex(G::ShapeBox, "shape" + std::to_string(k) + "listbox", 3); },
       {}},
      {"Tstaticimage_form", "AllImages", 4,
       [](TSiteProject& p, int k) {
         p.Settings().SetText(G::StaticImage, StaticImageNames(k).file, "photo" + std::to_string(k) + ".jpg");
       },
       {}},
  };
  // Each case gets its own context and editor set, so slots used in one case cannot show in the
  // next.
  for (const Slots& c : cases) {
    SCOPED_TRACE(c.editorClass);
    ContextUnderTest context;
    TEditorSet editors(context.Make());
    std::vector<bool> opened, commanded;
    context.onExec = [&](QDialog& dialog) {
      opened = VisibleTabs(dialog);
      QPushButton* all = dialog.findChild<QPushButton*>(c.showAll);
      EXPECT_NE(all, nullptr) << c.showAll;
      if (all) {
        // The last slot page (pages - 1) is made visible before Show All is clicked. This way
        // commanded proves the command hides unused pages rather than keeping what was already
        // showing.
        qobject_cast<QTabWidget*>(dialog.findChild<QTabWidget*>("EditorPages"))->setTabVisible(c.pages - 1, true);
        all->click();
        commanded = VisibleTabs(dialog);
      }
      return int(QDialog::Rejected);
    };
    // With no slot in use, the expected list is pages entries with only the first true, then the
    // always entries. For example, the static text case gives six slot entries [true, five false]
    // plus the shared effects page, seven in all.
    std::vector<bool> first(size_t(c.pages), false);
    first[0] = true;
    first.insert(first.end(), c.always.begin(), c.always.end());
    editors.Open(c.editorClass);
    EXPECT_EQ(opened, first) << "none in use: the first slot";
    EXPECT_EQ(commanded, first);

    c.use(context.project, 2);
    c.use(context.project, 3);
    // For Tshapeboxform with 5 pages, slots 2 and 3 in use give [false, true, true, false, false].
    std::vector<bool> used(size_t(c.pages), false);
    used[1] = used[2] = true;
    used.insert(used.end(), c.always.begin(), c.always.end());
    // The same editor set opens again, and the answer overwrites opened and commanded.
    editors.Open(c.editorClass);
    EXPECT_EQ(opened, used);
    EXPECT_EQ(commanded, used);
  }
}

}  // namespace
}  // namespace marvique::test
