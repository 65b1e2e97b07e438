#pragma once
// The editors under test: an editor context on a fresh program and working
// folder whose dialogs give set answers and record what the editors ask.

#include <QDialog>
#include <QPushButton>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/editors/EditorDispatch.h"
#include "tests/app/AppTestSupport.h"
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
                    .exec = [this](QDialog& dialog) { return onExec ? onExec(dialog) : int(QDialog::Rejected); },
                    .editHtml = {},
                    .makePagePreview = {},
                    .chooseFont = [this](QWidget*, const TSiteFont&) { return fontAnswer; }},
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
  std::vector<std::string> messages;
  std::function<int(QDialog&)> onExec;
};

// The push button of this object name inside a widget (a failure when there is none).
inline QPushButton* ButtonNamed(QWidget& owner, const char* name) {
  auto* button = owner.findChild<QPushButton*>(name);
  EXPECT_NE(button, nullptr) << name;
  return button;
}

}  // namespace marvique::test
