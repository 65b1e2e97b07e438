// The button bars and the carousel items (see ButtonBar.h): captions, face,
// icon, hit area, roll-over face, link, hint and memo panel of one bar.

#include "compose/ButtonBar.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "authoring/FlashButton.h"
#include "authoring/FlashExternalMovie.h"
#include "authoring/FlashFont.h"
#include "authoring/FlashImage.h"
#include "authoring/FlashShape.h"
#include "authoring/FlashText.h"
#include "authoring/FontReader.h"
#include "authoring/ImageReader.h"
#include "compose/ButtonStyles.h"
#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"
#include "compose/TemplateAssets.h"
#include "project/ButtonCaption.h"
#include "project/SiteProject.h"
#include "project/TextCodec.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// Depths in the target: face sprite at 850 + n, button at 890 + n and caption sprite at 1100 + n.
// So for each bar, the captions sit above the button and the button above the face; text boxes
// inside the caption sprite use 1100 + n + i.
constexpr uint16_t kFaceDepth = 850, kButtonDepth = 890, kCaptionDepth = 1100;
// Depths inside the face and roll-over sprites: the style's face at 10, the icon above it at 11,
// and the transparent hit area on top at 20.
constexpr uint16_t kTemplateDepth = 10, kIconDepth = 11, kHitDepth = 20;

// Values match the caption position setting's indexes and a style's caption field; any other value
// is treated as centred.
enum TCaptionPosition { cpCenter = 0, cpRight = 1, cpBottom = 2, cpTop = 3 };
// Indexes of "button_image_icon_position"; an unknown value puts the icon at the centre.
enum TIconPosition { ipCenter = 0, ipRight = 1, ipLeft = 2, ipBottom = 3, ipTop = 4 };

// What differs between a bar of the button editor and an item of the carousel.
struct TBarSource {
  // The settings group for every value: Button for editor bars, D3Button for carousel items.
  G group;
  int number;                // the bar or item number: the suffix of the instance names
  TBarSettings names;
  const char* fontSuffix;    // "3" the bar font, "3-2" the carousel font
  TFlashSprite* target;      // the button container, or the item's own sprite
  std::vector<std::string> hintPath;  // from the button's timeline to the hint clip's "hover"
  // True for a carousel item, which gets no position from settings, no extent and no panel, and
  // whose button always follows its link.
  bool carousel;
};

TFontDescription CaptionFont(const TSiteProject& project, const char* suffix) {
  TSiteFont f = project.Font(suffix);
  return {f.name, f.size, f.bold, f.italic};
}

// The font of the movie for the caption font (one per composition and font).
TFlashFont& MovieFont(TFlashMovie& movie, const TFontDescription& d) {
  // A font matches on name, size in twentieths (Height x 20, so 12 gives 240), bold and italic.
  // Device fonts are skipped, so an embedded font is never shared with one.
  for (TFlashFont* f : movie.FontList())
    if (!f->DeviceFont && f->FontName == d.FaceName && f->Size == d.Height * 20 && f->Bold == d.Bold &&
        f->Italic == d.Italic)
      return *f;
  return movie.AddFont(d);
}

std::u16string Utf16(std::string_view utf8) {
  std::u16string out;
  for (char32_t c : CodePointsOfUtf8(utf8)) {
    // Code points above 0xFFFF become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving
    // 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (c > 0xFFFF) {
      c -= 0x10000;
      out.push_back(char16_t(0xD800 + (c >> 10)));
      out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(char16_t(c));
    }
  }
  return out;
}

// A drop shadow with the movie's defaults (black, 45 degrees) and these sizes.
void Shadow(TFlashPlaceObject& place, double blur, double distance, float strength = 1) {
  TSWFDropShadowFilter& shadow = place.DropShadow();
  shadow.BlurX = shadow.BlurY = blur;
  shadow.Distance = distance;
  shadow.Strength = strength;
}

