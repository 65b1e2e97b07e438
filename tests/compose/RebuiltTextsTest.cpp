// What a rebuild writes into a project (the settings it derives before it
// builds) is a project text like any other: opened, rebuilt, written and read
// again, every gallery project reads back the same, with no value that had
// to be brought into range. Undo, the recovery copy and a saved file all read
// such texts.

#include <gtest/gtest.h>

#include "compose/RebuildPipeline.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

TEST(RebuiltTexts, EveryGalleryProjectRebuiltReadsBackTheSame) {
  TempDir work("rebuilt-texts");
  TWorkspace workspace(ProgramDir(), work.path());
  TMessageOnlyView view([](const std::string&) {});
  size_t projects = 0;
  for (const auto& entry : fs::recursive_directory_iterator(ProgramDir() / "default_template")) {
    if (entry.path().extension() != ".fls") continue;
    SCOPED_TRACE(entry.path().filename().string());
    TSiteProject project;
    TRebuildPipeline pipeline(project, workspace, view);
    ASSERT_TRUE(pipeline.OpenProject(entry.path()));
    const std::string rebuilt = project.WriteProjectText();
    TSiteProject again;
    again.ReadProjectText(rebuilt);
    std::string notes;
    for (const std::string& note : again.readNotes) notes += "\n  " + note;
    EXPECT_EQ(notes, "");
    EXPECT_TRUE(again.WriteProjectText() == rebuilt) << "reads back as another project";
    ++projects;
  }
  EXPECT_GE(projects, 20u);
}

}  // namespace
}  // namespace marvique::test
