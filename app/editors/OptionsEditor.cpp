// "Advance Options": the page-wide settings. Pages "Flash Main" (stage size,
// frame rate, background, click-anywhere link), "Welcome Loading" (the
// loading screen), "Sound" (background sound and its control) and "Web Page
// Theme" (the page theme with its preview, the side bar and the HTML areas of
// a page without theme, the page title, and the page's description, site
// address and icon for the published page).

#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "app/editors/EditorDispatch.h"

namespace marvique {

namespace {

using K = TControlKind;

// Parallel arrays: group i is shown while flag i is set. "Transparent" has no group box of its
// own, so RefreshViews never looks up entry 0.
constexpr const char* kBackgroundGroups[] = {"Transparent", "Solid Color", "Gradient Color", "Image Fill"};
constexpr const char* kBackgroundFlags[] = {"PageBackGroundTransparentEnabled", "PageBackGroundSolidEnabled",
                                            "PageBackGroundGradientEnabled", "PageBackGroundImageEnabled"};
// These group titles are both the declared .group values and the keys for the later GroupBox(page,
// title) lookups, so both uses must match character for character.
constexpr const char* kSoundGroup = "Sound Control MovieClip";
constexpr const char* kPostGroup = "Page Post Position for  Without Theme";
constexpr const char* kSideBarGroup = "SlideBar Position for  Without Theme";
constexpr const char* kThemeGroup = "Theme";
// A setting with no declared control. AddThemeBackground builds a read-only field and buttons for
// it.
constexpr const char* kThemeBackground = "html_background_image_edit";
constexpr const char* kTitleGroup = "Webpage Title";
// What visitors and the sites that show links to the page see of it.
constexpr const char* kVisitorsGroup = "Webpage For Visitors";
// Where the pictures of the background image fields are looked for: the page
// background's library names are textures of photos\ or the default style's
// images\; the theme background is a full path.
constexpr TAssetCandidate kBackgroundPicture[] = {kValueItself, {"photos\\"}, {"mc_thumb\\html\\_default\\"}};
// Nine presets laid out five to a row give two rows, of five and four buttons.
const std::pair<int, int> kSizePresets[] = {{468, 60},  {728, 90},  {250, 250}, {300, 250}, {120, 600},
                                            {160, 600}, {760, 800}, {980, 800}, {980, 1200}};

std::vector<std::string> Numbered(const std::string& first, const std::string& stem, int count) {
  // Example: Numbered("None", "Now Loading", 10) gives 11 items, "None" then "Now Loading1" to
  // "Now Loading10". List row N therefore pairs with OptionPicture's file <stem>N.
  std::vector<std::string> items{first};
  for (int n = 1; n <= count; ++n) items.push_back(stem + std::to_string(n));
  return items;
}

// The list pictures of the loading screens and the sound controls: each the
// component as the library draws it (mc_thumb/options/<stem><N>.bmp, painted
// when the component is made). Row 0 ("None") and a picture the folder lacks
// are blank.
QPixmap OptionPicture(const TWorkspace& workspace, const std::string& stem, int row) {
  // The 64 by 48 white blank keeps every list picture the same size when no file is drawn.
  QPixmap blank(64, 48);
  blank.fill(Qt::white);
  if (row <= 0) return blank;
  const auto file = workspace.LibraryPath("mc_thumb/options/" + stem + std::to_string(row) + ".bmp");
  QPixmap drawn(QString::fromStdString(file.string()));
  return drawn.isNull() ? blank : drawn;
}

// The controls are declared in one table on four pages of the Options setting group. The overrides
// then hide, enable and preview from the stored settings. Extra widgets (size presets, background
// pictures, the theme background field, the page preview) are added into the group boxes the table
// creates.
class TOptionsEditor : public TElementEditor {
 public:
  explicit TOptionsEditor(TEditorContext& context)
      : TElementEditor(context, TSettingGroup::Options, "Advance Options",
                       {"Flash Main", "Welcome Loading", "Sound", "Web Page Theme"}) {
    // Both calls to ThemeListEntries must yield the same sequence, because their begin and end are
    // paired. The copy is what the list box's items take.
    std::vector<std::string> themes(ThemeListEntries().begin(), ThemeListEntries().end());
    // Each entry ties a setting to a control on a page, 0 to 3, and optionally to a titled group
    // box. The picture lambdas capture this and read Workspace() each time a row is drawn.
    Declare({
        {.page = 0, .setting = "SWFWidth", .kind = K::Spin, .caption = "Width:", .group = "Flash Size"},
        {.page = 0, .setting = "SWFHeight", .kind = K::Spin, .caption = "Height:", .group = "Flash Size"},
        {.page = 0, .setting = "SpeedFPS", .kind = K::Spin, .caption = "Frame Rate:", .group = "Flash Size"},
        {.page = 0, .setting = kBackgroundFlags[0], .kind = K::Radio, .caption = "Transparent", .group = "Background"},
        {.page = 0, .setting = kBackgroundFlags[1], .kind = K::Radio, .caption = "Solid Color", .group = "Background"},
        {.page = 0, .setting = kBackgroundFlags[2], .kind = K::Radio, .caption = "Gradient Color",
         .group = "Background"},
        {.page = 0, .setting = kBackgroundFlags[3], .kind = K::Radio, .caption = "Image Fill", .group = "Background"},
        {.page = 0, .setting = "PageBackGroundSolidColor", .kind = K::Colour, .caption = "Color:",
         .group = "Solid Color"},
        {.page = 0, .setting = "PageBackGroundGradientStartColor", .kind = K::Colour, .caption = "Start Color:",
         .group = "Gradient Color"},
        {.page = 0, .setting = "PageBackGroundGradientEndColor", .kind = K::Colour, .caption = "End Color:",
         .group = "Gradient Color"},
        {.page = 0, .setting = "PageBackGroundGradientType", .kind = K::DropDown, .caption = "Type:",
         .items = {"Linear", "RadialTopLeft", "RadialTopRight", "RadialBottomLeft", "RadialBottomRight",
                   "RadialCenter"},
         .group = "Gradient Color"},
        {.page = 0, .setting = "PageBackGroundGradientRotation", .kind = K::Spin, .caption = "Rotation:",
         .group = "Gradient Color"},
        {.page = 0, .setting = "PageBackGroundImageEdit", .kind = K::File, .caption = "Image:", .group = "Image Fill",
         .file = {.libraryFolder = "photos\\texture", .filter = "Jpeg, Bmp|*.jpg;*.jpeg;*.bmp",
                  .pick = TPickField::PageBackground}},
        {.page = 0, .setting = "buttonurlenabled0", .kind = K::Check,
         .caption = "Click Anywhere Go to Link (Disable All Buttons and 3D Buttons)", .group = "Link"},
        {.page = 0, .setting = "buttonurl0", .kind = K::Edit, .caption = "URL:", .group = "Link"},
        {.page = 0, .setting = "buttontarget0", .kind = K::DropDown, .caption = "Target:",
         .items = {"_blank", "_self", "_parent", "_top"}, .group = "Link"},
        {.page = 1, .setting = "preloadindex", .kind = K::IconList, .caption = "Loading Screen:",
         .items = Numbered("None", "Now Loading", 10), .picture = [this](int row) { return OptionPicture(Workspace(), "now_loading", row); }},
        {.page = 2, .setting = "bgsound", .kind = K::File, .caption = "MP3/WAV:",
         .file = {.libraryFolder = "sound", .filter = "*.mp3;*.wav|*.mp3;*.wav", .pick = TPickField::Sound,
                  .noneCaption = "No Sound"}},
        {.page = 2, .setting = "bgsoundoption", .kind = K::DropDown, .caption = "Play:", .items = {"Loop", "Play Once"}},
        {.page = 2, .setting = "bgsoundcontrol", .kind = K::IconList, .caption = "Control:",
         .items = Numbered("None", "Sound Control", 7), .group = kSoundGroup, .picture = [this](int row) { return OptionPicture(Workspace(), "sound_control", row); }},
        {.page = 2, .setting = "bgsoundcontrolx", .kind = K::Spin, .caption = "X:", .group = kSoundGroup},
        {.page = 2, .setting = "bgsoundcontroly", .kind = K::Spin, .caption = "Y:", .group = kSoundGroup},
        {.page = 2, .setting = "bgsoundcontrolshadow", .kind = K::Check, .caption = "Shadow", .group = kSoundGroup},
        {.page = 3, .setting = "SWFOption_Webpage_Index", .kind = K::ListBox, .caption = "Page Theme:",
         .items = themes},
        {.page = 3, .setting = "Theme_Slidebat_Normal", .kind = K::Radio, .caption = "Normal SlideBar",
         .group = kThemeGroup},
        {.page = 3, .setting = "Theme_Slidebat_Bottom", .kind = K::Radio, .caption = "Bottom SlideBar",
         .group = kThemeGroup},
        {.page = 3, .setting = "Theme_Slidebat_Without", .kind = K::Radio, .caption = "Without SlideBar",
         .group = kThemeGroup},
        {.page = 3, .setting = "PagePost_posx", .kind = K::Spin, .caption = "X:", .group = kPostGroup},
        {.page = 3, .setting = "PagePost_posy", .kind = K::Spin, .caption = "Y:", .group = kPostGroup},
        {.page = 3, .setting = "PagePost_Width", .kind = K::Spin, .caption = "Width:", .group = kPostGroup},
        {.page = 3, .setting = "PagePost_Height", .kind = K::Spin, .caption = "Height:", .group = kPostGroup},
        {.page = 3, .setting = "SlideBar_posX", .kind = K::Spin, .caption = "X:", .group = kSideBarGroup},
        {.page = 3, .setting = "SlideBar_posY", .kind = K::Spin, .caption = "Y:", .group = kSideBarGroup},
        {.page = 3, .setting = "SlideBar_Width", .kind = K::Spin, .caption = "Width:", .group = kSideBarGroup},
        {.page = 3, .setting = "SlideBar_Height", .kind = K::Spin, .caption = "Height:", .group = kSideBarGroup},
        {.page = 3, .setting = "htmltitleedit", .kind = K::Edit, .caption = "Webpage Title:", .group = kTitleGroup},
        {.page = 3, .setting = "htmldescriptionedit", .kind = K::WideEdit, .caption = "Page Description:",
         .group = kVisitorsGroup},
        {.page = 3, .setting = "htmlsiteaddressedit", .kind = K::Edit, .caption = "Site Address:",
         .group = kVisitorsGroup},
        {.page = 3, .setting = "htmliconedit", .kind = K::File, .caption = "Page Icon:", .group = kVisitorsGroup,
         .file = {.libraryFolder = "photos\\icon", .filter = "PNG, Jpeg, Bmp|*.png;*.jpg;*.jpeg;*.bmp",
                  .pick = TPickField::LetterTexture, .noneCaption = "Draw From Page"}},
    });
    // These extras come after Declare because they look up the group boxes its entries created.
    AddSizePresets();
    backgroundPicture_ = NewPictureLabel(GroupBox(0, "Image Fill"), "BackgroundPicture", QSize(200, 120));
    GroupForm(GroupBox(0, "Image Fill"))->addRow(backgroundPicture_);
    AddThemeBackground();
    // Without a page preview factory preview_ stays null, and PreviewTheme skips the navigation.
    if (context.dialogs.makePagePreview) {
      preview_ = context.dialogs.makePagePreview(GroupBox(3, kThemeGroup));
      preview_->Widget()->setMinimumSize(360, 240);
      GroupBox(3, kThemeGroup)->layout()->addWidget(preview_->Widget());
    }
  }