// The icon as a sprite centred on its origin, or nothing when its file is
// missing or cannot be read.
struct TIcon {
  TFlashSprite* sprite = nullptr;
  int32_t width = 0, height = 0;
};
TIcon LoadIcon(TFlashMovie& movie, const TWorkspace& workspace, const std::string& value) {
  // The value is tried as given first, then under "photos\".
  static constexpr TAssetCandidate kIconCandidates[] = {kValueItself, {"photos\\"}};
  std::optional<std::filesystem::path> file = workspace.ResolveAsset(value, kIconCandidates);
  if (!file) return {};
  TFlashImage* image = nullptr;
  try {
    TPictureFormat format = PictureFormatOf(*file);
    // JPEG and BMP files are added straight from the file. Other formats are decoded into a buffer
    // first, and a decoding error leaves the icon out.
    if (format == TPictureFormat::JPEG || format == TPictureFormat::BMP) {
      image = &movie.AddImage(*file);
    } else {
      TImageBuffer picture = LoadPicture(*file);
      image = &movie.AddImage();
      image->SetPicture(picture, 90);
    }
  } catch (const EImageError&) {
    return {};  // an icon that cannot be read is left out, as a missing one
  }
  const int32_t w = image->Width, h = image->Height;
  // The rectangle is centred on the origin, so translating the sprite to IconCentre's point
  // centres the icon there; an odd width of 31 spans -15 to 16.
  TFlashShape& rect = movie.AddRectangle(-w / 2, -h / 2, -w / 2 + w, -h / 2 + h);
  rect.AddImageFill(*image, ifmClip);
  TFlashSprite& sprite = movie.AddSprite(&rect);
  sprite.ShowFrame();
  return {&sprite, w, h};
}

// Where the icon's centre stands on a face at (x, y) of w x h.
TPoint IconCentre(int position, int32_t x, int32_t y, int32_t w, int32_t h, int32_t iw, int32_t ih) {
  // Edge positions keep a 4-unit margin inside the face: a face at (10, 20) of 100 x 40 with a 24
  // x 24 icon on the right centres the icon at (94, 40).
  switch (position) {
    case ipRight: return {x + w - iw / 2 - 4, y + h / 2};
    case ipLeft: return {x + iw / 2 + 4, y + h / 2};
    case ipBottom: return {x + w / 2, y + h - ih / 2 - 4};
    case ipTop: return {x + w / 2, y + ih / 2 + 4};
    default: return {x + w / 2, y + h / 2};
  }
}

void PlaceIcon(TFlashSprite& into, const TIcon& icon, int position, double zoom, TRect face) {
  // The margin is computed from the zoomed icon size, and the sprite is scaled by the same zoom.
  const int32_t iw = int32_t(icon.width * zoom), ih = int32_t(icon.height * zoom);
  TPoint c = IconCentre(position, face.Left, face.Top, face.Right - face.Left, face.Bottom - face.Top, iw, ih);
  TFlashPlaceObject& place = into.PlaceObject(icon.sprite, kIconDepth);
  place.SetTranslate(c.X, c.Y);
  place.SetScale(zoom, zoom);
}

