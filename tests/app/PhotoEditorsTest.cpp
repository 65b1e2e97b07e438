// The photo editors ("SlideShow&&Thumb", "3D Slideshow", "Image/Icon Menu"):
// the rows their lists write, the list commands worked through the widgets,
// the settings the editors set themselves, OK and Cancel, the element
// dispatch, the album's previews, and a screenshot of each dialog
// (test-screenshots/app/editor-*.png).

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/editors/EditorDispatch.h"
#include "app/editors/PhotoRows.h"
#include "app/editors/RowListEditing.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/EditorTestKit.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using G = TSettingGroup;
using Rows = std::vector<std::string>;

// A movie view that records the movies it is pointed at.
class TRecordingMovieView : public TMoviePreview {
 public:
  // Keeps a reference to the test's vector, so that vector must outlive the view.
  explicit TRecordingMovieView(std::vector<QString>& shown) : shown_(shown) {}
  QWidget* Widget() override { return &widget_; }
  void SetMovie(const QString& path) override { shown_.push_back(path); }
  // Reports the last path set, or an empty QString before any.
  QString Movie() const override { return shown_.empty() ? QString() : shown_.back(); }
  void SetVariable(const QString&, const QString&) override {}
  // Frame -1 and the empty calls around it give the editors a view that never plays.
  int CurrentFrame() override { return -1; }
  void SetLockMouseClick(bool) override {}
  bool LockMouseClick() const override { return false; }
  QPixmap Snapshot() override { return {}; }

 private:
  QWidget widget_;
  std::vector<QString>& shown_;
};

// The editors on the program folder of the build (its photos and components)
// and a fresh working folder, with scripted dialogs.
struct PhotoEditors {
  // Each dialog is scripted. chooseFiles records its start folder and returns files, messages are
  // kept, exec runs Exec, and every movie preview records into movies.
  PhotoEditors() {
    EnsureApplication(false);
    editors = std::make_unique<TEditorSet>(TEditorContext{
        .project = project,
        .workspace = workspace,
        .rebuild = [this](TRebuildCaller caller, const std::string& step) { rebuilds.push_back({caller, step}); },
        .releasePreviews = {},
        .dialogs = {.chooseFiles = [this](QWidget*, const QString& start, const QString&) {
                      starts.push_back(start);
                      return files;
                    },
                    .showMessage = [this](QWidget*, const QString& text) { messages.push_back(text.toStdString()); },
                    .exec = [this](QDialog& dialog) { return Exec(dialog); },
                    .makeMoviePreview = [this](QWidget*) { return std::make_unique<TRecordingMovieView>(movies); }},
    });
  }
  // A row part's dialog shows its text and takes lineAnswer (none: cancelled).
  int Exec(QDialog& dialog) {
    // Row part dialogs are answered here, before onExec. Any other dialog is rejected when no
    // onExec is set.
    if (auto* part = dynamic_cast<TRowDialog*>(&dialog)) {
      lineShown = part->Text("text");
      if (!lineAnswer) return QDialog::Rejected;
      part->SetText("text", *lineAnswer);
      return QDialog::Accepted;
    }
    return onExec ? onExec(dialog) : int(QDialog::Rejected);
  }
  // Throws on an unknown editor class, so a test stops at once. Refresh makes the widgets read the
  // current project.
  TElementEditor& Editor(const char* editorClass) {
    TElementEditor* editor = editors->Editor(editorClass);
    if (!editor) throw std::logic_error(editorClass);
    editor->Refresh();
    return *editor;
  }
  static TRowList& ListOf(TElementEditor& editor, const char* listName) {
    // The list is found under "<listName>Box". The result is not checked, so the name must exist.
    return *editor.findChild<TRowList*>(QString(listName) + "Box");
  }
  static void Click(TElementEditor& editor, const char* name) {
    auto* button = editor.findChild<QPushButton*>(name);
    if (!button) throw std::logic_error(name);
    // A failed ASSERT returns from Click only: the failure is recorded and the test goes on. This
    // makes a click on a disabled command fail instead of doing nothing.
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
  }
  static bool Enabled(TElementEditor& editor, const char* setting) {
    return editor.Control(setting)->Widget()->isEnabled();
  }
  std::string Photo(const char* name) const { return (ProgramDir() / "photos" / name).string(); }

