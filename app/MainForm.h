#pragma once
// The main window. For now it carries the title and the stage area that the
// preview pages will fill; menus, galleries and previews come with the rebuild.

#include <QMainWindow>
#include <QString>

class QScrollArea;

namespace marvique {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);

  // "Marvique", followed by the open project's path in brackets when there is one.
  static QString CaptionFor(const QString& projectPath);
  void SetProjectPath(const QString& path);
  QString ProjectPath() const { return projectPath_; }

  QScrollArea* StageView() const { return stageView_; }

 private:
  QString projectPath_;
  QScrollArea* stageView_ = nullptr;
};

}  // namespace marvique