void BuildBar(TCompositionState& state, TBarSource& src) {
  TSettingStore& s = state.Settings();
  TFlashMovie& movie = state.Movie();
  const G g = src.group;
  const int n = src.number;

  // 1. The style, its face and its size.
  const int row = s.Index(g, src.names.style);
  const TButtonStyle style = ButtonStyle(row);
  const std::string styleName = ButtonStyleName(row);
  TTemplateAsset face = OpenEmbeddedTemplate(state.workspace, styleName);
  // One zoom setting, buttonzoom1, scales every bar of the group.
  const int zoomPercent = s.Integer(g, "buttonzoom1");
  const double zoom = zoomPercent / 100.0;
  int32_t W = style.width, H = style.height;
  // A 0 x 0 style takes its size from the face template's frame box. The zoom is then applied with
  // integer division: 120 x 40 at 150 percent gives 180 x 60.
  if (W == 0 && H == 0) W = face.FrameBox.Right, H = face.FrameBox.Bottom;
  W = W * zoomPercent / 100, H = H * zoomPercent / 100;
  // The blank box gets no face shadow and no roll-over face.
  const bool blank = row == kBlankBoxRow;
  const bool shadow = s.Flag(g, "buttonshadow");

  // 3 (first half). The captions, measured with the caption font.
  std::vector<std::string> lines = DecodeButtonCaption(s.Text(g, src.names.caption));
  // A caption that decodes to one empty line counts as no caption: no text is placed and the
  // layout is not enlarged.
  if (lines.size() == 1 && lines[0].empty()) lines.clear();
  const TFontDescription font = CaptionFont(state.project, src.fontSuffix);
  int32_t blockW = 0, lineH = 0;
  std::vector<int32_t> lineW;
  for (const std::string& line : lines) {
    // The block is as wide as the widest line and as tall as the tallest line times the line
    // count.
    TTextExtent e = MeasureText(font, Utf16(line));
    lineW.push_back(e.Width);
    blockW = std::max(blockW, e.Width);
    lineH = std::max(lineH, e.Height);
  }
  const int32_t blockH = lineH * int32_t(lines.size());
  int position = style.caption;
  // Bar 1 writes its style's caption position into the shared buttontextposition, and every editor
  // bar reads that value back. So bars built after bar 1 use bar 1's style position, while
  // carousel items keep their own style's.
  if (!src.carousel) {
    if (n == 1) s.SetIndex(g, "buttontextposition", style.caption);
    position = s.Index(g, "buttontextposition");
  }
  int32_t layoutW = W, layoutH = H;
  // A caption to the right or below enlarges the layout by the block size plus 3. This layout
  // size, not the face size, drives the offsets and the extent.
  if (!lines.empty() && position == cpRight) layoutW += blockW + 3;
  if (!lines.empty() && position == cpBottom) layoutH += blockH + 3;

  // 2. The position of the face.
  int32_t x = 0, y = 0;
  if (!src.carousel) {
    const int32_t x1 = s.Integer(g, "buttonx1"), y1 = s.Integer(g, "buttony1");
    // Horizontal and vertical steps advance counters kept in the state across bars: with buttonx1
    // at 10, a step of 5 and a layout width of 100, the first bar is at x 10 and the next at 115.
    switch (s.Index(g, "buttontextHV")) {
      case 0:  // "Offset Horizontal"
        x = x1 + state.barCounters[0], y = y1;
        state.barCounters[0] += s.Integer(g, "buttontextstep") + layoutW;
        break;
      case 1:  // "Offset Vertical"
        x = x1, y = y1 + state.barCounters[1];
        state.barCounters[1] += s.Integer(g, "buttontextstep") + layoutH;
        break;
      default:  // "Offset Custom XY"
        // Custom offsets are added to buttonx1 and buttony1; a bar without offset settings, like
        // bar 1, stays at that point.
        x = x1 + (src.names.offsetX.empty() ? 0 : s.Integer(g, src.names.offsetX));
        y = y1 + (src.names.offsetY.empty() ? 0 : s.Integer(g, src.names.offsetY));
        break;
    }
    // The Button extent is measured from (buttonx1, buttony1) and only grows, so after all bars it
    // reaches the farthest layout edge.
    TSiteExtent bar = state.project.Extent("Button");
    bar.width = std::max(bar.width, x + layoutW - x1);
    bar.height = std::max(bar.height, y + layoutH - y1);
    state.RecordExtent("Button", bar);
  }
  const TRect faceRect{x, y, x + W, y + H};

  // 3. The caption sprite.
  TFlashSprite& captions = movie.AddSprite();
  if (!lines.empty()) {
    // By default the caption block is centred on the face. Placed right, it starts 2 past the
    // face; below, 3 under it; on top, 2 inside the face's top edge.
    int32_t bx = x + (W - blockW) / 2, by = y + (H - blockH) / 2;
    if (position == cpRight) bx = x + W + 2;
    if (position == cpBottom) by = y + H + 3;
    if (position == cpTop) by = y + 2;
    const int32_t colour = s.Colour(g, "buttonfontcolor");
    const uint32_t textColour = 0xFF000000u | uint32_t(colour & 0xFFFFFF);
    // The low byte is read as red. A weighted brightness under 128 turns the caption's shadow
    // white: pure red gives 0.3 x 255 = 76.5, so it gets a white shadow.
    const int r = colour & 0xFF, gr = colour >> 8 & 0xFF, b = colour >> 16 & 0xFF;
    const bool dark = 0.3 * r + 0.5 * gr + 0.2 * b < 128;
    TFlashFont& movieFont = MovieFont(movie, font);
    for (size_t i = 0; i < lines.size(); ++i) {
      // Each line is centred in the block; blockH divided by the line count equals lineH, so lines
      // stack lineH apart.
      const int32_t lx = bx + (blockW - lineW[i]) / 2, ly = by + int32_t(i) * (blockH / int32_t(lines.size()));
      TFlashText& text = movie.AddTextBox(Utf16(lines[i]), textColour, {lx, ly, lx + lineW[i] + 2, ly + lineH},
                                          movieFont);
      TFlashPlaceObject& place = captions.PlaceObject(&text, uint16_t(kCaptionDepth + n + i));
      if (shadow) {
        Shadow(place, 5, 2, 3);
        if (dark) place.DropShadow().DropShadowColor.SetRGBA(MakeRGBA(255, 255, 255, 255));
      }
    }
  }
  captions.ShowFrame();
  // The caption sprite is placed even when there is no caption, so every bar has a clip named
  // "button" plus its number.
  src.target->PlaceObject(&captions, uint16_t(kCaptionDepth + n)).SetName("button" + std::to_string(n));

  // 4. The face sprite with the style's face.
  TFlashSprite& faceSprite = movie.AddSprite();
  TFlashExternalMovie& faceClip = ImportAsSprite(movie, face);
  // The face template is placed at the bar's position and scaled by the zoom.
  TFlashPlaceObject& facePlace = faceSprite.PlaceObject(faceClip.Sprite.get(), kTemplateDepth);
  facePlace.SetTranslate(x, y);
  facePlace.SetScale(zoom, zoom);
  if (shadow && !blank) Shadow(facePlace, 15, 2);

  // 5. The icon.
  const int iconPosition = s.Index(g, "button_image_icon_position");
  const double iconZoom = s.Integer(g, "button_image_icon_zoom") / 100.0;
  TIcon icon = LoadIcon(movie, state.workspace, s.Text(g, src.names.icon));
  if (icon.sprite) PlaceIcon(faceSprite, icon, iconPosition, iconZoom, faceRect);

  // 6. The hit area and the button.
  TFlashShape& hit = movie.AddRectangle(x, y, x + W, y + H);
  hit.SetSolidFill(MakeRGBA(0, 0, 0, 0));
  faceSprite.PlaceObject(&hit, kHitDepth);
  faceSprite.ShowFrame();
  TFlashButton& button = movie.AddButton();
  button.AddShape(hit, bsHitTest, 1);
  // The roll-over sound is attached only when the state holds a sound id above 0.
  if (state.mouseOverSoundId > 0)
    button.SetSound(TSWFDefineButtonSound::IdleToOverUp, uint16_t(state.mouseOverSoundId));

  // 7. The roll-over face.
  const std::string faceName = "buthittest" + std::to_string(n);
  const bool overFace = style.hasOver && !blank;
  // A roll-over sprite is built only for a non-blank style with an over face, or when there is an
  // icon; the over template's name is the style name plus "over".
  if (overFace || icon.sprite) {
    TFlashSprite& over = movie.AddSprite();
    if (overFace) {
      TTemplateAsset overAsset = OpenEmbeddedTemplate(state.workspace, styleName + "over");
      TFlashExternalMovie& overClip = ImportAsSprite(movie, overAsset);
      TFlashPlaceObject& overPlace = over.PlaceObject(overClip.Sprite.get(), kTemplateDepth);
      overPlace.SetTranslate(x, y);
      overPlace.SetScale(zoom, zoom);
      if (shadow) Shadow(overPlace, 3, 3);
    }
    // The icon grows by 5 percent on roll-over.
    if (icon.sprite) PlaceIcon(over, icon, iconPosition, iconZoom * 1.05, faceRect);
    over.ShowFrame();
    button.AddSprite(over, bsOver | bsDown, 2);
    // Roll-over hides the face sprite of this name, so the over sprite in the button's over and
    // down states shows in its place; roll-out shows the face again.
    SetChildMember(button.OnRollOver(), {faceName}, "_visible", BooleanValue(false));
    SetChildMember(button.OnRollOut(), {faceName}, "_visible", BooleanValue(true));
  }

  // 8. The face sprite in place.
  src.target->PlaceObject(&faceSprite, uint16_t(kFaceDepth + n)).SetName(faceName);

  // 9, 10. The link, and the memo or image panel.
  const bool linkBar = src.names.link;
  // Panel action 0 opens the memo panel on release, so the bar's URL is also followed on release.
  const bool onRelease = s.Index(g, "button_memo_panel_action_id") == 0;
  // A carousel item always follows its URL. The link bars 8 and 22 never do: linkBar rules out the
  // check box.
  const bool goLink = src.carousel || (!linkBar && s.Flag(g, ButtonSettingName("buttonlinkcheckbox", src.names.control)));
  const bool showMemo = !src.carousel && !linkBar && s.Flag(g, ButtonSettingName("buttonmemocheckbox", src.names.control));
  const bool showImage = !src.carousel && !linkBar && s.Flag(g, ButtonSettingName("buttonimagecheckbox", src.names.control));
  if (goLink || (showMemo && onRelease))
    button.OnRelease().GetUrl(s.Text(g, src.names.url), LinkTargetName(s.Index(g, src.names.target)));
  const bool memoText = !state.project.TextBlock(ButtonMemoTag(src.names.control)).empty();
  // Panels are built only for editor bars, and the first match wins: the memo panel when its check
  // box is set and the memo text is not empty, then the image panel, then a panel for bar 8 with
  // Photos rows or bar 22 with NewsReader rows.
  if (!src.carousel) {
    if (showMemo && memoText) {
      BuildBarPanel(state, n, src.names, false, button);
    } else if (showImage) {
      BuildBarPanel(state, n, src.names, true, button);
    } else if ((n == 8 && HasRows(state.project, "Photos")) || (n == 22 && HasRows(state.project, "NewsReader"))) {
      BuildBarPanel(state, n, src.names, false, button);
    }
  }

  // 11. The hint.
  if (s.Flag(g, "ButtonHint_All")) {
    const std::string hint = s.Text(g, src.names.hint);
    std::vector<std::string> field = src.hintPath;
    field.push_back("txt");
    SetChildMember(button.OnRollOver(), field, "text", TextValue(hint));
    SetChildMember(button.OnRollOver(), src.hintPath, "_visible", BooleanValue(true));
    SetChildMember(button.OnRollOut(), src.hintPath, "_visible", BooleanValue(false));
  }

  // 12. The button in place.
  src.target->PlaceObject(&button, uint16_t(kButtonDepth + n)).SetName("butbox" + std::to_string(n));

  // 13. The first panel is the open one.
  if (!src.carousel) SetVariable(src.target->FrameActions(), "currentbutmemo", TextValue("butmemo1"));
}

}  // namespace