  // Members initialise in this order: workspace needs work's path, and the editors built in the
  // constructor hold references to project and workspace.
  TempDir work{"photo-editors"};
  TWorkspace workspace{ProgramDir(), work.path()};
  TSiteProject project;
  std::unique_ptr<TEditorSet> editors;
  std::vector<std::pair<TRebuildCaller, std::string>> rebuilds;
  std::vector<std::string> messages;
  std::vector<QString> starts, movies;
  QStringList files;
  QString lineShown;
  std::optional<QString> lineAnswer;
  std::function<int(QDialog&)> onExec;
};

// ---- the rows, without widgets

TEST(PhotoRows, AddedFilesBecomeRowsOfTheirList) {
  EnsureApplication(false);
  TempDir work("photo-rows");
  const TWorkspace workspace(ProgramDir(), work.path());
  const fs::path library = ProgramDir() / "photos" / "aurora.jpg";
  const fs::path icon = ProgramDir() / "photos" / "icon" / "star.png";
  const fs::path disk = work.path() / "mine" / "sea.jpg";
  using F = TPhotoRowForm;
  struct Case {
    const char* what;
    F form;
    Rows before;
    std::vector<fs::path> files;
    Rows after;
  };
  const std::string d = disk.string();
  const Case cases[] = {
      {"album: library relative, disk whole", F::Album, {}, {library, disk}, {"aurora.jpg", d}},
      {"album: a photo already listed is added once", F::Album, {d}, {disk, disk, library, library},
       {d, "aurora.jpg"}},
      {"album: an empty path adds nothing", F::Album, {"x.jpg"}, {fs::path()}, {"x.jpg"}},
      {"3D: library photo with its file caption", F::D3Slideshow, {}, {library},
       {"aurora.jpg#This is photo file aurora.jpg"}},
      {"3D: disk photo with its full path", F::D3Slideshow, {}, {disk}, {d + "#Your photo " + d}},
      {"3D: listed under another caption", F::D3Slideshow, {"aurora.jpg#Lights"}, {library}, {"aurora.jpg#Lights"}},
      {"menu: numbered from the rows before, icons and repeats kept", F::ImageMenu, {"a.jpg#<label>A</label>"},
       {icon, icon},
       {"a.jpg#<label>A</label>",
        "icon\\star.png#<label>This Test2</label><content>this is news reader test content2</content>"
        "<url>http://www.example.com/</url>",
        "icon\\star.png#<label>This Test3</label><content>this is news reader test content3</content>"
        "<url>http://www.example.com/</url>"}},
  };
  for (const Case& c : cases) EXPECT_EQ(AddPhotoRows(c.before, c.files, workspace, c.form), c.after) << c.what;
}

// The caption is everything after the first '#', later '#'s included. A row without '#' is all
// caption, so rewriting it gives "#Dawn" with no picture.
TEST(PhotoRows, CaptionsAndEntriesReadAndWriteTheirParts) {
  struct CaptionCase {
    const char *row, *caption, *rewritten;
  };
  for (const CaptionCase& c : {CaptionCase{"sea.jpg#The sea", "The sea", "sea.jpg#Dawn"},
                               CaptionCase{"sea.jpg#a#b", "a#b", "sea.jpg#Dawn"},
                               CaptionCase{"no picture here", "no picture here", "#Dawn"},
                               CaptionCase{"sea.jpg#", "", "sea.jpg#Dawn"}}) {
    EXPECT_EQ(CaptionOf(c.row), c.caption) << c.row;
    EXPECT_EQ(WithCaption(c.row, "Dawn"), c.rewritten) << c.row;
  }

  struct EntryCase {
    const char* row;
    TMenuEntry entry;
  };
  // The picture is the text before '#'; without '#' there is none. The unclosed content tag yields
  // an empty content and no label or url. Writing each entry and reading it back gives the same
  // entry.
  const EntryCase entries[] = {
      {"icon\\home.PNG#<label>Home</label><content>Start</content><url>http://a.example/</url>",
       {"icon\\home.PNG", "Home", "Start", "http://a.example/"}},
      {"<label>No picture</label><url>u</url>", {"", "No picture", "", "u"}},
      {"p.jpg#<content>only content", {"p.jpg", "", "", ""}},
  };
  for (const EntryCase& c : entries) {
    EXPECT_EQ(ReadMenuEntry(c.row), c.entry) << c.row;
    EXPECT_EQ(ReadMenuEntry(WriteMenuEntry(c.entry)), c.entry) << "round trip of " << c.row;
  }
}

