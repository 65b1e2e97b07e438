// The saved projects' pictures: PNG files in the working folder.

#include "app/ProjectPictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <system_error>

namespace marvique {

namespace {

namespace fs = std::filesystem;

constexpr char kProjectKey[] = "Project";

// The same file however it was named: absolute, with "." and ".." resolved.
QString Normalised(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

fs::path P(const QString& path) { return fs::path(path.toStdString()); }

}  // namespace

TProjectPictures::TProjectPictures(fs::path folder) : folder_(std::move(folder)) {}

fs::path TProjectPictures::FileFor(const QString& project) const {
  const QByteArray digest =
      QCryptographicHash::hash(Normalised(project).toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
  return folder_ / (digest.toStdString() + ".png");
}

QImage TProjectPictures::Fit(const QImage& picture) {
  if (picture.width() <= kWidth && picture.height() <= kHeight) return picture;
  // Qt's smooth scaling averages the pixels each target pixel covers.
  return picture.scaled(kWidth, kHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool TProjectPictures::Store(const QString& project, const QImage& picture) const {
  if (picture.isNull()) return false;
  std::error_code error;
  fs::create_directories(folder_, error);
  QImage fitted = Fit(picture).convertToFormat(QImage::Format_RGB32);
  fitted.setText(kProjectKey, Normalised(project));
  // Written beside and renamed into place: a reader never meets half a file.
  QSaveFile file(QString::fromStdString(FileFor(project).string()));
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, "png");
  if (!writer.write(fitted)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

QImage TProjectPictures::Picture(const QString& project) const {
  const fs::path file = FileFor(project);
  std::error_code error;
  const auto pictureTime = fs::last_write_time(file, error);
  if (error) return {};
  const auto projectTime = fs::last_write_time(P(project), error);
  if (error || projectTime > pictureTime) return {};
  QImageReader reader(QString::fromStdString(file.string()), "png");
  if (reader.text(kProjectKey) != Normalised(project)) return {};
  return reader.read();
}

void TProjectPictures::Forget(const QString& project) const {
  std::error_code error;
  fs::remove(FileFor(project), error);
}

}  // namespace marvique
