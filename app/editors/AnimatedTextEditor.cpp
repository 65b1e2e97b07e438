// "Animated Text": the look of the animated text being edited (the list
// "Dynamic Text Input" opens it on one of its three texts). Pages "Text" (the
// text, its font, its timing and fly effects, its place and spacing), "Fill"
// (solid colour, animated gradient or texture, and the letter border), "Art
// Text" (letters from the art letter styles or the 3D letter movies) and
// "Effects" (the background effect behind the letters, the front line
// patterns and the coloured shadow). Choosing a fly-in or fly-out effect
// plays its ready-made preview (prevswf\text<n>.swf) in the editor's Flash view.

#include <QAbstractButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/editors/ComponentPreview.h"
#include "app/editors/EditorDispatch.h"
#include "compose/AnimatedText.h"

namespace marvique {

namespace {

using K = TControlKind;
using G = TSettingGroup;

enum TPage { kText = 0, kFill = 1, kArt = 2, kEffects = 3 };

constexpr const char* kDisplayGroup = "Display";
constexpr const char* kPlaceGroup = "Position";
constexpr const char* kPreviewGroup = "Preview";
constexpr const char* kFillGroup = "Fill";
constexpr const char* kSolidGroup = "Solid Color";
constexpr const char* kGradientGroup = "Gradient Color (Animated)";
constexpr const char* kTextureGroup = "Texture(Image)";
constexpr const char* kBorderGroup = "Letter Border";
constexpr const char* kArtGroup = "Art Text";
constexpr const char* kArtStyleGroup = "Art Style";
constexpr const char* kReplaceGroup = "Replace Color";
constexpr const char* kArt3DGroup = "3D Art Text";
constexpr const char* kArt3DStyleGroup = "3D Art Style";
constexpr const char* kBackgroundGroup = "Background Effect";
constexpr const char* kFrontGroup = "Front Effect";
constexpr const char* kShadowGroup = "Color Shadow Panel";

const std::vector<std::string> kFlyIn = {"None",        "Round 360x3",        "Round 360x3 & Zoom", "Zoom",
                                         "Fly Right to Left", "Fly Bottom to Top", "Fly Left to Right",
                                         "Fly Top to Bottom", "Transparency",       "Step By Step",
                                         "Round Step By Step"};
const std::vector<std::string> kFlyOut = {"None",          "Zoom",          "Fly Right to Left", "Fly Bottom to Top",
                                          "Fly Left to Right", "Fly Top to Bottom", "Transparency"};
// Odd kinds are radial, even ones linear.
const std::vector<std::string> kGradientKinds = {
    "Letter Linear",     "Letter Radial",     "Text Linear",     "Text Radial",     "Line Linear",
    "Line Radial",       "Horizontal Linear", "Horizontal Radial", "Vertical Linear", "Vertical Radial",
    "Diagonal Linear",   "Diagonal Radial",   "Random Linear",   "Random Radial"};

// Adds one radio row per letter style, keyed by the style's flag and captioned with its caption;
// rows keep the order of the span.
void AddRadios(std::vector<TSettingControlDecl>& rows, int page, std::span<const TLetterStyle> styles,
               const char* group) {
  for (const TLetterStyle& style : styles)
    rows.push_back({.page = page, .setting = style.flag, .kind = K::Radio, .caption = style.caption, .group = group});
}

// Builds every control row of the four pages in display order. Fixed rows and rows from the style
// and effect lists are interleaved, so the art and effect groups list their entries where they are
// appended here.
std::vector<TSettingControlDecl> Declarations() {
  // The first row must stay the font row, because the constructor declares it on its own before
  // the rest.
  std::vector<TSettingControlDecl> rows = {
      {.page = kText, .setting = "", .kind = K::Font, .caption = "Font:"},  // the animated-text font
      {.page = kText, .setting = "TextDisplayType", .kind = K::DropDown, .caption = "Display:",
       .items = {"Line By Line", "Show All"}, .group = kDisplayGroup},
      {.page = kText, .setting = "TextHorz", .kind = K::DropDown, .caption = "Alignment:",
       .items = {"Left", "Right", "Center"}, .group = kDisplayGroup},
      {.page = kText, .setting = "TextEffectID", .kind = K::DropDown, .caption = "Fly In Effect:", .items = kFlyIn,
       .group = kDisplayGroup},
      {.page = kText, .setting = "suiSpinEdit9", .kind = K::Spin, .caption = "Fly Time(ms):", .group = kDisplayGroup},
      {.page = kText, .setting = "PageDelayTime", .kind = K::Spin, .caption = "Display Time(ms):",
       .group = kDisplayGroup},
      {.page = kText, .setting = "TextEffect_flyout_ID", .kind = K::DropDown, .caption = "Fly Out Effect:",
       .items = kFlyOut, .group = kDisplayGroup},
      {.page = kText, .setting = "TextPosX", .kind = K::Spin, .caption = "X:", .group = kPlaceGroup},
      {.page = kText, .setting = "TextPosY", .kind = K::Spin, .caption = "Y:", .group = kPlaceGroup},
      {.page = kText, .setting = "TextRotation", .kind = K::Spin, .caption = "Rotation:", .group = kPlaceGroup},
      {.page = kText, .setting = "LineSpace", .kind = K::Spin, .caption = "Line Space:", .group = kPlaceGroup},
      {.page = kText, .setting = "letterSpace", .kind = K::Spin, .caption = "Letter Space:", .group = kPlaceGroup},
      {.page = kText, .setting = "LetterHeightScale", .kind = K::Spin, .caption = "Height Scale(%):",
       .group = kPlaceGroup},

      {.page = kFill, .setting = "FontFrontSolidColorEnabled", .kind = K::Radio, .caption = "Solid Color",
       .group = kFillGroup},
      {.page = kFill, .setting = "FontFrontGradientColorEnabled", .kind = K::Radio,
       .caption = "Gradient Color (Animated)", .group = kFillGroup},
      {.page = kFill, .setting = "FontFrontImageEnabled", .kind = K::Radio, .caption = "Texture(Image)",
       .group = kFillGroup},
      {.page = kFill, .setting = "FontFrontSolidColor", .kind = K::Colour, .caption = "Color:", .group = kSolidGroup},
      {.page = kFill, .setting = "FontFrontSolidColorRandom", .kind = K::Check, .caption = "Use Random Color",
       .group = kSolidGroup},
      {.page = kFill, .setting = "FontFrontGradientColorStart", .kind = K::Colour, .caption = "Start Color:",
       .group = kGradientGroup},
      {.page = kFill, .setting = "FontFrontGradientColorEnd", .kind = K::Colour, .caption = "End Color:",
       .group = kGradientGroup},
      {.page = kFill, .setting = "FontFrontGradientColorType", .kind = K::DropDown, .caption = "Type:",
       .items = kGradientKinds, .group = kGradientGroup},
      {.page = kFill, .setting = "FontFrontGradientColorRotation", .kind = K::Spin, .caption = "Rotation:",
       .group = kGradientGroup},
      {.page = kFill, .setting = "FontFrontImageEditBox", .kind = K::File, .caption = "Image:",
       .group = kTextureGroup,
       .file = {.libraryFolder = "photos\\texture", .filter = "Jpeg, Bmp|*.jpg;*.jpeg;*.bmp",
                .pick = TPickField::LetterTexture}},
      {.page = kFill, .setting = "FontFrontImagePosX", .kind = K::Spin, .caption = "Offset X:", .group = kTextureGroup},
      {.page = kFill, .setting = "FontFrontImagePosY", .kind = K::Spin, .caption = "Offset Y:", .group = kTextureGroup},
      {.page = kFill, .setting = "FontFrontImageType", .kind = K::DropDown, .caption = "Texture Over:",
       .items = {"Letter", "Text"}, .group = kTextureGroup},
      {.page = kFill, .setting = "LetterLineWidth", .kind = K::Spin, .caption = "Width:", .group = kBorderGroup},
      {.page = kFill, .setting = "LetterLineColor", .kind = K::Colour, .caption = "Color:", .group = kBorderGroup},

      {.page = kArt, .setting = "FontFrontArtTextEnabled", .kind = K::Check, .caption = "Art Text", .group = kArtGroup},
  };
  // The art-letter style radios follow the "Art Text" check and come before the replace-colour
  // rows.
  AddRadios(rows, kArt, ArtLetterStyles(), kArtStyleGroup);
  const std::vector<TSettingControlDecl> more = {
      {.page = kArt, .setting = "FontFrontArtColorEnabled", .kind = K::Check, .caption = "Replace Color",
       .group = kReplaceGroup},
      {.page = kArt, .setting = "FontFrontArtColorRandom", .kind = K::Check, .caption = "Use Random Color",
       .group = kReplaceGroup},
      {.page = kArt, .setting = "FontFrontArtColor", .kind = K::Colour, .caption = "Color:", .group = kReplaceGroup},
      {.page = kArt, .setting = "Font_3D_ArtText_Enabled", .kind = K::Check, .caption = "3D Art Text",
       .group = kArt3DGroup},
  };
  // The replace-colour rows and the "3D Art Text" check go after the art styles, and the 3D style
  // radios are appended after them.
  rows.insert(rows.end(), more.begin(), more.end());
  AddRadios(rows, kArt, Art3DLetterStyles(), kArt3DStyleGroup);
  // "None" is its own radio row, so it heads the background group ahead of the listed effects.
  rows.push_back({.page = kEffects, .setting = "FontBackgroundEffectNone", .kind = K::Radio, .caption = "None",
                  .group = kBackgroundGroup});
  for (const TBackgroundEffect& effect : BackgroundEffects())
    rows.push_back({.page = kEffects, .setting = effect.flag, .kind = K::Radio, .caption = effect.caption,
                    .group = kBackgroundGroup});
  // The front group starts with "Disabled", then six numbered effects, FontFrontgroundEffect1 to
  // FontFrontgroundEffect6, captioned "Add Effect1" to "Add Effect6" with no space before the
  // digit.
  rows.push_back({.page = kEffects, .setting = "FontFrontgroundEffectNone", .kind = K::Radio, .caption = "Disabled",
                  .group = kFrontGroup});
  for (int k = 1; k <= 6; ++k)
    rows.push_back({.page = kEffects, .setting = "FontFrontgroundEffect" + std::to_string(k), .kind = K::Radio,
                    .caption = "Add Effect" + std::to_string(k), .group = kFrontGroup});
  const std::vector<TSettingControlDecl> shadow = {
      {.page = kEffects, .setting = "lettershadowpanel", .kind = K::Check, .caption = "Color Shadow Panel",
       .group = kShadowGroup},
      {.page = kEffects, .setting = "lettershadowcolor", .kind = K::Colour, .caption = "Shadow Color:",
       .group = kShadowGroup},
      {.page = kEffects, .setting = "shadowwidth", .kind = K::Spin, .caption = "Distance:", .group = kShadowGroup},
  };
  // The shadow rows close the "Effects" page.
  rows.insert(rows.end(), shadow.begin(), shadow.end());
  return rows;
}

// Editor on the DynamicText setting group. OpeningFixes loads the text and may apply defaults,
// OnSettingChanged keeps linked flags consistent and plays previews, RefreshViews enables controls
// from the current flags, and Confirmed writes the text back.
class TAnimatedTextEditor : public TElementEditor {
 public:
  explicit TAnimatedTextEditor(TEditorContext& context)
      : TElementEditor(context, G::DynamicText, "Animated Text", {"Text", "Fill", "Art Text", "Effects"}) {
    // The font heads the page; the effects stand beside their preview.
    std::vector<TSettingControlDecl> rows = Declarations();
    // Only the font row is declared here; it is then removed from the list so Declare(rows) below
    // does not declare it a second time.
    Declare({rows.front()});
    rows.erase(rows.begin());
    // The Text page gets two columns: "Display" alone, and "Preview" above "Position".
    GroupColumns(kText, {{kDisplayGroup}, {kPreviewGroup, kPlaceGroup}});
    Declare(rows);
    // Runs after Declare, so the "Preview" group box that receives the movie view already exists.
    AddPreview();
    // Both times are in milliseconds, so arrows move them by 100 at a time.
    for (const char* setting : {"PageDelayTime", "suiSpinEdit9"}) Spin(setting)->setSingleStep(100);
    for (const char* setting : {"LetterHeightScale", "FontFrontImagePosX", "FontFrontImagePosY"})
      Spin(setting)->setSingleStep(10);
    // Four art styles to a row; the 3D styles use three.
    ArrangeInColumns(GroupBox(kArt, kArtStyleGroup), 4);
    ArrangeInColumns(GroupBox(kArt, kArt3DStyleGroup), 3);  // longer names beside their samples
    // Must follow the column layout of the style groups, since it only changes the icons of the
    // radios already placed there.
    ShowStyleSamples();
    ArrangeInColumns(GroupBox(kEffects, kBackgroundGroup), 3);
    ArrangeInColumns(GroupBox(kEffects, kFrontGroup), 4);
    // Inserts the text box at row 0 of the Text page form, so it appears above the font row
    // declared earlier.
    AddTextRows();
    setMinimumWidth(760);
  }

