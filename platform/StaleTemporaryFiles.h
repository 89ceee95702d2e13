#pragma once
// The temporary files this program makes carry in their names the machine
// and the process that made them, so that one left behind by a copy that
// was killed (a save cut short beside the file it saves, the undo copy of a
// copy that never closed) is known as stale and removed: by the next save in
// its folder, when a planner beside it is taken for editing, and for the
// temporary folder at the next start.
//
// A file is removed only when it is certainly this machine's and dead. A
// process number means something only within its process-number space, and
// two machines (or a machine and a container or sandbox on it) may share a
// host name: the name therefore also carries the space, a short hash of the
// boot and of the process-number namespace. A file of this space whose
// process no longer runs is dead. A file of this host name in another space
// (or in a name made before the space was written) that was last written
// before this boot began is an earlier boot's, and dead with it. A save's
// temporary file is also dead, whoever made it on a machine of this host
// name, when it is older than any save can take. The files of another host
// name, of a process that still runs (or may: a process number in use
// again), the undo copies of another space written in this boot, and names
// this program does not make are never touched.
#include <QString>

namespace StaleTemporaryFiles {

// The space of a system that cannot tell it: never taken for this one.
inline constexpr char conUnknownSpace[] = "00000000";

// How old a save's temporary file must be to be dead whatever its process
// (a day: a save writes its file in minutes at the very most).
inline constexpr qint64 conSaveLeftSecs = 24 * 60 * 60;

// This process's number space: eight hexadecimal digits, conUnknownSpace
// where the system cannot tell it.
QString ProcessSpace();

// The part of a temporary file's name that names its owner:
// "corv~" machine "~" space "~" process "~", the machine as a short hash of
// its name.
QString OwnerMark();
// The same for another process, and another space, of this machine.
QString OwnerMark(const QString& space, qint64 process);

// Removes this program's stale temporary files from folder; the number
// removed.
int Remove(const QString& folder);

}  // namespace StaleTemporaryFiles
