#pragma once
// What the button editor offers besides its dialog.

#include <string>

namespace marvique {

// "Make Link": the payment service's cart address for one item. The seller
// address, amount and item name are URL-encoded (and so is the currency code,
// so that no value can add a field of its own to the query).
std::string PayPalCartLink(const std::string& business, const std::string& currency, const std::string& amount,
                           const std::string& item);

}  // namespace marvique
