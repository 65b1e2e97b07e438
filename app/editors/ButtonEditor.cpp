// "Button (Links/Flying Memo/Image)": the button bar of a page. A page for each
// of buttons 1 to 20 (face, caption, hint, offset, and what a click does: go
// to a link, show an image or open the memo panel), the slideshow and image
// menu link buttons, and the bar-wide pages: the bar's layout and caption
// font, the memo panel and the frame of shown images.

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

#include "app/editors/ButtonEditor.h"
#include "app/editors/ButtonPages.h"
#include "app/editors/ComponentPreview.h"
#include "app/editors/EditorDispatch.h"
#include "app/editors/MemoTextFields.h"
#include "app/editors/StylePickers.h"
#include "compose/ButtonBar.h"
#include "compose/ButtonStyles.h"

namespace marvique {

namespace {

using K = TControlKind;

// Page indexes follow the button pages in the same order as the captions PageCaptions appends
// after them: slideshow, image menu, bar, memo panel, image border.
constexpr int kSlideshowPage = 20, kImageMenuPage = 21, kBarPage = 22, kMemoPage = 23, kImagePage = 24;
// The four link targets offered by both target drop-downs, for the button link and for the memo
// link.
const std::vector<std::string> kTargets = {"_blank", "_self", "_parent", "_top"};
constexpr const char* kPictureFilter = "Jpeg, Bmp|*.jpg;*.jpeg;*.bmp";

QString Q(const std::string& text) { return QString::fromStdString(text); }

// One caption per tab, so the index of a caption here is the page index used in every declaration.
QStringList PageCaptions() {
  QStringList pages;
  for (int n = 1; n <= kButtonCount; ++n) pages << QString("Button%1").arg(n);
  pages << "Button->SlideShow" << "Button->Image Menu" << "Button Bar" << "Memo Panel" << "Image Border";
  return pages;
}

// The numbered buttons' face slots come first, then one slot for each of bars 8 and 22, built from
// the setting names BarSettings returns.
std::vector<TFaceSlot> BarSlots() {
  std::vector<TFaceSlot> faces;
  for (int n = 1; n <= kButtonCount; ++n) faces.push_back(NumberedFaceSlot(n));
  for (int bar : {8, 22}) {
    TBarSettings names = BarSettings(bar);
    faces.push_back({.number = names.control, .style = names.style, .caption = names.caption, .imageFile = names.icon});
  }
  return faces;
}

// The row index is the value stored in a memo style setting, so "None" in AddButtonCommands writes
// 0, the first of these rows.
std::vector<std::string> MemoStyleCaptions() {
  std::vector<std::string> rows;
  for (int row = 0; row < kMemoStyleRows; ++row) rows.push_back(MemoStyleCaption(row));
  return rows;
}

// 26 rows in all: three fixed choices, then "Border 1" to "Border 23" at indexes 3 to 25, which
// OnSettingChanged maps to components 1 to 23.
std::vector<std::string> BorderCaptions() {
  std::vector<std::string> rows = {"None", "Color Border", "Random Color Border"};
  for (int k = 1; k <= 23; ++k) rows.push_back("Border " + std::to_string(k));
  return rows;
}

// The border list's pictures: a photo-like square in the frame of each row.
QPixmap BorderPicture(int row) {
  // Row 0 ("None") stays a blank white square.
  QPixmap picture(64, 48);
  picture.fill(Qt::white);
  if (row <= 0) return picture;
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 8, 0, 40);
  sky.setColorAt(0, QColor(120, 170, 230));
  sky.setColorAt(1, QColor(90, 150, 80));
  const QRectF photo(12, 8, 40, 32);
  // Rows 1 and 2 use a fixed width of 3; the others vary with the row. For row 7: width 2 + 7 % 5
  // = 4, hue 7 * 47 % 360 = 329, and radius 2 since 7 is not a multiple of 3.
  const int width = row <= 2 ? 3 : 2 + row % 5;
  QColor frame = row == 1 ? QColor(0, 0, 255) : QColor::fromHsv((row * 47) % 360, 160, 190);
  // Row 2 ("Random Color Border") gets a conic brush with seven hue stops, six steps of 60
  // degrees, instead of a single colour.
  if (row == 2) {
    QConicalGradient rainbow(photo.center(), 0);
    for (int i = 0; i <= 6; ++i) rainbow.setColorAt(i / 6.0, QColor::fromHsv(i * 60 % 360, 220, 230));
    painter.setBrush(rainbow);
  } else {
    painter.setBrush(frame);
  }
  painter.setPen(Qt::NoPen);
  const qreal radius = row > 2 && row % 3 == 0 ? 8 : 2;
  // The frame is the photo rectangle grown by the width on every side; the photo is drawn over it,
  // leaving the border as a ring.
  painter.drawRoundedRect(photo.adjusted(-width, -width, width, width), radius, radius);
  painter.setBrush(sky);
  painter.drawRoundedRect(photo, radius / 2, radius / 2);
  if (row > 2 && row % 2) {  // a bevel on every other frame
    painter.setPen(QPen(frame.lighter(150), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(photo.adjusted(-width + 1, -width + 1, width - 1, width - 1), radius, radius);
  }
  return picture;
}

// Percent-encoding leaves only ASCII, so reading the bytes as Latin-1 loses nothing.
QString UrlEncoded(const std::string& text) { return QString::fromLatin1(QUrl::toPercentEncoding(Q(text))); }

}  // namespace

std::string PayPalCartLink(const std::string& business, const std::string& currency, const std::string& amount,
                           const std::string& item) {
  // Each value is percent-encoded and the quantity is fixed at 1; "%5F" is an encoded underscore
  // in the fixed parameter names. An item "Item Name" goes in as "Item%20Name".
  return ("https://www.paypal.com/cgi-bin/webscr?currency%5Fcode=" + UrlEncoded(currency) +
          "&business=" + UrlEncoded(business) + "&amount%5F1=" + UrlEncoded(amount) +
          "&quantity%5F1=1&item%5Fname%5F1=" + UrlEncoded(item) + "&upload=1&cmd=%5Fcart")
      .toStdString();
}

namespace {

// An editor for the whole button bar: the pages for each button, the bar-wide pages, and the
// commands that are not plain settings.
class TButtonEditor : public TButtonPagesEditor {
 public:
  explicit TButtonEditor(TEditorContext& context)
      : TButtonPagesEditor(context, TSettingGroup::Button, "Button (Links/Flying Memo/Image)", PageCaptions(),
                           BarSlots(), "Add Button -> URL Link / Paypal Cart") {
    // Declarations must precede the per-button loop below, which looks up the declared controls by
    // name.
    AddFacePanels();
    std::vector<TSettingControlDecl> rows;
    for (int n = 1; n <= kButtonCount; ++n) {
      auto page = ButtonRows(n);
      rows.insert(rows.end(), page.begin(), page.end());
    }
    for (int bar : {8, 22}) {
      const TBarSettings names = BarSettings(bar);
      const int page = bar == 8 ? kSlideshowPage : kImageMenuPage;
      rows.push_back({.page = page, .setting = names.hint, .kind = K::WideEdit, .caption = "Hint Text:",
                      .group = "Button Text"});
      rows.push_back({.page = page, .setting = names.icon, .kind = K::WideEdit, .caption = "Image Button File:",
                      .group = "Button Text"});
      rows.push_back({.page = page, .setting = names.offsetX, .kind = K::Spin, .caption = "Offset X:",
                      .group = "Offset"});
      rows.push_back({.page = page, .setting = names.offsetY, .kind = K::Spin, .caption = "Offset Y:",
                      .group = "Offset"});
    }
    AddBarRows(rows);
    Declare(rows);
    for (int n = 1; n <= kButtonCount; ++n) {
      AddButtonCommands(n);
      // Each font-size field shares its row with its "Default" check box.
      JoinRow(ButtonName("buttonmemotopicfontsize", n), Control(ButtonName("buttonmemotopicfontsizedefault", n))->Widget());
      JoinRow(ButtonName("buttonmemomemofontsize", n), Control(ButtonName("buttonmemomemofontsizedefault", n))->Widget());
      AddMemoFields(n);
      // Pushed in button order, so index n - 1 is button n's page; RefreshViews relies on this.
      topicSizes_.push_back({Control(ButtonName("buttonmemotopicfontsize", n))->Widget(),
                             ButtonName("buttonmemotopicfontsizedefault", n)});
      memoSizes_.push_back({Control(ButtonName("buttonmemomemofontsize", n))->Widget(),
                            ButtonName("buttonmemomemofontsizedefault", n)});
    }
    AddManager(kSlideshowPage, "Slideshow Manager", "Tslideshowform", 0);
    // The image menu manager opens with part -1, the slideshow manager with part 0.
    AddManager(kImageMenuPage, "Image Menu Manager", "Tnewsreader_form", -1);
    auto* preview = GroupBox(kImagePage, "Preview");
    borderView_ = std::make_unique<TEditorMovieView>(Context(), preview);
    GroupForm(preview)->addRow(borderView_->Widget());
    // The border list gets a fixed height of 170.
    Control("buttonimagebordereffect")->Input()->setMinimumHeight(170);
    Control("buttonimagebordereffect")->Input()->setMaximumHeight(170);
    EndPages();
    // The pictures of a page are loaded when it is shown.
    connect(Pages(), &QTabWidget::currentChanged, this, [this] { RefreshViews(); });
    resize(900, 720);
  }

