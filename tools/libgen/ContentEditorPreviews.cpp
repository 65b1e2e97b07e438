// The editors' ready-made previews in prevswf/, composed by the program's own
// page builders from the folder's photos and components:
// - album1.swf ... album7.swf: the album slideshow turning three photos with
//   the transitions "Transparence" ... "Transparency Line2" (the slideshow
//   editor's rows 5 to 11; its rows 0 to 4 show their mask components);
// - text0.swf ... text10.swf: the animated text "Fly Text" arriving with the
//   fly-in effects "None" ... "Round Step By Step", then leaving and arriving
//   again (fly-in and fly-out rows of the same name share a preview).
// Each movie is a small page the size of the editors' movie view.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "compose/Composition.h"
#include "compose/RebuildSteps.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

namespace fs = std::filesystem;
using G = TSettingGroup;

constexpr int kAlbumWidth = 300, kAlbumHeight = 225;  // the slideshow editor's view
constexpr int kTextWidth = 320, kTextHeight = 120;    // the animated-text editor's view
constexpr int kFramesPerSecond = 24;
constexpr int kFirstScriptedTransition = 5, kLastTransition = 11;
constexpr int kFlyInEffects = 11;
constexpr const char* kPhotos = "aurora.jpg\r\nautumn.jpg\r\ndesert.jpg\r\n";
constexpr const char* kSampleText = "Fly Text";

// A page of width x height on a solid background, nothing else on it.
void PageSettings(TSiteProject& project, int width, int height, int32_t background) {
  TSettingStore& s = project.Settings();
  s.SetInteger(G::Options, "SWFWidth", width);
  s.SetInteger(G::Options, "SWFHeight", height);
  s.SetInteger(G::Options, "SpeedFPS", kFramesPerSecond);
  s.SetFlag(G::Options, "PageBackGroundTransparentEnabled", false);
  s.SetFlag(G::Options, "PageBackGroundSolidEnabled", true);
  s.SetColour(G::Options, "PageBackGroundSolidColor", background);
}

// Composes the project's page as a rebuild does. A message of the builders
// (a photo or picture not found) means the preview would show less than it
// should: it ends the run.
std::unique_ptr<TFlashMovie> Compose(TSiteProject& project, const TWorkspace& workspace, const std::string& what) {
  TMessageOnlyView view([&](const std::string& text) {
    throw std::runtime_error(what + ": " + text);
  });
  TCompositionContext context{project, workspace, view};
  TComposedMovie composed = ComposeMovie(context);
  FinishMainTimeline(*composed.movie, composed.backgroundSoundId);
  return std::move(composed.movie);
}

// BGR as the settings keep colours.
constexpr int32_t Rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

void WriteAlbumPreviews(TLibraryOutput& out, const TWorkspace& workspace) {
  for (int row = kFirstScriptedTransition; row <= kLastTransition; ++row) {
    TSiteProject project;
    PageSettings(project, kAlbumWidth, kAlbumHeight, Rgb(40, 44, 52));
    TSettingStore& s = project.Settings();
    project.SetTextBlock("Photos", kPhotos);
    s.SetIndex(G::Slideshow, "slideshoweffect", row);
    s.SetInteger(G::Slideshow, "photox", 16);
    s.SetInteger(G::Slideshow, "photoy", 12);
    s.SetInteger(G::Slideshow, "photowidth", kAlbumWidth - 32);
    s.SetInteger(G::Slideshow, "photoheight", kAlbumHeight - 24);
    s.SetFlag(G::Slideshow, "thumbcorp", true);
    s.SetFlag(G::Slideshow, "thumbenabled", false);
    s.SetFlag(G::Slideshow, "photoautoplay", true);
    s.SetInteger(G::Slideshow, "photodelay", 2);
    s.SetIndex(G::Slideshow, "photoborderindex", 1);
    s.SetColour(G::Slideshow, "photobordercolor", Rgb(255, 255, 255));
    const std::string file = "prevswf/album" + std::to_string(row - 4) + ".swf";
    out.WriteMovie(file, *Compose(project, workspace, file));
  }
}

// The animated-text editor's settings for text 1, stored as the list keeps them.
void StoreText(TSiteProject& project, int x, int y) {
  TSettingStore& s = project.Settings();
  s.SetInteger(G::DynamicText, "TextPosX", x);
  s.SetInteger(G::DynamicText, "TextPosY", y);
  project.SetTextBlock("AnimatedText1", kSampleText);
  project.SetTextBlock("AnimatedTextXML1", WriteSettingsBlock(project));
  project.AnimatedTextPosition(1) = {x, y};
}

// The fly-out row of the same name as fly-in row `in` ("Zoom" ... "Transparence"),
// or "Transparence" for the turning and stepping effects, so that every
// preview but "None" leaves and starts again.
int FlyOutFor(int in) {
  if (in == 0) return 0;
  if (in >= 3 && in <= 8) return in - 2;
  return 6;
}

void WriteTextPreviews(TLibraryOutput& out, const TWorkspace& workspace) {
  for (int effect = 0; effect < kFlyInEffects; ++effect) {
    TSiteProject project;
    PageSettings(project, kTextWidth, kTextHeight, Rgb(255, 255, 255));
    TSettingStore& s = project.Settings();
    project.SetFont("", {36, true, false, "Arial"});
    s.SetFlag(G::DynamicText, "FontFrontSolidColorEnabled", true);
    s.SetFlag(G::DynamicText, "FontFrontGradientColorEnabled", false);
    s.SetFlag(G::DynamicText, "FontFrontImageEnabled", false);
    s.SetFlag(G::DynamicText, "FontFrontSolidColorRandom", false);
    s.SetColour(G::DynamicText, "FontFrontSolidColor", Rgb(21, 101, 192));
    s.SetFlag(G::DynamicText, "lettershadowpanel", true);
    s.SetColour(G::DynamicText, "lettershadowcolor", Rgb(176, 190, 197));
    s.SetInteger(G::DynamicText, "shadowwidth", 2);
    s.SetIndex(G::DynamicText, "TextDisplayType", 1);
    s.SetIndex(G::DynamicText, "TextEffectID", effect);
    s.SetIndex(G::DynamicText, "TextEffect_flyout_ID", FlyOutFor(effect));
    s.SetInteger(G::DynamicText, "suiSpinEdit9", 1500);
    s.SetInteger(G::DynamicText, "PageDelayTime", 1200);
    const std::string file = "prevswf/text" + std::to_string(effect) + ".swf";
    // Measured once where it stands, then placed in the middle of the stage.
    StoreText(project, 0, 0);
    Compose(project, workspace, file);
    const TSiteExtent size = project.Extent("Animated Text1");
    StoreText(project, (kTextWidth - size.width) / 2, (kTextHeight - size.height) / 2);
    out.WriteMovie(file, *Compose(project, workspace, file));
  }
}

void WriteEditorPreviews(TLibraryOutput& out) {
  TScratchFolder work;
  const TWorkspace workspace(out.ProgramFolder(), work.Path());
  WriteAlbumPreviews(out, workspace);
  WriteTextPreviews(out, workspace);
}

// The album reads the sample photos and its template "mouseover", which
// carries the album's behaviour.
const TContentRegistrar registrar({"editor previews", WriteEditorPreviews, {"photo components", "sample pictures"}});

}  // namespace

}  // namespace marvique::libgen