// MoveRow returns the row's new index. It returns nullopt when the move would leave the list or
// the index is out of range, and then the rows stay as they were.
TEST(PhotoRows, MoveAndRemoveStayWithinTheList) {
  struct Case {
    size_t index;
    int by;
    std::optional<size_t> to;
    Rows after;
  };
  for (const Case& c : {Case{1, -1, 0, {"b", "a", "c"}}, Case{1, 1, 2, {"a", "c", "b"}},
                        Case{0, -1, std::nullopt, {"a", "b", "c"}}, Case{2, 1, std::nullopt, {"a", "b", "c"}},
                        Case{5, -1, std::nullopt, {"a", "b", "c"}}}) {
    Rows rows = {"a", "b", "c"};
    EXPECT_EQ(MoveRow(rows, c.index, c.by), c.to) << c.index << " by " << c.by;
    EXPECT_EQ(rows, c.after) << c.index << " by " << c.by;
  }
  // RemoveRow returns the index to select next. Removing the last of three gives 1 and removing
  // the first gives 0; an index out of range or a list left empty gives -1.
  Rows rows = {"a", "b", "c"};
  EXPECT_EQ(RemoveRow(rows, 2), 1);
  EXPECT_EQ(rows, (Rows{"a", "b"}));
  EXPECT_EQ(RemoveRow(rows, 7), -1);
  EXPECT_EQ(RemoveRow(rows, 0), 0);
  EXPECT_EQ(RemoveRow(rows, 0), -1);
  EXPECT_TRUE(rows.empty());
}

// ---- the lists worked through the dialogs

TEST(PhotoEditors, AlbumListAddsMovesAndRemovesPhotos) {
  PhotoEditors t;
  TElementEditor& album = t.Editor("Tslideshowform");
  TRowList& list = PhotoEditors::ListOf(album, "photogallerygrid");
  t.files = {QString::fromStdString(t.Photo("aurora.jpg")), QString::fromStdString(t.Photo("desert.jpg"))};
  PhotoEditors::Click(album, "AddLibrary");
  // "AddLibrary" starts its file dialog in the program's photos folder.
  EXPECT_EQ(t.starts.back().toStdString(), (ProgramDir() / "photos").string());
  const std::string disk = (t.work.path() / "own.jpg").string();
  t.files = {QString::fromStdString(disk)};
  PhotoEditors::Click(album, "AddDisk");
  PhotoEditors::Click(album, "AddDisk");  // the same disk photo twice: added once
  // The block holds one row per line, each ended by CRLF; library photos are stored by name only.
  EXPECT_EQ(t.project.TextBlock("Photos"), "aurora.jpg\r\ndesert.jpg\r\n" + disk + "\r\n");
  ASSERT_EQ(list.View()->topLevelItemCount(), 3);

  // Commands that act on a row wait for one; a moved row stays selected.
  EXPECT_FALSE(album.findChild<QPushButton*>("Remove")->isEnabled());
  list.Select(2);
  PhotoEditors::Click(album, "MoveUp");
  EXPECT_EQ(t.project.TextBlockLines("Photos"), (Rows{"aurora.jpg", disk, "desert.jpg"}));
  EXPECT_EQ(list.Selected(), 1);
  PhotoEditors::Click(album, "MoveDown");
  // MoveDown stays enabled on the last row, since Click asserts it, but changes nothing there.
  PhotoEditors::Click(album, "MoveDown");  // already last: stays
  EXPECT_EQ(t.project.TextBlockLines("Photos"), (Rows{"aurora.jpg", "desert.jpg", disk}));
  EXPECT_EQ(list.Selected(), 2);

  // The selected photo shows; one that cannot be found says so.
  auto* preview = album.findChild<QLabel*>("photogallerygridPreview");
  list.Select(0);
  EXPECT_FALSE(preview->pixmap().isNull());
  list.Select(2);
  // own.jpg is never written to disk, so its preview shows the text instead of a picture.
  EXPECT_EQ(preview->text(), "Picture not found");

  PhotoEditors::Click(album, "Remove");
  EXPECT_EQ(t.project.TextBlockLines("Photos"), (Rows{"aurora.jpg", "desert.jpg"}));
  // After Remove no row is selected.
  EXPECT_EQ(list.Selected(), -1);
  PhotoEditors::Click(album, "RemoveAll");
  EXPECT_TRUE(t.project.TextBlock("Photos").empty());
}

