// What a composition does before the page movie exists: the shared state is
// reset, the background preview is written, and the extents known from the
// settings alone are recorded.

#include <chrono>

#include "compose/CompositionSteps.h"
#include "project/FileIO.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// The album's thumbnail scale follows the thumbnail width the editor shows.
void ApplyGalleryThumbScale(TSettingStore& s) {
  int32_t photoWidth = s.Integer(G::Slideshow, "photowidth");
  if (photoWidth > 0)
    s.SetIntegerClamped(G::Slideshow, "gallerythumbscale",
                        s.Integer(G::Slideshow, "gallerythumbwidth") * 100 / photoWidth);
}

// Extents the designer needs before any builder runs: the page effects are
// laid out 200 x 200; the album and its thumbnail strip by their settings.
void RecordKnownExtents(TCompositionState& state) {
  TSiteProject& project = state.project;
  const TSettingStore& s = state.Settings();
  project.ClearExtents();
  for (int k = 1; k <= 5; ++k) {
    bool chosen = s.Index(G::MovieClip, "PageEffectID" + std::to_string(k)) >= 1;
    state.RecordExtent("MovieClip" + std::to_string(k), chosen ? TSiteExtent{200, 200} : TSiteExtent{});
  }
  TSiteExtent album, thumbs;
  if (HasRows(project, "Photos")) {
    int32_t width = s.Integer(G::Slideshow, "photowidth"), height = s.Integer(G::Slideshow, "photoheight");
    album = {width, height};
    if (s.Flag(G::Slideshow, "thumbenabled")) {
      int32_t scale = s.Integer(G::Slideshow, "gallerythumbscale"),
              space = s.Integer(G::Slideshow, "galleryspace");
      thumbs = {(width * scale / 100 + space) * s.Integer(G::Slideshow, "gallerycol"),
                (height * scale / 100 + space) * s.Integer(G::Slideshow, "galleryrow")};
    }
  }
  state.RecordExtent("SlideShow", album);
  state.RecordExtent("Album Thumb", thumbs);
}

}  // namespace

void PrepareComposition(TCompositionState& state) {
  TSettingStore& s = state.Settings();
  state.letterCounter = 0;
  MeasureAnimatedTextBlock(state);
  state.depths = TDepthTable{};
  WriteBackgroundPreview(state);
  state.depths.album =
      s.Index(G::Slideshow, "photoposition") == 0 ? state.depths.albumAtTop : state.depths.albumAtBottom;
  ApplyGalleryThumbScale(s);
  RecordKnownExtents(state);
  state.random.seed(
      static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void WriteBackgroundPreview(TCompositionState& state) {
  TFlashMovie preview(0, 0, state.StageWidth() * 20, state.StageHeight() * 20, 2, false);
  preview.SetUseTwips(true);
  preview.SetVersion(8);
  preview.SetCompressed(false);
  if (state.builders.windows) state.builders.windows(state, preview, 0, 0);
  AddBackground(state, preview);
  preview.ShowFrame();  // a movie of no frames would show nothing
  preview.MakeStream();
  std::filesystem::path file = state.workspace.WorkingFile("temp_bg.swf");
  std::vector<uint8_t> bytes;
  preview.SaveToStream(bytes);
  WriteWholeFile(file, bytes, TFileSync::Working);
  state.view.ReloadBackgroundPreview(state.workspace.LibraryPath("demo.swf"), file);
}

}  // namespace marvique
