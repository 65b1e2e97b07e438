// The image/icon menu and news reader: a list, scroller or accordion component
// that attaches one exported clip per entry (a photo, or a PNG icon with its
// transparency) and reads each entry's text, label and link from its holder
// "newsreadernow_imagemenu".

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "authoring/FlashImage.h"
#include "authoring/FlashShape.h"
#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"
#include "compose/PhotoElements.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// Quality given to AddPhotoImage for boxed photos; PNG icons use the next value.
constexpr int kPhotoQuality = 80;
constexpr int kIconQuality = 75;

// The component and its theme member, by the first style checked.
struct TMenuComponent {
  // Component movie path, imported by ImportPageComponent.
  const char* file;
  std::optional<TPushVariant> theme;  // imagemenu_theme, when the component takes one
};

// Checks settings in a fixed order and the first one on wins: image scroller, horizontal menu,
// then for themes 1 to 3 the vertical accordion before the horizontal one; with none on, the news
// reader, mirrored for right-to-left text.
TMenuComponent ImageMenuComponent(const TSettingStore& s, bool rightToLeft) {
  auto on = [&s](const char* name) { return s.Flag(G::NewsReader, name); };
  if (on("IconMenu_H_image") || on("IconMenu_V_image"))
    return {"albumboader\\image_scroller_menu.swf", BooleanValue(!on("IconMenu_H_image"))};
  if (on("IconMenu_H_menu")) return {"albumboader\\H-Menu.swf", std::nullopt};
  for (int theme = 1; theme <= 3; ++theme) {
    if (on(("IconMenu_Accordion_V" + std::to_string(theme)).c_str()))
      return {"albumboader\\IconMenu_V.swf", IntegerValue(theme)};
    if (on(("IconMenu_Accordion_H" + std::to_string(theme)).c_str()))
      return {"albumboader\\IconMenu_H.swf", IntegerValue(theme)};
  }
  return {rightToLeft ? "albumboader\\news_R_L.swf" : "albumboader\\news.swf", std::nullopt};
}

// The match is case-insensitive and anywhere in the name, so "Icon.PNG" and "a.png.jpg" both count
// as icons; the name is taken by value so it can be lowered in place.
bool IsIconName(std::string picture) {
  std::transform(picture.begin(), picture.end(), picture.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return picture.find(".png") != std::string::npos;
}

// The rectangle of the image's size filled with it.
TFlashShape& PictureShape(TFlashMovie& movie, const TFlashImage& image) {
  TFlashShape& shape = movie.AddRectangle(0, 0, image.Width, image.Height);
  // The fill is sized to the image, so it covers the rectangle exactly.
  shape.AddImageFill(image, image.Width, image.Height, ifmClip);
  return shape;
}

}  // namespace