 protected:
  // Each art style shows a sample word drawn in it beside its name (the
  // library's mc_thumb/artstyles/<style>.bmp); a style without one keeps
  // its name alone.
  void ShowStyleSamples() {
    // Both style lists are walked in one loop; each entry is looked up by its flag among the
    // declared controls.
    for (auto styles : {ArtLetterStyles(), Art3DLetterStyles()})
      for (const TLetterStyle& style : styles) {
        TSettingControl* control = Control(style.flag);
        // A style whose control is missing or whose input is not a button is skipped.
        auto* radio = control ? qobject_cast<QAbstractButton*>(control->Input()) : nullptr;
        if (!radio) continue;
        const auto file = Workspace().LibraryPath(std::string("mc_thumb/artstyles/") + style.name + ".bmp");
        QPixmap sample(QString::fromStdString(file.string()));
        // A bitmap that fails to load leaves the radio without an icon.
        if (sample.isNull()) continue;
        radio->setIcon(QIcon(sample));
        // The icon is drawn at three quarters of the bitmap's size, e.g. a 100x40 sample becomes
        // 75x30.
        radio->setIconSize(sample.size() * 3 / 4);  // four styles a row still fit the dialog
      }
  }

  // The text heads the first page.
  void AddTextRows() {
    // Assumes the Text page is laid out by a QFormLayout.
    auto* form = static_cast<QFormLayout*>(Page(kText)->layout());
    // Parented to the page, so Qt deletes it with the page; input_ is only a non-owning pointer.
    input_ = new QPlainTextEdit(Page(kText));
    input_->setObjectName("InputText");
    input_->setMinimumHeight(90);
    form->insertRow(0, "Text:", input_);
  }

