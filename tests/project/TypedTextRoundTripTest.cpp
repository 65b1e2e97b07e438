// What a user types comes back exactly: random and adversarial texts go into
// every text setting, choice text, text block and face name the catalogue
// has, the project is saved and opened again, and every one of them, and the
// rest of the project, must read back unchanged. The names come from the
// catalogue, so a setting or block added later is covered without a word here.

#include <gtest/gtest.h>

#include <random>

#include "project/RecordEscapes.h"
#include "project/SiteProject.h"
#include "tests/project/ProjectTestUtil.h"

using namespace marvique;
using namespace marvique::test;
using G = TSettingGroup;

namespace {

const std::string kIntroducer(kEscapeIntroducer);

// What the texts are made of: every tag the reader looks for, the project
// text's other markup, the escape and texts that look like it, line breaks of
// every kind, blanks, and characters from all over Unicode.
std::vector<std::string> Pieces() {
  std::vector<std::string> pieces = {
      "a", "Z", "7", " ", "  ", "\t", "\r\n", "\r", "\n", "\n\r", "\r\r\n", "<", ">", "/", "%", "%%", "%%%",
      "%%%%", "&", "&amp;", "&#60;", "]", "]]>", "\"", "'", "\\", "$", "0x1F", "<0>", "</0>", "<1>", "</1>", "<b>",
      "</b>", "<Redo>", "<Value", "Name>", "<<", "\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x98\x80",
      "\xF0\x90\x8D\x88", "\xEF\xBB\xBF", "\xC2\xA0", kIntroducer, kIntroducer + "3C;", kIntroducer + "FDD0;",
      kIntroducer + "D;", kIntroducer + "3c;", kIntroducer + "003C;", kIntroducer + "110000;", kIntroducer + "3C",
      "\xEF\xB7\x91"};
  std::vector<std::string> names = {"Name", "Value", "Value2", "Memo", "TemplateFile1"};
  for (const TTextBlockDef& block : TextBlockCatalogue()) names.emplace_back(block.tag);
  for (std::string suffix : FontSuffixes())
    for (const char* record : {"FontSize", "FontName", "FontBold", "FontItalic"}) names.push_back(record + suffix);
  for (const std::string& name : names) {
    pieces.push_back("<" + name + ">");
    pieces.push_back("</" + name + ">");
    pieces.push_back("%%%" + name + ">");
  }
  return pieces;
}

class TTextSource {
 public:
  explicit TTextSource(uint32_t seed) : random_(seed), pieces_(Pieces()) {}
  size_t PieceCount() const { return pieces_.size(); }
  const std::string& Piece(size_t i) const { return pieces_[i]; }
  std::string Random() {
    std::string text;
    for (int n = std::uniform_int_distribution<int>(0, 12)(random_); n > 0; --n)
      text += pieces_[std::uniform_int_distribution<size_t>(0, pieces_.size() - 1)(random_)];
    return text;
  }

