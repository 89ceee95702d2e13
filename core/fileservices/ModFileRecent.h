#pragma once
// The recent-files list as the file services show it: entry captions and
// paths shortened to fit.
#include <QString>
#include <functional>

#include "ModGlobal.h"
#include "ModShortenPath.h"

inline constexpr int conRecentFileCount = 10;

class TPlanner;

// Where entries 1..10 come from: the settings object, unless a test installs
// another source (an empty one restores the settings).
using TRecentFileSource = std::function<TRecentFile(int n)>;
void SetRecentFileSource(TRecentFileSource source);
// Entry n (1..10) of the recent files; an empty entry when there is none.
TRecentFile RecentFileEntry(int n);

// Puts the planner at the top of the recent files, unless it has no path or
// is the program's temporary planner file.
void AddPlannerToRecentFiles(const TPlanner& planner);

// "Title1 / Title2", the one title that is not blank, or empty; trimmed.
QString RecentFileCaption(const TRecentFile& entry);