 protected:
  bool ReleasesPreviews() const override { return true; }
  // Opened for the image-menu options part, the editor is not rebuilt on OK.
  bool RebuildsOnOk() const override { return !linked_; }

  // A part from 1 to the button count opens that button's page alone, with the bar-wide pages
  // after it. Part 5 shows page 4 and pages 22 to 24, and selects page 4; an unknown part gives
  // page -1, which shows every page and selects page 0.
  void ShowPart(int part) override {
    linked_ = part == kButtonPartImageMenuOptions;
    int page = -1;
    if (part >= 1 && part <= kButtonCount) page = part - 1;
    if (part == kButtonPartSlideshow) page = kSlideshowPage;
    if (part == kButtonPartImageMenu || linked_) page = kImageMenuPage;
    if (part == kButtonPartMemo) page = 0;
    for (int i = 0; i < Pages()->count(); ++i) Pages()->setTabVisible(i, page < 0 || i == page || i >= kBarPage);
    // The memo part keeps only page 0 among the button pages but opens on the memo panel page.
    Pages()->setCurrentIndex(part == kButtonPartMemo ? kMemoPage : std::max(page, 0));
    // Opened for the image-menu options, the image menu page shows but its manager button is
    // disabled.
    imageMenuManager_->setEnabled(!linked_);
  }

