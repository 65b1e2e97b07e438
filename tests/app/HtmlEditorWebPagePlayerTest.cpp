// The HTML content editor on its real page, the web view in design mode, with
// real key presses: the toolbar follows the selection, and "OK && Save" gives
// the typed text back.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include "app/WebEngineSetup.h"
#include "app/editors/HtmlContentEditor.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

TEST(HtmlEditorWebPage, TypedTextFollowedByTheToolbarComesBackOnOkAndSave) {
  EnsureApplication(true);
  TempDir work("app-html-webpage");
  std::vector<std::string> warnings;
  TIEForm form(work.path() / "htmledit.html", nullptr, {},
               [&](QWidget*, const QString& text) { warnings.push_back(text.toStdString()); });
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 10000));
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 10000));
  form.Open("News of the day");
  ASSERT_TRUE(warnings.empty()) << warnings.front();

  // Keys go to the engine's own widget behind the view.
  auto* web = form.Page()->Widget()->findChild<QWebEngineView*>();
  ASSERT_NE(web, nullptr);
  QWidget* keys = web->focusProxy() ? web->focusProxy() : web;
  keys->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return RunScriptSync(web->page(), "document.hasFocus()").toBool(); }, 10000));
  // Key presses reach the page asynchronously: each step waits for its effect.
  auto pageSays = [&](const char* script) { return RunScriptSync(web->page(), script).toString().toStdString(); };
  QTest::keyClicks(keys, "Typed ");
  ASSERT_TRUE(WaitUntil([&] { return pageSays("document.body.textContent") == "Typed News of the day"; }, 10000))
      << pageSays("document.body.textContent");
  QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return pageSays("String(getSelection())") == "Typed News of the day"; }, 10000));
  auto* bold = form.findChild<QPushButton*>("Bold");
  ASSERT_NE(bold, nullptr);
  EXPECT_FALSE(bold->isChecked());
  bold->click();
  // The selection's state reaches the toolbar from the page's own reports.
  EXPECT_TRUE(WaitUntil([&] { return bold->isChecked(); }, 10000)) << "Bold on the selection shows on its button";
  QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(keys, "!");
  ASSERT_TRUE(WaitUntil([&] { return pageSays("document.body.textContent").ends_with("!"); }, 10000));
  form.grab().save(QString::fromStdString(ScreenshotPath("html-editor-web-page").string()));

  form.SaveButton()->click();
  ASSERT_EQ(form.result(), int(QDialog::Accepted)) << (warnings.empty() ? "" : warnings.front());
  const std::string text = form.Result();
  EXPECT_NE(text.find("<b>Typed News of the day"), std::string::npos) << text;
  EXPECT_NE(text.find("!"), std::string::npos) << text;
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
}  // namespace marvique::test