  // An empty input starts a text with the usual look: zooming in at (10, 10).
  void OpeningFixes() override {
    // Blocks the input's signals so loading the stored text emits no change signals from it.
    QSignalBlocker quiet(input_);
    // The project stores line breaks as CRLF; the editor works with LF, and Confirmed converts
    // back.
    input_->setPlainText(QString::fromStdString(Project().animatedInputText).replace("\r\n", "\n"));
    // A stored text keeps its own settings. Only an empty one gets the defaults below, after the
    // input has already been cleared.
    if (!Project().animatedInputText.empty()) return;
    TSettingStore& s = Settings();
    s.SetInteger(G::DynamicText, "TextRotation", 0);
    s.SetInteger(G::DynamicText, "TextPosX", 10);
    s.SetInteger(G::DynamicText, "TextPosY", 10);
    s.SetInteger(G::DynamicText, "PageDelayTime", 2500);
    s.SetInteger(G::DynamicText, "suiSpinEdit9", 2500);
    // Index 0 of "Display:" is "Line By Line".
    s.SetIndex(G::DynamicText, "TextDisplayType", 0);
    // Index 2 of "Alignment:" is "Center".
    s.SetIndex(G::DynamicText, "TextHorz", 2);
    s.SetInteger(G::DynamicText, "LineSpace", 0);
    s.SetInteger(G::DynamicText, "letterSpace", 0);
    s.SetFlag(G::DynamicText, "lettershadowpanel", false);
    // Fly-in index 3 is "Zoom"; fly and display times were both set to 2500 ms above.
    s.SetIndex(G::DynamicText, "TextEffectID", 3);
  }