TEST(PhotoEditors, SlideshowCaptionsAndMenuEntriesAreEditedInPlace) {
  PhotoEditors t;
  TElementEditor& slideshow = t.Editor("Td3_slideshowform");
  t.project.SetTextBlock("3D_Photos", "aurora.jpg#Lights\r\nautumn.jpg#Leaves\r\n");
  // The text block was set after the editor opened, so Refresh is needed for the list to read it.
  slideshow.Refresh();
  TRowList& photos = PhotoEditors::ListOf(slideshow, "d3_photogallerygrid");
  photos.Select(1);
  t.lineAnswer = "Golden leaves";
  PhotoEditors::Click(slideshow, "EditHint");
  // The dialog showed the old caption, and the answer replaces only the caption part of the row.
  EXPECT_EQ(t.lineShown, "Leaves");
  EXPECT_EQ(t.project.TextBlockLines("3D_Photos"), (Rows{"aurora.jpg#Lights", "autumn.jpg#Golden leaves"}));
  t.lineAnswer.reset();  // cancelled: unchanged
  PhotoEditors::Click(slideshow, "EditHint");
  EXPECT_EQ(t.project.TextBlockLines("3D_Photos")[1], "autumn.jpg#Golden leaves");
  PhotoEditors::Click(slideshow, "RemoveAll");
  EXPECT_EQ(photos.Selected(), -1);
  // With the list emptied nothing is selected, and "EditHint" waits for a row.
  EXPECT_FALSE(slideshow.findChild<QPushButton*>("EditHint")->isEnabled());

  TElementEditor& menu = t.Editor("Tnewsreader_form");
  t.files = {QString::fromStdString((ProgramDir() / "photos" / "icon" / "home.png").string())};
  PhotoEditors::Click(menu, "AddLibrary");
  // The image menu's "AddLibrary" starts in photos\icon instead of photos.
  EXPECT_EQ(t.starts.back().toStdString(), (ProgramDir() / "photos" / "icon").string());
  TRowList& entries = PhotoEditors::ListOf(menu, "newsreader_grid");
  entries.Select(0);
  struct Part {
    const char* command;
    const char* shown;
    const char* answer;
  };
  // Each part's dialog shows the new entry's text: label and content numbered 1 as the first row,
  // and kNewEntryLink as its link.
  for (const Part& p : {Part{"EditLabel", "This Test1", "Home"}, Part{"EditContent", "this is news reader test content1", "Start here"},
                        Part{"EditUrl", kNewEntryLink, "http://www.example.com/home.html"}}) {
    t.lineAnswer = p.answer;
    PhotoEditors::Click(menu, p.command);
    EXPECT_EQ(t.lineShown, p.shown) << p.command;
  }
  EXPECT_EQ(t.project.TextBlock("NewsReader"),
            "icon\\home.png#<label>Home</label><content>Start here</content>"
            "<url>http://www.example.com/home.html</url>\r\n");
  EXPECT_EQ(entries.Selected(), 0);
  // A part cannot hold a tag that would end it early.
  t.lineAnswer = "a</label>b";
  PhotoEditors::Click(menu, "EditContent");
  // A closing label tag is refused even in the content part, with a message, and the stored
  // content stays as it was.
  EXPECT_EQ(t.messages.back(), "The text cannot hold \"</label>\".");
  EXPECT_EQ(ReadMenuEntry(t.project.TextBlockLines("NewsReader")[0]).content, "Start here");
}

