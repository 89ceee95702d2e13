#pragma once
// Network user files: every running copy announces itself in a user file
// beside the program it runs (when that lies on a network share) and beside
// each network planner it has open. Entries are added at log on, refreshed by
// the main window's timer, marked while the planner is held for editing and
// removed at log off.
#include <QString>
#include <functional>

#include "ModNetworkUserCall.h"
#include "ModNetworkUserFile.h"

// The user file of a planner path, or of the program itself for an empty
// path: the path followed by ".usr", moved into the folder that a
// "corvbase.nov" beside it names (first line, an existing folder given by an
// absolute path).
QString GetNetworkUserFilePath(const QString& path);

class TPlanner;

// Reads and rewrites the user file of path (empty: the program's own) for
// this run: mode 0 log on, 1 log off, 2 refresh, 3 start editing, 4 stop
// editing, 5 who is editing (read only). The entry number lives in the
// program object's UserKey for the program's file and in the planner's
// UserKey otherwise; without a planner the main window's current planner is
// used. editingUser receives the login name of a user marked editing, as
// NetworkUserNameShown gives it for the holder of the planner's lock file
// (empty when none). When the file cannot be read or written in log on, start editing or
// stop editing, message 9 or 10 is shown and EAbort("9") or EAbort("10") is
// thrown; in every other mode a failure ends the call quietly.
void UpdateNetworkUserFile(int mode, const QString& path, TPlanner* planner, QString& editingUser);
void UpdateNetworkUserFile(int mode, const QString& path, TPlanner* planner = nullptr);

// The main window's side: its current planner, and the switch of its
// user-file refresh timer (on while the program or the current planner lies
// on a network path). Unset, there is no current planner and no timer.
void SetNetworkUserCurrentPlanner(std::function<TPlanner*()> currentPlanner);
void SetNetworkUserRefreshTimer(std::function<void(bool enabled)> setEnabled);
