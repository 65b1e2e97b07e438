// "3DCarousel Menu": the items of the 3D carousel menu (a page for each of
// items 1 to 20: face, caption, hint, link, icon) and the carousel's place,
// radius, scroll, direction and caption font. Its OK always rebuilds.

#include <QTabWidget>

#include "app/editors/ButtonPages.h"
#include "app/editors/EditorDispatch.h"

namespace marvique {

namespace {

using K = TControlKind;

// Items 1 to 20 take pages 0 to 19, so the carousel's own page is index 20.
constexpr int kCarouselPage = kButtonCount;

// Gives 21 captions, "Item1" to "Item20" and then "3D Carousel"; page i must match slot i from
// ItemSlots.
QStringList PageCaptions() {
  QStringList pages;
  for (int n = 1; n <= kButtonCount; ++n) pages << QString("Item%1").arg(n);
  pages << "3D Carousel";
  return pages;
}

// Slot i is item i + 1, built with the same setting names as the button editor's numbered buttons.
std::vector<TFaceSlot> ItemSlots() {
  std::vector<TFaceSlot> faces;
  for (int n = 1; n <= kButtonCount; ++n) faces.push_back(NumberedFaceSlot(n));
  return faces;
}

class TCarouselEditor : public TButtonPagesEditor {
 public:
  explicit TCarouselEditor(TEditorContext& context)
      : TButtonPagesEditor(context, TSettingGroup::D3Button, "3DCarousel Menu", PageCaptions(), ItemSlots(),
                           "Add Button") {
    // Runs before Declare so each item page starts with its face and caption groups; the declared
    // rows land below them.
    AddFacePanels();
    std::vector<TSettingControlDecl> rows;
    // The image file row uses the plain number, the same setting NumberedFaceSlot gives each face,
    // so the face label and this field edit one value.
    for (int n = 1; n <= kButtonCount; ++n) {
      const std::string plain = std::to_string(n);
      const std::vector<TSettingControlDecl> item = {
          {.page = n - 1, .setting = "button_hint_Text" + plain, .kind = K::WideEdit, .caption = "Hint Text:",
           .group = "Button Text"},
          {.page = n - 1, .setting = "button_image_file_" + plain, .kind = K::WideEdit,
           .caption = "Image Button File:", .group = "Button Text"},
          {.page = n - 1, .setting = ButtonSettingName("buttonurl", n), .kind = K::Edit, .caption = "URL:",
           .group = "Link"},
          {.page = n - 1, .setting = ButtonSettingName("buttontarget", n), .kind = K::DropDown, .caption = "Target:",
           .items = {"_blank", "_self", "_parent", "_top"}, .group = "Link"},
      };
      rows.insert(rows.end(), item.begin(), item.end());
    }
    const std::vector<TSettingControlDecl> carousel = {
        {.page = kCarouselPage, .setting = "buttonx1", .kind = K::Spin, .caption = "X:", .group = "Position"},
        {.page = kCarouselPage, .setting = "buttony1", .kind = K::Spin, .caption = "Y:", .group = "Position"},
        {.page = kCarouselPage, .setting = "buttonradius", .kind = K::Spin, .caption = "Radius:", .group = "Position"},
        {.page = kCarouselPage, .setting = "buttonyscroll", .kind = K::Spin, .caption = "YScroll %:",
         .group = "Position"},
        {.page = kCarouselPage, .setting = "buttonzoom1", .kind = K::Spin, .caption = "Zoom %:", .group = "Position"},
        {.page = kCarouselPage, .setting = "buttontextHV", .kind = K::DropDown, .caption = "3D Type:",
         .items = {"3D Carousel Horizontal", "3D Carousel Vertical"}, .group = "Position"},
        {.page = kCarouselPage, .setting = "3-2", .kind = K::Font, .caption = "Font:", .group = "Caption"},
        {.page = kCarouselPage, .setting = "buttonfontcolor", .kind = K::Colour, .caption = "Font Color:",
         .group = "Caption"},
        {.page = kCarouselPage, .setting = "buttonshadow", .kind = K::Check, .caption = "Shadow", .group = "Caption"},
        {.page = kCarouselPage, .setting = "ButtonHint_All", .kind = K::Check, .caption = "Show Hint Text",
         .group = "Caption"},
        {.page = kCarouselPage, .setting = "button_image_icon_position", .kind = K::DropDown,
         .caption = "Icon Position:", .items = {"Center", "Right", "Left", "Bottom", "Top"}, .group = "Icon"},
        {.page = kCarouselPage, .setting = "button_image_icon_zoom", .kind = K::Spin, .caption = "Icon Zoom %:",
         .group = "Icon"},
    };
    rows.insert(rows.end(), carousel.begin(), carousel.end());
    // All 20 item pages and the carousel page are declared in one call.
    Declare(rows);
    // Runs after Declare so each page's filler is its last row.
    EndPages();
    resize(820, 560);
  }

 protected:
  // The rebuild command as the caller: OK always rebuilds.
  TRebuildCaller OkCaller() const override { return TRebuildCaller::RebuildCommand; }

  // Item n with the carousel's page; without an item every page.
  void ShowPart(int part) override {
    // Part 5 gives page 4, leaving tabs 4 and 20 visible with 4 current. Part 0, or any value
    // outside 1 to 20, gives -1, shows every tab and makes page 0 current.
    const int page = part >= 1 && part <= kButtonCount ? part - 1 : -1;
    for (int i = 0; i < Pages()->count(); ++i) Pages()->setTabVisible(i, page < 0 || i == page || i == kCarouselPage);
    Pages()->setCurrentIndex(std::max(page, 0));
  }
};

}  // namespace

std::unique_ptr<TElementEditor> MakeCarouselEditor(TEditorContext& context) {
  return std::make_unique<TCarouselEditor>(context);
}

}  // namespace marvique
