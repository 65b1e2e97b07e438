// Counts, sizes and indexes read from a project text come into the range
// their editor offers before any builder sees them, and each one that did
// not is named. The settings swept come from the catalogue.

#include <gtest/gtest.h>

#include <limits>

#include "tests/project/ProjectTestUtil.h"

using namespace marvique;
using namespace marvique::test;
using G = TSettingGroup;

namespace {

bool IsRanged(const TSettingDef& def) {
  return def.HasRange() && (def.kind == TSettingKind::Number || def.kind == TSettingKind::Choice);
}

std::string Notes(const TSiteProject& project) {
  std::string text;
  for (const std::string& note : project.readNotes) text += note + "\n";
  return text;
}

}  // namespace

TEST(ValueRanges, ValuesOutsideTheirRangeAreBroughtInAndNamed) {
  struct TCase {
    std::string records;
    G group;
    const char* name;
    const char* value;
    const char* note;  // "" when nothing is noted
  } cases[] = {
      // The product wrapped to 0 and the slideshow's build divided by it.
      {SettingLine("galleryrow", "65536") + SettingLine("gallerycol", "65536"), G::Slideshow, "galleryrow", "20",
       "setting \"galleryrow\": 65536 is outside 1 to 20, 20 is used"},
      {SettingLine("galleryrow", "65536") + SettingLine("gallerycol", "65536"), G::Slideshow, "gallerycol", "20",
       "setting \"gallerycol\": 65536 is outside 1 to 20, 20 is used"},
      {SettingLine("SWFWidth", "-5"), G::Options, "SWFWidth", "10", "setting \"SWFWidth\": -5 is outside 10 to 2000"},
      {SettingLine("SWFHeight", "2147483647"), G::Options, "SWFHeight", "5000", "2147483647 is outside 10 to 5000"},
      {SettingLine("SWFHeight", "$7FFFFFFF"), G::Options, "SWFHeight", "5000", "2147483647 is outside"},
      {SettingLine("photoborderindex", "99"), G::Slideshow, "photoborderindex", "25",
       "setting \"photoborderindex\": 99 is outside -1 to 25, 25 is used"},
      {SettingLine("d3buttonform_buttonindex_9", "-7"), G::D3Button, "buttonindex_9", "-1",
       "setting \"d3buttonform_buttonindex_9\": -7 is outside -1 to 137"},
      {SettingLine("SWFWidth", "640"), G::Options, "SWFWidth", "640", ""},
      // Not a number: kept as it is; builders read the bottom of its range.
      {SettingLine("menuwidth", "wide"), G::Menu, "menuwidth", "wide", ""},
      // A thumb width of 1 still stands for one derived from the photo's width.
      {SettingLine("gallerythumbwidth", "1") + SettingLine("photowidth", "200") +
           SettingLine("gallerythumbscale", "15"),
       G::Slideshow, "gallerythumbwidth", "30", ""},
      {SettingLine("gallerythumbwidth", "1") + SettingLine("photowidth", "99999") +
           SettingLine("gallerythumbscale", "100"),
       G::Slideshow, "gallerythumbwidth", "500", "\"photowidth\": 99999 is outside 10 to 2000"},
  };
  for (const auto& c : cases) {
    TSiteProject project;
    project.ReadProjectText(MinimalText(c.records));
    EXPECT_EQ(project.Settings().Text(c.group, c.name), c.value) << c.records;
    const std::string notes = Notes(project);
    if (*c.note) EXPECT_NE(notes.find(c.note), std::string::npos) << notes;
    else EXPECT_EQ(notes, "") << c.records;
  }
}

