/*
 * Reads and writes the shop's product rows, each a run of tagged fields, and prepares their parts
 * for the shop and banner builders. ProductRows reads each line of the product list through
 * ReadProductRow, which pulls every field with ProductField, and ProductRowText writes the fields
 * back in the same order. The remaining helpers turn one row's description into HTML, its tag
 * colour into a number, and its picture into a file and then an exported picture clip.
 */
#include "compose/ProductRows.h"

#include <algorithm>

#include "authoring/FlashImage.h"
#include "authoring/FlashMovie.h"
#include "authoring/ImageReader.h"
#include "authoring/PictureCache.h"
#include "compose/ComponentProtocol.h"
#include "compose/PhotoElements.h"
#include "project/SiteProject.h"
#include "project/Workspace.h"

namespace marvique {

std::string ProductField(std::string_view row, std::string_view name) {
  const std::string open = "<" + std::string(name) + ">", close = "</" + std::string(name) + ">";
  // A field that RecordContent cannot find becomes the empty string, so a missing field and an
  // empty one read alike.
  return std::string(RecordContent(row, open, close).value_or(std::string_view()));
}

TProductRow ReadProductRow(std::string_view row) {
  TProductRow p;
  p.category = ProductField(row, "cat");
  p.name = ProductField(row, "pname");
  p.picture = ProductField(row, "pic");
  p.description = ProductField(row, "desc");
  p.price = ProductField(row, "price");
  p.priceText = ProductField(row, "pricetext");
  p.tagColor = ProductField(row, "tagColor");
  p.tag = ProductField(row, "tag");
  return p;
}

std::string ProductRowText(const TProductRow& p) {
  std::string row;
  auto field = [&row](const char* name, const std::string& text) {
    row += std::string("<") + name + ">" + text + "</" + name + ">";
  };
  field("cat", p.category);
  field("pname", p.name);
  field("pic", p.picture);
  field("desc", p.description);
  field("price", p.price);
  field("pricetext", p.priceText);
  field("tagColor", p.tagColor);
  field("tag", p.tag);
  return row;
}

std::vector<TProductRow> ProductRows(const TSiteProject& project) {
  std::vector<TProductRow> rows;
  for (const std::string& line : project.TextBlockLines("Shopping_Memo")) rows.push_back(ReadProductRow(line));
  return rows;
}

std::string ProductDescriptionHtml(std::string_view description) {
  static constexpr std::string_view kBreak = "<BR />";
  std::string html;
  size_t from = 0;
  // The text is split at each stored break before escaping, so the breaks themselves stay markup.
  // For "a<BR />b", "a" is escaped, the break is appended, the search resumes after the break's 6
  // characters, and the tail "b" is escaped.
  for (size_t at = description.find(kBreak); at != std::string_view::npos; at = description.find(kBreak, from)) {
    html += MarkupPlainText(description.substr(from, at - from)) + std::string(kBreak);
    from = at + kBreak.size();
  }
  return html + MarkupPlainText(description.substr(from));
}

int32_t ProductTagColour(const TProductRow& row, size_t index) {
  if (auto colour = ParseIntegerText(row.tagColor)) return *colour;
  // The index counts from 0, so the message names the first product as Product 1.
  throw TProjectError("Product " + std::to_string(index + 1) + " \"" + row.name + "\": its tag colour (tagColor) \"" +
                      row.tagColor + "\" is not a whole number");
}

std::optional<std::filesystem::path> ProductPictureFile(const TWorkspace& workspace, const TProductRow& row) {
  auto file = workspace.ResolveAsset(row.picture, TAssetUse::ShopProductPicture);
  if (!file) return std::nullopt;
  TPictureFormat format = PictureFormatOf(*file);
  // A file that exists but is neither JPEG nor BMP counts as no picture.
  if (format != TPictureFormat::JPEG && format != TPictureFormat::BMP) return std::nullopt;
  return file;
}

TFlashSprite& ExportProductPicture(TFlashMovie& movie, const std::filesystem::path& file, int width, int height,
                                   int quality, const std::string& linkageName) {
  // A box side of 0 or less becomes 1.
  width = std::max(width, 1), height = std::max(height, 1);
  auto picture = LoadBoxedPicture(file, width, height, TBoxFit::Crop, TPictureDecode::Whole);
  TFlashImage& image = AddPhotoImage(movie, *picture, quality);
  return ExportPictureSprite(movie, image, uint16_t(width), uint16_t(height), linkageName);
}

}  // namespace marvique
