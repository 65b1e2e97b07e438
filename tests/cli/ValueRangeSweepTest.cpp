// Every number and choice of the catalogue, group by group, at the bottom of
// its range less one, the top plus one, 0 and the largest integer, in a
// project file built by "marvique-cli build": the build ends cleanly (no
// crash, status 0) and says which values it brought into range. Each group
// is swept in a gallery project that shows its element, all of the group's
// settings at once.

#include <gtest/gtest.h>

#include <set>

#include "project/SiteProject.h"
#include "tests/project/ProjectTestUtil.h"

using namespace marvique;
using namespace marvique::test;
using G = TSettingGroup;

namespace {

std::string Cli(const std::string& arguments) { return ShellQuote(CliPath().string()) + " " + arguments; }

// The gallery project that shows each group's element.
const char* BaseProject(G group) {
  switch (group) {
    case G::Shop: return "shop_prints.fls";
    case G::Menu: return "navigation_multilevel.fls";
    case G::StaticMemo:
    case G::ShapeBox:
    case G::StaticImage: return "shape_photo_frames.fls";
    case G::Slideshow: return "photo_album.fls";
    case G::D3Slideshow: return "photo_3d_slideshow.fls";
    case G::NewsReader: return "photo_news_reader.fls";
    case G::MovieClip: return "party_invitation.fls";
    case G::Button: return "navigation_memo_panels.fls";
    case G::D3Button: return "navigation_3d_carousel.fls";
    case G::StaticText: return "text_world.fls";
    case G::DynamicText: return "text_festival.fls";
    case G::Options: return "shape_wood_sound.fls";
  }
  return "sample1.fls";
}

bool IsRanged(const TSettingDef& def) {
  return def.HasRange() && (def.kind == TSettingKind::Number || def.kind == TSettingKind::Choice);
}

// The base project with every number and choice of `group` at pick(setting),
// written as the program writes it. The animated texts take theirs in their
// settings blocks, which is where the reader finds them.
TSiteProject Swept(G group, const TEdgeValue& pick) {
  TSiteProject project;
  project.OpenFile(ProgramDir() / "default_template" / BaseProject(group));
  const TSettingGroupDef& def = SettingGroupDef(group);
  for (size_t i = 0; i < def.settings.size(); ++i)
    if (IsRanged(def.settings[i])) project.Settings().SetValueAt(group, i, std::to_string(pick(def.settings[i])));
  if (group == G::DynamicText)
    for (int k = 1; k <= 3; ++k) {
      const std::string tag = "AnimatedTextXML" + std::to_string(k);
      if (!project.TextBlock(tag).empty()) project.SetTextBlock(tag, WriteSettingsBlock(project));
    }
  return project;
}

struct TBuild {
  int exitCode = -1;
  std::string err;
};

TBuild Build(const fs::path& file, const TempDir& dir) {
  const auto result = RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote((dir / "work").string()) + " " +
                                 Cli("build " + ShellQuote(file.string()) + " --out " +
                                     ShellQuote((dir / "out").string())));
  return {result.exitCode, result.err};
}

}  // namespace

TEST(ValueRangeSweep, EveryNumberAndChoiceAtItsEdgesBuildsCleanly) {
  TempDir dir("range-sweep");
  size_t settings = 0, files = 0, builds = 0;
  for (int g = 0; g < kSettingGroupCount; ++g) {
    const G group = G(g);
    const TSettingGroupDef& def = SettingGroupDef(group);
    for (const TSettingDef& setting : def.settings) settings += IsRanged(setting);
    // Values that come into range alike build alike: each distinct project is built once.
    std::set<std::string> built;
    for (const auto& [what, pick] : EdgeValues()) {
      SCOPED_TRACE(def.className + " at " + what + " in " + BaseProject(group));
      const fs::path file = dir / (def.className + "-" + what + ".fls");
      Swept(group, pick).SaveToFile(file);
      ++files;
      TSiteProject read;
      read.OpenFile(file);
      if (!built.insert(read.WriteProjectText()).second) continue;
      const TBuild result = Build(file, dir);
      ++builds;
      EXPECT_EQ(result.exitCode, 0) << result.err;
      if (!read.readNotes.empty())
        EXPECT_NE(result.err.find("values outside the range their editor offers were brought into it"),
                  std::string::npos)
            << result.err;
    }
  }
  std::printf("[ sweep ] %zu numbers and choices in %d groups, %zu project files, %zu builds\n", settings,
              kSettingGroupCount, files, builds);
}

// The slideshow's page of thumbnails is rows x columns; 65536 of each made
// the product 0 and the build divided by it.
TEST(ValueRangeSweep, AHugeThumbnailGridBuildsCleanly) {
  TempDir dir("range-grid");
  TSiteProject project;
  project.OpenFile(ProgramDir() / "default_template" / "photo_album.fls");
  project.Settings().SetValue(G::Slideshow, "galleryrow", "65536");
  project.Settings().SetValue(G::Slideshow, "gallerycol", "65536");
  project.Settings().SetValue(G::Slideshow, "thumbenabled", "True");
  project.SaveToFile(dir / "grid.fls");
  const TBuild result = Build(dir / "grid.fls", dir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("setting \"galleryrow\": 65536 is outside 1 to 20, 20 is used"), std::string::npos)
      << result.err;
}