  // Buttons 1 to 7 without a face go to their link.
  void OpeningFixes() override {
    for (int n = 1; n <= 7; ++n) {
      // A face index above 0 means the button has a face, and it is left as it is.
      if (Settings().Index(SettingGroup(), ButtonName("buttonindex", n)) > 0) continue;
      Settings().SetText(SettingGroup(), ButtonName("buttonimage", n), "None");
      Settings().SetFlag(SettingGroup(), ButtonName("buttonlinkcheckbox", n), true);
    }
  }

  void BeforeNewButton(int n) override {
    // Buttons 1 to 7 get the link choice in this hook, buttons from 8 upward in AfterNewButton.
    if (n <= 7) Settings().SetFlag(SettingGroup(), ButtonName("buttonlinkcheckbox", n), true);
  }
  void AfterNewButton(int n) override {
    if (n >= 8) Settings().SetFlag(SettingGroup(), ButtonName("buttonlinkcheckbox", n), true);
  }

  void OnSettingChanged(const std::string& setting) override {
    if (setting != "buttonimagebordereffect") return;
    const int row = Settings().Index(SettingGroup(), setting);
    // Rows 0 to 2 (none, colour, random colour) show the neutral view. From row 3 the component
    // number is row - 2, so row 5 ("Border 3") shows "albumboader\3.swf".
    if (row >= 3)
      borderView_->ShowComponent("albumboader\\" + std::to_string(row - 2) + ".swf");
    else
      borderView_->ShowNeutral();
  }

