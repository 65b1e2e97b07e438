/*
 * Builds the panel from top to bottom: a right-aligned row of three height buttons above a tab
 * widget with one gallery list per TGallery, indexed by the enum's integer value. Clicks on
 * entries and buttons leave only as signals. The panel's height changes only through
 * SetPanelHeight, so a button press has no effect until its receiver calls it.
 */
#include "app/SamplePanel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/LazyPictures.h"

namespace marvique {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QListWidget* NewGalleryList(QWidget* parent, const QString& objectName) {
  auto* list = new QListWidget(parent);
  list->setObjectName(objectName);
  list->setViewMode(QListView::IconMode);
  list->setIconSize(QSize(160, 120));
  list->setGridSize(QSize(190, 160));
  list->setResizeMode(QListView::Adjust);
  list->setMovement(QListView::Static);
  list->setWordWrap(true);
  // Created with the list as parent; items given pictures through TLazyPictures::SetPicture load
  // them as they come into view.
  new TLazyPictures(list);
  return list;
}

TSamplePanel::TSamplePanel(QWidget* parent) : QWidget(parent) {
  setObjectName("SamplePanel");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  auto* buttons = new QHBoxLayout;
  hide_ = new QPushButton("Hide", this);
  hide_->setObjectName("HideSamplesButton");
  medium_ = new QPushButton("Medium", this);
  medium_->setObjectName("MediumSamplesButton");
  maximize_ = new QPushButton("Maximize", this);
  maximize_->setObjectName("MaximizeSamplesButton");
  buttons->addStretch(1);
  for (QPushButton* button : {hide_, medium_, maximize_}) buttons->addWidget(button);
  layout->addLayout(buttons);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SampleTabs");
  for (int i = 0; i < kGalleryCount; ++i) {
    // Tab i holds lists_[i], so tab index, array index and TGallery value agree. FillGallery
    // relies on this when it sets the caption of tab i.
    lists_[size_t(i)] = NewGalleryList(tabs_, QString("Gallery%1").arg(i));
    tabs_->addTab(lists_[size_t(i)], QString::fromLatin1(GalleryCaption(static_cast<TGallery>(i))));
    connect(lists_[size_t(i)], &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit EntryChosen(item->data(Qt::UserRole).toString()); });
  }
  layout->addWidget(tabs_, 1);

  connect(hide_, &QPushButton::clicked, this, [this] { emit HeightRequested(TSampleHeight::Hidden); });
  connect(medium_, &QPushButton::clicked, this, [this] { emit HeightRequested(TSampleHeight::Medium); });
  connect(maximize_, &QPushButton::clicked, this, [this] { emit HeightRequested(TSampleHeight::Maximized); });
  // A tab chosen while the panel is hidden brings it back at medium height.
  connect(tabs_->tabBar(), &QTabBar::tabBarClicked, this, [this](int) {
    if (height_ == TSampleHeight::Hidden) emit HeightRequested(TSampleHeight::Medium);
  });

  // height_ already defaults to Maximized, but this call also sets the fixed height and disables
  // the Maximize button.
  SetPanelHeight(TSampleHeight::Maximized);
}

void TSamplePanel::Fill(const std::array<TGalleryList, kGalleryCount>& galleries, const TWorkspace& workspace) {
  for (int i = 0; i < kGalleryCount; ++i) FillGallery(static_cast<TGallery>(i), galleries[size_t(i)], workspace);
}

void TSamplePanel::FillGallery(TGallery which, const TGalleryList& gallery, const TWorkspace& workspace) {
  const int i = static_cast<int>(which);
  QListWidget* list = lists_[size_t(i)];
  // clear() deletes the old items, so a refill replaces the entries rather than adding to them.
  list->clear();
  tabs_->setTabText(i, Q(GalleryTabCaption(gallery)));
  for (const std::string& name : gallery.names) {
    auto* item = new QListWidgetItem(Q(name), list);
    item->setData(Qt::UserRole, Q(name));
    TLazyPictures::SetPicture(item, QString::fromStdString(workspace.GalleryPicture(name).string()));
  }
}

void TSamplePanel::SetPanelHeight(TSampleHeight height) {
  height_ = height;
  // The tabs stay shown at every height, Hidden included. Hidden only shrinks the panel to 85
  // pixels, which is why a tab-bar click can still be caught and answered with Medium.
  tabs_->show();
  // The enum value is the height in pixels: Medium fixes the panel at 260.
  setFixedHeight(static_cast<int>(height));
  hide_->setEnabled(height != TSampleHeight::Hidden);
  medium_->setEnabled(height != TSampleHeight::Medium);
  maximize_->setEnabled(height != TSampleHeight::Maximized);
}

}  // namespace marvique
