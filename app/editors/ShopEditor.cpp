// "Flash eShop": the shop's products and categories, its view, place and
// payment account (page "Main"), the side bar with categories and price
// ranges ("Slidebar"), the texts of its page ("HTML Display Text"), the labels
// of the shop in eight preset languages ("Unicode Languages"), and its text
// colour, size and buy link ("Text && Menu").

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <map>

#include "app/editors/EditorDispatch.h"
#include "app/editors/ProductDialog.h"
#include "app/editors/RowListEditing.h"
#include "app/editors/ShopListRules.h"

namespace marvique {

namespace {

using K = TControlKind;

// Builds the shop element's editor: five pages of setting controls declared by ShopRows, a product
// list and a category list whose rows live in two project text blocks, language preset buttons and
// buy-link buttons. The constructor adds the lists, arranges group boxes side by side, adds the
// extra buttons and declares the rows. Product edits go through the product dialog and are stored
// as whole row lists. RefreshViews reloads the products and, when any store view is on, shows the
// category list rebuilt from the products' categories and disables the rotator size controls;
// otherwise it just reloads the categories.
constexpr const char* kProductsBlock = "Shopping_Memo";
constexpr const char* kCategoriesBlock = "Shopping_Memo_Cat";
constexpr const char* kViewGroup = "View";
constexpr const char* kPlaceGroup = "Position && Size";
constexpr const char* kPaymentGroup = "Payment";
constexpr const char* kCategoryGroup = "Category List";
constexpr const char* kRangeGroup = "Price Ranges";
constexpr const char* kShopLabels = "Shop Labels";
constexpr const char* kCartLabels = "Cart Labels";
// Side in pixels of each product list icon; used for the view's icon size, the scaled picture and
// the grey square.
constexpr int kListPicture = 32;
constexpr const char* kTextGroup = "Shop Text";
constexpr const char* kBuyGroup = "Buy Now Link";
// One setting used both for the declared buy-link text row and by the two buttons that overwrite
// it.
constexpr const char* kBuyLink = "shopping_rotator_language_add_to_cart";
// The payment service's standard buy button, 73 x 44 pixels.
constexpr const char* kPaymentButton =
    "<img src=\"https://www.paypalobjects.com/en_US/i/btn/x-click-butcc.gif\" width=\"73\" height=\"44\"><br><br>";

// If any of these view flags is on, the category box shows and the rotator size controls are
// disabled.
constexpr const char* kStoreViews[] = {"flash_shopping_list_store", "flash_shopping_list_store_thumb_text",
                                       "flash_shopping_list_store_text"};
constexpr const char* kRotatorSizes[] = {"banner_rotator_width", "banner_rotator_height", "banner_rotator_photowidth",
                                         "banner_rotator_photoheight"};

// The views, store views first; the last two zoom views are not offered.
const std::pair<const char*, const char*> kViews[] = {
    {"flash_shopping_list_store", "List Store Thumb"},
    {"flash_shopping_list_store_thumb_text", "List Store Thumb&&Text"},
    {"flash_shopping_list_store_text", "List Store Text"},
    {"banner_rotator_List", "Image Rotator Bottom Menu"},
    {"banner_rotator_List_top", "Image Rotator Top Menu"},
    {"banner_rotator_List_left", "Image Rotator Left Menu"},
    {"banner_rotator_List_right", "Image Rotator Right Menu"},
    {"banner_rotator_List2", "Zoom Image Rotator "},
    {"banner_rotator_List2_hide_text", "Zoom Image Rotator Hide Text"},
};

// Caption i labels LanguageLabelSettings()[i]; indexes 0 to 8 go in the shop group, the rest in
// the cart group.
constexpr const char* kLabelCaptions[] = {
    "Items:",      "Total:",      "Results per page:", "Previous:",    "Next:",
    "Out of:",     "Results:",    "Refine:",           "From:",        "To:",
    "Checkout:",   "View Cart:",  "Add To Cart:",      "None Result Matched:",
    "Check Out:",  "Close Cart:", "Items in Your Cart:",
};

// kLabelCaptions is indexed by label position, so the label list must not be longer than this
// count.
static_assert(std::size(kLabelCaptions) == 17);

// Page numbers follow the page names given to the base editor: 0 "Main" through 4 "Text && Menu".
std::vector<TSettingControlDecl> ShopRows() {
  std::vector<TSettingControlDecl> rows;
  for (const auto& [setting, caption] : kViews)
    rows.push_back({.page = 0, .setting = setting, .kind = K::Radio, .caption = caption, .group = kViewGroup});
  const std::pair<const char*, const char*> place[] = {
      {"flash_shopping_photox", "X:"},
      {"flash_shopping_photoy", "Y:"},
      {"banner_rotator_width", "Rotator Width:"},
      {"banner_rotator_height", "Rotator Height:"},
      {"banner_rotator_photowidth", "Menu Item Width:"},
      {"banner_rotator_photoheight", "Menu Item Height:"},
  };
  for (auto [setting, caption] : place)
    rows.push_back({.page = 0, .setting = setting, .kind = K::Spin, .caption = caption, .group = kPlaceGroup});
  rows.insert(rows.end(), {
      {.page = 0, .setting = "flash_shopping_shadow", .kind = K::Check, .caption = "Shadow", .group = kPlaceGroup},
      {.page = 0, .setting = "flash_shopping_glow", .kind = K::Check, .caption = "Glow", .group = kPlaceGroup},
      {.page = 0, .setting = "flash_shopping_email", .kind = K::Edit, .caption = "Paypal Email:",
       .group = kPaymentGroup},
      {.page = 0, .setting = "flash_shopping_currencycode", .kind = K::Edit, .caption = "CY Code:",
       .group = kPaymentGroup},
      {.page = 0, .setting = "flash_shopping_jpeg_Q", .kind = K::Spin, .caption = "JPEG Quality:",
       .group = kPaymentGroup},
      {.page = 1, .setting = "flash_shopping_cat_list", .kind = K::Check, .caption = "Category",
       .group = kCategoryGroup},
      {.page = 1, .setting = "flash_shopping_pricerange", .kind = K::Check, .caption = "Price Range",
       .group = kCategoryGroup},
      {.page = 1, .setting = "flash_shopping_Slidebar_photox", .kind = K::Spin, .caption = "X:",
       .group = kCategoryGroup},
      {.page = 1, .setting = "flash_shopping_slidebar_photoy", .kind = K::Spin, .caption = "Y:",
       .group = kCategoryGroup},
      {.page = 1, .setting = "flash_shopping_HV", .kind = K::DropDown, .caption = "Direction:",
       .items = {"Offset Horizontal", "Offset Vertical"}, .group = kCategoryGroup},
      {.page = 1, .setting = "flash_shopping_slidebar_text", .kind = K::WideEdit, .caption = "Slidebar Text:",
       .group = kCategoryGroup},
  });
  // For k = 2 this declares "flash_shopping_price_range2_v" as a spin and
  // "flash_shopping_price_range2_t" as its title.
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    rows.push_back({.page = 1, .setting = "flash_shopping_price_range" + n + "_v", .kind = K::Spin,
                    .caption = "Range " + n + " Up To:", .group = kRangeGroup});
    rows.push_back({.page = 1, .setting = "flash_shopping_price_range" + n + "_t", .kind = K::WideEdit,
                    .caption = "Range " + n + " Title:", .group = kRangeGroup});
  }
  rows.insert(rows.end(), {
      {.page = 2, .setting = "shopping_htmltitleedit", .kind = K::WideEdit, .caption = "Webpage Title:"},
      {.page = 2, .setting = "flash_shopping_eshop_text", .kind = K::WideEdit, .caption = "eShop Title:"},
      {.page = 2, .setting = "flash_shopping_eshop_content", .kind = K::WideText, .caption = "eShop Content:"},
      {.page = 2, .setting = "flash_shopping_eshop_footer", .kind = K::WideText, .caption = "Footer:"},
  });
  const auto labels = LanguageLabelSettings();
  for (size_t i = 0; i < labels.size(); ++i)
    rows.push_back({.page = 3, .setting = labels[i], .kind = K::WideEdit, .caption = kLabelCaptions[i],
                    .group = i < 9 ? kShopLabels : kCartLabels});
  rows.insert(rows.end(), {
      {.page = 4, .setting = "flash_shopping_fontcolor", .kind = K::Colour, .caption = "Font Color:",
       .group = kTextGroup},
      {.page = 4, .setting = "flash_shopping_fontsize", .kind = K::Spin, .caption = "Font Size:", .group = kTextGroup},
      {.page = 4, .setting = kBuyLink, .kind = K::WideText, .caption = "", .group = kBuyGroup},
  });
  return rows;
}

// Reads one named field of a product row as a QString.
QString Field(const std::string& row, const char* name) { return QString::fromStdString(ProductField(row, name)); }

class TShopEditor : public TElementEditor {
 public:
  explicit TShopEditor(TEditorContext& context)
      : TElementEditor(context, TSettingGroup::Shop, "Flash eShop",
                       {"Main", "Slidebar", "HTML Display Text", "Unicode Languages", "Text && Menu"}) {
    AddLists();
    SideBySideGroups(0, {kViewGroup, kPlaceGroup, kPaymentGroup});
    SideBySideGroups(1, {kCategoryGroup, kRangeGroup});
    AddLanguagePresets();
    SideBySideGroups(3, {kShopLabels, kCartLabels});
    SideBySideGroups(4, {kTextGroup, kBuyGroup});
    Declare(ShopRows());
    AddBuyLinkCommands();
    // No account stands in for the owner's: without one the shop cannot take payments.
    static_cast<QLineEdit*>(Control("flash_shopping_email")->Input())
        ->setPlaceholderText("the PayPal account that receives the payments");
  }

