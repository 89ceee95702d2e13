#pragma once
// The recent-files list as the file services show it: entry captions and
// paths shortened to fit.
#include <QString>
#include <functional>

#include "ModGlobal.h"

inline constexpr int conRecentFileCount = 10;

// Where entries 1..10 come from (the settings object).
using TRecentFileSource = std::function<TRecentFile(int n)>;
void SetRecentFileSource(TRecentFileSource source);
// Entry n (1..10) of the recent files; an empty entry without a source.
TRecentFile RecentFileEntry(int n);

// "Title1 / Title2", the one title that is not blank, or empty; trimmed.
QString RecentFileCaption(const TRecentFile& entry);

// The path made to fit maxWidth (as textWidth measures it) by putting "..."
// in place of folders from the start of the path onwards; the file name is
// kept whole. Both "\" and "/" separate folders.
QString ShortenPath(const QString& path, int maxWidth, const std::function<int(const QString&)>& textWidth);
