#include "app/MainForm.h"

#include <QScrollArea>

namespace marvique {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  stageView_ = new QScrollArea(this);
  stageView_->setObjectName("StageView");
  stageView_->setBackgroundRole(QPalette::Dark);
  setCentralWidget(stageView_);
  resize(1024, 768);
  SetProjectPath({});
}

QString TMainForm::CaptionFor(const QString& projectPath) {
  return projectPath.isEmpty() ? QStringLiteral("Marvique") : QStringLiteral("Marvique [%1]").arg(projectPath);
}

void TMainForm::SetProjectPath(const QString& path) {
  projectPath_ = path;
  setWindowTitle(CaptionFor(path));
}

}  // namespace marvique
