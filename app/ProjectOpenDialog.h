#pragma once
// The Load Project dialog: the file dialog ("Flash Project (*.fls)") with a
// preview beside its list that shows the picture of the project file chosen
// (a project saved here, or one of the gallery's templates) and its name, or
// says it has none.

#include <QFileDialog>
#include <QPixmap>

#include <filesystem>
#include <functional>

class QLabel;

namespace marvique {

class TProjectOpenDialog : public QFileDialog {
  Q_OBJECT

 public:
  using TPictureLookup = std::function<QPixmap(const std::filesystem::path& project)>;

  TProjectOpenDialog(QWidget* parent, const QString& start, TPictureLookup picture);

  // Shows the picture of `file` (a project file; anything else shows none).
  void ShowPreview(const QString& file);
  QLabel* Picture() const { return picture_; }
  QLabel* Caption() const { return caption_; }

 private:
  TPictureLookup lookup_;
  QLabel* picture_ = nullptr;
  QLabel* caption_ = nullptr;
};

}  // namespace marvique