 protected:
  bool ReleasesPreviews() const override { return true; }

  // Without a background sound there is no sound control. The theme preview
  // shows the theme chosen (a gallery entry chooses it before opening).
  void OpeningFixes() override {
    // Passing false means a theme without a template gives no message on opening. The call may
    // also set Theme_Slidebat_Normal.
    PreviewTheme(false);
    const std::string sound = Settings().Text(SettingGroup(), "bgsound");
    // Both the empty text and "None" count as no sound, the same test RefreshViews uses. The
    // control's position and its list index go back to 0.
    if (sound == "None" || sound.empty()) {
      Settings().SetInteger(SettingGroup(), "bgsoundcontrolx", 0);
      Settings().SetInteger(SettingGroup(), "bgsoundcontroly", 0);
      Settings().SetIndex(SettingGroup(), "bgsoundcontrol", 0);
    }
  }

  void OnSettingChanged(const std::string& setting) override {
    // Only the theme index and the three side-bar radios change the preview. Passing true reports
    // a missing template.
    if (setting == "SWFOption_Webpage_Index" || setting.starts_with("Theme_Slidebat")) PreviewTheme(true);
  }

  // Reads settings and sets visibility and enabled states. The only setters it calls are on
  // widgets, not on the store.
  void RefreshViews() override {
    const TSettingStore& s = Settings();
    const auto group = SettingGroup();
    const int theme = s.Index(group, "SWFOption_Webpage_Index");
    // Example mapping: index 0 or below shows the title group. Index 1 shows the page post and
    // side-bar position groups. Index 2 or above shows the theme group and its preview.
    GroupBox(3, kTitleGroup)->setVisible(theme <= 0);
    GroupBox(3, kPostGroup)->setVisible(theme == 1);
    GroupBox(3, kSideBarGroup)->setVisible(theme == 1);
    GroupBox(3, kThemeGroup)->setVisible(theme >= 2);

    // The URL and target can be edited only while the click-anywhere check is set.
    const bool link = s.Flag(group, "buttonurlenabled0");
    Control("buttonurl0")->Widget()->setEnabled(link);
    Control("buttontarget0")->Widget()->setEnabled(link);

    // The group of the chosen background (a transparent one has none).
    for (size_t i = 1; i < std::size(kBackgroundGroups); ++i)
      GroupBox(0, kBackgroundGroups[i])->setVisible(s.Flag(group, kBackgroundFlags[i]));

    const std::string sound = s.Text(group, "bgsound");
    const bool hasSound = !sound.empty() && sound != "None";
    GroupBox(2, kSoundGroup)->setVisible(hasSound);
    Control("bgsoundcontrol")->Widget()->setEnabled(hasSound);
    // X and Y need both a sound and a control other than row 0 ("None").
    const bool placed = hasSound && s.Index(group, "bgsoundcontrol") > 0;
    Control("bgsoundcontrolx")->Widget()->setEnabled(placed);
    Control("bgsoundcontroly")->Widget()->setEnabled(placed);

    // The side bar choices need the theme's second template.
    const std::optional<std::string> name = ThemeNameAt(theme);
    // The radios are disabled when ThemeNameAt gives no name or the theme lacks side-bar choices.
    // In the second case PreviewTheme has already forced Normal on.
    const bool sideBars = name && Workspace().ThemeHasSideBarChoices(*name);
    for (const char* choice : {"Theme_Slidebat_Normal", "Theme_Slidebat_Bottom", "Theme_Slidebat_Without"})
      Control(choice)->Widget()->setEnabled(sideBars);
    ShowStoredPicture(backgroundPicture_, Workspace(), s.Text(group, "PageBackGroundImageEdit"), kBackgroundPicture);
    // "Default" (and "Defalut", which "Use Default" stores) is the theme's own picture.
    const std::string themeBackground = s.Text(group, kThemeBackground);
    const bool own = themeBackground == "Default" || themeBackground == "Defalut";
    // The field shows "Default" for either stored spelling, so the two read the same to the user.
    themeBackground_->setText(own ? QString("Default") : QString::fromStdString(themeBackground));
    if (own) {
      themeBackgroundPicture_->setPixmap({});
      themeBackgroundPicture_->setText("The theme's own picture");
    } else {
      ShowStoredPicture(themeBackgroundPicture_, Workspace(), themeBackground, kBackgroundPicture);
    }
  }