  void RefreshViews() override {
    // The base class refreshes first; the visibility and picture updates below are made after it.
    TButtonPagesEditor::RefreshViews();
    const TSettingStore& s = Settings();
    const auto group = SettingGroup();
    // Index 2 is "Offset Custom XY"; only then are the per-button offsets shown.
    const bool custom = s.Index(group, "buttontextHV") == 2;
    // The loop starts at page 1 because button 1's page declares no Offset group.
    for (int page = 1; page <= kImageMenuPage; ++page) GroupBox(page, "Offset")->setVisible(custom);
    const int current = Pages()->currentIndex();
    for (int n = 1; n <= kButtonCount; ++n) {
      const int page = n - 1;
      const bool link = s.Flag(group, ButtonName("buttonlinkcheckbox", n));
      const bool image = s.Flag(group, ButtonName("buttonimagecheckbox", n));
      const bool memo = s.Flag(group, ButtonName("buttonmemocheckbox", n));
      // Each "On Click" radio shows only its own groups; the memo choice shows two.
      GroupBox(page, "Link")->setVisible(link);
      GroupBox(page, "Image")->setVisible(image);
      GroupBox(page, "Memo")->setVisible(memo);
      GroupBox(page, "Memo Picture && Link")->setVisible(memo);
      // A font size is typed only when its "Default" is off.
      for (const auto* sizes : {&topicSizes_, &memoSizes_}) {
        const auto& [field, standard] = (*sizes)[size_t(page)];
        field->setEnabled(!s.Flag(group, standard));
      }
      // The memo tabs are reloaded from the project's text block for every button, not only the
      // shown one.
      memoTabs_[size_t(page)]->Load(Project().TextBlock(ButtonMemoTag(n)));
      // Pictures are loaded only for the shown page; changing tabs calls RefreshViews again.
      if (page == current) {
        ShowPicture(pictures_[size_t(page)], s.Text(group, ButtonName("buttonimage", n)));
        ShowPicture(memoPictures_[size_t(page)], s.Text(group, ButtonName("buttonmemoimagefilename", n)));
      }
    }
    // The shop's account as "email,currency"; an account not yet set says so instead of a bare comma.
    const std::string email = Project().Settings().Text(TSettingGroup::Shop, "flash_shopping_email");
    // For example, an empty email and the currency "USD" give "(no account set),USD". The same
    // text goes to the label of each button from 1 to 7.
    const std::string shop = (email.empty() ? std::string("(no account set)") : email) + "," +
                             Project().Settings().Text(TSettingGroup::Shop, "flash_shopping_currencycode");
    for (QLabel* label : shopAccounts_) label->setText(Q(shop));
    // The colour applies only to row 1, "Color Border".
    const bool colourBorder = s.Index(group, "buttonimagebordereffect") == 1;
    Control("buttonimagebordercolor")->Widget()->setEnabled(colourBorder);
    Control("buttonimageshape")->Widget()->setEnabled(s.Flag(group, "buttonimageroundrect"));
  }

 private:
  // Button n's memo text: its four topics and memos, with the raw text as the last tab.
  void AddMemoFields(int n) {
    // The raw text-block control declared for this tag is taken out of its form and becomes the
    // last tab of the new widget.
    const std::string tag = ButtonMemoTag(n);
    QWidget* raw = Control(tag)->Widget();
    QLayout* form = raw->parentWidget()->layout();
    auto* tabs = new TMemoTextTabs(
        [this, tag](const std::string& text) {
          Project().SetTextBlock(tag, text);
          SettingChanged(tag);
        },
        [this](const std::string& why) { ShowMessage(QString::fromStdString(why)); }, raw->parentWidget());
    tabs->setObjectName(QString("MemoText%1").arg(n));
    tabs->setFixedHeight(170);
    // replaceWidget hands back the old layout item, which the caller must delete; the raw widget
    // itself lives on inside the tabs.
    delete form->replaceWidget(raw, tabs);
    tabs->AddRawView(raw);
    memoTabs_.push_back(tabs);
  }

