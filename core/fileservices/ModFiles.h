#pragma once
// Free routines around files that the forms and the planner model share:
// folder and file-name parts, file recognition, the drive tests, the edit
// lock's read-only attribute and the program's folder.
//
// Paths written on Windows hold backslashes and drive letters; every routine
// here accepts both "\" and "/" as folder separators.
#include <QString>

// The folder of the running program (with no trailing separator). Tests and
// the program block may set it; empty restores the executable's folder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// The folder part of a path, ending with exactly one separator (the kind the
// path uses; "/" when it has none). A path without a folder gives "".
QString FolderWithDelimiter(const QString& path);
// The same without the trailing separator.
QString FolderWithoutDelimiter(const QString& path);
// The file name part after the last "\" or "/".
QString ExtractFileName(const QString& path);
// Joins a folder and a name with the folder's own separator.
QString JoinPath(const QString& folder, const QString& name);

// True when the file's first line is exactly one of the planner versions'
// headers. Never raises.
bool IsPlannerFile(const QString& path);
// True when the file's first line holds a toolbar file title and a version
// header.
bool IsToolbarFile(const QString& path);

// Both files read whole and equal byte for byte. *readOk (when given) is set
// to false when either file cannot be read; the result is then false.
bool FilesAreIdentical(const QString& a, const QString& b, bool* readOk = nullptr);

// Drive tests. A network path is a "\\" or "//" path or one on a network file
// system; a removable one lies on a device the system calls removable.
bool IsNetworkPath(const QString& path);
bool IsRemovableDrive(const QString& path);

// The edit lock: mode 0 sets the read-only attribute, mode 1 clears it, any
// other mode does nothing. Failures are ignored. Clearing it also removes the
// lock file this process holds beside the file (the lock is given back).
void SetFileReadOnlyMode(const QString& path, int mode);

// Strings of the program's version information, kinds 0..7: company name,
// file description, file version, internal name, legal copyright, original
// file name, product name, product version. Empty for any other kind.
QString GetVersionInfo(int kind);

// The program object's message routine (TProg::Error); 0 (no answer) while
// there is no program object.
int FileMessage(int code, const QString& routine, const QString& info1 = QString(),
                const QString& info2 = QString(), const QString& info3 = QString());