  void AfterClose() override { Refresh(); }

 private:
  // The buttons sit in a widget of their own inside "Flash Size" with a zero-margin grid. Each
  // click stores width and height, then sends one SettingChanged after both are set.
  void AddSizePresets() {
    auto* presets = new QWidget(GroupBox(0, "Flash Size"));
    auto* grid = new QGridLayout(presets);
    grid->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (auto [width, height] : kSizePresets) {
      auto* button = new QPushButton(QString("%1x%2").arg(width).arg(height), presets);
      // Example object name: "Preset468x60". Indices 0 to 4 fill row 0; the sixth preset, 120x600
      // (i = 5), starts row 1 at column 0.
      button->setObjectName("Preset" + button->text());
      grid->addWidget(button, i / 5, i % 5);
      ++i;
      connect(button, &QPushButton::clicked, this, [this, width, height] {
        Settings().SetInteger(SettingGroup(), "SWFWidth", width);
        Settings().SetInteger(SettingGroup(), "SWFHeight", height);
        SettingChanged("SWFWidth");
      });
    }
    GroupBox(0, "Flash Size")->layout()->addWidget(presets);
  }

  // The theme's page background picture: a setting shown in a field of its own.
  void SetThemeBackground(const std::string& value) {
    // Written straight to the store and then reported, because no declared control carries this
    // setting.
    Settings().SetText(SettingGroup(), kThemeBackground, value);
    SettingChanged(kThemeBackground);
  }