TBarSettings BarSettings(int bar) {
  TBarSettings b;
  // Link controls append the number directly and get no URL or target; the others build their
  // names with ButtonSettingName.
  auto named = [&](int control, bool link) {
    b.control = control;
    b.link = link;
    b.style = (link ? "buttonindex" + std::to_string(control) : ButtonSettingName("buttonindex", control));
    b.caption = link ? "buttontext" + std::to_string(control) : ButtonSettingName("buttontext", control);
    if (!link) {
      b.url = ButtonSettingName("buttonurl", control);
      b.target = ButtonSettingName("buttontarget", control);
    }
    // The project file numbers a button's hint like its other settings
    // ("button_hint_Text_8" for button 8), so that it is not the slideshow
    // link's "button_hint_Text8".
    b.hint = link ? "button_hint_Text" + std::to_string(control) : ButtonSettingName("button_hint_Text", control);
  };
  // Bar 8 and bar 9 both use control 8: bar 8 with plain names such as buttonindex8, bar 9 with
  // names such as buttonindex_8.
  if (bar == 8) {
    named(8, true);
    b.icon = "button_image_file_88";
    b.offsetX = "button_offset_x88", b.offsetY = "button_offset_y88";
  } else if (bar == 22) {
    named(21, true);
    b.icon = "button_image_file_21";
    b.offsetX = "button_offset_x21", b.offsetY = "button_offset_y21";
  } else {
    // Bars 1 to 7 keep their number and bars 9 to 21 use control n - 1; bar 1, control 1, gets no
    // offset settings.
    const int control = bar <= 7 ? bar : bar - 1;
    named(control, false);
    b.icon = "button_image_file_" + std::to_string(control);
    if (control >= 2) {
      b.offsetX = "button_offset_x" + std::to_string(control);
      b.offsetY = "button_offset_y" + std::to_string(control);
    }
  }
  return b;
}

