#pragma once
// A look at the start and the end of a planner file before it is read whole,
// so that a file that is no planner (a device, a folder, a large file of
// something else) is refused at the cost of its first and last lines.
#include <QString>
#include <optional>

namespace PlannerFile {

// The code the whole read would end with, as far as the file's first two
// lines and its last line tell: 4 for anything that is not a regular file
// or a second line that is empty, 5 for a last line that is not the end
// marker, 3 for a first line that is neither a version header nor a
// comment; 0 when the file may be a planner (or is small enough to be read
// whole at no extra cost). ownDivider is the planner's divider, used unless
// the file declares another on its second line.
int ProbeCode(const QString& path, const QString& ownDivider);

// The divider a file declares on its second line, from its first bytes:
// empty when it declares none (or is too short to be a planner at all);
// nothing when that cannot be told (not a regular file, not readable, or a
// first line longer than the bytes looked at).
std::optional<QString> DeclaredDividerOfFile(const QString& path);

// Bytes looked at from each end of a large file.
inline constexpr qint64 conProbeBytes = 64 * 1024;

}  // namespace PlannerFile
