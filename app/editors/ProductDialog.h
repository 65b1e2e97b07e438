#pragma once
// The shop's product dialog ("Shopping Item Edit/Modify"): name, picture,
// description, price, price text, tag, tag colour and category of one product.
//
//   if (auto row = RunProductDialog(editor, NewProduct(rows.size()), categories)) rows.push_back(*row);

#include <QStringList>

#include <optional>
#include <string>

#include "compose/ProductRows.h"

namespace marvique {

class TElementEditor;

// What "Add Product" offers for the product after `rowCount` rows.
TProductRow NewProduct(size_t rowCount);

// Runs the dialog on a product (through the editor's dialogs); `categories`
// are the shop's categories to choose from (a new name may be typed). Gives
// the product's row, the description's line breaks stored as "<BR />", or
// nothing when cancelled.
std::optional<std::string> RunProductDialog(TElementEditor& editor, const TProductRow& product,
                                            const QStringList& categories);

}  // namespace marvique