  // The field is read-only, so only the three buttons change the value. "Use Default" stores the
  // spelling RefreshViews treats as the theme's own picture.
  void AddThemeBackground() {
    QGroupBox* box = GroupBox(3, kThemeGroup);
    auto* row = new QWidget(box);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Page Background:", row));
    themeBackground_ = new QLineEdit(row);
    themeBackground_->setObjectName("html_background_image_edit");
    themeBackground_->setReadOnly(true);
    layout->addWidget(themeBackground_, 1);
    auto choose = [this](const QString& start) {
      QString file = Context().dialogs.chooseFile(this, start, "Jpeg, Bmp,PNG (*.jpg *.jpeg *.bmp *.png)");
      // An empty result means the chooser was cancelled, and the stored value stays.
      if (file.isEmpty()) return;
      SetThemeBackground(file.toStdString());
    };
    auto* library = new QPushButton("Browse Library", row);
    connect(library, &QPushButton::clicked, this, [this, choose] {
      choose(QString::fromStdString(Workspace().LibraryPath("photos\\texture").string()));
    });
    auto* disk = new QPushButton("Browse Disk", row);
    // The disk browser starts at the shared lastDiskFolder. This path does not update it.
    connect(disk, &QPushButton::clicked, this, [this, choose] { choose(Context().lastDiskFolder); });
    auto* standard = new QPushButton("Use Default", row);
    connect(standard, &QPushButton::clicked, this, [this] {
      SetThemeBackground("Defalut");
    });
    for (QWidget* w : {static_cast<QWidget*>(library), static_cast<QWidget*>(disk), static_cast<QWidget*>(standard)})
      layout->addWidget(w);
    box->layout()->addWidget(row);
    themeBackgroundPicture_ = NewPictureLabel(box, "ThemeBackgroundPicture", QSize(160, 90));
    box->layout()->addWidget(themeBackgroundPicture_);
  }