  // The settings of button n's page.
  std::vector<TSettingControlDecl> ButtonRows(int n) const {
    const int page = n - 1;
    auto name = [n](const char* base) { return ButtonSettingName(base, n); };
    const std::string plain = std::to_string(n);
    // Button 1 has no offset rows, so its page has no Offset group.
    std::vector<TSettingControlDecl> rows = {
        {.page = page, .setting = name("button_hint_Text"), .kind = K::WideEdit, .caption = "Hint Text:",
         .group = "Button Text"},
        {.page = page, .setting = "button_image_file_" + plain, .kind = K::WideEdit, .caption = "Image Button File:",
         .group = "Button Text"},
    };
    if (n >= 2) {
      rows.push_back({.page = page, .setting = "button_offset_x" + plain, .kind = K::Spin, .caption = "Offset X:",
                      .group = "Offset"});
      rows.push_back({.page = page, .setting = "button_offset_y" + plain, .kind = K::Spin, .caption = "Offset Y:",
                      .group = "Offset"});
    }
    // The three "On Click" radios share a group; RefreshViews shows the Link, Image or Memo groups
    // from their flags.
    const std::vector<TSettingControlDecl> click = {
        {.page = page, .setting = name("buttonlinkcheckbox"), .kind = K::Radio, .caption = "On Click Go to Link",
         .group = "On Click"},
        {.page = page, .setting = name("buttonimagecheckbox"), .kind = K::Radio, .caption = "Show Image",
         .group = "On Click"},
        {.page = page, .setting = name("buttonmemocheckbox"), .kind = K::Radio, .caption = "Show Memo Panel",
         .group = "On Click"},
        {.page = page, .setting = name("buttonurl"), .kind = K::Edit, .caption = "URL:", .group = "Link"},
        {.page = page, .setting = name("buttontarget"), .kind = K::DropDown, .caption = "Target:", .items = kTargets,
         .group = "Link"},
        {.page = page, .setting = name("buttonimage"), .kind = K::File, .caption = "Image:", .group = "Image",
         .file = {.libraryFolder = "photos", .filter = kPictureFilter}},
        {.page = page, .setting = n == 1 ? "buttonmemoeffect" : name("buttonmemoeffect"), .kind = K::DropDown,
         .caption = "Memo Style:", .items = MemoStyleCaptions(), .group = "Memo"},
        {.page = page, .setting = ButtonMemoTag(n), .kind = K::TextBlock, .caption = "Memo Text:", .group = "Memo"},
        {.page = page, .setting = name("buttonmemotopicfontsize"), .kind = K::Spin, .caption = "Topic Font Size:",
         .group = "Memo"},
        {.page = page, .setting = name("buttonmemotopicfontsizedefault"), .kind = K::Check, .caption = "Default",
         .group = "Memo"},
        {.page = page, .setting = name("buttonmemomemofontsize"), .kind = K::Spin, .caption = "Memo Font Size:",
         .group = "Memo"},
        {.page = page, .setting = name("buttonmemomemofontsizedefault"), .kind = K::Check, .caption = "Default",
         .group = "Memo"},
        {.page = page, .setting = name("buttonmemoimagefilename"), .kind = K::File, .caption = "Picture:",
         .group = "Memo Picture && Link", .file = {.libraryFolder = "photos", .filter = kPictureFilter}},
        {.page = page, .setting = name("buttonmemoimagewidth"), .kind = K::Spin, .caption = "Width:",
         .group = "Memo Picture && Link"},
        {.page = page, .setting = name("buttonmemoimageheight"), .kind = K::Spin, .caption = "Height:",
         .group = "Memo Picture && Link"},
        {.page = page, .setting = name("buttonmemoimageposition"), .kind = K::DropDown, .caption = "Align:",
         .items = {"Left", "Right"}, .group = "Memo Picture && Link"},
        {.page = page, .setting = name("buttonmemolinkdisplay"), .kind = K::WideEdit, .caption = "Display Text:",
         .group = "Memo Picture && Link"},
        {.page = page, .setting = name("buttonmemolinkURL"), .kind = K::Edit, .caption = "Link URL:",
         .group = "Memo Picture && Link"},
        {.page = page, .setting = name("buttonmemolinkTarget"), .kind = K::DropDown, .caption = "Link Target:",
         .items = kTargets, .group = "Memo Picture && Link"},
    };
    rows.insert(rows.end(), click.begin(), click.end());
    return rows;
  }

