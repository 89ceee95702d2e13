#pragma once
// The longest file name that the file systems this program meets take. A
// name this program makes from a user's file name (a save's temporary file
// beside it, its lock file) is cut to fit, so that every file a user could
// name keeps its lock and its saves. Lengths are counted in the bytes of the
// name's UTF-8 form, as Linux and macOS count them; that count is never
// below the UTF-16 units Windows counts, so a name that fits here fits there.
#include <QString>

namespace FileNames {

// What nearly every file system takes (ext4, XFS, Btrfs, NTFS, SMB, NFS).
inline constexpr int conMaxNameBytes = 255;

// The bytes of a name's UTF-8 form.
int NameBytes(const QString& name);

// The longest start of name whose UTF-8 form takes at most bytes bytes; a
// character is never cut in two.
QString Leading(const QString& name, int bytes);

// The longest name the file system of folder takes, at most conMaxNameBytes:
// some (encrypted home folders) take fewer.
int MaxNameBytes(const QString& folder);

}  // namespace FileNames
