// The memo text's fields: reading them, writing one back in place, and the tabs.

#include "app/editors/MemoTextFields.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "compose/ButtonBar.h"

namespace marvique {

namespace {

// Builds one memo text tag, e.g. Tag(true, 2, true) gives "</Topic2>" and Tag(false, 3, false)
// gives "<Memo3>".
std::string Tag(bool topic, int k, bool closing) {
  return std::string(closing ? "</" : "<") + (topic ? "Topic" : "Memo") + std::to_string(k) + ">";
}

// The first memo text tag inside a value, or "".
std::string TagInside(std::string_view value) {
  // Tries the sixteen tags in a fixed order (k from 1 to 4, topic before memo, opening before
  // closing) and returns the first one found, which is not necessarily the one that stands first
  // in the value.
  for (int k = 1; k <= 4; ++k)
    for (bool topic : {true, false})
      for (bool closing : {false, true})
        if (std::string tag = Tag(topic, k, closing); value.find(tag) != std::string_view::npos) return tag;
  return {};
}

// Rebuilds the whole tagged text from the fields with nothing between the pairs, e.g. only memo 1
// set to "Hi" gives "<Topic1>...</Topic1><Memo1>Hi</Memo1><Topic2>...", with the other fields
// holding whatever ReadMemoFields put in them.
std::string Tagged(const TMemoFields& fields) {
  std::string text;
  for (int k = 1; k <= 4; ++k)
    text += Tag(true, k, false) + fields.topics[size_t(k - 1)] + Tag(true, k, true) + Tag(false, k, false) +
            fields.memos[size_t(k - 1)] + Tag(false, k, true);
  return text;
}

// The widgets use "\n" and stored texts use CR LF, so "a\r\nb" shows as "a\nb" and ToStored turns
// it back into "a\r\nb"; a lone "\r" is left alone by both conversions.
QString FromStored(const std::string& text) { return QString::fromStdString(text).replace("\r\n", "\n"); }
std::string ToStored(const QString& text) { return QString(text).replace("\n", "\r\n").toStdString(); }

}  // namespace

TMemoFields ReadMemoFields(std::string_view text) {
  const TMemoTexts split = SplitMemoText(text);
  // A text counts as tagged only when it holds "<Topic1>"; a text with other tags but no
  // "<Topic1>" is read as plain.
  return {split.topics, split.memos, text.find("<Topic1>") != std::string_view::npos};
}

std::optional<std::string> WriteMemoField(std::string_view text, bool topic, int k, std::string_view value,
                                          std::string* refusal) {
  // The reason is written only when the caller passed a place for it; a refusal always returns
  // nullopt.
  auto refuse = [&](std::string why) -> std::optional<std::string> {
    if (refusal) *refusal = std::move(why);
    return std::nullopt;
  };
  if (k < 1 || k > 4) return refuse("There are only four topics and memos.");
  // Refusing values that hold a tag keeps each field's opening and closing tags unique for the
  // searches below.
  if (std::string tag = TagInside(value); !tag.empty())
    return refuse("A topic or memo cannot hold \"" + tag + "\": edit such a text in the Raw view.");

  TMemoFields fields = ReadMemoFields(text);
  if (!fields.tagged) {
    // A plain text is the first memo; anything else turns it into the tagged form.
    if (!topic && k == 1) return std::string(value);
    (topic ? fields.topics : fields.memos)[size_t(k - 1)] = std::string(value);
    // Any other field typed into a plain text rewrites all four pairs, which turns the text into
    // the tagged form.
    return Tagged(fields);
  }
  const std::string open = Tag(topic, k, false), close = Tag(topic, k, true);
  // Only the first occurrence of each tag is used.
  const size_t begin = text.find(open), end = text.find(close);
  if (begin == std::string_view::npos && end == std::string_view::npos) {
    // A field the text does not have yet joins at its end.
    return std::string(text) + open + std::string(value) + close;
  }
  // Refused when only one of the two tags exists or the closing tag starts before the opening one
  // ends, e.g. "</Memo2>x<Memo2>" gives begin 9 and end 0.
  if (begin == std::string_view::npos || end == std::string_view::npos || begin + open.size() > end)
    return refuse("The memo text's \"" + open + "\" is not followed by its \"" + close +
                  "\": edit it in the Raw view.");
  std::string result(text);
  // Replaces only what lies between the tags, e.g. in "<Memo1>ab</Memo1>" begin is 0, the opening
  // tag is 7 long and end is 9, so the 2 characters at 7 become the value.
  result.replace(begin + open.size(), end - begin - open.size(), value);
  return result;
}

TMemoTextTabs::TMemoTextTabs(std::function<void(const std::string&)> store,
                             std::function<void(const std::string&)> refuse, QWidget* parent)
    : QTabWidget(parent), store_(std::move(store)), refuse_(std::move(refuse)) {
  for (int k = 1; k <= 4; ++k) {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    form->setContentsMargins(4, 4, 4, 4);
    auto* topic = new QLineEdit(page);
    topic->setObjectName(QString("Topic%1").arg(k));
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(QString("Memo%1").arg(k));
    form->addRow("Topic:", topic);
    form->addRow("Memo:", memo);
    topics_[size_t(k - 1)] = topic;
    memos_[size_t(k - 1)] = memo;
    addTab(page, QString::number(k));
    // textEdited fires only for typing, but QPlainTextEdit::textChanged also fires for
    // setPlainText, which is why Changed checks loading_.
    connect(topic, &QLineEdit::textEdited, this, [this, k] { Changed(true, k); });
    connect(memo, &QPlainTextEdit::textChanged, this, [this, k] { Changed(false, k); });
  }
}

void TMemoTextTabs::Load(const std::string& text) {
  // text_ is set before the widgets change, so Changed always writes into the text last loaded or
  // stored.
  text_ = text;
  const TMemoFields fields = ReadMemoFields(text);
  loading_ = true;
  for (size_t i = 0; i < 4; ++i) {
    const QString topic = FromStored(fields.topics[i]), memo = FromStored(fields.memos[i]);
    // Setting a field only when its text differs keeps the cursor of the field being typed in.
    if (topics_[i]->text() != topic) topics_[i]->setText(topic);
    if (memos_[i]->toPlainText() != memo) memos_[i]->setPlainText(memo);
  }
  loading_ = false;
}

void TMemoTextTabs::Changed(bool topic, int k) {
  // Ignores the change signals that Load itself causes.
  if (loading_) return;
  const std::string value =
      ToStored(topic ? topics_[size_t(k - 1)]->text() : memos_[size_t(k - 1)]->toPlainText());
  std::string why;
  // On success text_ is updated before store_ runs, so the next change is written into this new
  // text.
  if (std::optional<std::string> text = WriteMemoField(text_, topic, k, value, &why)) {
    text_ = *text;
    store_(*text);
    return;
  }
  // After a refusal the field is reloaded from the unchanged text_, then refuse_ reports why.
  Load(text_);  // the field shows what the text holds again
  refuse_(why);
}

}  // namespace marvique
