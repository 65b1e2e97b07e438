// The 3D slideshow: a ring, cube or round slideshow component that attaches
// the photos the page exports for it and reads their captions and the ring's
// settings from its holder "d3_slideshownow".

#include <filesystem>
#include <system_error>

#include "authoring/FlashImage.h"
#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"
#include "compose/PhotoElements.h"

namespace marvique {

namespace {

using G = TSettingGroup;

constexpr int kPhotoQuality = 80;

// The component of the "3D Type:" choice (any other index: the horizontal carousel).
const char* D3SlideshowComponent(int32_t index) {
  switch (index) {
    case 1:
      return "albumboader\\3d_slideshow-v.swf";
    case 2:
      return "albumboader\\cube.swf";
    case 3:
      return "albumboader\\3dround_slideshow_h.swf";
    case 4:
      return "albumboader\\3dround_slideshow_v.swf";
    default:
      return "albumboader\\3d_slideshow.swf";
  }
}

// The picture clip of a photo boxed into width x height, exported under
// `linkage`; the image itself is returned (none without a picture).
const TFlashImage* ExportBoxedPhoto(TCompositionState& state, const TBoxedPhoto& photo,
                                    const std::string& linkage) {
  TFlashMovie& movie = state.Movie();
  if (!photo.picture) {
    movie.ExportAsset(linkage, AddEmptyPictureClip(movie).GetCharacterId());
    return nullptr;
  }
  TFlashImage& image = AddPhotoImage(movie, *photo.picture, kPhotoQuality);
  ExportPictureSprite(movie, image, image.Width, image.Height, linkage);
  return &image;
}

}  // namespace

void BuildD3Slideshow(TCompositionState& state) {
  const TSettingStore& s = state.Settings();
  // The folder the slideshow's pictures belong to in the working folder.
  std::error_code ignored;
  std::filesystem::create_directories(state.workspace.WorkingFile("slideshow_images"), ignored);

  const bool crop = s.Flag(G::D3Slideshow, "d3_slideshow_corp");
  const int32_t fullWidth = s.Integer(G::D3Slideshow, "d3_slideshow_fullphotowidth");
  const int32_t fullHeight = s.Integer(G::D3Slideshow, "d3_slideshow_fullphotoheight");
  const int32_t thumbWidth = s.Integer(G::D3Slideshow, "d3_slideshow_photowidth");
  const int32_t thumbHeight = s.Integer(G::D3Slideshow, "d3_slideshow_photoheight");

  TFlashSprite& holder = AddHolder(state.Movie());
  TFlashActionScript& script = holder.FrameActions();
  const std::vector<std::string> lines = state.project.TextBlockLines("3D_Photos");
  for (size_t i = 0; i < lines.size(); ++i) {
    state.KeepAnswering();
    const int n = static_cast<int>(i);
    TPhotoLine line = SplitPhotoLine(lines[i]);
    TBoxedPhoto full, thumb;
    if (auto file = state.workspace.ResolveAsset(line.picture, TAssetUse::D3SlideshowPhoto)) {
      full = LoadBoxedPhoto(*file, fullWidth, fullHeight, crop);
      if (full.picture) thumb = LoadBoxedPhoto(*file, thumbWidth, thumbHeight, crop);
      if (!full.picture) state.ShowMessage(full.problem + "\r\n[3D Slideshow]");
    } else if (!line.picture.empty()) {
      state.ShowMessage(line.picture + " file not found !\r\n[3D Slideshow]");
    }
    // A photo without a picture keeps its number with empty clips, so the
    // captions and the other photos stay in their places.
    ExportBoxedPhoto(state, full, LinkageName("slideshow_image_full_", n));
    if (const TFlashImage* image = ExportBoxedPhoto(state, thumb, LinkageName("slideshow_image_mc_", n)))
      state.Movie().ExportAsset(LinkageName("slideshow_image_", n), image->GetCharacterId());
    SetMember(script, LinkageName("showtext", n), TextValue(line.caption));
  }

  const int32_t radius = s.Integer(G::D3Slideshow, "d3_slideshow_radius");
  TFlashExternalMovie& component = ImportPageComponent(state, D3SlideshowComponent(s.Index(G::D3Slideshow, "d3_slideshow_HV")));
  PlaceComponent(holder, component, kComponentDepth, "slideshow")
      .SetTranslate(s.Integer(G::D3Slideshow, "d3_slideshow_photox") + radius / 2,
                    s.Integer(G::D3Slideshow, "d3_slideshow_photoy"));
  SetMember(script, "numItems", IntegerValue(static_cast<int32_t>(lines.size())));
  SetMember(script, "raduis", IntegerValue(radius));
  SetMember(script, "focalLength", IntegerValue(s.Integer(G::D3Slideshow, "d3_slideshow_focalLength")));
  FinishHolder(holder, 1);

  TFlashPlaceObject& place = state.Movie().PlaceObject(&holder, state.depths.d3Slideshow);
  place.SetName("d3_slideshownow");
  if (s.Flag(G::D3Slideshow, "d3_slideshow_shadow")) AddElementShadow(place);
}

}  // namespace marvique
