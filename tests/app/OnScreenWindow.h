#pragma once
// The main window on a virtual display with the real views (Ruffle and the
// web view), started up and active, for tests that work it through the window
// system. Its messages and questions are kept for the test to read; every
// question is answered yes.

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/LocalWebServer.h"
#include "app/MainForm.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {

class OnScreenWindow : public ::testing::Test {
 protected:
  explicit OnScreenWindow(const std::string& scratch) : work_(scratch) {}

  // The window's options: the build tree's program folder with this test's
  // working folder, a short start-up delay, messages and questions kept. A
  // test may change them before StartWindow.
  TMainFormOptions WindowOptions() {
    EnsureApplication(true);
    TLocalWebServer::Instance().SetRuffleFolder(QString::fromStdString((ProgramDir() / "ruffle").string()));
    TMainFormOptions options;
    options.workspace = TWorkspace(ProgramDir(), work_.path());
    options.startupDelayMs = 200;
    options.dialogs.showMessage = [this](const QString& text) { messages_.push_back(text.toStdString()); };
    options.dialogs.showWarning = options.dialogs.showMessage;
    options.dialogs.confirm = [this](const QString& question) {
      questions_.push_back(question.toStdString());
      return true;
    };
    return options;
  }

  // Makes the window at 1400 x 1000, shows it, waits for its start-up and
  // makes it the active window (keys reach its shortcuts only then).
  void StartWindow(TMainFormOptions options) {
    form_ = std::make_unique<TMainForm>(std::move(options));
    form_->resize(1400, 1000);
    form_->show();
    QSignalSpy finished(form_.get(), &TMainForm::StartUpFinished);
    ASSERT_TRUE(finished.wait(20000)) << "the start-up did not run";
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get(), 10000));
  }

  QWindow* window() { return form_->windowHandle(); }
  std::string LastMessage() const { return messages_.empty() ? "" : messages_.back(); }

  TempDir work_;
  std::vector<std::string> messages_, questions_;
  std::unique_ptr<TMainForm> form_;
};

}  // namespace marvique::test
