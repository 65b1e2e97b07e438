// The shop editor's sorts, category list and language presets.

#include "app/editors/ShopListRules.h"

#include <algorithm>
#include <cctype>

#include "compose/ProductRows.h"

namespace marvique {

namespace {

// Lowers each byte on its own. The cast to unsigned char keeps bytes above 127 from reaching
// std::tolower as negative values, which it does not accept; those bytes change only as the
// current C locale says.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// -1, 0, 1 as a is smaller than, equal to or greater than b.
int ComparePrices(std::string_view a, std::string_view b) {
  // Both prices are normalised first, so "9" and "9.00" compare equal. A longer text is the
  // greater price: "10.5" becomes "10.50" (5 chars) and "9" becomes "9.00" (4 chars), which gives
  // 1. Texts of one length are compared as text: "10.50" against "12.00" gives -1.
  const std::string x = NormalisedPrice(a), y = NormalisedPrice(b);
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return x.compare(y) < 0 ? -1 : x == y ? 0 : 1;
}

// Each pass carries the greatest remaining row to the end, so pass p leaves the last p + 1 rows
// settled. A pair is swapped only when `greater` holds, so equal rows keep their order. With n = 0
// or 1 the loop never runs, and the sum form `pass + 1 < n` avoids the unsigned underflow of n -
// 1.
template <typename Greater>
void BubbleSort(std::vector<std::string>& rows, Greater greater) {
  const size_t n = rows.size();
  for (size_t pass = 0; pass + 1 < n; ++pass)
    for (size_t j = 0; j + pass + 1 < n; ++j)
      if (greater(rows[j], rows[j + 1])) std::swap(rows[j], rows[j + 1]);
}

// The label texts of the presets: each language's line "<Language>", its 17
// texts in the order of kLabelSettings, and an empty line.
constexpr const char* kPresetBlock[] = {
    "<English>", "ITEMS", "TOTAL", "Results per page", "Previous", "Next", "out of", "results", "Refine", "From",
    "To", "CHECKOUT", "VIEW CART", "Add To Cart", "None Result Matched", "Check Out", "Close Cart",
    "Items in Your Cart", "",
    "<Italian>", "PUNTI", "TOTALE", "Risultati per pagina", "Precedente", "Prossimo", "di", "risultati", "Affinare",
    "Forma", "A", "Cassa", "Vedi il carrello", "Metti nel carrello", "Nessuno Risultato Abbinato", "Cassa",
    "Chiudi carrello", "Articoli nel carrello", "",
    "<French>", "POINTS", "TOTAL", "Résultats par page", "Précédent", "Prochain", "de", "Résultats", "Raffiner",
    "Forme", "à", "CAISSE", "Afficher le panier", "Ajouter au panier", "Résultat Aucun appariées", "Caisse",
    "Fermer le panier", "Articles dans votre panier", "",
    "<Norwegian>", "POSTER", "TOTAL", "Resultater per side", "Forrige", "Neste", "ut av", "Resultater", "Avgrens",
    "Form", "Til", "SJEKK UT", "Behandling av bestillingen", "Legg i handlevognen", "Ingen resultat Samsvarende",
    "Sjekk ut", "Lukk Cart", "Elementer i handlekurven", "",
    "<German>", "PUNKTE", "GESAMT", "Ergebnisse pro Seite", "Zurück", "Nächste", "von", "Ergebnisse", "Verfeinern",
    "Form", "Zu", "KASSE", "Einkaufswagen", "Add To Cart", "Keine Treffer Matched", "Kasse", "Nahe Legen",
    "Artikel in Ihrem Warenkorb", "",
    "<Danish>", "PUNKTER", "ALT", "Resultater per side", "Forrige", "Næste", "ud af", "resultater", "Præciser",
    "Form", "Til", "BETALT", "VIEW CART", "Tilføj til indkøbskurv", "Ingen Matched Resultat", "Afrejse",
    "Luk indkøbskurv", "Elementer i din indkøbskurv", "",
    "<Swedish>", "Objekt", "Totalt", "Resultat per sida", "Föregående", "Nästa", "av", "resultat", "Förfina", "Form",
    "För att", "KASSA", "Visa kundvagn", "Lägg i varukorgen", "Inga resultat matchade", "Utcheckning",
    "Stäng varukorgen", "Artiklar i din varukorg", "",
    "<Portuguese>", "PONTOS", "TOTAL", "Resultados por página", "Anterior", "Próximo", "fora de", "Resultados",
    "Refinar", "Forma", "Para", "CONFIRA", "Ver carrinho", "Adicionar ao carrinho", "Nenhum resultado combinado",
    "Confira", "Fechar carrinho", "Todos os itens no seu carrinho de compras", "",
};

// The 17 setting names, in the same order as the texts after each heading in kPresetBlock.
// LanguagePreset takes its count of texts from this array's size.
constexpr const char* kLabelSettings[] = {
    "shopping_language_items",       "shopping_language_total",
    "shopping_language_results_per_page", "shopping_language_previous",
    "shopping_language_next",        "shopping_language_out_of",
    "shopping_language_results",     "shopping_language_refine",
    "shopping_language_form",        "shopping_language_to",
    "shopping_language_checkout",    "shopping_language_view_cart",
    "shopping_language_add_to_cart", "shopping_language_none_result_matched",
    "shopping_language_check_out",   "shopping_language_close_Cart",
    "shopping_language_items_in_your_cart",
};

// Each name here matches a "<Name>" heading in kPresetBlock, which is how LanguagePreset finds its
// texts.
constexpr const char* kLanguages[] = {"English", "Italian",  "French",  "Norwegian",
                                      "German",  "Danish",   "Swedish", "Portuguese"};

}  // namespace

// Only the first '.' is looked at. With no dot, ".00" is appended. With one digit after the dot, a
// "0" is appended. Two or more decimals are returned unchanged.
std::string NormalisedPrice(std::string_view price) {
  std::string text(price);
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return text + ".00";
  if (text.size() - dot - 1 < 2) text += "0";
  return text;
}

void SortProducts(std::vector<std::string>& rows, TProductSort sort, std::string_view chosen) {
  // Every text sort compares lower-cased field values, so "apple" and "Apple" give equal keys.
  auto key = [](const std::string& row, const char* field) { return Lower(ProductField(row, field)); };
  switch (sort) {
    case TProductSort::Name:
      return BubbleSort(rows, [&](const auto& a, const auto& b) { return key(a, "pname") > key(b, "pname"); });
    case TProductSort::Tag:
      return BubbleSort(rows, [&](const auto& a, const auto& b) { return key(a, "tag") > key(b, "tag"); });
    case TProductSort::Category:
      return BubbleSort(rows, [&](const auto& a, const auto& b) {
        // Rows with equal categories are ordered by the whole row, lower-cased. Only rows that are
        // equal in full keep their order.
        const std::string x = key(a, "cat"), y = key(b, "cat");
        return x != y ? x > y : Lower(a) > Lower(b);
      });
    case TProductSort::ChosenCategory: {
      // The chosen category is lowered so that it matches the lower-cased keys.
      const std::string first = Lower(chosen);
      auto categoryKey = [&](const std::string& row) {
        std::string cat = key(row, "cat");
        // Three spaces sort below any printable character, so the chosen rows come before
        // categories that begin with one. Within that group the keys are equal, so the rows keep
        // their previous order.
        return cat == first ? "   " + cat : cat;
      };
      return BubbleSort(rows, [&](const auto& a, const auto& b) { return categoryKey(a) > categoryKey(b); });
    }
    case TProductSort::PriceUp:
      return BubbleSort(rows, [&](const auto& a, const auto& b) {
        // Swapping when the first price is greater gives ascending order: 9, 10.5, 100.
        return ComparePrices(ProductField(a, "price"), ProductField(b, "price")) > 0;
      });
    case TProductSort::PriceDown:
      return BubbleSort(rows, [&](const auto& a, const auto& b) {
        // The test is reversed, so the highest price comes first. Equal prices keep their order.
        return ComparePrices(ProductField(a, "price"), ProductField(b, "price")) < 0;
      });
  }
}

std::vector<std::string> CategoryListRows(const std::vector<std::string>& products) {
  std::vector<std::string> categories;
  for (const std::string& row : products) {
    std::string cat = ProductField(row, "cat");
    // Categories are kept by exact text, so "Books" and "books" both stay, in the order they first
    // appear.
    if (std::find(categories.begin(), categories.end(), cat) == categories.end()) categories.push_back(cat);
  }
  // Case-insensitive ties, such as "Books" and "books", keep their first-seen order.
  BubbleSort(categories, [](const std::string& a, const std::string& b) { return Lower(a) > Lower(b); });
  // The "all" entry is inserted after sorting so that it always leads. With no products the list
  // holds only this entry.
  categories.insert(categories.begin(), kAllCategories);
  return categories;
}

// These spans view static arrays, so they stay valid for the whole run.
std::span<const char* const> LanguageLabelSettings() { return kLabelSettings; }
std::span<const char* const> LanguagePresetNames() { return kLanguages; }

std::optional<std::vector<std::string>> LanguagePreset(std::string_view language) {
  constexpr size_t kCount = std::size(kLabelSettings);
  // The heading is matched case-sensitively, so "german" finds nothing.
  const std::string heading = "<" + std::string(language) + ">";
  const size_t lines = std::size(kPresetBlock);
  // The bound `at + kCount < lines` ensures the kCount texts after a heading lie inside the array.
  // The comparison is made through std::string's operator==, so text is compared, not pointers.
  // For "German", the fifth block of 19 entries, the heading sits at index 76 and the texts are
  // entries 77 to 93.
  for (size_t at = 0; at + kCount < lines; ++at)
    if (kPresetBlock[at] == heading) return std::vector<std::string>(kPresetBlock + at + 1, kPresetBlock + at + 1 + kCount);
  return std::nullopt;
}

}  // namespace marvique