  // The bar-wide settings: layout and captions, the memo panel, shown images.
  static void AddBarRows(std::vector<TSettingControlDecl>& rows) {
    const std::vector<TSettingControlDecl> bar = {
        {.page = kBarPage, .setting = "buttonx1", .kind = K::Spin, .caption = "X:", .group = "Position"},
        {.page = kBarPage, .setting = "buttony1", .kind = K::Spin, .caption = "Y:", .group = "Position"},
        {.page = kBarPage, .setting = "buttonzoom1", .kind = K::Spin, .caption = "Zoom %:", .group = "Position"},
        {.page = kBarPage, .setting = "buttontextHV", .kind = K::DropDown, .caption = "Layout:",
         .items = {"Offset Horizontal", "Offset Vertical", "Offset Custom XY"}, .group = "Position"},
        {.page = kBarPage, .setting = "buttontextstep", .kind = K::Spin, .caption = "Step:", .group = "Position"},
        {.page = kBarPage, .setting = "buttontextposition", .kind = K::DropDown, .caption = "Text Position:",
         .items = {"Center", "Right", "Bottom", "Top"}, .group = "Caption"},
        {.page = kBarPage, .setting = "3", .kind = K::Font, .caption = "Font:", .group = "Caption"},
        {.page = kBarPage, .setting = "buttonfontcolor", .kind = K::Colour, .caption = "Font Color:",
         .group = "Caption"},
        {.page = kBarPage, .setting = "buttonshadow", .kind = K::Check, .caption = "Shadow", .group = "Caption"},
        {.page = kBarPage, .setting = "ButtonHint_All", .kind = K::Check, .caption = "Show Hint Text",
         .group = "Caption"},
        {.page = kBarPage, .setting = "button_image_icon_position", .kind = K::DropDown, .caption = "Icon Position:",
         .items = {"Center", "Right", "Left", "Bottom", "Top"}, .group = "Icon"},
        {.page = kBarPage, .setting = "button_image_icon_zoom", .kind = K::Spin, .caption = "Icon Zoom %:",
         .group = "Icon"},
        {.page = kBarPage, .setting = "buttonmouseoversound", .kind = K::File, .caption = "MP3/WAV:",
         .group = "Mouse Over Sound",
         .file = {.libraryFolder = "sound", .filter = "*.mp3;*.wav|*.mp3;*.wav", .pick = TPickField::Sound,
                  .noneCaption = "No Sound"}},
        {.page = kMemoPage, .setting = "buttonmemopanelwidth", .kind = K::Spin, .caption = "Width:",
         .group = "Memo Panel"},
        {.page = kMemoPage, .setting = "buttonmemopanelheight", .kind = K::Spin, .caption = "Height:",
         .group = "Memo Panel"},
        {.page = kMemoPage, .setting = "buttonmemoposx", .kind = K::Spin, .caption = "X:", .group = "Memo Panel"},
        {.page = kMemoPage, .setting = "buttonmemoposy", .kind = K::Spin, .caption = "Y:", .group = "Memo Panel"},
        {.page = kMemoPage, .setting = "button_memo_panel_action_id", .kind = K::DropDown, .caption = "Open Panel:",
         .items = {"On Release", "Mouse Over"}, .group = "Memo Panel"},
        {.page = kMemoPage, .setting = "buttonmemohtml", .kind = K::Check, .caption = "Use HTML for Panel Memo Text",
         .group = "Memo Panel"},
        {.page = kMemoPage, .setting = "buttonmemo1default", .kind = K::Check, .caption = "Show Startup",
         .group = "Memo Panel"},
        {.page = kImagePage, .setting = "buttonimagebordereffect", .kind = K::IconList, .caption = "Border:",
         .items = BorderCaptions(), .group = "Border", .picture = BorderPicture},
        {.page = kImagePage, .setting = "buttonimagebordercolor", .kind = K::Colour, .caption = "Border Color:",
         .group = "Border"},
        {.page = kImagePage, .setting = "ButtonimageBordershadow", .kind = K::Check, .caption = "Inner Shadow",
         .group = "Border"},
        {.page = kImagePage, .setting = "buttonimageroundrect", .kind = K::Check, .caption = "Shape",
         .group = "Shape"},
        {.page = kImagePage, .setting = "buttonimageshape", .kind = K::DropDown, .caption = "Shape:",
         .items = {"Round Rect", "Circle", "Ellipse", "Star", "Diamond"}, .group = "Shape"},
        {.page = kImagePage, .setting = "buttonimagecrop", .kind = K::Check, .caption = "Crop&&Fit", .group = "Shape"},
    };
    rows.insert(rows.end(), bar.begin(), bar.end());
  }