TEST(ValueRanges, FontSizesAndAnimatedTextPositionsComeIntoRangeToo) {
  TSiteProject project;
  project.ReadProjectText(MinimalText("<FontSize3>100000</FontSize3>\r\n<FontSizeMenu>0</FontSizeMenu>\r\n") +
                          "<AnimatedText1>x</AnimatedText1><AnimatedTextXML1>%%%Name>TextPosX%%%/Name>%%%Value>"
                          "99999%%%/Value></AnimatedTextXML1>");
  EXPECT_EQ(project.Font("3").size, kLargestFontSize);
  EXPECT_EQ(project.Font("Menu").size, kSmallestFontSize);
  const TSettingDef& posX = SettingGroupDef(G::DynamicText).settings[size_t(SettingGroupDef(G::DynamicText).Find("TextPosX"))];
  EXPECT_EQ(project.AnimatedTextPosition(1).x, posX.max);
  EXPECT_EQ(project.Settings().Integer(G::DynamicText, "TextPosX"), posX.max);
  const std::string notes = Notes(project);
  EXPECT_NE(notes.find("font \"3\" size: 100000 is outside 1 to 500, 500 is used"), std::string::npos) << notes;
  EXPECT_NE(notes.find("font \"Menu\" size: 0 is outside"), std::string::npos) << notes;
  EXPECT_NE(notes.find("setting \"TextPosX\": 99999"), std::string::npos) << notes;
  const std::string message = ReadNotesMessage(project.readNotes, "site.fls");
  EXPECT_TRUE(message.starts_with("site.fls: values outside the range their editor offers were brought into it:\r\n  "))
      << message;
}

// The builders read the animated texts' settings blocks themselves: what a
// block gives comes into range there too, and nothing else is touched.
TEST(ValueRanges, ASettingsBlockBringsOnlyItsOwnValuesIntoRange) {
  TSiteProject project;
  project.Settings().SetIndex(G::Options, "SWFOption_Webpage_Index", 70);  // set by a program, not read
  ReadSettingsBlock(project, "%%%Name>TextPosX%%%/Name>%%%Value>99999%%%/Value>\r\n%%%FontSize>0%%%/FontSize>");
  EXPECT_EQ(project.Settings().Integer(G::DynamicText, "TextPosX"), 1000);
  EXPECT_EQ(project.Font("").size, kSmallestFontSize);
  EXPECT_EQ(project.Settings().Index(G::Options, "SWFOption_Webpage_Index"), 70);
  EXPECT_TRUE(project.readNotes.empty());
}

// Every number and choice of the catalogue at the bottom of its range less
// one, the top plus one, 0 and the largest integer: each reads back inside its
// range, and each that was outside is named.
TEST(ValueRanges, EveryNumberAndChoiceOfTheCatalogueIsSwept) {
  size_t swept = 0;
  for (const auto& [what, pick] : EdgeValues()) {
    SCOPED_TRACE(what);
    std::string records;
    for (G group : SettingWriteOrder()) {
      const TSettingGroupDef& def = SettingGroupDef(group);
      for (const TSettingDef& setting : def.settings)
        if (IsRanged(setting)) records += SettingLine(def.filePrefix + setting.name, std::to_string(pick(setting)));
    }
    TSiteProject project;
    project.ReadProjectText(MinimalText(records));
    const std::string notes = Notes(project);
    for (int g = 0; g < kSettingGroupCount; ++g) {
      const TSettingGroupDef& def = SettingGroupDef(G(g));
      for (const TSettingDef& setting : def.settings) {
        if (!IsRanged(setting)) continue;
        ++swept;
        const int32_t value = project.Settings().Integer(G(g), setting.name);
        EXPECT_GE(value, setting.min) << setting.name;
        EXPECT_LE(value, setting.max) << setting.name;
        const int64_t given = pick(setting);
        if (given < setting.min || given > setting.max)
          EXPECT_NE(notes.find("setting \"" + def.filePrefix + setting.name + "\": "), std::string::npos)
              << setting.name;
      }
    }
  }
  std::printf("[ ranges ] %zu settings read at 4 values each (%zu readings)\n", swept / 4, swept);
}
