// The main window as the rebuild pipeline's window (TRebuildView).

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "app/PreviewPages.h"
#include "app/StageDesigner.h"

namespace marvique {

void TMainForm::ShowMessage(const std::string& text) { options_.dialogs.showMessage(QString::fromStdString(text)); }

void TMainForm::EnableRebuild(bool enabled) {
  rebuildButton_->setEnabled(enabled);
  rebuildAction_->setEnabled(enabled);
}

void TMainForm::EnableUndo(bool enabled) {
  undoButton_->setEnabled(enabled);
  if (undoAction_) undoAction_->setEnabled(enabled);
}

void TMainForm::ShowUndoSteps(const std::string& undo, const std::string& redo) {
  const QString undoText = QString::fromStdString(undo);
  undoButton_->setText(undoText);
  if (undoAction_) undoAction_->setText(undoText);
  const bool canRedo = !redo.empty();
  const QString redoText = canRedo ? QString::fromStdString(redo) : QStringLiteral("Redo");
  redoButton_->setText(redoText);
  redoButton_->setEnabled(canRedo);
  if (redoAction_) {
    redoAction_->setText(redoText);
    redoAction_->setEnabled(canRedo);
  }
}

void TMainForm::ShowAutoRebuild(bool on) {
  QSignalBlocker quiet(autoRebuild_);
  autoRebuild_->setChecked(on);
}

void TMainForm::EnableOutputCommands() {
  outputButton_->setEnabled(true);
  saveButton_->setEnabled(true);
  saveAction_->setEnabled(true);
  saveAsAction_->setEnabled(true);
}

void TMainForm::ShowBuildingPanel(const std::string& status) {
  const QString text = QString::fromStdString(status);
  buildingStatus_->setText(text);
  CentreBuildingPanel();
  buildingPanel_->show();
  buildingPanel_->raise();
  if (!waitCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
  waitCursor_ = true;
  emit BuildingStatusChanged(text);
  Breathe();
}

void TMainForm::HideBuildingPanel() {
  buildingPanel_->hide();
  // A rebuild has ended: the project may have changed.
  recovery_->NoteChange();
  RefreshTitle();
  if (waitCursor_) QApplication::restoreOverrideCursor();
  waitCursor_ = false;
}

void TMainForm::ReleasePreviews(const std::filesystem::path& emptyMovie) { pages_->Release(emptyMovie); }

void TMainForm::ReloadBackgroundPreview(const std::filesystem::path& emptyMovie, const std::filesystem::path& movie) {
  pages_->LoadBackgroundPreview(emptyMovie, movie);
}

void TMainForm::ShowPreviewPage(TPreviewPage page) {
  switch (page) {
    case TPreviewPage::HtmlAndFlash: pages_->ShowPage(kPagePreview); break;
    case TPreviewPage::HtmlEditor: pages_->ShowPage(kPageHtmlEditor); break;
    case TPreviewPage::Designer: pages_->ShowPage(kPageFlashEditor); break;
  }
}

void TMainForm::RefreshCurrentPreview() { pages_->Refresh(); }

void TMainForm::ShowHtmlEditorPage(bool shown) { pages_->SetHtmlEditorPageShown(shown); }

void TMainForm::PrepareForBuilding() {
  // The rebuild was started from the event loop: the next breath is due a while from now.
  breath_.restart();
  // The window keeps the size the user gave it; the rebuild shows its preview
  // page when it ends, and the sample panel only shrinks here.
  if (static_cast<int>(samples_->PanelHeight()) > 400) samples_->SetPanelHeight(TSampleHeight::Medium);
}

void TMainForm::ScrollStageToOrigin() { pages_->ScrollToOrigin(); }

void TMainForm::ShowWithoutTheme(bool bold) {
  QFont font = withoutTheme_->font();
  font.setBold(bold);
  withoutTheme_->setFont(font);
}

void TMainForm::RefreshEditors() { editors_->RefreshAll(); }

void TMainForm::LayerListChanged() { designer_->LayerListChanged(); }

// The designer over the stage view and its layer list beside it.
void TMainForm::BuildDesigner(QWidget* parent, QSplitter* panels) {
  TDesignerHost host;
  host.rebuild = [this](const std::string& step) { RebuildAfterChange(TRebuildCaller::Other, step); };
  host.setAutoRebuild = [this] { pipeline_->SetAutoRebuild(true); };
  host.showMessage = [this](const std::string& text) { ShowMessage(text); };
  host.confirm = [this](const QString& question) { return options_.dialogs.confirm(question); };
  host.edit = [this](const std::string& key) { Edit([&] { editors_->EditElement(key); }); };
  designer_ = new TStageDesigner(*pages_, project_, std::move(host));
  pages_->onViewChanged = [this] {
    designer_->PageChanged();
    PreviewReloaded();
  };
  pages_->onPageLoaded = [this] { PreviewReloaded(); };

  auto* panel = new QGroupBox("Layers", parent);
  panel->setObjectName("LayerPanel");
  panel->setMinimumWidth(140);
  auto* panelLayout = new QVBoxLayout(panel);
  designer_->LayerList()->setParent(panel);
  panelLayout->addWidget(designer_->LayerList(), 1);
  auto* buttons = new QHBoxLayout;
  auto* edit = new QPushButton("Edit", panel);
  edit->setObjectName("LayerEditButton");
  auto* remove = new QPushButton("Delete", panel);
  remove->setObjectName("LayerDeleteButton");
  buttons->addWidget(edit);
  buttons->addWidget(remove);
  panelLayout->addLayout(buttons);
  panels->addWidget(panel);
  connect(edit, &QPushButton::clicked, this, [this] { designer_->EditLayerEntry(); });
  connect(remove, &QPushButton::clicked, this, [this] { designer_->DeleteLayerEntry(); });
}

void TMainForm::ProcessPendingEvents() { Breathe(); }

// Long work calls this often; the window's messages run when they last did
// kBreathMs or more ago, so a short rebuild is never held up by repainting and
// a long one keeps the window answering.
void TMainForm::Breathe() {
  if (breath_.isValid() && breath_.elapsed() < kBreathMs) return;
  LetEventsRun();
  breath_.restart();
}

void TMainForm::KeepAnswering() {
  if (breath_.isValid() && breath_.elapsed() < kBreathMs) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  breath_.restart();
}

}  // namespace marvique