 protected:
  bool ReleasesPreviews() const override { return true; }

  // The element opens the editor on its page with the other pages at hand.
  void ShowPart(int part) override {
    // The base is asked for part -1, then the page is chosen here; a part outside 0 to count-1
    // leaves the page the base chose.
    TElementEditor::ShowPart(-1);
    if (part >= 0 && part < Pages()->count()) Pages()->setCurrentIndex(part);
  }

  // The editor opens with no product selected.
  void OpeningFixes() override { products_->Select(-1); }

  void RefreshViews() override {
    products_->Reload();
    bool store = false;
    for (const char* view : kStoreViews) store = store || Settings().Flag(SettingGroup(), view);
    categoryBox_->setVisible(store);
    if (store) {
      RefreshCategories();
      // In store views the rotator sizes are set by rule to 600 and 460, and their controls are
      // disabled below.
      SetByRule("banner_rotator_width", 600);
      SetByRule("banner_rotator_height", 460);
    } else {
      categories_->Reload();
      // Outside store views the first category is selected, or none if the list is empty.
      categories_->Select(categories_->Rows().empty() ? -1 : 0);
    }
    for (const char* size : kRotatorSizes) Control(size)->Widget()->setEnabled(!store);
  }

 private:
  // The product list with its commands, and beside it the category list.
  void AddLists() {
    // Page 0's form gets one row holding the product list (stretch 3) beside the category box
    // (stretch 1).
    auto* form = new QFormLayout(Page(0));
    auto* row = new QWidget(Page(0));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    form->addRow(row);

    products_ = new TRowList(*this, kProductsBlock, "flash_shopping_grid", row);
    products_->View()->setIconSize(QSize(kListPicture, kListPicture));
    // Only the first column carries a picture, resolved and cached by ListPicture.
    products_->SetColumns({{"Product", [](const std::string& r) { return Field(r, "pname"); },
                            [this](const std::string& r) { return ListPicture(ProductField(r, "pic")); }},
                           {"Category", [](const std::string& r) { return Field(r, "cat"); }},
                           {"Price", [](const std::string& r) { return Field(r, "price"); }},
                           {"Tag", [](const std::string& r) { return Field(r, "tag"); }},
                           {"Picture", [](const std::string& r) { return Field(r, "pic"); }}});
    // Widths for the first four columns; the Picture column keeps its default width.
    constexpr int kWidths[] = {170, 110, 70, 60};
    for (int column = 0; column < int(std::size(kWidths)); ++column)
      products_->View()->setColumnWidth(column, kWidths[column]);
    products_->View()->setMinimumWidth(520);
    products_->AddCommand("Add Product", "AddProduct", TRowList::kAlways, [this] { AddProduct(); });
    products_->AddEditCommand("Edit / Modify Product", "EditProduct", [this](const std::string& row) {
      return RunProductDialog(*this, ReadProductRow(row), CategoryChoices());
    });
    products_->AddRemoveCommand("Delete Product", "DeleteProduct");
    products_->AddMoveCommands();
    const std::pair<const char*, TProductSort> sorts[] = {{"Sort Product", TProductSort::Name},
                                                          {"Sort Category", TProductSort::Category},
                                                          {"Sort Tag", TProductSort::Tag},
                                                          {"Sort Price Up", TProductSort::PriceUp},
                                                          {"Sort Price Down", TProductSort::PriceDown}};
    for (auto [caption, sort] : sorts)
      products_->AddCommand(caption, QString(caption).remove(' '), TRowList::kAlways, [this, sort] {
        std::vector<std::string> rows = products_->Rows();
        SortProducts(rows, sort);
        // The sorted rows replace the whole block, with -1 as the selection.
        products_->Store(rows, -1);
      });
    layout->addWidget(products_, 3);

    categoryBox_ = new QGroupBox("Categories", row);
    categoryBox_->setObjectName("Categories");
    auto* inner = new QHBoxLayout(categoryBox_);
    categories_ = new TRowList(*this, kCategoriesBlock, "Category_Listbox", categoryBox_);
    categories_->View()->setMinimumWidth(150);
    // Choosing a category reorders the products rather than filtering them.
    categories_->onChosen = [this](int row) { ChooseCategory(row); };
    inner->addWidget(categories_);
    layout->addWidget(categoryBox_, 1);
  }

