#pragma once
// A button's memo text (the text block ButtonMemo<n>) edited as up to four
// topics and memos, beside the raw text. The memo panel reads "<Topic1>"
// ... "</Memo4>" from the text, or the whole text as the first memo with the
// placeholders "Topic1" ... "Topic4", "Memo2" ... "Memo4" when it has no "<Topic1>".
//
// A field changed is written into the text in place: everything else in the
// text (other fields, what stands between them, its line breaks) stays as it
// was, and a text nobody edits is never rewritten. A plain text stays plain
// while only its memo changes; a topic or a later memo typed into it turns it
// into the tagged form with the placeholders it showed.

#include <QTabWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class QPlainTextEdit;

namespace marvique {

struct TMemoFields {
  std::array<std::string, 4> topics, memos;
  bool tagged = false;  // the text has "<Topic1>"
};

// The fields as the memo panel shows them.
TMemoFields ReadMemoFields(std::string_view text);

// The text with topic (or memo) k (1 to 4) set to `value`, or nothing when the
// change cannot be written in place; `refusal` then says why, for the user.
// Refused: a value that holds a memo text tag ("<Memo2>", "</Topic1>" ...), and
// a tagged text whose field k is not found as an opening tag before its closing one.
std::optional<std::string> WriteMemoField(std::string_view text, bool topic, int k, std::string_view value,
                                          std::string* refusal = nullptr);

// The four topic and memo fields as tabs "1" to "4", and a last tab "Raw"
// for the text block's own control (AddRawView). Texts use CR LF breaks.
class TMemoTextTabs : public QTabWidget {
 public:
  // `store` writes a new text; `refuse` shows why a field change was not taken.
  TMemoTextTabs(std::function<void(const std::string& text)> store,
                std::function<void(const std::string& why)> refuse, QWidget* parent = nullptr);
  void AddRawView(QWidget* raw) { addTab(raw, "Raw"); }
  // Shows the fields of `text` (a field being typed in keeps its cursor).
  void Load(const std::string& text);
  QLineEdit* Topic(int k) const { return topics_[size_t(k - 1)]; }
  QPlainTextEdit* Memo(int k) const { return memos_[size_t(k - 1)]; }

 private:
  void Changed(bool topic, int k);

  std::array<QLineEdit*, 4> topics_{};
  std::array<QPlainTextEdit*, 4> memos_{};
  std::function<void(const std::string&)> store_;
  std::function<void(const std::string&)> refuse_;
  std::string text_;
  bool loading_ = false;
};

}  // namespace marvique
