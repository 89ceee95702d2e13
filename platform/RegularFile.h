#pragma once
// Opens a file only when it is a regular file, and never waits on one that
// is not. Looking at the path first and opening it afterwards is not enough:
// the name may be given to a FIFO in between, and the open would then wait
// for a writer for ever. So the file is opened without waiting, the opened
// file itself (not its path) is asked what it is, and anything but a regular
// file (a FIFO, a device, a folder) is closed again at once and refused.
// Every reader of a side file, and every append to one, opens through here.
#include <QFile>
#include <QString>

namespace RegularFile {

enum class OpenResult { Opened, Missing, NotRegular, Failed };

// Opens path into file (which must not be open) with mode: ReadOnly, or
// WriteOnly | Append (a missing file is then created); Unbuffered may be
// added. Missing when there is no file of that name (nothing is created for
// reading); NotRegular when it is no regular file; Failed when it cannot be
// opened; the reason in *error for both. The file's name need not be set:
// the caller knows it.
OpenResult Open(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* error = nullptr);

}  // namespace RegularFile
