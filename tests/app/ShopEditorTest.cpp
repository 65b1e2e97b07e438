// The shop editor and its product dialog: the sorts, the category list that
// follows the products, the language presets, the product commands and the
// row the dialog writes, OK and Cancel, and how the dialogs look.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/editors/RowListEditing.h"
#include "app/editors/ShopListRules.h"
#include "compose/ProductRows.h"
#include "tests/app/EditorTestKit.h"

namespace marvique::test {
namespace {

using G = TSettingGroup;
constexpr const char* kProductTitle = "Shopping Item Edit/Modify";

// Builds one stored product row: tag-delimited fields in the fixed order cat, pname, pic, desc,
// price, pricetext, tagColor, tag, with pic "None", desc "d", tagColor 255 and pricetext "$"
// followed by the price. For example, Product("x", "b", "9") gives a row whose price is 9 and
// whose pricetext is $9.
std::string Product(const std::string& cat, const std::string& name, const std::string& price = "1",
                    const std::string& tag = "") {
  return "<cat>" + cat + "</cat><pname>" + name + "</pname><pic>None</pic><desc>d</desc><price>" + price +
         "</price><pricetext>$" + price + "</pricetext><tagColor>255</tagColor><tag>" + tag + "</tag>";
}

// Reduces rows to their pname fields, so order checks compare names only and ignore the rest of
// each row.
std::vector<std::string> Names(const std::vector<std::string>& rows) {
  std::vector<std::string> names;
  for (const std::string& row : rows) names.push_back(ProductField(row, "pname"));
  return names;
}

// Each case sorts its own copy of the rows, so no case depends on another's result.
TEST(ShopRules, SortsAreStableBubbleSortsOfTheLowerCaseFields) {
  struct Case {
    const char* what;
    TProductSort sort;
    const char* chosen;
    std::vector<std::string> rows;
    std::vector<std::string> names;
  };
  // The price cases show a numeric order: compared as text, "9" would sort after "100". In the tag
  // case, "new" and "NEW" compare equal once lower-cased and keep their input order (b before d),
  // and the empty tag sorts ahead of both. In the chosen-category case, "Books" and "books" both
  // count as the chosen one: b2 stays ahead of b1 as in the input, and the Art rows then come
  // before the Cars rows, each group in its input order.
  const Case cases[] = {
      {"by name, ignoring case", TProductSort::Name, "",
       {Product("x", "banana"), Product("x", "Apple"), Product("x", "cherry")}, {"Apple", "banana", "cherry"}},
      {"price up by the normalised price", TProductSort::PriceUp, "",
       {Product("x", "a", "100"), Product("x", "b", "9"), Product("x", "c", "10.5")}, {"b", "c", "a"}},
      {"price down", TProductSort::PriceDown, "",
       {Product("x", "b", "9"), Product("x", "a", "100"), Product("x", "c", "10.5")}, {"a", "c", "b"}},
      {"by tag, an empty tag first, equal tags in their order", TProductSort::Tag, "",
       {Product("x", "a", "1", "Sale"), Product("x", "b", "1", "new"), Product("x", "c"), Product("x", "d", "1", "NEW")},
       {"c", "b", "d", "a"}},
      {"by category, equal categories by the whole row", TProductSort::Category, "",
       {Product("Books", "Zoo"), Product("art", "X"), Product("Books", "Atlas")}, {"X", "Atlas", "Zoo"}},
      {"a chosen category first, each group in its previous order", TProductSort::ChosenCategory, "Books",
       {Product("Cars", "c1"), Product("Books", "b2"), Product("Art", "a1"), Product("books", "b1"),
        Product("Art", "a0"), Product("Cars", "c0")},
       {"b2", "b1", "a1", "a0", "c1", "c0"}},
      {"one row", TProductSort::PriceUp, "", {Product("x", "only")}, {"only"}},
      {"no rows", TProductSort::Name, "", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows = c.rows;
    SortProducts(rows, c.sort, c.chosen);
    EXPECT_EQ(Names(rows), c.names) << c.what;
  }
  // Pins the padding NormalisedPrice applies: no fraction gains ".00", one fraction digit gains
  // one "0", and a trailing dot gains a single "0", so "1." becomes "1.0" rather than "1.00". Two
  // fraction digits stay as they are.
  for (auto [price, normal] : {std::pair{"9", "9.00"}, {"10.5", "10.50"}, {"1.", "1.0"}, {"3.25", "3.25"}})
    EXPECT_EQ(NormalisedPrice(price), normal) << price;
}

// "books" and "Books" are both listed, with their case kept, because only the sort ignores case.
// "__All" always comes first.
TEST(ShopRules, CategoryListIsAllThenEachCategoryOnceSortedIgnoringCase) {
  EXPECT_EQ(CategoryListRows({Product("Shoes", "a"), Product("books", "b"), Product("Books", "c"),
                              Product("Shoes", "d"), Product("Art", "e")}),
            (std::vector<std::string>{"__All", "Art", "books", "Books", "Shoes"}));
  // With no products the list still holds "__All", so the list is never empty.
  EXPECT_EQ(CategoryListRows({}), std::vector<std::string>{"__All"});
}

TEST(ShopRules, LanguagePresetsHoldSeventeenLabelsEach) {
  struct Row {
    const char* language;
    const char* items;
    const char* next;
    const char* from;
    const char* inCart;
  };
  const Row rows[] = {
      {"English", "ITEMS", "Next", "From", "Items in Your Cart"},
      {"Italian", "PUNTI", "Prossimo", "Forma", "Articoli nel carrello"},
      {"French", "POINTS", "Prochain", "Forme", "Articles dans votre panier"},
      {"Norwegian", "POSTER", "Neste", "Form", "Elementer i handlekurven"},
      {"German", "PUNKTE", "Nächste", "Form", "Artikel in Ihrem Warenkorb"},
      {"Danish", "PUNKTER", "Næste", "Form", "Elementer i din indkøbskurv"},
      {"Swedish", "Objekt", "Nästa", "Form", "Artiklar i din varukorg"},
      {"Portuguese", "PONTOS", "Próximo", "Forma", "Todos os itens no seu carrinho de compras"},
  };
  // The preset names and the table must have the same count, so adding a language to the presets
  // without a row here fails this check.
  ASSERT_EQ(LanguagePresetNames().size(), std::size(rows));
  for (const Row& row : rows) {
    auto texts = LanguagePreset(row.language);
    ASSERT_TRUE(texts) << row.language;
    // Every preset must hold exactly 17 texts. Indexes 0, 4, 8 and 16 are spot checks of the
    // first, middle and last labels.
    ASSERT_EQ(texts->size(), 17u);
    EXPECT_EQ((*texts)[0], row.items) << row.language;
    EXPECT_EQ((*texts)[4], row.next) << row.language;
    EXPECT_EQ((*texts)[8], row.from) << row.language;
    EXPECT_EQ((*texts)[16], row.inCart) << row.language;
  }
  EXPECT_FALSE(LanguagePreset("Klingon"));
  EXPECT_FALSE(LanguagePreset("")) << "the empty separator lines name no language";
}

// Wraps the "Tshopping_form" editor together with a context whose onExec hook answers every modal
// dialog. Product dialogs are told apart by their title, snapshotted into offered, and answered by
// onProduct. Any other dialog goes to onEditor. When a hook is unset, the dialog is rejected, as
// if Cancel were pressed.
struct ShopEditorUnderTest {
  // editors is built from context and editor refers into editors, so these members must stay
  // declared in the order context, editors, editor. Members are initialised in declaration order.
  ShopEditorUnderTest() : editors(context.Make()), editor(*editors.Editor("Tshopping_form")) {
    // The lambda reads onProduct and onEditor only when a dialog runs, so a test may set or
    // replace them after construction and between commands.
    context.onExec = [this](QDialog& dialog) {
      if (dialog.windowTitle() != kProductTitle) return onEditor ? onEditor(dialog) : int(QDialog::Rejected);
      offered.push_back(Fields(dialog));
      return onProduct ? onProduct(dialog) : int(QDialog::Rejected);
    };
  }
  // Reads the dialog's inputs by object name before the hook changes them. "choices" joins every
  // combo item with a trailing ";", for example "Books;Food;".
  static std::map<std::string, std::string> Fields(QDialog& dialog) {
    std::map<std::string, std::string> fields;
    for (const char* name : {"pname", "pic", "price", "pricetext", "tag"})
      fields[name] = dialog.findChild<QLineEdit*>(name)->text().toStdString();
    fields["desc"] = dialog.findChild<QPlainTextEdit*>("desc")->toPlainText().toStdString();
    auto* cat = dialog.findChild<QComboBox*>("cat");
    fields["cat"] = cat->currentText().toStdString();
    for (int i = 0; i < cat->count(); ++i) fields["choices"] += cat->itemText(i).toStdString() + ";";
    fields["tagColor"] = dialog.findChild<QPushButton*>("tagColor")->text().toStdString();
    return fields;
  }
  // Writes the rows into the Shopping_Memo text block, then refreshes so that the editor's lists
  // and the category block are rebuilt from the project.
  void SetProducts(const std::vector<std::string>& rows) {
    context.project.SetTextBlock("Shopping_Memo", RowBlockText(rows));
    editor.Refresh();
  }
  std::vector<std::string> Products() const { return context.project.TextBlockLines("Shopping_Memo"); }
  // Row lists are named after their setting plus "Box", for example "flash_shopping_gridBox".
  TRowList& List(const char* name) { return *editor.findChild<TRowList*>(QString(name) + "Box"); }
  QPushButton* Command(const char* name) { return ButtonNamed(editor, name); }

  ContextUnderTest context;
  TEditorSet editors;
  TElementEditor& editor;
  std::vector<std::map<std::string, std::string>> offered;
  std::function<int(QDialog&)> onProduct, onEditor;
};

// The category block Shopping_Memo_Cat is derived from the products on refresh, and __All at index
// 0 is selected at first.
TEST(ShopEditor, CategoryListFollowsTheProductsAndChoosingOneBringsItsProductsUp) {
  ShopEditorUnderTest t;
  TRowList& categories = t.List("Category_Listbox");
  t.SetProducts({Product("Shoes", "s1"), Product("Books", "b1"), Product("Shoes", "s2"), Product("Books", "b2")});
  EXPECT_EQ(t.context.project.TextBlockLines("Shopping_Memo_Cat"),
            (std::vector<std::string>{"__All", "Books", "Shoes"}));
  EXPECT_EQ(categories.View()->topLevelItemCount(), 3);
  EXPECT_EQ(categories.Selected(), 0);

  // The user chooses Shoes: its products come first, the first product is selected.
  categories.View()->setCurrentItem(categories.View()->topLevelItem(2));
  // Choosing Shoes (row 2) reorders the stored products: the Shoes rows come first in their
  // previous order (s1, s2), then the rest (b1, b2). The first product is then selected.
  EXPECT_EQ(Names(t.Products()), (std::vector<std::string>{"s1", "s2", "b1", "b2"}));
  EXPECT_EQ(t.List("flash_shopping_grid").Selected(), 0);
  t.editor.Refresh();
  EXPECT_EQ(categories.Selected(), 2) << "an unchanged list keeps its choice";

  // The new products give a different category list (art replaces Books), which resets the choice
  // to __All.
  t.SetProducts({Product("Shoes", "s1"), Product("art", "a1")});
  EXPECT_EQ(t.context.project.TextBlockLines("Shopping_Memo_Cat"), (std::vector<std::string>{"__All", "art", "Shoes"}));
  EXPECT_EQ(categories.Selected(), 0) << "a changed list selects __All";

  // Store views fix the rotator's size; a rotator view hides the list and keeps it.
  t.editor.Settings().SetInteger(G::Shop, "banner_rotator_width", 700);
  t.editor.Refresh();
  EXPECT_EQ(t.editor.Settings().Integer(G::Shop, "banner_rotator_width"), 600);
  EXPECT_FALSE(t.editor.Control("banner_rotator_width")->Widget()->isEnabled());
  static_cast<QAbstractButton*>(t.editor.Control("banner_rotator_List_left")->Input())->click();
  t.editor.Settings().SetInteger(G::Shop, "banner_rotator_width", 700);
  t.editor.Refresh();
  EXPECT_EQ(t.editor.Settings().Integer(G::Shop, "banner_rotator_width"), 700);
  EXPECT_TRUE(t.editor.Control("banner_rotator_width")->Widget()->isEnabled());
  EXPECT_TRUE(t.editor.findChild<QGroupBox*>("Categories")->isHidden());
}

TEST(ShopEditor, ProductDialogOffersANewProductAndWritesTheRow) {
  ShopEditorUnderTest t;
  t.SetProducts({Product("Books", "b1"), Product("Food", "f1")});
  // The colour the next colour-picker call returns, so the tagColor click below picks red.
  t.context.colourAnswer = SiteRGB(255, 0, 0);
  t.onProduct = [](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("pname")->setText("Fish & Chips <large>");
    dialog.findChild<QPlainTextEdit*>("desc")->setPlainText("Crisp.\nWith salt é.");
    dialog.findChild<QLineEdit*>("price")->setText("4.5");
    dialog.findChild<QLineEdit*>("pricetext")->setText("<b>$4.50</b>");
    ButtonNamed(dialog, "NoTag")->click();
    ButtonNamed(dialog, "tagColor")->click();
    dialog.findChild<QComboBox*>("cat")->setEditText("Food");
    return int(QDialog::Accepted);
  };
  t.Command("AddProduct")->click();
  // AddProduct opens the dialog once with defaults. The name counts on from the existing rows (two
  // rows give "Product Name 3"), and the category choices list only real categories, without
  // __All.
  ASSERT_EQ(t.offered.size(), 1u);
  const std::map<std::string, std::string> expected = {
      {"pname", "Product Name 3"}, {"pic", "None"},        {"price", "0.01"},
      {"pricetext", "<font color=\"#CC0000\">$0.01</font>"}, {"tag", "New"},
      {"tagColor", "#0000FF"},     {"cat", "New Category"}, {"choices", "Books;Food;"},
      {"desc", "A few words on what the product is.\nAnd a second line on why it is worth buying."}};
  EXPECT_EQ(t.offered[0], expected);
  ASSERT_EQ(t.Products().size(), 3u);
  // The new row is appended at index 2. The description's line break is stored as "<BR />", while
  // "&", "<" and markup in the name and price text are stored unescaped. The cleared tag leaves an
  // empty tag field.
  EXPECT_EQ(t.Products()[2],
            "<cat>Food</cat><pname>Fish & Chips <large></pname><pic>None</pic><desc>Crisp.<BR />With salt é.</desc>"
            "<price>4.5</price><pricetext><b>$4.50</b></pricetext><tagColor>255</tagColor><tag></tag>");
  EXPECT_EQ(t.List("flash_shopping_grid").Selected(), 2);

  // Edit offers the row's fields (line breaks back as lines) and rewrites it in place.
  t.onProduct = [](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("price")->setText("5");
    return int(QDialog::Accepted);
  };
  t.Command("EditProduct")->click();
  // Edit turns "<BR />" back into a line break. A stored tagColor of 255 is shown as #FF0000, so
  // the stored number holds red in its low byte.
  EXPECT_EQ(t.offered[1]["desc"], "Crisp.\nWith salt é.");
  EXPECT_EQ(t.offered[1]["tagColor"], "#FF0000");
  EXPECT_EQ(ProductField(t.Products()[2], "price"), "5");
  EXPECT_EQ(ProductField(t.Products()[2], "pname"), "Fish & Chips <large>");

  // What a row cannot hold is refused with a message, and nothing changes.
  for (auto [field, text, message] :
       {std::tuple{"price", "cheap", "The price must be a number such as 12.50."},
        std::tuple{"pname", "a</pname>b", "The product name cannot hold \"</pname>\"."}}) {
    // Messages are cleared on each pass, so each refusal must produce exactly its own single
    // message.
    t.context.messages.clear();
    const std::vector<std::string> before = t.Products();
    // field and text are copied into the lambda, so each pass answers with that pass's invalid
    // input.
    t.onProduct = [field, text](QDialog& dialog) {
      dialog.findChild<QLineEdit*>(field)->setText(text);
      return int(QDialog::Accepted);
    };
    t.Command("EditProduct")->click();
    EXPECT_EQ(t.Products(), before) << field;
    EXPECT_EQ(t.context.messages, std::vector<std::string>{message});
  }
}

TEST(ShopEditor, ProductCommandsActOnTheSelectedRowAndSortsOnTheList) {
  ShopEditorUnderTest t;
  t.SetProducts({Product("x", "a", "100"), Product("x", "b", "9"), Product("x", "c", "10.5")});
  // These checks run while the editor dialog is open: opening it clears the product selection that
  // was made just before, and Delete is disabled while nothing is selected.
  t.onEditor = [&](QDialog&) {
    EXPECT_EQ(t.List("flash_shopping_grid").Selected(), -1) << "opening clears the selection";
    EXPECT_FALSE(t.Command("DeleteProduct")->isEnabled());
    return int(QDialog::Rejected);
  };
  t.List("flash_shopping_grid").Select(1);
  t.editors.EditElement("eShop");

  TRowList& list = t.List("flash_shopping_grid");
  list.Select(0);
  // MoveDown swaps rows 0 and 1, and the selection moves with the row to index 1. Delete then
  // removes that row, "a".
  t.Command("MoveDown")->click();
  EXPECT_EQ(Names(t.Products()), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(list.Selected(), 1);
  t.Command("DeleteProduct")->click();
  EXPECT_EQ(Names(t.Products()), (std::vector<std::string>{"b", "c"}));
  // onProduct is unset here, so the dialog is rejected and no row is added.
  t.Command("AddProduct")->click();  // cancelled
  EXPECT_EQ(t.Products().size(), 2u);

  // Restores the three rows, because the commands above changed them. Each sort then works on the
  // result of the previous one.
  t.SetProducts({Product("x", "a", "100"), Product("x", "b", "9"), Product("x", "c", "10.5")});
  t.Command("SortPriceUp")->click();
  EXPECT_EQ(Names(t.Products()), (std::vector<std::string>{"b", "c", "a"}));
  t.Command("SortPriceDown")->click();
  EXPECT_EQ(Names(t.Products()), (std::vector<std::string>{"a", "c", "b"}));
  t.Command("SortProduct")->click();
  EXPECT_EQ(Names(t.Products()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ShopEditor, LanguagePresetsAndBuyLinkCommandsWriteTheLabels) {
  ShopEditorUnderTest t;
  TSettingStore& s = t.editor.Settings();
  // A new project's label holds the English initial text "From".
  EXPECT_EQ(s.Text(G::Shop, "shopping_language_form"), "From");
  t.Command("PresetGerman")->click();
  EXPECT_EQ(s.Text(G::Shop, "shopping_language_next"), "Nächste");
  EXPECT_EQ(s.Text(G::Shop, "shopping_language_close_Cart"), "Nahe Legen");
  // The preset also updates the visible input, not only the stored setting.
  EXPECT_EQ(static_cast<QLineEdit*>(t.editor.Control("shopping_language_next")->Input())->text(), "Nächste")
      << "shown";
  t.Command("PresetEnglish")->click();
  // English is checked against each label setting's catalogue initial value, so the English preset
  // and the catalogue must agree.
  for (size_t i = 0; i < LanguageLabelSettings().size(); ++i)
    EXPECT_EQ(s.Text(G::Shop, LanguageLabelSettings()[i]), SettingGroupDef(G::Shop).settings
                                                                  [size_t(SettingGroupDef(G::Shop).Find(
                                                                      LanguageLabelSettings()[i]))]
                                                                      .initial)
        << "English is the initial text of " << LanguageLabelSettings()[i];

  const std::string initial = s.Text(G::Shop, "shopping_rotator_language_add_to_cart");
  // The button variant is image markup over https at 73 x 44, followed by two line breaks. The
  // text-link command restores the initial text exactly.
  t.Command("UsePaypalButton")->click();
  const std::string button = s.Text(G::Shop, "shopping_rotator_language_add_to_cart");
  EXPECT_NE(button.find("<img src=\"https://"), std::string::npos) << button;
  EXPECT_NE(button.find("width=\"73\" height=\"44\""), std::string::npos) << button;
  EXPECT_TRUE(button.ends_with("<br><br>")) << button;
  t.Command("UseTextPaypalLink")->click();
  EXPECT_EQ(s.Text(G::Shop, "shopping_rotator_language_add_to_cart"), initial);
}

TEST(ShopEditor, EditOnTheShopOpensItOnMainAndOkRebuildsWhileCancelKeeps) {
  for (const char* element : {"eShop", "eShop Slidebar"}) {
    // Each element and answer gets a fresh fixture, so the products, releases and rebuilds counts
    // start from zero.
    for (int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
      SCOPED_TRACE(element);
      ShopEditorUnderTest t;
      // The editor is left on page 3 beforehand, so the check below that the dialog opens on page
      // 0 with every tab visible is meaningful.
      t.editor.findChild<QTabWidget*>("EditorPages")->setCurrentIndex(3);
      std::vector<std::string> shown;
      t.onProduct = [](QDialog&) { return int(QDialog::Accepted); };
      t.onEditor = [&](QDialog& dialog) {
        shown.push_back(dialog.windowTitle().toStdString());
        auto* pages = dialog.findChild<QTabWidget*>("EditorPages");
        EXPECT_EQ(pages->currentIndex(), 0);
        for (int i = 0; i < pages->count(); ++i) EXPECT_TRUE(pages->isTabVisible(i));
        ButtonNamed(dialog, "AddProduct")->click();
        return answer;
      };
      EXPECT_EQ(t.editors.EditElement(element), answer == QDialog::Accepted);
      EXPECT_EQ(shown, std::vector<std::string>{"Flash eShop"});
      EXPECT_EQ(t.context.releases, 1) << "the main window's previews are released";
      // A product added inside the dialog is written to the project at once, so Cancel does not
      // undo it. Only the rebuild depends on the answer.
      EXPECT_EQ(Names(t.Products()), std::vector<std::string>{"Product Name 1"}) << "kept either way";
      EXPECT_EQ(t.context.rebuilds.size(), answer == QDialog::Accepted ? 1u : 0u);
      if (!t.context.rebuilds.empty()) {
        EXPECT_EQ(t.context.rebuilds[0].second, "Flash eShop");
      }
    }
  }
}

TEST(ShopEditor, DialogsLookFinished) {
  ShopEditorUnderTest t;
  TElementEditor& e = t.editor;
  // A product picture in the library for the dialog's view of it.
  std::filesystem::create_directories(t.context.program.path() / "photos" / "shop");
  // A blue 200 x 150 picture with a yellow rectangle from (60,40) to (140,110), so the centre of
  // its icon is yellow.
  QImage picture(200, 150, QImage::Format_RGB32);
  picture.fill(QColor(40, 110, 190));
  for (int y = 40; y < 110; ++y)
    for (int x = 60; x < 140; ++x) picture.setPixelColor(x, y, QColor(250, 200, 40));
  ASSERT_TRUE(picture.save(QString::fromStdString((t.context.program.path() / "photos" / "shop" / "lamp.jpg").string())));

  std::vector<std::string> rows = {
      Product("Notebooks", "Ultrabook 13", "899", "New"), Product("Notebooks", "Workstation 17", "1999"),
      Product("Bags", "Sleeve", "29.5", "Sale"), Product("Accessories", "Docking Station", "149")};
  // The first row points at the picture saved above, relative to the photos folder and written
  // with a backslash.
  rows[0] = "<cat>Lamps</cat><pname>Desk Lamp</pname><pic>shop\\lamp.jpg</pic><desc>Warm light.<BR />Steel "
            "arm.</desc><price>45</price><pricetext>$45.00</pricetext><tagColor>32768</tagColor><tag>New</tag>";
  t.SetProducts(rows);
  // The list shows each product's picture, a grey square where there is none.
  QTreeWidget* view = t.List("flash_shopping_grid").View();
  const QImage lamp = view->topLevelItem(0)->icon(0).pixmap(32).toImage();
  const QImage none = view->topLevelItem(1)->icon(0).pixmap(32).toImage();
  // 0xFAC828 is the QColor(250, 200, 40) filled in above, expected at the centre of the 32-pixel
  // icon.
  EXPECT_TRUE(PixelNear(lamp, lamp.width() / 2, lamp.height() / 2, 0xFAC828)) << std::hex << PixelAt(lamp, 16, 12);
  EXPECT_TRUE(PixelNear(none, 16, 16, 0xC4C4C4, 2)) << std::hex << PixelAt(none, 16, 16);
  SaveEditorPages(e, "shop-editor", {"main", "slidebar", "html-text", "languages", "text-menu"});
  t.onProduct = [](QDialog& dialog) {
    EXPECT_FALSE(dialog.findChild<QLabel*>("PicturePreview")->pixmap().isNull()) << "the picture shows";
    SaveDialog(dialog, "shop-editor-product-dialog");
    return int(QDialog::Rejected);
  };
  // A row is selected first because EditProduct acts on the selected row. The hook rejects the
  // dialog, so the product is left unchanged.
  t.List("flash_shopping_grid").Select(0);
  t.Command("EditProduct")->click();
  e.hide();
}

}  // namespace
}  // namespace marvique::test
