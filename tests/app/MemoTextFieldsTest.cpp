// A button's memo text edited as four topics and memos: a field written back
// in place leaves the rest of the text exactly as it was, a plain text stays
// plain while only its memo changes, a value that would break the tags is
// refused, and in the button editor the fields and the raw view follow each other.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/editors/EditorDispatch.h"
#include "app/editors/MemoTextFields.h"
#include "compose/ButtonBar.h"
#include "tests/app/EditorTestKit.h"

namespace marvique::test {
namespace {

const std::string kSample =
    "<Topic1>Welcome</Topic1><Memo1>Line one\r\nLine two</Memo1>\r\n"
    "<Topic2>Work</Topic2>  <Memo2>Pages</Memo2>";

TEST(MemoTextFields, FieldsAreWhatThePanelShows) {
  for (const std::string& text : {kSample, std::string("Just a memo"), std::string(""),
                                  std::string("<Topic1>a</Topic1><Memo3>c</Memo3>")}) {
    const TMemoFields fields = ReadMemoFields(text);
    const TMemoTexts panel = SplitMemoText(text);
    EXPECT_EQ(fields.topics, panel.topics) << text;
    EXPECT_EQ(fields.memos, panel.memos) << text;
    EXPECT_EQ(fields.tagged, text.find("<Topic1>") != std::string::npos);
  }
}

TEST(MemoTextFields, AChangedFieldIsWrittenInPlaceAndTheRestStaysByteForByte) {
  struct Case {
    std::string text;
    bool topic;
    int k;
    std::string value, expected;
  };
  const Case cases[] = {
      {kSample, true, 1, "Hello", "<Topic1>Hello</Topic1><Memo1>Line one\r\nLine two</Memo1>\r\n"
                                  "<Topic2>Work</Topic2>  <Memo2>Pages</Memo2>"},
      {kSample, false, 2, "Web\r\npages", "<Topic1>Welcome</Topic1><Memo1>Line one\r\nLine two</Memo1>\r\n"
                                          "<Topic2>Work</Topic2>  <Memo2>Web\r\npages</Memo2>"},
      // A field the text does not hold yet joins at its end.
      {kSample, true, 3, "Team", kSample + "<Topic3>Team</Topic3>"},
      // A plain text stays plain while its memo changes...
      {"Just a memo", false, 1, "Another memo", "Another memo"},
      // ...and takes the tagged form, with the placeholders it showed, for anything else.
      {"Just a memo", true, 2, "Second",
       "<Topic1>Topic1</Topic1><Memo1>Just a memo</Memo1><Topic2>Second</Topic2><Memo2>Memo2</Memo2>"
       "<Topic3>Topic3</Topic3><Memo3>Memo3</Memo3><Topic4>Topic4</Topic4><Memo4>Memo4</Memo4>"},
      // Markup of the page stays markup: only the memo text's own tags are refused.
      {kSample, false, 1, "<b>bold</b> &amp; more",
       "<Topic1>Welcome</Topic1><Memo1><b>bold</b> &amp; more</Memo1>\r\n<Topic2>Work</Topic2>  <Memo2>Pages</Memo2>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::optional<std::string> written = WriteMemoField(c.text, c.topic, c.k, c.value);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, c.expected);
    // The panel reads back what was typed, and every other field as before.
    const TMemoTexts before = SplitMemoText(c.text), after = SplitMemoText(*written);
    for (int k = 1; k <= 4; ++k) {
      const std::string& topicNow = after.topics[size_t(k - 1)];
      const std::string& memoNow = after.memos[size_t(k - 1)];
      EXPECT_EQ(topicNow, c.topic && k == c.k ? c.value : before.topics[size_t(k - 1)]) << k;
      EXPECT_EQ(memoNow, !c.topic && k == c.k ? c.value : before.memos[size_t(k - 1)]) << k;
    }
  }
}

TEST(MemoTextFields, ValuesThatWouldBreakTheTagsAreRefusedWithAReason) {
  std::string why;
  EXPECT_FALSE(WriteMemoField(kSample, false, 1, "see </Memo1> here", &why));
  EXPECT_NE(why.find("\"</Memo1>\""), std::string::npos) << why;
  EXPECT_FALSE(WriteMemoField("Plain", false, 1, "<Topic1>x</Topic1>", &why)) << "would turn the text tagged";
  // A field whose tags stand in the wrong order cannot be written in place.
  EXPECT_FALSE(WriteMemoField("<Topic1>a</Topic1></Memo1>b<Memo1>", false, 1, "c", &why));
  EXPECT_NE(why.find("Raw view"), std::string::npos) << why;
  EXPECT_FALSE(WriteMemoField(kSample, true, 5, "x", &why));
}

TEST(MemoTextFields, TheButtonEditorEditsFieldsBesideTheRawTextAndViewingChangesNothing) {
  ContextUnderTest context;
  TEditorSet editors(context.Make());
  context.project.SetTextBlock("ButtonMemo3", kSample);
  context.onExec = [&](QDialog& dialog) {
    auto* tabs = dialog.findChild<QTabWidget*>("MemoText3");
    EXPECT_NE(tabs, nullptr);
    if (!tabs) return int(QDialog::Rejected);
    EXPECT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(4), "Raw");
    auto* topic2 = tabs->findChild<QLineEdit*>("Topic2");
    auto* memo1 = tabs->findChild<QPlainTextEdit*>("Memo1");
    EXPECT_EQ(topic2->text(), "Work");
    EXPECT_EQ(memo1->toPlainText(), "Line one\nLine two");
    EXPECT_EQ(context.project.TextBlock("ButtonMemo3"), kSample) << "opening and showing changes nothing";

    topic2->setText("Our work");
    emit topic2->textEdited(topic2->text());
    EXPECT_EQ(context.project.TextBlock("ButtonMemo3"),
              "<Topic1>Welcome</Topic1><Memo1>Line one\r\nLine two</Memo1>\r\n"
              "<Topic2>Our work</Topic2>  <Memo2>Pages</Memo2>");
    // The raw view follows the fields...
    auto* raw = qobject_cast<QPlainTextEdit*>(tabs->widget(4));
    EXPECT_NE(raw, nullptr);
    if (!raw) return int(QDialog::Rejected);
    EXPECT_EQ(raw->toPlainText().toStdString(), "<Topic1>Welcome</Topic1><Memo1>Line one\nLine two</Memo1>\n"
                                                "<Topic2>Our work</Topic2>  <Memo2>Pages</Memo2>");
    // ...and the fields the raw view.
    raw->setPlainText("Plain again");
    EXPECT_EQ(context.project.TextBlock("ButtonMemo3"), "Plain again");
    EXPECT_EQ(memo1->toPlainText(), "Plain again");
    EXPECT_EQ(topic2->text(), "Topic2");

    // A tag typed into a field is refused: the message, and the field as the text holds it.
    memo1->setPlainText("x </Memo1> y");
    EXPECT_EQ(context.project.TextBlock("ButtonMemo3"), "Plain again");
    EXPECT_EQ(memo1->toPlainText(), "Plain again");
    return int(QDialog::Rejected);
  };
  editors.EditElement("Button3");
  ASSERT_FALSE(context.messages.empty());
  EXPECT_NE(context.messages.back().find("\"</Memo1>\""), std::string::npos) << context.messages.back();
}

}  // namespace
}  // namespace marvique::test
