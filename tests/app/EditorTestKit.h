#pragma once
// The editors under test: an editor context on a fresh program and working
// folder whose dialogs give set answers and record what the editors ask.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/editors/EditorDispatch.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/MainFormTestKit.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {

// An editor context on a fresh program and working folder, recording what the
// editors ask of the program.
struct ContextUnderTest {
  ContextUnderTest() {
    EnsureApplication(false);
    std::filesystem::create_directories(program.path() / "sound" / "music");
    std::filesystem::create_directories(program.path() / "photos" / "texture");
  }
  TEditorContext Make() {
    return TEditorContext{
        .project = project,
        .workspace = workspace,
        .rebuild = [this](TRebuildCaller caller, const std::string& step) { rebuilds.push_back({caller, step}); },
        .releasePreviews = [this] { ++releases; },
        .dialogs = {.chooseFile = [this](QWidget*, const QString& start, const QString& filter) {
                      fileStarts.push_back(start);
                      fileFilters.push_back(filter);
                      return fileAnswer;
                    },
                    .chooseColour = [this](QWidget*, int32_t) { return colourAnswer; },
                    .showMessage = [this](QWidget*, const QString& text) { messages.push_back(text.toStdString()); },
                    .exec = [this](QDialog& dialog) {
                      shown.push_back(dialog.windowTitle().toStdString());
                      return onExec ? onExec(dialog) : int(QDialog::Rejected);
                    },
                    .editHtml = {},
                    .makePagePreview = {},
                    .makeMoviePreview = [this](QWidget* parent) -> std::unique_ptr<TMoviePreview> {
                      auto fake = std::make_unique<FakeMoviePreview>(parent);
                      moviePreviews.push_back(fake.get());
                      return fake;
                    },
                    .chooseFont = [this](QWidget*, const TSiteFont& font) {
                      fontsOffered.push_back(font);
                      return fontAnswer;
                    }},
    };
  }

  TempDir program{"editors-program"}, work{"editors-work"};
  TWorkspace workspace{program.path(), work.path()};
  TSiteProject project;
  std::vector<std::pair<TRebuildCaller, std::string>> rebuilds;
  int releases = 0;
  std::vector<QString> fileStarts, fileFilters;
  QString fileAnswer;
  std::optional<int32_t> colourAnswer;
  std::optional<TSiteFont> fontAnswer;
  std::vector<TSiteFont> fontsOffered;  // the fonts the font dialog was opened on
  std::vector<std::string> messages;
  std::function<int(QDialog&)> onExec;
  std::vector<std::string> shown;  // titles of the dialogs run, in order
  std::vector<FakeMoviePreview*> moviePreviews;  // the movie views the editors made, in order
};

// The push button of this object name inside a widget (a failure when there is none).
inline QPushButton* ButtonNamed(QWidget& owner, const char* name) {
  auto* button = owner.findChild<QPushButton*>(name);
  EXPECT_NE(button, nullptr) << name;
  return button;
}

// No visible caption, button or field of `window` is squeezed below the size it needs.
inline void ExpectNothingClipped(QWidget& window, const std::string& where) {
  for (QWidget* w : window.findChildren<QWidget*>()) {
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                         qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QAbstractSpinBox*>(w);
    // The line edit inside a spin field or a combo box, and the scroll arrows of
    // a tab bar, are the field's and the style's own business.
    const bool inner = qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                       qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QTabBar*>(w->parentWidget());
    if (!control || inner || !w->isVisible()) continue;
    const QSize need = w->minimumSizeHint();
    EXPECT_TRUE(w->width() >= need.width() && w->height() >= need.height())
        << where << ": " << w->metaObject()->className() << " \"" << w->objectName().toStdString() << "\" is "
        << w->width() << " x " << w->height() << ", needs " << need.width() << " x " << need.height();
  }
}

// Shows the editor and saves each page as stem + "-" + names[page]; no page clips a control.
inline void SaveEditorPages(TElementEditor& editor, const std::string& stem, const std::vector<std::string>& names) {
  editor.show();
  for (int page = 0; page < editor.Pages()->count() && page < int(names.size()); ++page) {
    editor.Pages()->setCurrentIndex(page);
    RunEvents(20);
    SaveScreenshot(editor.grab().toImage(), stem + "-" + names[size_t(page)]);
    ExpectNothingClipped(editor, names[size_t(page)]);
  }
}

// Shows a dialog, saves it and checks that it clips nothing.
inline void SaveDialog(QDialog& dialog, const std::string& name) {
  dialog.show();
  RunEvents(20);
  SaveScreenshot(dialog.grab().toImage(), name);
  ExpectNothingClipped(dialog, name);
}

}  // namespace marvique::test
