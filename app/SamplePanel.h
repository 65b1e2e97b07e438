#pragma once
// The sample panel above the stage: the three project galleries as tabs, each
// caption followed by its count, and the buttons that choose the panel's
// height ("Hide" 85, "Medium" 260, "Maximize" 600 pixels; the button of the
// current height is disabled).

#include <QString>
#include <QWidget>

#include <array>

#include "app/Galleries.h"

class QListWidget;
class QPushButton;
class QTabWidget;

namespace marvique {

enum class TSampleHeight { Hidden = 85, Medium = 260, Maximized = 600 };

class TSamplePanel : public QWidget {
  Q_OBJECT

 public:
  explicit TSamplePanel(QWidget* parent = nullptr);

  // Fills the tabs: captions with counts, entries with their pictures
  // (GalleryPicture of the name, read when the entry comes into view).
  void Fill(const std::array<TGalleryList, kGalleryCount>& galleries, const TWorkspace& workspace);
  // The same for one tab.
  void FillGallery(TGallery which, const TGalleryList& gallery, const TWorkspace& workspace);

  // Shows the gallery tabs, sets the height and the buttons' states.
  void SetPanelHeight(TSampleHeight height);
  TSampleHeight PanelHeight() const { return height_; }

  QTabWidget* Tabs() const { return tabs_; }
  QListWidget* List(TGallery gallery) const { return lists_[static_cast<size_t>(gallery)]; }
  QPushButton* HideButton() const { return hide_; }
  QPushButton* MediumButton() const { return medium_; }
  QPushButton* MaximizeButton() const { return maximize_; }

 signals:
  // A height button was pressed, or a tab was chosen while the panel was hidden.
  void HeightRequested(TSampleHeight height);
  // A gallery entry was chosen: its project name.
  void EntryChosen(const QString& name);

 private:
  QTabWidget* tabs_ = nullptr;
  std::array<QListWidget*, kGalleryCount> lists_{};
  QPushButton* hide_ = nullptr;
  QPushButton* medium_ = nullptr;
  QPushButton* maximize_ = nullptr;
  TSampleHeight height_ = TSampleHeight::Maximized;
};

// A list of pictures with captions, as the galleries show them; pictures set
// with TLazyPictures::SetPicture are read as their entries come into view.
QListWidget* NewGalleryList(QWidget* parent, const QString& objectName);

}  // namespace marvique