// ---- the settings the editors set themselves

TEST(PhotoEditors, AlbumEmptyListResetsAndDisablesAndRulesFollowTheChoices) {
  PhotoEditors t;
  TSettingStore& s = t.project.Settings();
  t.project.SetTextBlock("Photos", "aurora.jpg\r\n");
  s.SetInteger(G::Slideshow, "photowidth", 480);
  s.SetInteger(G::Slideshow, "photodelay", 9);
  s.SetFlag(G::Slideshow, "thumbenabled", true);
  // Cancelling leaves the editor in the set, so Editor() can reach it after EditElement returns.
  t.onExec = [](QDialog&) { return int(QDialog::Rejected); };
  t.editors->EditElement("SlideShow");
  TElementEditor& album = *t.editors->Editor("Tslideshowform");
  EXPECT_EQ(s.Integer(G::Slideshow, "photowidth"), 480) << "a list with photos keeps its settings";
  EXPECT_TRUE(PhotoEditors::Enabled(album, "galleryx"));

  // Rules that follow the choices.
  struct Rule {
    const char* setting;
    const char* value;
    const char* control;
    bool enabled;
  };
  // Border 1 enables the border colour and border 2 disables it. Autoplay off disables the delay,
  // thumbnails off disable their width, and round rect off disables the shape.
  for (const Rule& r : {Rule{"photoborderindex", "1", "photobordercolor", true},
                        Rule{"photoborderindex", "2", "photobordercolor", false},
                        Rule{"photoautoplay", "False", "photodelay", false},
                        Rule{"photoautoplay", "True", "photodelay", true},
                        Rule{"thumbenabled", "False", "gallerythumbwidth", false},
                        Rule{"thumbroundrect", "False", "thumbshape", false},
                        Rule{"thumbroundrect", "True", "thumbshape", true}}) {
    s.SetValue(G::Slideshow, r.setting, r.value);
    album.SettingChanged(r.setting);
    EXPECT_EQ(PhotoEditors::Enabled(album, r.control), r.enabled) << r.setting << "=" << r.value << ": " << r.control;
  }
  // A border clip turns the thumbnails' shape off and holds it off.
  s.SetIndex(G::Slideshow, "photoborderindex", 5);
  album.SettingChanged("photoborderindex");
  EXPECT_FALSE(s.Flag(G::Slideshow, "thumbroundrect"));
  EXPECT_FALSE(PhotoEditors::Enabled(album, "thumbroundrect"));

  // Emptying the list: a small photo with a delay of 5, everything else off.
  PhotoEditors::Click(album, "RemoveAll");
  // Removing every photo resets the album: photo size 100 x 100, delay 5, autoplay on, transition
  // and border 0, thumbnails off.
  EXPECT_EQ(s.Integer(G::Slideshow, "photowidth"), 100);
  EXPECT_EQ(s.Integer(G::Slideshow, "photoheight"), 100);
  EXPECT_EQ(s.Integer(G::Slideshow, "photodelay"), 5);
  EXPECT_EQ(s.Index(G::Slideshow, "slideshoweffect"), 0);
  EXPECT_EQ(s.Index(G::Slideshow, "photoborderindex"), 0);
  EXPECT_FALSE(s.Flag(G::Slideshow, "thumbenabled"));
  EXPECT_TRUE(s.Flag(G::Slideshow, "photoautoplay"));
  // Every setting control is disabled, while "AddDisk" stays enabled so photos can be added again.
  for (const auto& control : album.Controls())
    EXPECT_FALSE(control->Widget()->isEnabled()) << control->Decl().setting;
  EXPECT_TRUE(album.findChild<QPushButton*>("AddDisk")->isEnabled());
}

