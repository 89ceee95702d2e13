#pragma once
// Shortening a path to fit a given width, as every path shown in an edit or a
// list row is shown. Qt Core only: the utility compiles this unit too.
#include <QString>
#include <functional>

// The path made to fit maxWidth (as textWidth measures it) by putting "..."
// in place of folders from the start of the path onwards; the file name is
// kept whole. Both "\" and "/" separate folders.
QString ShortenPath(const QString& path, int maxWidth, const std::function<int(const QString&)>& textWidth);
