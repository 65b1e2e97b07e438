// The window icon, from the icon theme or from the icons beside the library.

#include "app/ProgramIcon.h"

#include <QDir>
#include <QFileInfo>

namespace marvique {

QIcon ProgramIcon(const TWorkspace& workspace) {
  const QString id = QString::fromLatin1(kDesktopId);
  if (QIcon::hasThemeIcon(id)) return QIcon::fromTheme(id);
  const QString program = QString::fromStdString(workspace.ProgramFolder().string());
  QIcon icon;
  for (const QString& root : {program + "/icons/hicolor", program + "/../icons/hicolor"}) {
    const QDir hicolor(root);
    if (!hicolor.exists()) continue;
    for (const QString& size : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      const QString png = hicolor.filePath(size + "/apps/" + id + ".png");
      if (QFileInfo::exists(png)) icon.addFile(png);
    }
    if (!icon.isNull()) break;
  }
  return icon;
}

}  // namespace marvique