void BuildButtonBar(TCompositionState& state, int bar) {
  // Editor bars use the Button group, the font "3" and the button container, and reach their hint
  // clip as buttonshowthin, then hover, from the button.
  TBarSource src{G::Button, bar, BarSettings(bar), "3", state.buttonContainer, {"buttonshowthin", "hover"}, false};
  BuildBar(state, src);
}

void BuildCarouselItem(TCompositionState& state, int entry) {
  // Each carousel entry is built in a sprite of its own and exported with index entry - 1, so
  // entry 1 is the component's first item.
  TFlashSprite& item = state.Movie().AddSprite();
  TBarSettings names;
  names.control = entry;
  names.style = ButtonSettingName("buttonindex", entry);
  names.caption = ButtonSettingName("buttontext", entry);
  names.url = ButtonSettingName("buttonurl", entry);
  names.target = ButtonSettingName("buttontarget", entry);
  // Carousel hint names append the number directly, unlike the entry's other settings.
  names.hint = "button_hint_Text" + std::to_string(entry);
  names.icon = "button_image_file_" + std::to_string(entry);
  // The item lives three levels below the carousel, which the container holds.
  TBarSource src{G::D3Button, entry, names, "3-2", &item,
                 {"_parent", "_parent", "_parent", "_parent", "buttonshowthin", "hover"}, true};
  BuildBar(state, src);
  FinishHolder(item, 1);
  state.Movie().ExportAsset(LinkageName("d3_button_mc", entry - 1), item.GetCharacterId());
}

}  // namespace marvique