 private:
  std::mt19937 random_;
  std::vector<std::string> pieces_;
};

// A printable form of a text for failure messages.
std::string Shown(const std::string& text) { return ::testing::PrintToString(text); }

struct TTypedSetting {
  G group;
  std::string name;
  bool value2;  // the free text of a choice
};

// Every place of the catalogue that holds a text as typed.
std::vector<TTypedSetting> TypedSettings() {
  std::vector<TTypedSetting> all;
  for (int g = 0; g < kSettingGroupCount; ++g) {
    const TSettingGroupDef& def = SettingGroupDef(G(g));
    for (const TSettingDef& setting : def.settings) {
      if (setting.kind == TSettingKind::Text || setting.kind == TSettingKind::WideText)
        all.push_back({G(g), setting.name, false});
      if (def.keepsValue2 && setting.kind == TSettingKind::Choice) all.push_back({G(g), setting.name, true});
    }
  }
  return all;
}

// Text blocks a user types into. The animated texts' settings blocks are the
// program's own: they are written from the animated-text settings below.
std::vector<std::string> TypedBlocks() {
  std::vector<std::string> tags;
  for (const TTextBlockDef& block : TextBlockCatalogue())
    if (!std::string_view(block.tag).starts_with("AnimatedTextXML")) tags.emplace_back(block.tag);
  return tags;
}

// A project with every text of the catalogue set from `next`.
TSiteProject ProjectWithTexts(const TSiteProject& base, const std::function<std::string()>& next) {
  TSiteProject project = base;
  TSettingStore& s = project.Settings();
  for (const TTypedSetting& typed : TypedSettings()) {
    if (typed.value2) {
      s.SetIndex(typed.group, typed.name, -1);
      s.SetValue2(typed.group, typed.name, next());
    } else {
      s.SetText(typed.group, typed.name, next());
    }
  }
  for (const std::string& tag : TypedBlocks()) project.SetTextBlock(tag, next());
  for (const char* suffix : FontSuffixes()) {
    TSiteFont font = project.Font(suffix);
    font.name = next();
    project.SetFont(suffix, font);
  }
  // The animated texts hold the animated-text settings (and font) as the
  // editor writes them, their position with them.
  for (int k = 1; k <= 3; ++k) {
    project.SetTextBlock("AnimatedTextXML" + std::to_string(k), WriteSettingsBlock(project));
    project.AnimatedTextPosition(k) = {s.Integer(G::DynamicText, "TextPosX"), s.Integer(G::DynamicText, "TextPosY")};
  }
  return project;
}

// Saves and opens `project`; every typed text, and the whole project text, must come back.
// Returns the number of texts compared.
size_t ExpectSameAfterSaveAndOpen(const TSiteProject& project, const TempDir& dir) {
  const TSiteProject reopened = SaveAndReopen(project, dir);
  size_t compared = 0;
  const TSettingStore& want = project.Settings();
  const TSettingStore& got = reopened.Settings();
  for (const TTypedSetting& typed : TypedSettings()) {
    const std::string expected = typed.value2 ? want.Value2(typed.group, typed.name) : want.Text(typed.group, typed.name);
    const std::string actual = typed.value2 ? got.Value2(typed.group, typed.name) : got.Text(typed.group, typed.name);
    EXPECT_EQ(actual, expected) << SettingGroupDef(typed.group).filePrefix << typed.name << (typed.value2 ? " (Value2)" : "")
                                << " typed " << Shown(expected);
    ++compared;
  }
  for (const TTextBlockDef& block : TextBlockCatalogue()) {
    EXPECT_EQ(reopened.TextBlock(block.tag), project.TextBlock(block.tag)) << block.tag;
    ++compared;
  }
  for (const char* suffix : FontSuffixes()) {
    EXPECT_EQ(reopened.Font(suffix), project.Font(suffix)) << "font \"" << suffix << "\" " << Shown(project.Font(suffix).name);
    ++compared;
  }
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(reopened.AnimatedTextPosition(k), project.AnimatedTextPosition(k));
  // Everything else: the project writes the same text it was saved from.
  EXPECT_EQ(reopened.WriteProjectText(), project.WriteProjectText());
  return compared;
}

// The project the texts go into: the fixture with every element, its sound
// control placed (a sound control at 10, 10 would be moved by the reader).
TSiteProject BaseProject() {
  TSiteProject base = OpenFixture("features.fls");
  base.Settings().SetInteger(G::Options, "bgsoundcontrolx", 33);
  return base;
}

}  // namespace

TEST(TypedTextRoundTrip, EveryAdversarialPieceInEveryTextComesBack) {
  TempDir dir("typed-pieces");
  const TSiteProject base = BaseProject();
  TTextSource source(1);
  size_t compared = 0;
  for (size_t i = 0; i < source.PieceCount(); ++i) {
    SCOPED_TRACE("piece " + Shown(source.Piece(i)));
    // The piece alone, between blanks, and doubled with a line break between.
    const std::string& piece = source.Piece(i);
    const std::string forms[] = {piece, " " + piece + " ", piece + "\r\n" + piece};
    size_t form = 0;
    compared += ExpectSameAfterSaveAndOpen(ProjectWithTexts(base, [&] { return forms[form++ % 3]; }), dir);
    if (HasFailure()) break;
  }
  std::printf("[ typed texts ] %zu pieces, %zu texts compared\n", source.PieceCount(), compared);
}

TEST(TypedTextRoundTrip, RandomTextsInEveryTextComeBack) {
  TempDir dir("typed-random");
  const TSiteProject base = BaseProject();
  TTextSource source(20240527);
  constexpr int kRounds = 150;
  size_t compared = 0;
  for (int round = 0; round < kRounds && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    compared += ExpectSameAfterSaveAndOpen(ProjectWithTexts(base, [&] { return source.Random(); }), dir);
  }
  std::printf("[ typed texts ] %d random projects, %zu texts compared (%zu settings, %zu blocks, %zu fonts each)\n",
              kRounds, compared, TypedSettings().size(), TextBlockCatalogue().size(), FontSuffixes().size());
}
