#pragma once
// The pictures of the projects the user saved, shown in File > Open Recent and
// in the Load Project dialog. A picture is what the window's preview showed
// about three seconds after the save's rebuild (the page as it plays), scaled
// to fit 160 x 120 as the gallery's pictures are.
//
// They are kept in the working folder's pictures/ folder, one PNG per project
// file, named by a digest of the project's absolute path; each PNG also carries
// that path, so a file of another project is never taken for its picture. A
// picture older than its project file (the file changed since, by another run
// or program) counts as none.
//
//   TProjectPictures pictures(workspace.WorkingFolderPath() / "pictures");
//   pictures.Store("/home/me/site.fls", preview);   // false when it cannot be written
//   QImage picture = pictures.Picture("/home/me/site.fls");   // null when none

#include <QImage>
#include <QString>

#include <filesystem>

namespace marvique {

class TProjectPictures {
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;
  // From the save's rebuild to the picture.
  static constexpr int kDelayMs = 3000;

  explicit TProjectPictures(std::filesystem::path folder);

  // The picture's file for a project, whether or not it exists.
  std::filesystem::path FileFor(const QString& project) const;
  // Scales `picture` to fit kWidth x kHeight (proportions kept, never
  // enlarged) and writes it in place of the project's old one. False when the
  // picture is null or the file cannot be written.
  bool Store(const QString& project, const QImage& picture) const;
  // The project's picture, or a null image when it has none (or one older than its file).
  QImage Picture(const QString& project) const;
  // Removes the project's picture (a save makes the one it had out of date).
  void Forget(const QString& project) const;

  // `picture` averaged down to fit kWidth x kHeight, proportions kept; a smaller one as it is.
  static QImage Fit(const QImage& picture);

 private:
  std::filesystem::path folder_;
};

}  // namespace marvique