TEST(PhotoEditors, LinkedHoldersTakeTheMemoPanelsPlace) {
  PhotoEditors t;
  TSettingStore& s = t.project.Settings();
  const std::pair<const char*, int> panel[] = {{"buttonmemoposx", 12}, {"buttonmemoposy", 34},
                                               {"buttonmemopanelwidth", 560}, {"buttonmemopanelheight", 420}};
  for (auto [name, value] : panel) s.SetInteger(G::Button, name, value);
  // With buttonindex8 and buttonindex21 set, both the album and the image menu copy the button
  // memo panel's position and size into their own and disable those fields.
  s.SetIndex(G::Button, "buttonindex8", 2);
  s.SetIndex(G::Button, "buttonindex21", 1);
  t.project.SetTextBlock("Photos", "aurora.jpg\r\n");

  struct Case {
    const char* element;
    const char* editorClass;
    G group;
    std::array<const char*, 4> place;
  };
  for (const Case& c : {Case{"SlideShow", "Tslideshowform", G::Slideshow, {"photox", "photoy", "photowidth", "photoheight"}},
                        Case{"Image Menu", "Tnewsreader_form", G::NewsReader,
                             {"newsreader_photox", "newsreader_photoy", "Newsreader_width", "Newsreader_height"}}}) {
    t.editors->EditElement(c.element);
    TElementEditor& editor = *t.editors->Editor(c.editorClass);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(s.Integer(c.group, c.place[i]), panel[i].second) << c.place[i];
      EXPECT_FALSE(PhotoEditors::Enabled(editor, c.place[i])) << c.place[i];
    }
  }
  // "Unlink to button" frees the menu's place.
  TElementEditor& menu = *t.editors->Editor("Tnewsreader_form");
  // "Unlink" sets buttonindex21 to 0 and enables the menu's width again.
  PhotoEditors::Click(menu, "Unlink");
  EXPECT_EQ(s.Index(G::Button, "buttonindex21"), 0);
  EXPECT_TRUE(PhotoEditors::Enabled(menu, "Newsreader_width"));
  // "Button Options" opens the button editor for the link button, or says it cannot.
  if (!t.editors->Editor("Tbuttonform")) {
    PhotoEditors::Click(menu, "ButtonOptions");
    ASSERT_FALSE(t.messages.empty());
    EXPECT_EQ(t.messages.back(), "The editor \"Button (Links/Flying Memo/Image)\" is not available yet.");
  }
}

TEST(PhotoEditors, ImageMenuStylesFixTheEntryPictureSize) {
  PhotoEditors t;
  TSettingStore& s = t.project.Settings();
  TElementEditor& menu = t.Editor("Tnewsreader_form");
  struct Case {
    const char* style;
    int width, height;
    bool widthFree, heightFree;
  };
  // 222 is overwritten by every style below.
  s.SetInteger(G::NewsReader, "newsreader_photowidth", 222);
  // Each style fixes the picture size. Where a side stays free, its field stays enabled and the
  // size shown is only a default.
  for (const Case& c : {Case{"IconMenu_H_image", 100, 100, false, false}, Case{"IconMenu_Accordion_V2", 100, 90, true, false},
                        Case{"IconMenu_Accordion_H1", 100, 90, false, true}, Case{"IconMenu_H_menu", 100, 85, true, false},
                        Case{"IconMenu_List", 100, 69, true, false}, Case{"IconMenu_V_image", 100, 100, false, false}}) {
    static_cast<QAbstractButton*>(menu.Control(c.style)->Input())->click();
    EXPECT_EQ(s.Integer(G::NewsReader, "newsreader_photowidth"), c.width) << c.style;
    EXPECT_EQ(s.Integer(G::NewsReader, "newsreader_photoheight"), c.height) << c.style;
    EXPECT_EQ(PhotoEditors::Enabled(menu, "newsreader_photowidth"), c.widthFree) << c.style;
    EXPECT_EQ(PhotoEditors::Enabled(menu, "newsreader_photoheight"), c.heightFree) << c.style;
  }
}

