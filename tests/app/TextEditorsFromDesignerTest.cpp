// The designer's "Edit" on the fly text, a static text and an animated text of
// a gallery project opens their editors on the text's own page, showing the
// project's text.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/StageDesigner.h"
#include "tests/app/MainFormTestKit.h"

namespace marvique::test {
namespace {

TEST(TextEditorsFromDesigner, EditOnATextOpensItsEditorOnItsPage) {
  struct Case {
    const char* element;
    const char* title;
    const char* page;
    const char* block;
  };
  const Case cases[] = {
      {"Fly Effect Text", "Static Text", "Fly Effect Text", "TextMemo1"},
      {"Static Text3", "Static Text", "Static Text3", "TextMemo3"},
      {"Animated Text1", "Dynamic Text Input", "Animated Text1", "AnimatedText1"},
  };
  FormUnderTest f;
  f.StartUp();
  ASSERT_TRUE(f.form->OpenGalleryEntry("text_world")) << (f.messages.empty() ? "" : f.messages.back());
  f.form->Previews().ShowPage(kPageFlashEditor);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    const std::string text = f.form->Project().TextBlock(c.block);
    ASSERT_FALSE(text.empty());
    std::string shown;
    const std::string page = f.EditInDesigner(c.element, [&](QDialog& dialog) {
      shown = dialog.findChild<QPlainTextEdit*>(c.block)->toPlainText().replace("\n", "\r\n").toStdString();
    });
    EXPECT_EQ(f.editorsShown, std::vector<std::string>{c.title});
    EXPECT_EQ(page, c.page);
    EXPECT_EQ(shown, text);
  }
}

}  // namespace
}  // namespace marvique::test
