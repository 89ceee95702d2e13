#pragma once
// Copying parts of one planner into another: categories, resources read from
// another planner file, the icon set of another planner file, icon tracking
// tracks; and the toolbar file import and export helpers.
#include <QString>

class TPlanner;
class TKVToolbar;
class TTrack;

// Message codes of these routines.
inline constexpr int conMsgCopyResourcesRead = 8;
inline constexpr int conMsgToolbarFileBad = 19;
inline constexpr int conMsgImportMissingIcons = 407;
inline constexpr int conMsgToolbarExportSame = 504;

// The target gets the source's category names and, category by category,
// the source's value lists.
void CopyCategories(const TPlanner& source, TPlanner& target);

// Appends the resources of the planner file at path to target. A file that
// cannot be read gives message 8 and the open dialog; a cancel stops. With
// withCategories the target also takes the source's categories, and the
// copied resources (wherever they land) take their category values.
void CopyResources(const QString& path, TPlanner& target, bool withCategories);

// The target's icon set becomes a copy of the icon set of the planner file at
// path; the default set when that file cannot be read.
void ImportToolbarFromPlanner(const QString& path, TPlanner& target);

// Copies a icon track's definition, rebuilds the target's
// resource entries and clears its HasChanged.
void CopyTrack(const TTrack& source, TTrack& target);

// Save dialog for an exported toolbar file: empty when cancelled; the
// planner's own toolbar file (currentToolbarPath) is refused with message 504.
QString GetToolbarExportPath(const QString& currentToolbarPath);

// Replaces iconSet by the icons of the toolbar file at path. Icons in use or
// tracked that the file lacks are counted; with ask the user decides (message
// 407) whether they are kept (keepMissing). Gives the count, or -1 when
// nothing changed (cancelled, or the file could not be read: message 19 with
// showErrors).
int ImportToolbarOK(TKVToolbar& iconSet, const QString& path, bool& keepMissing, bool showErrors, bool ask);

// The planner's toolbar file can be read and written (true when it has none).
bool ToolbarFileIsAvailable(const TPlanner& planner);