// ---- OK, Cancel, the dispatch and the previews

TEST(PhotoEditors, OkRebuildsAsTheEditorCancelKeepsAndEditOpensTheRightEditor) {
  PhotoEditors t;
  t.project.SetTextBlock("Photos", "aurora.jpg\r\n");
  struct Case {
    const char* element;
    const char* title;
    const char* spin;
    G group;
    int page;
  };
  for (const Case& c : {Case{"SlideShow", "SlideShow&&Thumb", "photox", G::Slideshow, 0},
                        Case{"Album Thumb", "SlideShow&&Thumb", "photoy", G::Slideshow, 0},
                        Case{"3D_SlideShow", "3D Slideshow", "d3_slideshow_radius", G::D3Slideshow, 0},
                        Case{"Image Menu", "Image/Icon Menu", "newsreader_photox", G::NewsReader, 0}}) {
    // Each element is run with Cancel, then OK. The spin value is 66 on Cancel and 77 on OK.
    for (int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
      SCOPED_TRACE(std::string(c.element) + (answer == QDialog::Accepted ? " OK" : " Cancel"));
      t.rebuilds.clear();
      const int value = answer == QDialog::Accepted ? 77 : 66;
      QString title;
      std::vector<bool> visible;
      t.onExec = [&](QDialog& dialog) {
        title = dialog.windowTitle();
        auto* pages = dialog.findChild<QTabWidget*>("EditorPages");
        for (int i = 0; i < pages->count(); ++i) visible.push_back(pages->isTabVisible(i));
        EXPECT_EQ(pages->currentIndex(), c.page);
        static_cast<QSpinBox*>(static_cast<TElementEditor&>(dialog).Control(c.spin)->Input())->setValue(value);
        return answer;
      };
      // EditElement returns true only on OK.
      EXPECT_EQ(t.editors->EditElement(c.element), answer == QDialog::Accepted);
      EXPECT_EQ(title, c.title);
      EXPECT_EQ(std::count(visible.begin(), visible.end(), true), 1) << "one page shown";
      // The value set in the dialog stays in the settings even after Cancel.
      EXPECT_EQ(t.project.Settings().Integer(c.group, c.spin), value) << "kept";
      ASSERT_EQ(t.rebuilds.size(), answer == QDialog::Accepted ? 1u : 0u);
      if (!t.rebuilds.empty()) {
        EXPECT_EQ(t.rebuilds[0].first, TRebuildCaller::Other);
        // The rebuild's step is the dialog's title.
        EXPECT_EQ(t.rebuilds[0].second, c.title);
      }
    }
  }

  // "Button Options" opens the button editor on the image menu's link button,
  // without its "Image Menu Manager" and without a rebuild of its own: only
  // the image menu's OK rebuilds.
  t.rebuilds.clear();
  std::vector<std::string> opened;
  // The hook runs twice, nested: the menu's exec clicks "ButtonOptions" before returning. That
  // order fills opened as menu title, button title, current tab and manager state.
  t.onExec = [&](QDialog& dialog) {
    opened.push_back(dialog.windowTitle().toStdString());
    if (dialog.windowTitle() == "Image/Icon Menu") {
      auto* options = dialog.findChild<QPushButton*>("ButtonOptions");
      if (options) options->click();
      return int(QDialog::Accepted);
    }
    auto* pages = dialog.findChild<QTabWidget*>("EditorPages");
    opened.push_back(pages->tabText(pages->currentIndex()).toStdString());
    auto* manager = dialog.findChild<QPushButton*>("ImageMenuManager");
    opened.push_back(manager && manager->isEnabled() ? "manager enabled" : "manager disabled");
    return int(QDialog::Accepted);
  };
  EXPECT_TRUE(t.editors->EditElement("Image Menu"));
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[1], "Button (Links/Flying Memo/Image)");
  EXPECT_EQ(opened[3], "manager disabled");
  ASSERT_EQ(t.rebuilds.size(), 1u) << "the button editor inside does not rebuild";
  EXPECT_EQ(t.rebuilds[0].second, "Image/Icon Menu");
}

