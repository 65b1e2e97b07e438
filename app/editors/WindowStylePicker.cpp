// The window style picker and its preview movie.

#include "app/editors/WindowStylePicker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "authoring/FlashMovie.h"
#include "authoring/FlashSprite.h"
#include "compose/PageDecorations.h"
#include "compose/TemplateAssets.h"

namespace marvique {

namespace {

// The preview stage size in pixels. The movie stores it in twips (times 20), and the dialog shows
// it at three fifths, 348 x 258.
constexpr int32_t kPreviewWidth = 580, kPreviewHeight = 430;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A button showing a colour (0xBBGGRR); a click asks for another.
class TColourButton : public QPushButton {
 public:
  // colour_ refers to the caller's value, here a field of the picker's chosen_, so a picked colour
  // lands there directly. The callback runs only when a colour was actually chosen.
  TColourButton(TEditorContext& context, int32_t& colour, QWidget* parent, std::function<void()> changed)
      : QPushButton(parent), colour_(colour) {
    setMinimumWidth(90);
    connect(this, &QPushButton::clicked, this, [this, &context, changed] {
      if (auto chosen = context.dialogs.chooseColour(this, colour_)) {
        colour_ = *chosen;
        Show();
        changed();
      }
    });
    Show();
  }
  void Show() {
    // The stored 0x0000FF becomes QColor(255, 0, 0) and shows as "#FF0000". The text is black on
    // light colours (lightness above 128) and white otherwise.
    QColor shown(colour_ & 0xFF, (colour_ >> 8) & 0xFF, (colour_ >> 16) & 0xFF);
    setText(shown.name(QColor::HexRgb).toUpper());
    setStyleSheet(QString("background-color: %1; color: %2;").arg(shown.name(), shown.lightness() > 128 ? "black" : "white"));
  }

 private:
  int32_t& colour_;
};

class TWindowStylePicker : public QDialog {
 public:
  TWindowStylePicker(TEditorContext& context, QWidget* parent, const TWindowStyle& current)
      : QDialog(parent), context_(context), chosen_(current) {
    setWindowTitle("Window Style");
    setObjectName("Window Style");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top, 1);

    // Each style with its thumbnail (mc_thumb\shapetemplate<r>.bmp; none when missing).
    list_ = new QListWidget(this);
    list_->setObjectName("WindowStyles");
    // Icons of 96 x 72 sit in 112 x 100 cells. The minimum width fits four cells plus 24.
    ShowAsIconGrid(list_, QSize(96, 72), QSize(112, 100));
    list_->setMinimumSize(4 * 112 + 24, 330);
    const std::vector<std::string>& captions = WindowStyleCaptions();
    for (size_t row = 0; row < captions.size(); ++row) {
      auto* item = new QListWidgetItem(Q(captions[row]), list_);
      // Row 0 ("None") shows delete2.bmp; row 7, for example, shows mc_thumb\shapetemplate7.bmp.
      const std::string thumbnail = row ? "mc_thumb\\shapetemplate" + std::to_string(row) + ".bmp"
                                        : std::string("mc_thumb\\delete2.bmp");
      QPixmap picture(Q(context_.workspace.LibraryPath(thumbnail).string()));
      if (!picture.isNull()) item->setIcon(QIcon(picture));
    }
    top->addWidget(list_, 1);

    auto* right = new QVBoxLayout;
    top->addLayout(right);
    auto* previewBox = new QGroupBox("Preview", this);
    auto* previewLayout = new QVBoxLayout(previewBox);
    // The box is 372 x 298, which leaves room around the 348 x 258 preview.
    previewBox->setFixedSize(kPreviewWidth * 3 / 5 + 24, kPreviewHeight * 3 / 5 + 40);
    right->addWidget(previewBox);
    // Without makeMoviePreview, preview_ stays null; Preview() still writes the file but shows
    // nothing.
    if (context_.dialogs.makeMoviePreview) {
      preview_ = context_.dialogs.makeMoviePreview(previewBox);
      preview_->Widget()->setFixedSize(kPreviewWidth * 3 / 5, kPreviewHeight * 3 / 5);
      previewLayout->addWidget(preview_->Widget());
    }
    auto* colours = new QGridLayout;
    right->addLayout(colours);
    right->addStretch(1);
    AddColour(colours, 0, "Change BackGround Color", "ReplaceBackground", chosen_.replaceBackground,
              chosen_.background, "BackgroundColour");
    AddColour(colours, 1, "Change Border Color", "ReplaceBorder", chosen_.replaceBorder, chosen_.border,
              "BorderColour");