  // A picture field shows the picture, or nothing and no room without one.
  void ShowPicture(QLabel* label, const std::string& value) {
    // A label with no picture is hidden so it takes no room in the form.
    QPixmap picture = StoredPicture(Context(), value, label->size());
    label->setPixmap(picture);
    label->setVisible(!picture.isNull());
  }

  static QPushButton* Command(QWidget* parent, const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
  }

  // The commands and pictures of button n's page that are not settings.
  void AddButtonCommands(int n) {
    const int page = n - 1;
    // The same naming rule as in ButtonRows, so the Change and None commands write the setting the
    // drop-down shows.
    const std::string memoEffect = n == 1 ? "buttonmemoeffect" : ButtonName("buttonmemoeffect", n);
    QGroupBox* memo = GroupBox(page, "Memo");
    auto* styleRow = new QWidget(memo);
    auto* styleLayout = new QHBoxLayout(styleRow);
    styleLayout->setContentsMargins(0, 0, 0, 0);
    auto* change = Command(styleRow, "Change", "ChangeMemoStyle");
    auto* none = Command(styleRow, "None", "NoMemoStyle");
    styleLayout->addStretch(1);
    styleLayout->addWidget(change);
    styleLayout->addWidget(none);
    // Row 1 puts the Change and None buttons under the group's first row, the Memo Style drop-down
    // declared first in ButtonRows.
    GroupForm(memo)->insertRow(1, styleRow);
    connect(change, &QPushButton::clicked, this, [this, memoEffect] { ChangeMemoStyle(memoEffect); });
    connect(none, &QPushButton::clicked, this, [this, memoEffect] {
      // Index 0 is the first memo style caption.
      Settings().SetIndex(SettingGroup(), memoEffect, 0);
      SettingChanged(memoEffect);
    });

    QGroupBox* memoLink = GroupBox(page, "Memo Picture && Link");
    // The picture labels are pushed for every button before the early return, so pictures_ and
    // memoPictures_ stay indexed by page.
    memoPictures_.push_back(new QLabel(memoLink));
    memoPictures_.back()->setFixedSize(80, 60);
    memoPictures_.back()->setObjectName("MemoPicture");
    memoPictures_.back()->hide();
    GroupForm(memoLink)->insertRow(1, "", memoPictures_.back());
    auto* noLink = Command(memoLink, "None", "NoMemoLink");
    GroupForm(memoLink)->addRow("", noLink);
    connect(noLink, &QPushButton::clicked, this, [this, n] { RemoveMemoLink(n); });

    QGroupBox* image = GroupBox(page, "Image");
    pictures_.push_back(new QLabel(image));
    pictures_.back()->setFixedSize(120, 90);
    pictures_.back()->setObjectName("ImagePicture");
    pictures_.back()->hide();
    GroupForm(image)->addRow("", pictures_.back());

    // Only buttons 1 to 7 get the cart row and the shop account label, so shopAccounts_ holds at
    // most seven labels.
    if (n > 7) return;
    // The cart link of the payment service, buttons 1 to 7.
    QGroupBox* link = GroupBox(page, "Link");
    auto* cart = new QWidget(link);
    auto* cartLayout = new QHBoxLayout(cart);
    cartLayout->setContentsMargins(0, 0, 0, 0);
    auto* amount = new QLineEdit("0.01", cart);
    amount->setObjectName("CartAmount");
    amount->setMaximumWidth(70);
    auto* item = new QLineEdit("Item Name", cart);
    item->setObjectName("CartItem");
    auto* make = Command(cart, "Make Link", "MakeLink");
    cartLayout->addWidget(new QLabel("Amount:", cart));
    cartLayout->addWidget(amount);
    cartLayout->addWidget(new QLabel("Item:", cart));
    cartLayout->addWidget(item, 1);
    cartLayout->addWidget(make);
    GroupForm(link)->addRow("Paypal Cart:", cart);
    auto* account = new QWidget(link);
    auto* accountLayout = new QHBoxLayout(account);
    accountLayout->setContentsMargins(0, 0, 0, 0);
    shopAccounts_.push_back(new QLabel(account));
    shopAccounts_.back()->setObjectName("ShopAccount");
    auto* edit = Command(account, "Edit", "EditShop");
    accountLayout->addWidget(shopAccounts_.back(), 1);
    accountLayout->addWidget(edit);
    GroupForm(link)->addRow("Paypal Email:", account);
    // The amount and item are read from the fields when the button is clicked, not when it is
    // built.
    connect(make, &QPushButton::clicked, this, [this, n, amount, item] {
      MakeLink(n, amount->text().toStdString(), item->text().toStdString());
    });
    // After the shop editor closes, previews are released when that callback is set and the editor
    // refreshes, so the account labels show the new email and currency.
    connect(edit, &QPushButton::clicked, this, [this] {
      Context().openEditor("Tshopping_form", 0);
      if (Context().releasePreviews) Context().releasePreviews();
      Refresh();
    });
  }