  // The input becomes the text the composition uses.
  void Confirmed() override {
    // Converts LF back to CRLF, the form OpeningFixes reads. Any CR already in the text is kept,
    // so "a\r\nb" typed as such becomes "a\r\r\nb".
    Project().animatedInputText = input_->toPlainText().replace("\n", "\r\n").toStdString();
  }
  // The list editor writes the text back and rebuilds on its own OK.
  bool RebuildsOnOk() const override { return false; }

  // A texture chosen turns "Texture(Image)" on; "Art Text" and "3D Art Text"
  // exclude each other.
  void OnSettingChanged(const std::string& setting) override {
    // Each branch tests the changed setting's name, so one call can trigger at most one of them.
    TSettingStore& s = Settings();
    if (setting == "FontFrontImageEditBox") {
      const std::string file = s.Text(G::DynamicText, setting);
      // An empty path or the literal "None" counts as no texture and leaves the fill choice alone.
      if (!file.empty() && file != "None") s.SetFlag(G::DynamicText, "FontFrontImageEnabled", true);
    }
    // Only switching one art kind on clears the other; switching it off leaves the other as it is.
    if (setting == "FontFrontArtTextEnabled" && s.Flag(G::DynamicText, setting))
      s.SetFlag(G::DynamicText, "Font_3D_ArtText_Enabled", false);
    if (setting == "Font_3D_ArtText_Enabled" && s.Flag(G::DynamicText, setting))
      s.SetFlag(G::DynamicText, "FontFrontArtTextEnabled", false);
    // The fly-in row number is the preview number itself.
    if (setting == "TextEffectID") Preview(PreviewOfFlyIn(s.Index(G::DynamicText, setting)));
    // A fly-out row is mapped to the fly-in preview with the same effect name.
    if (setting == "TextEffect_flyout_ID") Preview(PreviewOfFlyOut(s.Index(G::DynamicText, setting)));
  }