  // The product's picture as the list shows it; a grey square stands in for a missing one.
  QPixmap ListPicture(const std::string& value) {
    // The cache key is the resolved path, or an empty key when the value resolves to no file, so
    // all unresolved pictures share one grey entry.
    auto file = Workspace().ResolveAsset(value, TAssetUse::ShopListPicture);
    const std::string key = file ? file->string() : std::string();
    if (auto known = pictures_.find(key); known != pictures_.end()) return known->second;
    QPixmap picture;
    if (file) picture.load(QString::fromStdString(key));
    // A file that fails to load also gets the grey square, cached under its own path so it is not
    // reloaded.
    if (picture.isNull()) {
      picture = QPixmap(kListPicture, kListPicture);
      picture.fill(QColor(196, 196, 196));
    } else {
      picture = picture.scaled(kListPicture, kListPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return pictures_[key] = picture;
  }

  void AddProduct() {
    std::vector<std::string> rows = products_->Rows();
    // NewProduct is given the current row count; on confirm the row is appended and selected, e.g.
    // 4 rows gives selection 4.
    if (auto row = RunProductDialog(*this, NewProduct(rows.size()), CategoryChoices())) {
      rows.push_back(*row);
      products_->Store(rows, int(rows.size()) - 1);
    }
  }

  // The shop's categories without the "all" row.
  QStringList CategoryChoices() const {
    QStringList choices;
    const std::vector<std::string> rows = categories_->Rows();
    // Starting at 1 skips row 0, the "all" row.
    for (size_t i = 1; i < rows.size(); ++i) choices << QString::fromStdString(rows[i]);
    return choices;
  }

  // Choosing a category brings its products to the top.
  void ChooseCategory(int row) {
    const std::vector<std::string> categories = categories_->Rows();
    if (row < 0 || size_t(row) >= categories.size()) return;
    std::vector<std::string> products = products_->Rows();
    // Products of the chosen category move to the top, and the first product is selected.
    SortProducts(products, TProductSort::ChosenCategory, categories[size_t(row)]);
    products_->Store(products, products.empty() ? -1 : 0);
  }

  // The category list follows the products; a changed list selects its "all" row.
  void RefreshCategories() {
    const std::vector<std::string> products = products_->Rows();
    const std::vector<std::string> now = categories_->Rows();
    // Nothing to rebuild: the list is only reloaded.
    if (products.empty() && now.empty()) return categories_->Reload();
    const std::vector<std::string> rows = CategoryListRows(products);
    // Unchanged rows are not rewritten and Select(0) is skipped, so a chosen category stays
    // chosen.
    if (rows == now) return categories_->Reload();
    // The rebuilt rows are written into the category text block before the list reloads from it.
    Project().SetTextBlock(kCategoriesBlock, RowBlockText(rows));
    categories_->Reload();
    categories_->Select(0);
  }

  void AddLanguagePresets() {
    auto* form = new QFormLayout(Page(3));
    auto* row = new QWidget(Page(3));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const char* language : LanguagePresetNames()) {
      auto* button = new QPushButton(language, row);
      // Object names join "Preset" and the language name with no space.
      button->setObjectName(QString("Preset") + language);
      layout->addWidget(button);
      connect(button, &QPushButton::clicked, this, [this, language] {
        const std::vector<std::string> texts = *LanguagePreset(language);
        const auto settings = LanguageLabelSettings();
        // Texts are assigned in label order, then one SettingChanged, naming the first label,
        // reports the whole batch.
        for (size_t i = 0; i < settings.size(); ++i) Settings().SetText(SettingGroup(), settings[i], texts[i]);
        SettingChanged(settings[0]);
      });
    }
    form->addRow(row);
  }

  void AddBuyLinkCommands() {
    QGroupBox* box = GroupBox(4, kBuyGroup);
    auto* row = new QWidget(box);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const TSettingGroupDef& def = SettingGroupDef(SettingGroup());
    // The buy link's initial value from the setting definition, which the second button writes
    // back.
    const std::string initial = def.settings[size_t(def.Find(kBuyLink))].initial;
    const std::pair<const char*, std::string> commands[] = {{"Use Paypal Button", kPaymentButton},
                                                            {"Use Text Paypal Link", initial}};
    for (const auto& [caption, text] : commands) {
      auto* button = new QPushButton(caption, row);
      button->setObjectName(QString(caption).remove(' '));
      layout->addWidget(button);
      // Each button captures its own text by value, so it stays valid after this function returns.
      connect(button, &QPushButton::clicked, this, [this, text] {
        Settings().SetText(SettingGroup(), kBuyLink, text);
        SettingChanged(kBuyLink);
      });
    }
    layout->addStretch(1);
    // The buy-link group box's layout is taken to be a QFormLayout; the button row is added to it.
    static_cast<QFormLayout*>(box->layout())->addRow(row);
  }


  // The list and box pointers are set in AddLists, which the constructor runs first, and stay null
  // until then.
  TRowList* products_ = nullptr;
  TRowList* categories_ = nullptr;
  QGroupBox* categoryBox_ = nullptr;
  std::map<std::string, QPixmap> pictures_;  // the list pictures by file
};

}  // namespace

// The only way to create this editor; the class itself has internal linkage.
std::unique_ptr<TElementEditor> MakeShopEditor(TEditorContext& context) {
  return std::make_unique<TShopEditor>(context);
}

}  // namespace marvique
