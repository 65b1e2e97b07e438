#pragma once
// Helpers of the rebuild tests: a view that records what the pipeline asked of
// the window, a program and a working folder of their own, and the main
// timeline of a written movie as our reader sees it.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compose/RebuildPipeline.h"
#include "swf/ActionTags.h"
#include "swf/SWFStreams.h"
#include "swf/SoundTags.h"
#include "tests/compose/StandInComponents.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {

// Every call of the window interface as one line: "EnableRebuild 0",
// "ShowBuildingPanel Rebuilding HTML and Media files", "ShowPreviewPage 1" ...
class TRecordingView : public TRebuildView {
 public:
  void ShowMessage(const std::string& text) override { Add("ShowMessage " + text); }
  void EnableRebuild(bool enabled) override { Add("EnableRebuild " + Bit(enabled)); }
  void EnableUndo(bool enabled) override { Add("EnableUndo " + Bit(enabled)); }
  void ShowAutoRebuild(bool on) override { Add("ShowAutoRebuild " + Bit(on)); }
  void EnableOutputCommands() override { Add("EnableOutputCommands"); }
  void ShowBuildingPanel(const std::string& status) override { Add("ShowBuildingPanel " + status); }
  void HideBuildingPanel() override { Add("HideBuildingPanel"); }
  void ReleasePreviews(const std::filesystem::path& emptyMovie) override {
    Add("ReleasePreviews " + emptyMovie.filename().string());
  }
  void ShowPreviewPage(TPreviewPage page) override { Add("ShowPreviewPage " + std::to_string(int(page))); }
  void RefreshCurrentPreview() override { Add("RefreshCurrentPreview"); }
  void ShowHtmlEditorPage(bool shown) override { Add("ShowHtmlEditorPage " + Bit(shown)); }
  void PrepareForBuilding() override { Add("PrepareForBuilding"); }
  void ShowDesigner() override { Add("ShowDesigner"); }
  void ScrollStageToOrigin() override { Add("ScrollStageToOrigin"); }
  void SetResizeCaption(const std::string& caption) override { Add("SetResizeCaption " + caption); }
  void ShowWithoutTheme(bool bold) override { Add("ShowWithoutTheme " + Bit(bold)); }
  void ShowShopList() override { Add("ShowShopList"); }
  void RefreshEditors() override { Add("RefreshEditors"); }
  void LayerListChanged() override { Add("LayerListChanged"); }

  std::vector<std::string> events;
  std::vector<std::string> messages;

  void Clear() {
    events.clear();
    messages.clear();
  }
  // The last event starting with `prefix`, or "".
  std::string Last(const std::string& prefix) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->rfind(prefix, 0) == 0) return *it;
    return "";
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }

 private:
  static std::string Bit(bool b) { return b ? "1" : "0"; }
  void Add(std::string event) {
    if (event.rfind("ShowMessage ", 0) == 0) messages.push_back(event.substr(12));
    events.push_back(std::move(event));
  }
};

// A program folder with the plain page template, a texture, an icon and
// stand-ins of the page-wide components, and an empty working folder.
struct TRebuildFolders {
  TempDir root{"rebuild"};
  std::filesystem::path program = root / "program";
  std::filesystem::path working = root / "work";
  TWorkspace workspace{program, working};

  TRebuildFolders() {
    namespace fs = std::filesystem;
    fs::create_directories(program / "albumboader");
    fs::copy_file(SourceDir() / "library" / "albumboader" / "temp.htm", program / "albumboader" / "temp.htm");
    fs::create_directories(program / "photos" / "texture");
    std::ofstream(program / "photos" / "texture" / "wood.jpg") << "x";
    // The composition imports the hint clip (on in every new project) and the
    // other page-wide components from here.
    WriteStandInComponents(program);
  }

  // The page themes of the page tests' program folder: "Crafty" (index 3) and "Gear" (index 5).
  void AddThemes() {
    std::filesystem::copy(TestDataDir() / "web" / "program" / "mc_thumb", program / "mc_thumb",
                          std::filesystem::copy_options::recursive);
  }
};

// A project, a recording view and a pipeline whose composer counts its calls
// and runs `composer` (the composition step unless a test sets another).
struct TPipelineFixture {
  TRebuildFolders folders;
  TSiteProject project;
  TRecordingView view;
  int compositions = 0;
  TComposer composer = ComposeMovie;
  TRebuildPipeline pipeline{project, folders.workspace, view, [this](TCompositionContext& context) {
                              ++compositions;
                              return composer(context);
                            }};

  std::filesystem::path MovieFile() const { return folders.working / "temp.swf"; }
  TSettingStore& S() { return project.Settings(); }
};

// The main timeline of a movie file as our reader sees it.
struct TTimeline {
  int frameCount = 0;                 // ShowFrame tags
  int headerFrames = 0;               // the header's frame count
  std::vector<int> stopFrames;        // frames (from 1) whose DoAction is a single stop
  std::vector<int> soundStartFrames;  // frames of StartSound tags
  std::vector<uint16_t> soundStartIds;
  bool compressed = false;
  int version = 0;
  int32_t stageWidth = 0, stageHeight = 0;  // twips
  float frameRate = 0;
  bool protect = false;
};

inline TTimeline ReadTimeline(const std::filesystem::path& swf) {
  TSWFStreamReader reader(swf);
  reader.ParseTags(true, true);
  TTimeline t;
  t.compressed = reader.Compressed;
  t.version = reader.GetVersion();
  t.headerFrames = reader.SWFHeader.FrameCount;
  t.stageWidth = reader.SWFHeader.MovieRect.Xmax - reader.SWFHeader.MovieRect.Xmin;
  t.stageHeight = reader.SWFHeader.MovieRect.Ymax - reader.SWFHeader.MovieRect.Ymin;
  t.frameRate = reader.GetFrameRate();
  int frame = 1;
  for (const auto& entry : reader.TagList) {
    switch (entry->FileTagID()) {
      case 1:
        ++t.frameCount, ++frame;
        break;
      case 24:
        t.protect = true;
        break;
      case 12: {
        auto* action = dynamic_cast<TSWFDoAction*>(entry->Object);
        if (action && action->Actions().size() == 1 && action->Actions()[0]->ActionCode == 0x07)
          t.stopFrames.push_back(frame);
        break;
      }
      case 15:
        t.soundStartFrames.push_back(frame);
        t.soundStartIds.push_back(dynamic_cast<TSWFStartSound&>(*entry->Object).SoundID);
        break;
    }
  }
  return t;
}

}  // namespace marvique::test
