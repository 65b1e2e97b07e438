// "Image/Icon Menu": the image/icon menu and news reader. One page: the
// entries (picture or icon, label, content, link), the menu's style, place
// and size, and its link button ("Button Options", "Unlink to button").

#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>

#include <array>

#include "app/editors/RowListEditing.h"
#include "app/editors/EditorDispatch.h"
#include "app/editors/PhotoRows.h"

namespace marvique {

namespace {

using K = TControlKind;
using G = TSettingGroup;

// These group names must match both the .group fields of the declared controls and the names
// passed to SideBySideGroups.
constexpr const char* kStyle = "Style";
constexpr const char* kPlace = "Menu";
// These are the menu's own place settings. They are disabled while the menu is linked, and the
// whole list is passed to TakeMemoPanelPlace.
constexpr std::array<const char*, 4> kLinkedPlace = {"newsreader_photox", "newsreader_photoy", "Newsreader_width",
                                                     "Newsreader_height"};

// What a style fixes of the entry picture's size (0: left to the user).
struct TStyleSize {
  // The style key is also the name of the style's radio setting in the NewsReader group.
  const char* style;
  int32_t width, height;
};
// This table is indexed together with the captions array in the constructor, so entry i and
// caption i must describe the same style. IconMenu_List fixes only the height, 69.
// IconMenu_H_image fixes both sizes at 100 × 100, so both picture spins are disabled.
constexpr TStyleSize kStyleSizes[] = {
    {"IconMenu_List", 0, 69},          {"IconMenu_Accordion_V1", 0, 90},  {"IconMenu_Accordion_V2", 0, 90},
    {"IconMenu_Accordion_V3", 0, 90},  {"IconMenu_Accordion_H1", 100, 0}, {"IconMenu_Accordion_H2", 100, 0},
    {"IconMenu_Accordion_H3", 100, 0}, {"IconMenu_H_menu", 0, 85},        {"IconMenu_H_image", 100, 100},
    {"IconMenu_V_image", 100, 100},
};

class TImageMenuEditor : public TElementEditor {
 public:
  explicit TImageMenuEditor(TEditorContext& context)
      : TElementEditor(context, G::NewsReader, "Image/Icon Menu", {}) {
    QGroupBox* box = GroupBox(0, "Entries");
    entries_ = MakePhotoList(*this, "NewsReader", "newsreader_grid", TPhotoRowForm::ImageMenu, box,
                             "New Library Icon/Image", "New Disk Icon/Image", "photos\\icon",
                             "Jpeg, Bmp,PNG (*.jpg *.jpeg *.bmp *.png)");
    struct TPartCommand {
      const char *caption, *name, *label;
      // A pointer to member lets one lambda edit the label, the content or the URL of an entry.
      std::string TMenuEntry::*part;
    };
    // Each lambda captures its command by value. The braced list of commands lives only as long as
    // the loop, but the lambdas run later.
    for (const TPartCommand& c : {TPartCommand{"Edit Label Text", "EditLabel", "Label:", &TMenuEntry::label},
                                  TPartCommand{"Edit Content Text", "EditContent", "Content:", &TMenuEntry::content},
                                  TPartCommand{"Edit URL Link", "EditUrl", "URL:", &TMenuEntry::url}})
      entries_->AddEditCommand(
          c.caption, c.name,
          [this, c](const std::string& row) -> std::optional<std::string> {
            // A part cannot hold a tag that would end a part early.
            TMenuEntry entry = ReadMenuEntry(row);
            std::optional<std::string> edited =
                EditRowPart(*this, c.caption, c.label, entry.*c.part, {"</label>", "</content>", "</url>"});
            // A cancelled edit returns nothing, and the row is left as it was.
            if (!edited) return std::nullopt;
            entry.*c.part = *edited;
            return WriteMenuEntry(entry);
          },
          c.part == &TMenuEntry::label);  // a double click edits the label
    GroupForm(box)->addRow(entries_);
    SideBySideGroups(0, {kStyle, kPlace});

    std::vector<TSettingControlDecl> styles;
    const char* captions[] = {"List Icon Menu",
                              "Accordion Light Vertical",
                              "Accordion Dark Vertical",
                              "Accordion Blank Vertical",
                              "Accordion Light Horizontal",
                              "Accordion Dark Horizontal",
                              "Accordion Blank Horizontal",
                              "Horizontal Menu",
                              "Horizontal Image",
                              "Vertical Image"};
    // kStyleSizes and captions both have ten entries, and the loop relies on this.
    for (size_t i = 0; i < std::size(kStyleSizes); ++i)
      styles.push_back({.page = 0, .setting = kStyleSizes[i].style, .kind = K::Radio, .caption = captions[i],
                        .group = kStyle});
    Declare(styles);
    Declare({
        {.page = 0, .setting = "newsreader_photox", .kind = K::Spin, .caption = "X:", .group = kPlace},
        {.page = 0, .setting = "newsreader_photoy", .kind = K::Spin, .caption = "Y:", .group = kPlace},
        {.page = 0, .setting = "Newsreader_width", .kind = K::Spin, .caption = "Width:", .group = kPlace},
        {.page = 0, .setting = "Newsreader_height", .kind = K::Spin, .caption = "Height:", .group = kPlace},
        {.page = 0, .setting = "newsreader_photowidth", .kind = K::Spin, .caption = "Picture Width:", .group = kPlace},
        {.page = 0, .setting = "newsreader_photoheight", .kind = K::Spin, .caption = "Picture Height:",
         .group = kPlace},
        {.page = 0, .setting = "newsreader_corp", .kind = K::Check, .caption = "Crop&&Fit Image", .group = kPlace},
        {.page = 0, .setting = "newsreader_shadow", .kind = K::Check, .caption = "Shadow", .group = kPlace},
    });
    AddLinkCommands();
  }

