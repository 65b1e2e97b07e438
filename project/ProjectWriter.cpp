// Writes the project text: setting records of every group, text blocks and font
// records, in the fixed order the file format gives, CR LF after every record.
// Values and texts go in through the escapes of RecordEscapes.h.

#include "project/RecordEscapes.h"
#include "project/SiteProject.h"

namespace marvique {

namespace {

constexpr std::string_view kBreak = "\r\n";

// `place` is where the value stands: at the top of the text, or inside the
// animated text's settings block.
void AppendSettingRecord(std::string& out, const TSettingStore& store, TSettingGroup group, size_t index,
                         TRecordPlace place = TRecordPlace::SettingValue) {
  const TSettingGroupDef& def = SettingGroupDef(group);
  const TSettingDef& setting = def.settings[index];
  out += "<Name>";
  out += def.filePrefix;
  out += setting.name;
  out += "</Name><Value>";
  AppendRecordText(out, store.ValueAt(group, index), place);
  out += "</Value>";
  const TSettingValue& value = store.At(group, index);
  if (def.keepsValue2 && setting.kind == TSettingKind::Choice && value.number == -1) {
    out += "<Value2>";
    AppendRecordText(out, value.value2, place);
    out += "</Value2>";
  }
}

void AppendBlock(std::string& out, const TSiteProject& project, std::string_view tag, bool lineBreak = true) {
  out += "<";
  out += tag;
  out += ">";
  AppendRecordText(out, project.TextBlock(tag), TRecordPlace::TextBlock);
  out += "</";
  out += tag;
  out += ">";
  if (lineBreak) out += kBreak;
}

void AppendFontSize(std::string& out, std::string_view suffix, const TSiteFont& font) {
  std::string tag = "FontSize" + std::string(suffix);
  out += "<" + tag + ">" + std::to_string(font.size) + "</" + tag + ">";
}

// The bold record (when bold), the italic record (when italic) and the face
// record, each followed by the separator.
void AppendFontStyle(std::string& out, std::string_view suffix, const TSiteFont& font, std::string_view separator) {
  std::string s(suffix);
  if (font.bold) (out += "<FontBold" + s + ">True</FontBold" + s + ">") += separator;
  if (font.italic) (out += "<FontItalic" + s + ">True</FontItalic" + s + ">") += separator;
  out += "<FontName" + s + ">";
  AppendRecordText(out, font.name, TRecordPlace::FaceName);
  (out += "</FontName" + s + ">") += separator;
}

}  // namespace

std::string WriteSettingsBlock(const TSiteProject& project) {
  std::string block;
  const TSettingStore& store = project.Settings();
  size_t count = SettingGroupDef(TSettingGroup::DynamicText).settings.size();
  for (size_t i = 0; i < count; ++i) {
    AppendSettingRecord(block, store, TSettingGroup::DynamicText, i, TRecordPlace::SettingsBlockValue);
    block += kBreak;
  }
  TSiteFont font = project.Font("");
  AppendFontSize(block, "", font);
  block += kBreak;
  AppendFontStyle(block, "", font, kBreak);
  block.resize(block.size() - kBreak.size());  // the records are joined, not terminated
  std::string escaped;
  escaped.reserve(block.size() + block.size() / 4);
  for (char c : block) {
    if (c == '<') escaped += "%%%";
    else escaped += c;
  }
  return escaped;
}

std::string TSiteProject::WriteProjectText() const {
  std::string out;
  out.reserve(96 * 1024);
  for (TSettingGroup group : SettingWriteOrder()) {
    size_t count = SettingGroupDef(group).settings.size();
    for (size_t i = 0; i < count; ++i) {
      AppendSettingRecord(out, settings_, group, i);
      out += kBreak;
    }
  }
  AppendBlock(out, *this, "Shopping_Memo");
  AppendBlock(out, *this, "Shopping_Memo_Cat");
  for (int k = 1; k <= 7; ++k) AppendBlock(out, *this, "StaticMemo" + std::to_string(k));
  AppendBlock(out, *this, "MemoListbox1");
  for (const char* suffix : {"Menu", "Menu2", "", "2-2", "2-3", "2-4", "2-5", "3", "3-2"}) {
    AppendFontSize(out, suffix, Font(suffix));
    out += kBreak;
  }
  AppendBlock(out, *this, "Photos");
  AppendBlock(out, *this, "3D_Photos");
  AppendBlock(out, *this, "NewsReader");
  for (int k = 1; k <= 3; ++k) {
    AppendBlock(out, *this, "AnimatedText" + std::to_string(k), false);
    AppendBlock(out, *this, "AnimatedTextXML" + std::to_string(k), false);
  }
  for (int k = 1; k <= 6; ++k) AppendBlock(out, *this, "TextMemo" + std::to_string(k));
  AppendBlock(out, *this, "MemoListbox1");
  for (int n = 1; n <= 20; ++n) AppendBlock(out, *this, ButtonMemoTag(n));
  AppendBlock(out, *this, "Shopping_Memo");
  for (const char* suffix : FontSuffixes()) AppendFontStyle(out, suffix, Font(suffix), kBreak);
  return out;
}

}  // namespace marvique
