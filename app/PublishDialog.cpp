/*
 * Lets the user edit a copy of a TPublishTarget in a modal dialog; Choose writes that copy back to
 * the caller only when Save is pressed. Most check boxes write their flag straight into target_.
 * The mode radio buttons, the ZIP check box and Browse instead go through ShowTarget, which works
 * out the mode and the ZIP path again from the widgets and refreshes the shown paths and which
 * options are enabled.
 */
#include "app/PublishDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace marvique {

namespace {

// Builds the QString from the path's native narrow string.
QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

TPublishDialog::TPublishDialog(const TPublishTarget& target, QWidget* parent) : QDialog(parent), target_(target) {
  setWindowTitle("Save HTML and Flash ...");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("All Media Files", this);
  auto* inner = new QVBoxLayout(group);
  moviePath_ = new QLabel(group);
  QFont bold = moviePath_->font();
  bold.setBold(true);
  moviePath_->setFont(bold);
  pagePath_ = new QLabel(group);
  auto* browse = new QPushButton("Browse/Change Folder", group);
  movieOnly_ = new QRadioButton("Output/Save SWF file only", group);
  movieAndPage_ = new QRadioButton("Output/Save SWF,HTML files (the HTML file is created in the same folder)", group);
  relative_ = new QCheckBox("Copy Local  Absolute URL to Relative URL \"images\\\"", group);
  player_ = new QCheckBox("Include the Flash player (folder \"ruffle\"), so the page plays in today's browsers", group);
  player_->setToolTip("Leave it out for a site that brings its own player.");
  zip_ = new QCheckBox(group);
  zip_->setObjectName("ZipArchive");
  zip_->setToolTip("One file with index.html at its root, as hosts of static pages and of browser games take uploads.");
  preview_ = new QCheckBox("Preview picture of the page for link previews and browsers without the player", group);
  preview_->setObjectName("PreviewPicture");
  preview_->setToolTip("The movie as it plays after three seconds, written beside the page as NAME-preview.png; "
                       "making it takes a few seconds.");
  for (QWidget* w : std::initializer_list<QWidget*>{moviePath_, pagePath_, browse, movieOnly_, movieAndPage_,
                                                    relative_, player_, preview_, zip_})
    inner->addWidget(w);
  layout->addWidget(group);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("Save", QDialogButtonBox::AcceptRole);
  buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);

  (target_.mode == TPublishMode::MovieOnly ? movieOnly_ : movieAndPage_)->setChecked(true);
  relative_->setChecked(target_.relativePaths);
  player_->setChecked(target_.includePlayer);
  zip_->setChecked(!target_.zipPath.empty());
  preview_->setChecked(target_.previewPicture);
  connect(browse, &QPushButton::clicked, this, &TPublishDialog::Browse);
  // The two radio buttons are exclusive, so a change to either one toggles movieOnly_, and this
  // single connection covers both.
  connect(movieOnly_, &QRadioButton::toggled, this, [this] { ShowTarget(); });
  connect(relative_, &QCheckBox::toggled, this, [this](bool on) { target_.relativePaths = on; });
  connect(player_, &QCheckBox::toggled, this, [this](bool on) { target_.includePlayer = on; });
  connect(zip_, &QCheckBox::toggled, this, [this] { ShowTarget(); });
  connect(preview_, &QCheckBox::toggled, this, [this](bool on) { target_.previewPicture = on; });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ShowTarget();
}

void TPublishDialog::ShowTarget() {
  target_.mode = movieOnly_->isChecked() ? TPublishMode::MovieOnly : TPublishMode::MovieAndPage;
  moviePath_->setText(Q(target_.moviePath));
  pagePath_->setText(Q(target_.PagePath()));
  pagePath_->setVisible(target_.mode == TPublishMode::MovieAndPage);
  // Disabling a box leaves its checked state, and the value it last wrote into target_, unchanged.
  player_->setEnabled(target_.mode == TPublishMode::MovieAndPage);  // only a page loads the player
  // The archive is the site around the page: named after the movie, beside it.
  const std::filesystem::path zip = std::filesystem::path(target_.moviePath).replace_extension(".zip");
  zip_->setText("Also as one ZIP archive for web hosts: " + Q(zip));
  zip_->setEnabled(target_.mode == TPublishMode::MovieAndPage);
  preview_->setEnabled(target_.mode == TPublishMode::MovieAndPage);
  // An empty path means no archive, which is also how the constructor reads the initial state of
  // the check box.
  target_.zipPath = zip_->isChecked() ? zip : std::filesystem::path();
}

void TPublishDialog::Browse() {
  // The picker opens at the current movie path with that file selected; the default suffix adds
  // .swf to a name typed without an extension.
  QFileDialog dialog(this, "Browse/Change Folder", Q(target_.moviePath), "SWF (*.swf)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("swf");
  dialog.selectFile(Q(target_.moviePath));
  // Cancelling, or closing without a selection, leaves the target untouched.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  target_.moviePath = dialog.selectedFiles().first().toStdString();
  ShowTarget();
}

bool TPublishDialog::Choose(QWidget* parent, TPublishTarget& target) {
  // The dialog edits its own copy, so on cancel the caller's target keeps every value it had.
  TPublishDialog dialog(target, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  target = dialog.Target();
  return true;
}

}  // namespace marvique
