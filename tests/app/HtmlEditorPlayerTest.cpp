// The HTML content editor on a virtual display: a text of a gallery project is
// rewritten in the web view's design mode with the editing commands, confirmed,
// the project saved, and `marvique-cli build --html` publishes a page that
// holds the edited text at the layer's place.

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/LocalWebServer.h"
#include "app/MainForm.h"
#include "app/WebBrowserView.h"
#include "app/editors/HtmlContentEditor.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

// Works the HTML content editor once it shows: replaces the text in the
// visual page, makes it bold, and confirms with "OK && Save".
void EditWhenShown(std::string& seenSource, int tries = 100) {
  QTimer::singleShot(200, [&seenSource, tries] {
    auto* form = qobject_cast<TIEForm*>(QApplication::activeModalWidget());
    if (!form) {
      if (tries > 0) EditWhenShown(seenSource, tries - 1);
      else ADD_FAILURE() << "the HTML editor is not shown";
      return;
    }
    seenSource = form->Source()->toPlainText().toStdString();
    TWebBrowserView* browser = form->Browser();
    ASSERT_TRUE(browser->DesignMode()) << "the visual page is in design mode";
    // Bold from the toolbar on the whole text, then typing over it.
    EXPECT_TRUE(browser->ExecCommand("selectAll"));
    form->RunCommand("Bold");
    EXPECT_TRUE(browser->ExecCommand("insertText", false, "Edited in design mode"));
    SaveScreenshot(form->grab().toImage(), "html-editor-visual");
    form->SaveButton()->click();
  });
}

TEST(HtmlEditorOnScreen, AnEditedTextIsPublishedAtItsPlace) {
  EnsureApplication(true);
  TLocalWebServer::Instance().SetRuffleFolder(QString::fromStdString((ProgramDir() / "ruffle").string()));
  TempDir work("app-html-editor");
  std::vector<std::string> messages;
  TMainFormOptions options;
  options.workspace = TWorkspace(ProgramDir(), work.path());
  options.startupDelayMs = 200;
  options.dialogs.showMessage = [&](const QString& text) { messages.push_back(text.toStdString()); };
  options.dialogs.showWarning = options.dialogs.showMessage;
  const std::filesystem::path saved = work / "edited.fls";
  options.dialogs.chooseProjectToSave = [&](const QString&) { return QString::fromStdString(saved.string()); };
  // The "HTML DIV Text" dialog: its "HTML Editor" button, then "OK".
  std::string seenSource;
  options.editorDialogs.exec = [&](QDialog& dialog) {
    EditWhenShown(seenSource);
    dialog.findChild<QPushButton*>("HtmlEditor1")->click();
    return int(QDialog::Accepted);
  };
  TMainForm form(std::move(options));
  form.resize(1280, 900);
  form.show();
  form.activateWindow();
  QSignalSpy finished(&form, &TMainForm::StartUpFinished);
  ASSERT_TRUE(finished.wait(20000));
  ASSERT_TRUE(form.OpenGalleryEntry("sample1"));

  ASSERT_TRUE(form.Editors().EditElement("HTML Text1"));
  EXPECT_NE(seenSource.find("<b>News</b>"), std::string::npos) << "the editor opened on the text: " << seenSource;
  const std::string text = form.Project().TextBlock("StaticMemo1");
  EXPECT_NE(text.find("Edited in design mode"), std::string::npos) << text;
  EXPECT_TRUE(text.find("<b>") != std::string::npos || text.find("bold") != std::string::npos)
      << "the Bold command: " << text;
  EXPECT_EQ(text.find("News"), std::string::npos) << text;
  EXPECT_NE(ReadFileBytes(work / "flashtemp.htm").find("Edited in design mode"), std::string::npos)
      << "OK rebuilt the page";

  ASSERT_TRUE(form.SaveProject()) << (messages.empty() ? "" : messages.back());
  const std::filesystem::path out = work / "published";
  auto result = RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote((work / "cli").string()) + " " +
                           ShellQuote(CliPath().string()) + " build " + ShellQuote(saved.string()) + " --out " +
                           ShellQuote(out.string()) + " --html");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string page = ReadFileBytes(out / "edited.html");
  const size_t layer = page.find("left: 420px; top: 180px");
  ASSERT_NE(layer, std::string::npos) << "the layer stands at its place";
  const size_t edited = page.find("Edited in design mode", layer);
  ASSERT_NE(edited, std::string::npos) << "the published layer holds the edited text";
  EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace marvique::test
