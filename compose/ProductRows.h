#pragma once
// The shop editor's product list (the text block "Shopping_Memo"), read by
// the shop and by the banner rotator: one row per product, a text of tagged
// fields written by the product dialog in this order:
//
//   <cat>Books</cat><pname>Atlas</pname><pic>atlas.jpg</pic>
//   <desc>First line<BR />second line</desc><price>12.5</price>
//   <pricetext>$12.50</pricetext><tagColor>32768</tagColor><tag>New</tag>
//
// and the product pictures both builders export for their components.
//
//   for (const TProductRow& row : ProductRows(project)) {
//     int32_t colour = ProductTagColour(row, i);                 // throws naming the product
//     if (auto file = ProductPictureFile(workspace, row)) ...    // photos\ + pic, else pic
//   }

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marvique {

class TFlashMovie;
class TFlashSprite;
class TImageBuffer;
class TSiteProject;
class TWorkspace;

struct TProductRow {
  std::string category;     // cat
  std::string name;         // pname
  std::string picture;      // pic: a name in photos\, a path, or "None"
  std::string description;  // desc: line breaks stored as "<BR />"
  std::string price;        // price as typed (a number)
  std::string priceText;    // pricetext: the price as shown (HTML)
  std::string tagColor;     // tagColor: the decimal value of the picked colour, red in the low byte
  std::string tag;          // tag
};

// The text between "<name>" and "</name>" in a row; empty when the field is
// missing or its closing tag comes before the end of its opening tag.
std::string ProductField(std::string_view row, std::string_view name);

TProductRow ReadProductRow(std::string_view row);
// The row of a product, its fields in the order above (as the product dialog writes it).
std::string ProductRowText(const TProductRow& product);

// The rows of the product list, in list order.
std::vector<TProductRow> ProductRows(const TSiteProject& project);

// A description as HTML: the text escaped to show as typed (MarkupPlainText),
// its stored line breaks "<BR />" kept as line breaks.
std::string ProductDescriptionHtml(std::string_view description);

// The tag colour of product `index` (from 0) as a colour setting (red in the
// low byte). A value that is not a whole number stops the rebuild: throws
// TProjectError naming the product and the field.
int32_t ProductTagColour(const TProductRow& row, size_t index);

// The product's picture file: photos\ + pic in the program folder when it
// exists, else pic as a path; nothing when neither exists or when the file is
// not a JPEG or BMP picture (the only kinds the product dialog offers).
std::optional<std::filesystem::path> ProductPictureFile(const TWorkspace& workspace, const TProductRow& row);

// The largest centred part of the picture file with the proportions of width x
// height, stretched to that size (kept between rebuilds, PictureCache.h), encoded as JPEG at `quality` and exported as a
// picture clip (ComponentProtocol.h) under `linkageName`.
TFlashSprite& ExportProductPicture(TFlashMovie& movie, const std::filesystem::path& file, int width, int height,
                                   int quality, const std::string& linkageName);

// The inner instance names of paypalsource.swf: the shop itself and its side
// bar (categories and price ranges). The designer's live drag moves one of them
// and puts the other out of view.
inline constexpr const char* kShopPartName = "sh_shop";
inline constexpr const char* kShopSideBarName = "sh_side";

}  // namespace marvique
