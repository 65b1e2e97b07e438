// From the HTML content editor to the published page, without a display: the
// "HTML Editor" dialog runs on a stand-in page (a document whose editing
// commands change a string), its result goes through the "HTML DIV Text"
// editor into the project, and `marvique-cli build` publishes the saved
// project with the edited text in the layer at its place.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/editors/HtmlContentEditor.h"
#include "tests/app/HtmlEditPageStandIn.h"
#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

// The window on a gallery project whose "HTML DIV Text" dialog opens the
// content editor on text 1 and hands it to `work`.
struct EditorChain {
  explicit EditorChain(std::function<int(TIEForm&, StandInEditPage&)> work) : work(std::move(work)) {
    f.StartUp();
    EXPECT_TRUE(f.form->OpenGalleryEntry("sample1"));
    f.editorAnswer = [this](QDialog& dialog) {
      if (auto* form = qobject_cast<TIEForm*>(&dialog)) {
        auto* page = dynamic_cast<StandInEditPage*>(form->Page());
        if (!page) {
          ADD_FAILURE() << "the content editor runs on the stand-in page";
          return int(QDialog::Rejected);
        }
        return this->work(*form, *page);
      }
      auto* edit = dialog.findChild<QPushButton*>("HtmlEditor1");
      if (!edit) {
        ADD_FAILURE() << "no \"HTML Editor\" button for text 1";
        return int(QDialog::Rejected);
      }
      edit->click();
      return int(QDialog::Accepted);
    };
  }

  FormUnderTest f;
  std::function<int(TIEForm&, StandInEditPage&)> work;
};

// Sets the page factory before the editors are first made.
FormUnderTest& WithStandInPage(FormUnderTest& f) {
  f.form->Editors().Context().dialogs.makeHtmlEditPage = [](QWidget* parent) {
    return std::make_unique<StandInEditPage>(parent);
  };
  return f;
}

TEST(HtmlEditorToPublishedPage, AnEditedTextIsSavedAndPublishedInItsLayerAtItsPlace) {
  std::string opened;
  EditorChain chain([&](TIEForm& form, StandInEditPage& page) {
    opened = form.Source()->toPlainText().toStdString();
    EXPECT_NE(page.loaded.find("charset=\"utf-8\""), std::string::npos) << "the fragment went into a document";
    EXPECT_TRUE(page.designMode);
    page.ExecCommand("selectAll", false, {});
    page.ExecCommand("insertText", false, "Edited in design mode");
    form.findChild<QPushButton*>("Bold")->click();  // the toolbar's command on the selection
    EXPECT_TRUE(form.findChild<QPushButton*>("Bold")->isChecked()) << "the toolbar follows the selection";
    form.SaveButton()->click();
    return form.result();
  });
  FormUnderTest& f = WithStandInPage(chain.f);
  const std::string before = f.form->Project().TextBlock("StaticMemo1");

  ASSERT_TRUE(f.form->Editors().EditElement("HTML Text1"));
  EXPECT_EQ(f.editorsShown, (std::vector<std::string>{"HTML DIV Text", "HTML Editor"}));
  EXPECT_EQ(opened, QString::fromStdString(before).replace("\r\n", "\n").toStdString())
      << "the editor opened on the layer's text";
  EXPECT_EQ(f.form->Project().TextBlock("StaticMemo1"), "<b>Edited in design mode</b>");
  EXPECT_NE(ReadFileBytes(f.Working("flashtemp.htm")).find("<b>Edited in design mode</b>"), std::string::npos)
      << "OK rebuilt the page";

  f.saveAnswer = Q(f.Working("edited.fls"));
  ASSERT_TRUE(f.form->SaveProject());
  const std::filesystem::path out = f.Working("published");
  auto result = RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote(f.Working("cli").string()) + " " +
                           ShellQuote(CliPath().string()) + " build " + ShellQuote(f.Working("edited.fls").string()) +
                           " --out " + ShellQuote(out.string()) + " --html");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string html = ReadFileBytes(out / "edited.html");
  // The layer of text 1 and the text inside it, before the next layer opens.
  const size_t layer = html.find("left: 420px; top: 180px");
  ASSERT_NE(layer, std::string::npos) << "the layer stands at its place";
  const size_t text = html.find("<b>Edited in design mode</b>", layer);
  ASSERT_NE(text, std::string::npos) << "the published layer holds the edited text";
  EXPECT_EQ(html.find("</div>", layer) > text, true) << "inside the layer";
  EXPECT_EQ(html.find(before), std::string::npos) << "the old text is gone";
  EXPECT_TRUE(f.warnings.empty()) << f.warnings.front();
}

TEST(HtmlEditorToPublishedPage, ThePageThatGivesNoTextKeepsTheDialogOpenAndTheSourcePageStillEdits) {
  std::vector<std::string> stages;
  std::string opened;
  EditorChain chain([&](TIEForm& form, StandInEditPage& page) {
    // No answer from the page: OK warns and the dialog stays open.
    opened = form.Source()->toPlainText().toStdString();
    page.silent = true;
    form.SaveButton()->click();
    stages.push_back(form.result() == QDialog::Accepted ? "closed" : "kept open");
    // The "HTML" page keeps its text when the page does not answer; typed source is the result.
    form.Pages()->setCurrentIndex(1);
    EXPECT_EQ(form.Source()->toPlainText().toStdString(), opened) << "the source page kept its text";
    form.Source()->setPlainText("line one<br >\nline two");
    form.SaveButton()->click();
    stages.push_back(form.result() == QDialog::Accepted ? "closed" : "kept open");
    return form.result();
  });
  FormUnderTest& f = WithStandInPage(chain.f);

  ASSERT_TRUE(f.form->Editors().EditElement("HTML Text1"));
  EXPECT_EQ(stages, (std::vector<std::string>{"kept open", "closed"}));
  // Two warnings: OK without the page's text, and the "HTML" page kept its source.
  ASSERT_EQ(f.warnings.size(), 2u);
  EXPECT_NE(f.warnings[0].find("did not give its text in time"), std::string::npos) << f.warnings[0];
  EXPECT_NE(f.warnings[0].find("Please try \"OK && Save\" again"), std::string::npos) << f.warnings[0];
  EXPECT_EQ(f.form->Project().TextBlock("StaticMemo1"), "line one<br >\r\nline two") << "lines end in CR LF";
}

TEST(HtmlEditorToPublishedPage, CancelKeepsTheText) {
  EditorChain chain([](TIEForm& form, StandInEditPage& page) {
    page.ExecCommand("selectAll", false, {});
    page.ExecCommand("insertText", false, "thrown away");
    form.findChild<QPushButton*>("CancelButton")->click();
    return form.result();
  });
  FormUnderTest& f = WithStandInPage(chain.f);
  const std::string before = f.form->Project().TextBlock("StaticMemo1");
  f.form->Editors().EditElement("HTML Text1");
  EXPECT_EQ(f.form->Project().TextBlock("StaticMemo1"), before);
}

}  // namespace
}  // namespace marvique::test
