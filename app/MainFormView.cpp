// The main window as the rebuild pipeline's window (TRebuildView).

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/MainForm.h"
#include "app/PreviewPages.h"

namespace marvique {

void TMainForm::ShowMessage(const std::string& text) { options_.dialogs.showMessage(QString::fromStdString(text)); }

void TMainForm::EnableRebuild(bool enabled) {
  rebuildButton_->setEnabled(enabled);
  rebuildAction_->setEnabled(enabled);
}

void TMainForm::EnableUndo(bool enabled) { undoButton_->setEnabled(enabled); }

void TMainForm::ShowAutoRebuild(bool on) {
  QSignalBlocker quiet(autoRebuild_);
  autoRebuild_->setChecked(on);
}

void TMainForm::EnableOutputCommands() {
  outputButton_->setEnabled(true);
  saveButton_->setEnabled(true);
  saveAction_->setEnabled(true);
}

void TMainForm::ShowBuildingPanel(const std::string& status) {
  const QString text = QString::fromStdString(status);
  buildingStatus_->setText(text);
  CentreBuildingPanel();
  buildingPanel_->show();
  buildingPanel_->raise();
  emit BuildingStatusChanged(text);
  LetEventsRun();
}

void TMainForm::HideBuildingPanel() {
  buildingPanel_->hide();
  // A rebuild has ended: the project may have changed.
  recovery_->NoteChange();
}

void TMainForm::ReleasePreviews(const std::filesystem::path& emptyMovie) { pages_->Release(emptyMovie); }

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
  showMaximized();
  // The rebuild shows its preview page when it ends; the panel only shrinks here.
  if (static_cast<int>(samples_->PanelHeight()) > 400) samples_->SetPanelHeight(TSampleHeight::Medium);
}

void TMainForm::ScrollStageToOrigin() { pages_->ScrollToOrigin(); }

void TMainForm::ShowWithoutTheme(bool bold) {
  QFont font = withoutTheme_->font();
  font.setBold(bold);
  withoutTheme_->setFont(font);
}

void TMainForm::ProcessPendingEvents() { LetEventsRun(); }

}  // namespace marvique
