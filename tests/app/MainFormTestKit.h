#pragma once
// The main window under test without a display: stand-in preview views that
// record what the window asks of them, dialogs that give set answers, and the
// build tree's program folder with a fresh working folder.

#include <QDialog>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "app/PreviewPages.h"
#include "app/StageDesigner.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {

inline QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

class FakeMoviePreview : public TMoviePreview {
 public:
  explicit FakeMoviePreview(QWidget* parent) : widget_(new QWidget(parent)) {}
  QWidget* Widget() override { return widget_; }
  void SetMovie(const QString& path) override { movies.push_back(path); }
  QString Movie() const override { return movies.empty() ? QString() : movies.back(); }
  void SetVariable(const QString& name, const QString& value) override { variables.push_back(name + "=" + value); }
  int CurrentFrame() override { return frame; }
  void SetLockMouseClick(bool on) override { lock = on; }
  bool LockMouseClick() const override { return lock; }
  bool KeepsFileOpen() const override { return keepsFileOpen; }
  QPixmap Snapshot() override {
    QPixmap picture(widget_->size());
    picture.fill(Qt::red);
    return picture;
  }

  std::vector<QString> movies;
  std::vector<QString> variables;
  bool lock = false;
  int frame = 5;
  bool keepsFileOpen = true;  // as a player control that holds its movie's file

 private:
  QWidget* widget_;
};

class FakePagePreview : public TPagePreview {
 public:
  explicit FakePagePreview(QWidget* parent) : widget_(new QWidget(parent)) {}
  QWidget* Widget() override { return widget_; }
  void Navigate(const QString& address) override { addresses.push_back(address); }
  QString LocationURL() const override { return addresses.empty() ? QString() : addresses.back(); }
  TElementPosition FindElementPosition(const QString& id) override {
    queries.push_back(id);
    if (duringQuery) duringQuery();
    if (error) throw EBrowserDocumentError(*error);
    return position;
  }
  QPixmap Snapshot() override {
    QPixmap picture(widget_->size());
    picture.fill(Qt::green);
    return picture;
  }
  bool KeepsFilesOpen() const override { return keepsFilesOpen; }
  void AskMoviesPlaying(std::function<void(bool)> answer) override { answer(moviesPlaying); }
  QString Last() const { return addresses.empty() ? QString() : addresses.back(); }

  std::vector<QString> addresses;
  bool keepsFilesOpen = true;  // as a browser control that holds its page's files
  bool moviesPlaying = true;   // whether the page's movies have loaded
  std::vector<QString> queries;
  TElementPosition position;
  std::optional<std::string> error;
  std::function<void()> duringQuery;  // runs while a query waits for the page

 private:
  QWidget* widget_;
};

