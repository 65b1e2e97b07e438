#pragma once
// The program's identity on the desktop: the id its desktop entry, icons and
// AppStream data are named by, and its window icon.

#include <QIcon>

#include "project/Workspace.h"

namespace marvique {

inline constexpr char kDesktopId[] = "org.marvique.Marvique";

// The icon of the icon theme named by kDesktopId; without one (a program run
// from the build tree, or installed into a prefix the desktop does not read),
// the icons beside the library: icons/hicolor/ in the program folder (the build
// tree) or share/icons/hicolor/ beside an installed share/marvique/.
QIcon ProgramIcon(const TWorkspace& workspace);

}  // namespace marvique