 protected:
  // Opening applies the same fixes as a change of style.
  void OpeningFixes() override { FixSettings(); }

  void OnSettingChanged(const std::string& setting) override {
    // Only the style radios trigger the fixes. For example, choosing IconMenu_List sets the
    // picture height to 69 and leaves the width alone.
    if (setting.starts_with("IconMenu_")) FixSettings();
  }

  void RefreshViews() override {
    entries_->Reload();
    const TSettingStore& s = Settings();
    const TStyleSize* style = ChosenStyle();
    // A spin stays editable when no style is chosen or when the chosen style leaves that size at
    // 0.
    Control("newsreader_photowidth")->Widget()->setEnabled(!style || !style->width);
    Control("newsreader_photoheight")->Widget()->setEnabled(!style || !style->height);
    // An index of 1 or more means the menu is linked to a button. "Unlink to button" sets it back
    // to 0.
    const bool linked = s.Index(G::Button, "buttonindex21") >= 1;
    for (const char* name : kLinkedPlace) Control(name)->Widget()->setEnabled(!linked);
    unlink_->setEnabled(linked);
  }

 private:
  const TStyleSize* ChosenStyle() {
    // The first style in table order whose flag is set wins. If no flag is set, the result is
    // nullptr.
    for (const TStyleSize& style : kStyleSizes)
      if (Settings().Flag(G::NewsReader, style.style)) return &style;
    return nullptr;
  }

  // The sizes a style fixes, and the place of a menu linked to its button:
  // the button's memo panel.
  void FixSettings() {
    TSettingStore& s = Settings();
    if (const TStyleSize* style = ChosenStyle()) {
      if (style->width) s.SetInteger(G::NewsReader, "newsreader_photowidth", style->width);
      if (style->height) s.SetInteger(G::NewsReader, "newsreader_photoheight", style->height);
    }
    // While the menu is linked, each fix overwrites the four place settings with the button's
    // panel place.
    if (s.Index(G::Button, "buttonindex21") >= 1) TakeMemoPanelPlace(s, G::NewsReader, kLinkedPlace);
  }

  // "Button Options" opens the button editor on the link button's page (its
  // own OK does not rebuild; this editor's does); "Unlink to button" takes the
  // menu off the button.
  void AddLinkCommands() {
    QGroupBox* box = GroupBox(0, "Link Button");
    auto* options = new QPushButton("Button Options", box);
    options->setObjectName("ButtonOptions");
    unlink_ = new QPushButton("Unlink to button", box);
    unlink_->setObjectName("Unlink");
    // Each button's minimum size is taken from its size hint, so the layout cannot shrink the
    // button below its full caption.
    for (QPushButton* button : {options, unlink_}) button->setMinimumSize(button->sizeHint());
    auto* row = new QHBoxLayout();
    row->addWidget(options);
    row->addWidget(unlink_);
    row->addStretch(1);
    GroupForm(box)->addRow(row);
    connect(options, &QPushButton::clicked, this, [this] {
      // If no openEditor is set, nothing opens. Either way, the fixes and the refresh run once the
      // call returns, so any change made on the button page is picked up.
      if (Context().openEditor) Context().openEditor("Tbuttonform", kButtonPartImageMenuOptions);
      FixSettings();
      Refresh();
    });
    connect(unlink_, &QPushButton::clicked, this, [this] {
      // Index 0 is the unlinked state that RefreshViews and FixSettings test for.
      Settings().SetIndex(G::Button, "buttonindex21", 0);
      SettingChanged("buttonindex21");
    });
  }

  TRowList* entries_ = nullptr;
  QPushButton* unlink_ = nullptr;
};

}  // namespace

// EditorRegistrations maps "Tnewsreader_form" to this factory.
std::unique_ptr<TElementEditor> MakeImageMenuEditor(TEditorContext& context) {
  return std::make_unique<TImageMenuEditor>(context);
}

}  // namespace marvique