  // Each fill's controls are enabled while its fill is chosen; the styles while
  // their kind of art letters is on; the shadow's colour and distance while
  // the panel is on.
  void RefreshViews() override {
    // Every control here is recomputed from the stored flags, so the result does not depend on
    // which setting changed last.
    const TSettingStore& s = Settings();
    EnableGroup(kSolidGroup, s.Flag(G::DynamicText, "FontFrontSolidColorEnabled"));
    EnableGroup(kGradientGroup, s.Flag(G::DynamicText, "FontFrontGradientColorEnabled"));
    EnableGroup(kTextureGroup, s.Flag(G::DynamicText, "FontFrontImageEnabled"));
    const bool art = s.Flag(G::DynamicText, "FontFrontArtTextEnabled");
    EnableGroup(kArtStyleGroup, art);
    EnableGroup(kReplaceGroup, art);
    EnableGroup(kArt3DStyleGroup, s.Flag(G::DynamicText, "Font_3D_ArtText_Enabled"));
    // The replace-colour controls need both "Art Text" and "Replace Color" on; the colour itself
    // also needs "Use Random Color" off.
    const bool replace = art && s.Flag(G::DynamicText, "FontFrontArtColorEnabled");
    Control("FontFrontArtColorRandom")->Widget()->setEnabled(replace);
    Control("FontFrontArtColor")->Widget()->setEnabled(replace && !s.Flag(G::DynamicText, "FontFrontArtColorRandom"));
    // A random solid colour disables the colour picker while its fill stays chosen.
    Control("FontFrontSolidColor")
        ->Widget()
        ->setEnabled(s.Flag(G::DynamicText, "FontFrontSolidColorEnabled") &&
                     !s.Flag(G::DynamicText, "FontFrontSolidColorRandom"));
    const bool shadow = s.Flag(G::DynamicText, "lettershadowpanel");
    Control("lettershadowcolor")->Widget()->setEnabled(shadow);
    Control("shadowwidth")->Widget()->setEnabled(shadow);
  }