TEST(PhotoEditors, AlbumPreviewsTransitionsAndBordersInItsMovieView) {
  PhotoEditors t;
  t.project.SetTextBlock("Photos", "aurora.jpg\r\n");
  TElementEditor& album = t.Editor("Tslideshowform");
  TSettingStore& s = t.project.Settings();
  const QString demo = QString::fromStdString((ProgramDir() / "demo.swf").string());
  auto choose = [&](const char* setting, int row) {
    t.movies.clear();
    s.SetIndex(G::Slideshow, setting, row);
    album.SettingChanged(setting);
    return t.movies;
  };
  const QString cells = QString::fromStdString((ProgramDir() / "albumboader" / "fronteffectbox3x3circle.swf").string());
  // Transition 1 shows demo.swf first, then its file in albumboader, and names that file in the
  // label.
  EXPECT_EQ(choose("slideshoweffect", 1), (std::vector<QString>{demo, cells}));
  EXPECT_EQ(album.findChild<QLabel*>("TransitionPreview")->text(), "fronteffectbox3x3circle.swf");
  // The scripted transitions have ready-made previews: "Random Box" is prevswf\album3.swf.
  const QString randomBox = QString::fromStdString((ProgramDir() / "prevswf" / "album3.swf").string());
  EXPECT_EQ(choose("slideshoweffect", 7), (std::vector<QString>{demo, randomBox}));
  EXPECT_EQ(album.findChild<QLabel*>("TransitionPreview")->text(), "album3.swf");
  // A border clip is previewed through tempd2.swf: Border 4 is albumboader\4.swf.
  const QString temp = QString::fromStdString((t.work.path() / "tempd2.swf").string());
  std::vector<QString> shown = choose("photoborderindex", 6);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), temp);
  EXPECT_TRUE(fs::file_size(t.work.path() / "tempd2.swf") > 100);
  // A colour border has no clip, so the view ends on demo.swf.
  EXPECT_EQ(choose("photoborderindex", 1).back(), demo) << "a colour border has no clip";
}

// ---- how they look

TEST(PhotoEditors, DialogsLookFinished) {
  PhotoEditors t;
  t.project.SetTextBlock("Photos", "aurora.jpg\r\nautumn.jpg\r\ndesert.jpg\r\nphoto01.jpg\r\n");
  t.project.SetTextBlock("3D_Photos", "aurora.jpg#Northern lights\r\nautumn.jpg#Autumn walk\r\ndesert.jpg#Dunes\r\n");
  t.project.SetTextBlock("NewsReader",
                         "icon\\home.png#<label>Welcome home</label><content>Start here</content>"
                         "<url>http://www.example.com/</url>\r\n"
                         "autumn.jpg#<label>Autumn walks</label><content>Five trails</content>"
                         "<url>http://www.example.com/autumn.html</url>\r\n");
  t.project.Settings().SetFlag(G::Slideshow, "thumbenabled", true);
  struct Shot {
    const char *editorClass, *list, *stem;
    std::vector<std::string> pages;
  };
  for (const Shot& shot : {Shot{"Tslideshowform", "photogallerygrid", "editor-album", {"photos", "border", "thumbs"}},
                           Shot{"Td3_slideshowform", "d3_photogallerygrid", "editor-3d-slideshow", {"page"}},
                           Shot{"Tnewsreader_form", "newsreader_grid", "editor-image-menu", {"page"}}}) {
    TElementEditor& editor = t.Editor(shot.editorClass);
    // Row 1 is selected so the screenshots show a preview and enabled row commands.
    PhotoEditors::ListOf(editor, shot.list).Select(1);
    editor.adjustSize();
    // The dialogs must fit within 1100 x 900.
    EXPECT_LE(editor.height(), 900) << shot.stem;
    EXPECT_LE(editor.width(), 1100) << shot.stem;
    SaveEditorPages(editor, shot.stem, shot.pages);
    editor.hide();
  }
}

}  // namespace
}  // namespace marvique::test