    AddOkCancel(this, layout);

    // A stored style outside the list opens on row 0; style 200, for example, opens on "None".
    list_->setCurrentRow(chosen_.style >= 0 && chosen_.style < list_->count() ? chosen_.style : 0);
    list_->scrollToItem(list_->currentItem());
    // The row is set before the handler is connected, so the first preview is drawn here and not
    // by the signal.
    Preview();
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
      // A row of -1 (no current item) leaves the chosen style as it was.
      if (row < 0) return;
      chosen_.style = row;
      Preview();
    });
  }

  const TWindowStyle& Chosen() const { return chosen_; }

 private:
  // A replace flag and its colour, shown only while the flag is on.
  void AddColour(QGridLayout* grid, int row, const char* caption, const char* name, bool& flag, int32_t& colour,
                 const char* colourName) {
    // flag and colour refer to fields of chosen_, which lives as long as the dialog, so the toggle
    // handler can keep a reference to flag.
    auto* check = new QCheckBox(caption, this);
    check->setObjectName(name);
    check->setChecked(flag);
    auto* button = new TColourButton(context_, colour, this, [this] { Preview(); });
    button->setObjectName(colourName);
    button->setVisible(flag);
    grid->addWidget(check, row, 0);
    grid->addWidget(button, row, 1);
    connect(check, &QCheckBox::toggled, this, [this, &flag, button](bool on) {
      flag = on;
      button->setVisible(on);
      Preview();
    });
  }

  // Row 0 shows the neutral movie; a style is drawn into shapedemo.swf first,
  // in the colours chosen.
  void Preview() {
    const QString demo = Q(context_.workspace.LibraryPath("demo.swf").string());
    if (preview_) preview_->SetMovie(demo);  // releases the previous preview file
    // After the demo movie has been shown, row 0 stops here. If writing a style fails, the message
    // is shown and the preview stays on the demo.
    if (chosen_.style < 1) return;
    try {
      const std::filesystem::path output = context_.workspace.WorkingFile("shapedemo.swf");
      WriteWindowStylePreview(context_.workspace, chosen_, output);
      if (preview_) preview_->SetMovie(Q(output.string()));
    } catch (const std::exception& error) {
      context_.dialogs.showMessage(this, QString::fromUtf8(error.what()));
    }
  }

  TEditorContext& context_;
  TWindowStyle chosen_;
  QListWidget* list_ = nullptr;
  std::unique_ptr<TMoviePreview> preview_;
};

}  // namespace

const std::vector<std::string>& WindowStyleCaptions() {
  // Built once, on the first call: 107 rows, with row 0 "None" and rows 1 to 106 the panels.
  static const std::vector<std::string> captions = [] {
    std::vector<std::string> rows{"None"};
    for (int r = 1; r <= kWindowStyleCount; ++r) rows.push_back((r == 45 ? "panel" : "Panel") + std::to_string(r));
    return rows;
  }();
  return captions;
}

void WriteWindowStylePreview(const TWorkspace& workspace, const TWindowStyle& style,
                             const std::filesystem::path& output) {
  // The stage is given in twips: 580 x 20 = 11600 wide and 430 x 20 = 8600 high.
  TFlashMovie movie(0, 0, kPreviewWidth * 20, kPreviewHeight * 20, 4, false);
  movie.SetUseTwips(true);
  movie.SetVersion(8);
  TFlashSprite& window = movie.AddSprite();
  // A flag that is off gives WindowTint without its colour, so that part keeps the template's own
  // look.
  BuildSlicedWindow(movie, workspace, window, "shapetemplate" + std::to_string(style.style), kPreviewWidth,
                    kPreviewHeight,
                    {WindowTint(style.replaceBackground, style.background), WindowTint(style.replaceBorder, style.border)});
  // The sprite's frame is closed before the sprite is placed at depth 1. The movie's frame is
  // shown and its stream made before it is saved.
  window.ShowFrame();
  movie.PlaceObject(&window, 1);
  movie.ShowFrame();
  movie.MakeStream();
  movie.SaveToFile(output);
}

std::optional<TWindowStyle> PickWindowStyle(TEditorContext& context, QWidget* parent, const TWindowStyle& current) {
  // The dialog lives on the stack for this call only; the chosen style is returned only when exec
  // reports Accepted.
  TWindowStylePicker picker(context, parent, current);
  if (context.dialogs.exec(picker) != QDialog::Accepted) return std::nullopt;
  return picker.Chosen();
}

}  // namespace marvique
