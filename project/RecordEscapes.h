#pragma once
// Where the project writer and reader meet: how a text a user typed goes into
// a record of the project text so that reading the file gives back exactly
// that text, while every file written before reads as it always did.
//
// The reader finds its records by their tags wherever they stand: a block or
// font record at the first "<Tag>" of the whole text and its end at the first
// "</Tag>" after it; a setting on EVERY line that holds "<Name>", including
// the lines of text blocks; a wrapped template wherever "<TemplateFile1>"
// occurs. It turns every line break other than CR LF into CR LF, ends a face
// name at '<', '%' or a line break, and reads "%%%" as '<' inside the
// animated text's settings block. A text holding such a tag or character
// would be misread, so the writer escapes it.
//
// The escape: U+FDD0, the character's code point in upper-case hexadecimal
// without leading zeros, and ';' stand for that character (U+FDD0 "3C;" for
// '<', "D;" for CR, "A;" for LF, "25;" for '%', "FDD0;" for U+FDD0 itself).
// U+FDD0 is a noncharacter, set aside for a program's own use: nobody types
// it and no project file written before holds it. An ASCII escape (a
// backslash, a character reference, '&') would not do: such texts occur in
// the HTML texts and captions of older files, which must read unchanged.
// The reader decodes exactly this form and leaves everything else as it is.
//
// Only what the reader would misread is escaped, so ordinary values (a
// caption "<0>Home</0><1>Start</1>", HTML) are written as they always were:
// - in every record: U+FDD0, and the '<' that begins a tag the reader looks
//   for (a text block's, a font record's, "<Memo>", "<Name>", "<Value>",
//   "<Value2>", "<TemplateFile1>"; opening and closing);
// - in a setting's value (one line): also every CR and LF;
// - in a text block: also a CR or LF that is not part of a CR LF pair;
// - in a value inside the animated text's settings block: also every '%';
// - in a font's face name: every '<', '%', CR and LF.

#include <string>
#include <string_view>

namespace marvique {

enum class TRecordPlace {
  SettingValue,        // "<Value>" ... "</Value>" and "<Value2>" ... "</Value2>"
  TextBlock,           // the text of a block record
  SettingsBlockValue,  // a setting's value inside the animated text's settings block
  FaceName,            // "<FontName>" ... "</FontName>", at the top and in a settings block
};

// The UTF-8 form of U+FDD0, which begins every escape.
inline constexpr std::string_view kEscapeIntroducer = "\xEF\xB7\x90";

// Appends `text` as it is written in a record at `place`.
void AppendRecordText(std::string& out, std::string_view text, TRecordPlace place);
std::string RecordText(std::string_view text, TRecordPlace place);

// Appends the escape of one character (U+FDD0, code point, ';').
void AppendEscape(std::string& out, char32_t codePoint);

// The text a record holds, escapes decoded.
std::string TypedText(std::string_view recordText);

// Whether the text at `at` (a '<') begins a tag the reader looks for.
bool BeginsReaderTag(std::string_view text, size_t at);

}  // namespace marvique