  // Shows the chosen theme's template in the preview; a theme without one says so.
  void PreviewTheme(bool chosen) {
    TSettingStore& s = Settings();
    // The index selects a name through ThemeNameAt. No name means there is no theme to preview.
    const int theme = s.Index(SettingGroup(), "SWFOption_Webpage_Index");
    const std::optional<std::string> name = ThemeNameAt(theme);
    // A theme without side-bar choices gets the Normal flag forced on before the lookup, so
    // ThemeTemplate is asked for that template. The flag is written without a SettingChanged call.
    if (name && !Workspace().ThemeHasSideBarChoices(*name)) s.SetFlag(SettingGroup(), "Theme_Slidebat_Normal", true);
    if (!name) {
      // Blanks the preview so it does not keep showing the previous theme.
      if (preview_) preview_->Navigate("about:blank");
      return;
    }
    auto file = Workspace().ThemeTemplate(*name, s.Flag(SettingGroup(), "Theme_Slidebat_Normal"));
    if (!file) {
      // Reported only when the user changed the choice. Otherwise, and after the message, the
      // preview keeps what it last showed.
      if (chosen) ShowMessage(QString::fromStdString("Template file:" + *name + " not found !"));
      return;
    }
    if (preview_) preview_->Navigate(QString::fromStdString(file->string()));
  }

  // Null when the context offers no page preview. Every use checks it.
  std::unique_ptr<TPagePreview> preview_;
  QLineEdit* themeBackground_ = nullptr;
  QLabel* backgroundPicture_ = nullptr;
  QLabel* themeBackgroundPicture_ = nullptr;
};

}  // namespace

// Each call builds a new editor bound to the given context.
std::unique_ptr<TElementEditor> MakeOptionsEditor(TEditorContext& context) {
  return std::make_unique<TOptionsEditor>(context);
}

}  // namespace marvique