// The window's child of this type and object name (a failure when there is none).
template <typename T>
T* Child(TMainForm& form, const char* name) {
  T* child = form.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// A main window on the build tree's program folder and a fresh working folder,
// with stand-in views and scripted dialogs.
class FormUnderTest {
 public:
  explicit FormUnderTest(TComposer composer = ComposeMovie, std::vector<TLibraryClip> clips = ShippedLibraryClips(),
                         std::filesystem::path program = ProgramDir(), std::filesystem::path working = {},
                         const std::function<void(TMainFormOptions&)>& adjust = {}) {
    EnsureApplication(false);
    TMainFormOptions options;
    options.workspace = TWorkspace(program, working.empty() ? work.path() : working);
    options.startupDelayMs = -1;  // the tests run the start-up themselves
    options.composer = std::move(composer);
    options.libraryClips = std::move(clips);
    TPreviewFactory previews;
    previews.movie = [this](QWidget* parent) {
      auto fake = std::make_unique<FakeMoviePreview>(parent);
      movie = fake.get();
      return fake;
    };
    previews.page = [this](QWidget* parent) {
      auto fake = std::make_unique<FakePagePreview>(parent);
      page = fake.get();
      return fake;
    };
    previews.backgroundMovie = [this](QWidget* parent) {
      auto fake = std::make_unique<FakeMoviePreview>(parent);
      background = fake.get();
      return fake;
    };
    options.previews = previews;
    options.dialogs.showMessage = [this](const QString& text) { messages.push_back(text.toStdString()); };
    options.dialogs.showWarning = [this](const QString& text) {
      messages.push_back(text.toStdString());
      warnings.push_back(text.toStdString());
    };
    options.dialogs.chooseProjectToOpen = [this](const QString& start) {
      openStarts.push_back(start);
      return openAnswer;
    };
    options.dialogs.chooseProjectToSave = [this](const QString& start) {
      saveStarts.push_back(start);
      return saveAnswer;
    };
    options.dialogs.askSaveChanges = [this] {
      ++questions;
      return closeAnswer;
    };
    // The element editors: every dialog closes at once unless a test answers.
    options.editorDialogs.exec = [this](QDialog& dialog) {
      editorsShown.push_back(dialog.windowTitle().toStdString());
      return editorAnswer ? editorAnswer(dialog) : int(QDialog::Rejected);
    };
    options.editorDialogs.showMessage = [this](QWidget*, const QString& text) {
      messages.push_back(text.toStdString());
    };
    options.editorDialogs.showWarning = [this](QWidget*, const QString& text) {
      messages.push_back(text.toStdString());
      warnings.push_back(text.toStdString());
    };
    options.editorDialogs.chooseFile = [](QWidget*, const QString&, const QString&) { return QString(); };
    options.editorDialogs.chooseColour = [](QWidget*, int32_t) { return std::optional<int32_t>(); };
    options.editorDialogs.chooseFont = [](QWidget*, const TSiteFont&) { return std::optional<TSiteFont>(); };
    options.dialogs.confirm = [this](const QString& question) {
      confirmations.push_back(question.toStdString());
      return confirmAnswer;
    };
    options.dialogs.choosePublishTarget = [this](TPublishTarget& target) {
      if (!publishTarget) return false;
      target = *publishTarget;
      return true;
    };
    if (adjust) adjust(options);
    form = std::make_unique<TMainForm>(std::move(options));
  }

  // The start-up, as the timer runs it.
  void StartUp() { form->RunStartUp(); }

  std::filesystem::path Working(const std::string& name) const { return work.path() / name; }

  // The designer's "Edit" on an element (its key or name): `look` sees the
  // editor dialog shown, which then closes with Cancel. The name of the page
  // the editor showed ("" when none was shown); editorsShown holds its title.
  std::string EditInDesigner(const std::string& element, const std::function<void(QDialog&)>& look = {}) {
    form->Designer().Select(element);
    EXPECT_TRUE(form->Designer().Selection()) << element;
    std::string page;
    editorsShown.clear();
    editorAnswer = [&](QDialog& dialog) {
      page = dialog.findChild<QTabWidget*>("EditorPages")->currentWidget()->objectName().toStdString();
      if (look) look(dialog);
      return int(QDialog::Rejected);
    };
    form->Designer().EditButton()->click();
    editorAnswer = {};
    return page;
  }

  TempDir work{"app-form"};
  FakeMoviePreview* movie = nullptr;
  FakeMoviePreview* background = nullptr;  // the designer's second player
  FakePagePreview* page = nullptr;
  std::vector<std::string> messages;
  std::vector<std::string> warnings;  // also in messages
  std::vector<QString> openStarts, saveStarts;
  QString openAnswer, saveAnswer;
  TSaveChangesAnswer closeAnswer = TSaveChangesAnswer::Cancel;
  int questions = 0;
  std::vector<std::string> confirmations;
  std::vector<std::string> editorsShown;                // titles of the editor dialogs shown
  std::function<int(QDialog&)> editorAnswer;            // how a shown editor closes

  bool confirmAnswer = true;
  std::optional<TPublishTarget> publishTarget;
  std::unique_ptr<TMainForm> form;
};

}  // namespace marvique::test