  void AddManager(int page, const char* caption, const char* editorClass, int part) {
    // The object name is the caption without spaces, such as "SlideshowManager".
    auto* button = Command(Page(page), caption, QString(caption).remove(' '));
    Page(page)->layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, editorClass, part] {
      Context().openEditor(editorClass, part);
      Refresh();
    });
    // Kept so that ShowPart can disable the image menu manager.
    if (page == kImageMenuPage) imageMenuManager_ = button;
  }

 public:
  void MakeLink(int n, const std::string& amount, const std::string& item) {
    const TSettingStore& s = Settings();
    // The account and currency are read from the shop settings when the command runs; the new link
    // replaces button n's URL.
    const std::string url =
        PayPalCartLink(s.Text(TSettingGroup::Shop, "flash_shopping_email"),
                       s.Text(TSettingGroup::Shop, "flash_shopping_currencycode"), amount, item);
    Settings().SetText(SettingGroup(), ButtonName("buttonurl", n), url);
    SettingChanged(ButtonName("buttonurl", n));
  }

  // Three settings are reset, but only one change, for the URL setting, is reported.
  void RemoveMemoLink(int n) {
    Settings().SetText(SettingGroup(), ButtonName("buttonmemolinkdisplay", n), "None");
    Settings().SetText(SettingGroup(), ButtonName("buttonmemolinkURL", n), defaults::kLinkUrl);
    Settings().SetIndex(SettingGroup(), ButtonName("buttonmemolinkTarget", n), 0);
    SettingChanged(ButtonName("buttonmemolinkURL", n));
  }

  void ChangeMemoStyle(const std::string& setting) {
    // The picker is made on first use and then reused; it opens on the current style.
    if (!memoPicker_) memoPicker_ = std::make_unique<TMemoStylePicker>(Context(), this);
    // A cancelled pick leaves the setting as it is.
    if (!memoPicker_->Pick(Settings().Index(SettingGroup(), setting))) return;
    Settings().SetIndex(SettingGroup(), setting, memoPicker_->Row());
    SettingChanged(setting);
  }

 private:
  std::unique_ptr<TEditorMovieView> borderView_;
  std::unique_ptr<TMemoStylePicker> memoPicker_;
  // Indexed by page (button n at n - 1); shopAccounts_ covers only buttons 1 to 7.
  std::vector<QLabel*> pictures_, memoPictures_, shopAccounts_;
  std::vector<TMemoTextTabs*> memoTabs_;  // the memo text of each button as fields, and raw
  std::vector<std::pair<QWidget*, std::string>> topicSizes_, memoSizes_;  // a size field and its "Default"
  QPushButton* imageMenuManager_ = nullptr;
  // Set by ShowPart when the editor is opened for the image-menu options.
  bool linked_ = false;
};

}  // namespace

std::unique_ptr<TElementEditor> MakeButtonEditor(TEditorContext& context) {
  return std::make_unique<TButtonEditor>(context);
}

}  // namespace marvique
