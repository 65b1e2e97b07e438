#pragma once
// The shop editor's rules over its product rows (ProductRows.h): the sorts,
// the category list drawn from the products, and the label presets of the
// eight languages.
//
//   SortProducts(rows, TProductSort::PriceUp);             // 9, 10.5, 100
//   SortProducts(rows, TProductSort::ChosenCategory, "Books");  // Books first
//   std::vector<std::string> list = CategoryListRows(rows);      // "__All", "books", "Shoes"
//   std::optional<std::vector<std::string>> labels = LanguagePreset("German");

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marvique {

enum class TProductSort {
  Name,            // by pname
  Category,        // by cat; equal categories by the whole row
  Tag,             // by tag
  PriceUp,         // by price, lowest first
  PriceDown,       // by price, highest first
  ChosenCategory,  // by cat, the chosen category's rows first, each group in its previous order
};

// A bubble sort of the rows by their field texts in lower case (a missing
// field is empty): n - 1 passes over the adjacent pairs, exchanging a pair
// whose first row's key is greater (smaller for PriceDown), so rows with
// equal keys keep their order. `chosen` is the category of ChosenCategory
// (compared ignoring case).
void SortProducts(std::vector<std::string>& rows, TProductSort sort, std::string_view chosen = {});

// A price as the price sorts compare it: "9" -> "9.00", "10.5" -> "10.50".
// A longer normalised price is the greater; prices of one length compare as text.
std::string NormalisedPrice(std::string_view price);

// The category list of the products: "__All", then every distinct category
// (first occurrence, exact comparison), those sorted ignoring case.
std::vector<std::string> CategoryListRows(const std::vector<std::string>& products);
inline constexpr const char* kAllCategories = "__All";

// The label settings the presets write, in the presets' order.
std::span<const char* const> LanguageLabelSettings();
// The captions of the preset commands: "English", "Italian", ...
std::span<const char* const> LanguagePresetNames();
// The label texts of a language, in the order of LanguageLabelSettings();
// nothing for a language the presets do not hold.
std::optional<std::vector<std::string>> LanguagePreset(std::string_view language);

}  // namespace marvique
