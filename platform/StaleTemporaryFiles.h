#pragma once
// The temporary files this program makes carry in their names the machine
// and the process that made them, so that one left behind by a copy that
// was killed (a save cut short beside the file it saves, the undo copy of a
// copy that never closed) is known as stale and removed: by the next save in
// its folder, and for the temporary folder at the next start. A name of
// another machine, of a process that still runs (or may: a process number
// in use again), or that this program does not make is never touched.
#include <QString>

namespace StaleTemporaryFiles {

// The part of a temporary file's name that names its owner:
// "corv~" machine "~" process "~", the machine as a short hash of its name.
QString OwnerMark();

// Removes this program's stale temporary files from folder; the number
// removed.
int Remove(const QString& folder);

}  // namespace StaleTemporaryFiles