 private:
  // The previews are numbered by the fly-in rows; a fly-out row shows the
  // fly-in effect of its name ("Zoom" is fly-out row 1 and fly-in row 3).
  static int PreviewOfFlyIn(int row) { return row; }
  // Fly-out rows 1 to 6 sit two places earlier than the same names in the fly-in list, e.g.
  // "Transparency" is fly-out row 6 and preview 8; row 0 "None" maps to preview 0.
  static int PreviewOfFlyOut(int row) { return row >= 1 ? row + 2 : 0; }

  // The view's widget is placed in the Preview group's form with a minimum size of 320 by 120.
  void AddPreview() {
    QGroupBox* box = GroupBox(kText, kPreviewGroup);
    // Owned by view_, not by the box; the box only hosts its widget.
    view_ = std::make_unique<TEditorMovieView>(Context(), box);
    view_->Widget()->setMinimumSize(320, 120);
    GroupForm(box)->addRow(view_->Widget());
  }

  void Preview(int number) {
    // Valid numbers are 0 up to the last fly-in row (10); a negative index or anything past that
    // shows the neutral view instead of a movie.
    if (number < 0 || number >= int(kFlyIn.size())) {
      view_->ShowNeutral();
      return;
    }
    // For example, preview 3 loads prevswf\text3.swf from the library.
    view_->ShowLibraryMovie("prevswf\\text" + std::to_string(number) + ".swf");
  }

  // The controls of a group (not the box: a control stays enabled on its own).
  void EnableGroup(const char* group, bool on) {
    // Enables each matching control's widget one by one, so controls outside the group keep their
    // own state.
    for (const auto& control : Controls())
      if (control->Decl().group == group) control->Widget()->setEnabled(on);
  }

  // Only valid for settings declared as Spin rows: the cast assumes the input is a QSpinBox, and a
  // missing control is not checked for.
  QSpinBox* Spin(const char* setting) const { return static_cast<QSpinBox*>(Control(setting)->Input()); }

  // Set in AddTextRows; OpeningFixes and Confirmed dereference it, so they rely on the constructor
  // having run AddTextRows.
  QPlainTextEdit* input_ = nullptr;
  // Created in AddPreview; Preview uses it without a null check.
  std::unique_ptr<TEditorMovieView> view_;
};

}  // namespace

// The "Dynamic Text Input" list creates this editor through here, once, the first time it edits a
// text, and reuses it afterwards.
std::unique_ptr<TElementEditor> MakeAnimatedTextEditor(TEditorContext& context) {
  return std::make_unique<TAnimatedTextEditor>(context);
}

}  // namespace marvique