// Fills the holder's frame script with one set of members per entry before importing the
// component, and records the holder in state.imageMenuHolder.
void BuildImageMenu(TCompositionState& state) {
  const TSettingStore& s = state.Settings();
  TFlashMovie& movie = state.Movie();
  // Any index of 1 or more links the menu to the button's memo panel.
  const bool linked = s.Index(G::Button, "buttonindex21") >= 1;

  TFlashSprite& holder = AddHolder(movie);
  state.imageMenuHolder = &holder;
  // Linked to the button's memo panel: a stop in frame 2 until the panel plays
  // it; the content then shows from frame 9, else from frame 11.
  if (linked) {
    FinishHolder(holder, 1);
    holder.ShowFrame(6);
  } else {
    holder.ShowFrame(10);
  }
  std::error_code ignored;
  // A failure to create the folder is ignored; the error code keeps the call from throwing.
  std::filesystem::create_directories(state.workspace.WorkingFile("newsreader_images"), ignored);

  const int32_t boxWidth = s.Integer(G::NewsReader, "newsreader_photowidth");
  const int32_t boxHeight = s.Integer(G::NewsReader, "newsreader_photoheight");
  const bool crop = s.Flag(G::NewsReader, "newsreader_corp");

  TFlashActionScript& script = holder.FrameActions();
  const std::vector<std::string> lines = state.project.TextBlockLines("NewsReader");
  // Counts only entries whose picture was found; it numbers their exported clips and member names
  // from 0 and ends as numItems.
  int32_t entries = 0;
  for (const std::string& text : lines) {
    state.KeepAnswering();
    TPhotoLine line = SplitPhotoLine(text);
    const bool icon = IsIconName(line.picture);
    auto file = state.workspace.ResolveAsset(line.picture, icon ? TAssetUse::NewsReaderIcon : TAssetUse::NewsReaderPicture);
    if (!file) {
      // The entries before it make the menu.
      state.ShowMessage(*MissingAssetMessage(TAssetUse::NewsReaderPicture, line.picture));
      break;
    }
    // The entry is made before loading, so a picture that fails to load still gives an empty clip
    // with its text, label and link.
    TFlashSprite& entry = movie.AddSprite();
    if (icon) {
      try {
        TImageBuffer picture = LoadPicture(*file);
        TFlashImage& image = AddPhotoImage(movie, picture, kIconQuality);
        TFlashSprite& iconClip = movie.AddSprite(&PictureShape(movie, image));
        iconClip.ShowFrame();
        // Icons are scaled to the box height keeping their proportion, e.g. a 120-high icon in a
        // 60-high box scales by 0.5 both ways; photos are boxed by LoadBoxedPhoto instead.
        double scale = double(boxHeight) / image.Height;
        entry.PlaceObject(&iconClip, 1).SetScale(scale, scale);
      } catch (const EImageError& e) {
        state.ShowMessage(std::string(e.what()) + "\r\n[Image/Icon Menu]");
      }
    } else {
      // On failure photo.picture is empty and photo.problem holds the message shown below.
      TBoxedPhoto photo = LoadBoxedPhoto(*file, boxWidth, boxHeight, crop);
      if (photo.picture)
        entry.PlaceObject(&PictureShape(movie, AddPhotoImage(movie, *photo.picture, kPhotoQuality)), 1);
      else
        state.ShowMessage(photo.problem + "\r\n[Image/Icon Menu]");
    }
    FinishHolder(entry, 1);
    // The linkage name uses the same index as the script members, so names stay consecutive even
    // after a failed load.
    movie.ExportAsset(LinkageName("newsreader_image_mc_", entries), entry.GetCharacterId());

    // Each caption's content, label and url tags are stored under showtext, showlabel and showurl
    // with the entry's index.
    SetMember(script, LinkageName("showtext", entries), TextValue(TaggedText(line.caption, "content")));
    SetMember(script, LinkageName("showlabel", entries), TextValue(TaggedText(line.caption, "label")));
    SetMember(script, LinkageName("showurl", entries), TextValue(TaggedText(line.caption, "url")));
    ++entries;
  }
  SetMember(script, "numItems", IntegerValue(entries));
  SetMember(script, "news_width", IntegerValue(s.Integer(G::NewsReader, "Newsreader_width")));
  SetMember(script, "news_height", IntegerValue(s.Integer(G::NewsReader, "Newsreader_height")));

  std::string allText;
  // Right-to-left is judged over all lines, including any after a missing picture.
  for (const std::string& text : lines) allText += text;
  TMenuComponent choice = ImageMenuComponent(s, HasRightToLeftScript(allText));
  // Only components that take a theme get imagemenu_theme.
  if (choice.theme) SetMember(script, "imagemenu_theme", *choice.theme);
  TFlashExternalMovie& component = ImportPageComponent(state, choice.file);
  // The component sits at newsreader_photox, newsreader_photoy in the holder, named newsreader_mc.
  PlaceComponent(holder, component, kComponentDepth, "newsreader_mc")
      .SetTranslate(s.Integer(G::NewsReader, "newsreader_photox"), s.Integer(G::NewsReader, "newsreader_photoy"));
  FinishHolder(holder, 2);

  if (linked) return;  // the memo panel of bar 22 shows it
  // The optional shadow is added to this stage placement only, so a linked menu never gets it.
  TFlashPlaceObject& place = movie.PlaceObject(&holder, state.depths.imageMenu);
  place.SetName("newsreadernow_imagemenu");
  if (s.Flag(G::NewsReader, "newsreader_shadow")) AddElementShadow(place);
}

}  // namespace marvique
