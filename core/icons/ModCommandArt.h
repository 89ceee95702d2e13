#pragma once
// The command pictures of the main window's menus and toolbars (16 x 16),
// drawn by the program. Indexes are the command picture numbers the window
// uses: 0 New, 1 Open, 2 Undo, 3 Save, 4 Backup, 5 Print, 6 to 10 the
// navigation buttons (start date, top, home, bottom, end date), 11 the
// search-and-view toggle, 12 the symbols toggle, 13 the editing toggle,
// 14 to 16 the network status (open read-only, newer file, held), 17 to 21
// the resource commands (add, delete, change, move, icon list), 22 to 32
// the unavailable forms of Save, Backup, Print, the navigation, the two
// toggles and the five resource commands, 33 Search, 34 and 35 the quick
// backup (removable drive, elsewhere), 36 Help, 37 the QuickPrint report.
#include <QPixmap>

namespace CommandArt {

inline constexpr int conCommandPictureCount = 38;
inline constexpr QSize conCommandPictureSize(16, 16);

// A null pixmap outside 0 .. conCommandPictureCount - 1.
QPixmap CommandPicture(int index);

}  // namespace CommandArt
