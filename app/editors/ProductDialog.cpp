// The product dialog of the shop editor, on the row dialog of the list editors.

#include "app/editors/ProductDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "app/editors/EditorFramework.h"
#include "app/editors/RowListEditing.h"
#include "project/Workspace.h"

namespace marvique {

namespace {

// The tags of a product row's fields. TagProblem refuses the opening and the closing tag of each
// of these in any checked field.
constexpr const char* kFields[] = {"cat", "pname", "pic", "desc", "price", "pricetext", "tagColor", "tag"};
// The tag colour used when the row's tagColor is not an integer text. It is also tagColour_'s
// value until AddTagRow sets the real one.
constexpr int32_t kTagGreen = SiteRGB(0, 128, 0);
constexpr int kPreviewSize = 120;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Unpacks a colour integer with red in the lowest byte, green in the next and blue in the third;
// the top byte is ignored. Example: 0x00FF0000 gives QColor(0, 0, 255).
QColor ColourOf(int32_t colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// A field may not hold a field's tag: the row would read back cut.
QString TagProblem(const QString& caption, const QString& text) {
  // Tries "<cat>", "</cat>", "<pname>" and so on, and gives the first tag found. Example: caption
  // "price text" with text holding "</tag>" gives: The price text cannot hold "</tag>". An empty
  // result means no tag was found.
  for (const char* field : kFields)
    for (const QString& tag : {QString("<%1>").arg(field), QString("</%1>").arg(field)})
      if (text.contains(tag)) return QString("The %1 cannot hold \"%2\".").arg(caption, tag);
  return {};
}

class TProductDialog {
 public:
  // Fields appear in the order they are added, so the category comes last. picture_ is a copy: the
  // picture buttons change only it until Run builds the row. Stored "<BR />" breaks become real
  // line breaks for editing, and Run turns them back.
  TProductDialog(TElementEditor& editor, const TProductRow& product, const QStringList& categories)
      : editor_(editor), dialog_(editor, "Shopping Item Edit/Modify"), picture_(product.picture) {
    dialog_.AddLine("pname", "Product Name:", Q(product.name));
    AddPictureRow();
    dialog_.AddText("desc", "Description:", Q(product.description).replace("<BR />", "\n"));
    dialog_.AddLine("price", "Price:", Q(product.price));
    dialog_.AddLine("pricetext", "Price Text:", Q(product.priceText));
    AddTagRow(Q(product.tag), ParseIntegerText(product.tagColor).value_or(kTagGreen));
    dialog_.AddChoice("cat", "Category:", categories, Q(product.category), true);
    // Problem runs from TRowDialog::done, so "OK" keeps the dialog open while any field fails.
    dialog_.SetCheck([this] { return Problem(); });
    // Needs preview_ and pictureName_, which AddPictureRow created above.
    ShowPicture();
  }

  // Gives nothing on cancel or on a failed check. Otherwise it builds the row from the field texts
  // plus picture_ and tagColour_, which no named field holds.
  std::optional<std::string> Run() {
    if (!dialog_.Run()) return std::nullopt;
    auto text = [this](const char* name) { return dialog_.Text(name).toStdString(); };
    TProductRow row;
    row.category = text("cat");
    row.name = text("pname");
    // An empty picture is stored as "None", the value "No Image" sets.
    row.picture = picture_.empty() ? "None" : picture_;
    // "\r" is dropped first so a CR LF break gives a single "<BR />". Example: "a\r\nb" becomes
    // "a<BR />b".
    row.description = dialog_.Text("desc").remove('\r').replace("\n", "<BR />").toStdString();
    row.price = text("price");
    row.priceText = text("pricetext");
    // The colour is stored as decimal text, the form ParseIntegerText reads back in the
    // constructor.
    row.tagColor = std::to_string(tagColour_);
    row.tag = text("tag");
    return ProductRowText(row);
  }

 private:
  // The picture's stored value, a small view of it, and its three commands.
  void AddPictureRow() {
    auto* row = new QWidget(&dialog_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    preview_ = new QLabel(row);
    preview_->setObjectName("PicturePreview");
    preview_->setFixedSize(kPreviewSize, kPreviewSize);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(preview_);
    auto* side = new QVBoxLayout();
    pictureName_ = new QLineEdit(row);
    // The name is never registered with NameField, so dialog_.Text("pic") stays empty; the value
    // lives in picture_. It is read-only, so only the three buttons below change it.
    pictureName_->setObjectName("pic");
    pictureName_->setReadOnly(true);
    side->addWidget(pictureName_);
    // `side` and `row` are captured by reference only while this method runs. The connected
    // actions capture just `this`, and `row` as context ends the connection with the row.
    auto add = [&](const char* caption, const char* name, auto action) {
      auto* button = new QPushButton(caption, row);
      button->setObjectName(name);
      side->addWidget(button);
      QObject::connect(button, &QPushButton::clicked, row, action);
    };
    add("Browse Library", "BrowseLibrary", [this] {
      Choose(QString::fromStdString(editor_.Workspace().LibraryPath("photos").string()), false);
    });
    // The disk folder is shared through the editor's context, and Choose updates it after each
    // disk pick.
    add("Browse Disk", "BrowseDisk", [this] { Choose(editor_.Context().lastDiskFolder, true); });
    add("No Image", "NoImage", [this] {
      picture_ = "None";
      ShowPicture();
    });
    side->addStretch(1);
    layout->addLayout(side, 1);
    dialog_.AddRow("Picture:", row);
  }

  // tagEdit_ and tagColourButton_ are both set before the final ShowTagColour, which styles them
  // both. "No Tag" clears only the text and keeps the colour.
  void AddTagRow(const QString& tag, int32_t colour) {
    auto* row = new QWidget(&dialog_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(tag, row);
    edit->setObjectName("tag");
    layout->addWidget(edit, 1);
    tagColourButton_ = new QPushButton(row);
    tagColourButton_->setObjectName("tagColor");
    tagColourButton_->setMinimumWidth(90);
    layout->addWidget(tagColourButton_);
    auto* none = new QPushButton("No Tag", row);
    none->setObjectName("NoTag");
    layout->addWidget(none);
    dialog_.AddRow("Tag:", row);
    tagEdit_ = edit;
    dialog_.NameField("tag", edit);
    QObject::connect(none, &QPushButton::clicked, edit, &QLineEdit::clear);
    QObject::connect(tagColourButton_, &QPushButton::clicked, row, [this] {
      // The chooser starts from the current colour. An empty answer (cancelled) leaves the colour
      // unchanged.
      if (auto chosen = editor_.Context().dialogs.chooseColour(&dialog_, tagColour_)) ShowTagColour(*chosen);
    });
    ShowTagColour(colour);
  }

  // Keeps the colour for Run and shows it as an upper-case hex name. The button text is black on
  // light colours (lightness above 128) and white otherwise, and the tag's text takes the colour
  // too.
  void ShowTagColour(int32_t colour) {
    tagColour_ = colour;
    const QColor shown = ColourOf(colour);
    tagColourButton_->setText(shown.name(QColor::HexRgb).toUpper());
    tagColourButton_->setStyleSheet(QString("background-color: %1; color: %2;")
                                        .arg(shown.name(), shown.lightness() > 128 ? "black" : "white"));
    tagEdit_->setStyleSheet(QString("color: %1;").arg(shown.name()));
  }

  void Choose(const QString& start, bool fromDisk) {
    QString chosen = editor_.Context().dialogs.chooseFile(&dialog_, start, "Jpeg, Bmp (*.jpg *.jpeg *.bmp)");
    // A cancelled choice gives an empty path and changes nothing.
    if (chosen.isEmpty()) return;
    std::filesystem::path path = chosen.toStdString();
    if (fromDisk) editor_.Context().lastDiskFolder = QString::fromStdString(path.parent_path().string());
    // LibraryValue gives the picture's stored form for the chosen path.
    picture_ = editor_.Workspace().LibraryValue(path, TPickField::Picture);
    ShowPicture();
  }

  void ShowPicture() {
    pictureName_->setText(Q(picture_));
    TProductRow row;
    row.picture = picture_;
    QPixmap picture;
    // The picture is found through a temporary row that holds only the picture. A missing file
    // leaves the pixmap null.
    if (auto file = ProductPictureFile(editor_.Workspace(), row)) picture.load(QString::fromStdString(file->string()));
    if (picture.isNull()) {
      // The old pixmap is cleared first; otherwise it would stay beside the "No Image" text.
      preview_->setPixmap({});
      preview_->setText("No Image");
    } else {
      // Scaled 4 pixels under the label's size so it fits inside the label's frame.
      preview_->setPixmap(picture.scaled(kPreviewSize - 4, kPreviewSize - 4, Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation));
    }
  }

  QString Problem() const {
    // Accepts "12", "12.", "12.50" and ".5", with spaces around them. It refuses "", "-3", "1,5"
    // and "1e2".
    static const QRegularExpression number("^\\s*\\d+(\\.\\d*)?\\s*$|^\\s*\\.\\d+\\s*$");
    if (!number.match(dialog_.Text("price")).hasMatch()) return "The price must be a number such as 12.50.";
    const std::pair<const char*, const char*> fields[] = {{"pname", "product name"}, {"desc", "description"},
                                                          {"price", "price"},        {"pricetext", "price text"},
                                                          {"tag", "tag"},            {"cat", "category"}};
    // The fields are checked in this order, and only the first problem is reported.
    for (auto [name, caption] : fields)
      if (QString problem = TagProblem(caption, dialog_.Text(name)); !problem.isEmpty()) return problem;
    return {};
  }

  TElementEditor& editor_;
  TRowDialog dialog_;
  std::string picture_;
  int32_t tagColour_ = kTagGreen;
  QLabel* preview_ = nullptr;
  QLineEdit* pictureName_ = nullptr;
  QLineEdit* tagEdit_ = nullptr;
  QPushButton* tagColourButton_ = nullptr;
};

}  // namespace

// Numbers the name after the existing rows: with 3 rows it is "Product Name 4". The price "0.01"
// passes Problem's number check.
TProductRow NewProduct(size_t rowCount) {
  TProductRow p;
  p.name = "Product Name " + std::to_string(rowCount + 1);
  p.picture = "None";
  p.description = "A few words on what the product is.<BR />And a second line on why it is worth buying.";
  p.price = "0.01";
  p.priceText = "<font color=\"#CC0000\">$0.01</font>";
  p.tag = "New";
  p.tagColor = std::to_string(SiteRGB(0, 0, 255));
  p.category = "New Category";
  return p;
}

std::optional<std::string> RunProductDialog(TElementEditor& editor, const TProductRow& product,
                                            const QStringList& categories) {
  // The dialog is a temporary that lives until Run returns. Nothing of it is kept afterwards.
  return TProductDialog(editor, product, categories).Run();
}

}  // namespace marvique
