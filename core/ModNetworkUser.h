#pragma once
// Network user files: every running copy announces itself in a user file
// beside the program it runs (when that lies on a network share) and beside
// each network planner it has open. Entries are added at log on, refreshed by
// the main window's timer, marked while the planner is held for editing and
// removed at log off.
#include <QString>

#include "ModNetworkUserCall.h"
#include "ModNetworkUserFile.h"

// The user file of a planner path, or of the program itself for an empty
// path: the path followed by ".usr", moved into the folder that a
// "corvbase.nov" beside it names (first line, an existing folder given by an
// absolute path).
QString GetNetworkUserFilePath(const QString& path);
