#pragma once
// The lock file beside a planner file ("Rota.kvf.lck" beside "Rota.kvf").
// Taking the edit lock creates it exclusively before the read-only attribute
// is set, and giving the lock back removes it after the attribute is
// cleared: of two copies taking the lock at the same moment, on one machine
// or on two sharing the folder, only the one that created the file goes on.
// The read-only attribute stays the sign that other copies (and programs
// that know no lock file) read.
//
// A lock file left by a copy that ended without giving the lock back is
// removed by the next copy that takes the lock, when its holder is gone: a
// process of this machine and process-number space that no longer runs (a
// lock file that names no space, or a space not of the form this program
// writes, is judged so whenever it names this host), or a copy with an
// entry in the planner's network user file whose entry is no longer there
// (an entry logged on keeps the lock, wherever and whenever it was taken).
// Only where nothing else tells, a copy of this host name from an earlier
// boot (it names another boot and took the lock before this boot began) has
// ended; and a holder sets its lock file's modification time anew every
// minute while it holds the planner, so a lock file of this host name in
// another space that has not been touched for ten minutes, by the clock of
// the file system that holds it, is left behind too. A file that names no
// holder (its writer stopped at once) counts as left behind when it is more
// than ten minutes old. A time ahead of the file system's clock cannot be
// judged.
//
// A copy whose lock file is taken by another after all (it was paused, or
// clocks were set apart) finds it no longer its own, by its keeper or before
// a save, and saves nothing more over the planner.
//
// Every copy finds the lock file by the planner's name alone. A name too long
// to take ".lck" within the longest file name is cut short and given a short
// hash of the whole name (its letter case folded, as a folder shared with
// Windows finds a file in any case), so that every copy makes the same lock
// file for the same planner, and two long names that start alike make two.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "ModEditLockHolder.h"

enum class TEditLockFile {
  Taken,        // this call created the lock file
  AlreadyHeld,  // this process held it already
  HeldByOther,  // another running copy holds it
  NoRoom,       // it could not be created: the disk is full
  NameTooLong,  // it could not be created: the file system takes no such path
  Failed        // it could not be created (the folder refuses new files)
};

// Takes the lock file of a planner file; entry is this copy's entry number
// in the planner's network user file (0 when it has none). holderUser
// receives the login name of another copy that holds it. While this process
// holds a lock file it keeps the file's time (a timer of the application's
// thread).
TEditLockFile TakeEditLockFile(const QString& plannerPath, int entry, QString* holderUser = nullptr);

// When the lock file of a planner file was written, when it names another
// copy that nothing can check (it keeps no network entry and does not keep
// its file's time, or the file names no holder yet): the lock stays, and the
// user may have to judge it by the file and its time. Nothing otherwise.
std::optional<QDateTime> UnjudgedEditLock(const QString& plannerPath);

// Removes the lock file when this process holds it; another's stays.
void GiveBackEditLockFile(const QString& plannerPath);

// How old a lock file that names no holder must be to count as left behind.
inline constexpr int conEditLockFileUnnamedSecs = 10 * 60;
// Every how many seconds a holder keeps its lock file's time, and how long a
// kept lock file of another space may go untouched before it counts as left
// behind (at least this, and five of its holder's periods).
inline constexpr int conEditLockRefreshSecs = 60;
inline constexpr int conEditLockFileUntouchedSecs = 10 * 60;

// Whether the lock file this process took for a planner file is still its
// own: NotTaken when this process took none for it (or gave it back), Lost
// when it was found holding another copy's text, or gone (told once: later
// calls answer NotTaken). Looked at anew at each call while it is kept.
enum class TEditLockKept { NotTaken, Kept, Lost };
TEditLockKept EditLockFileKept(const QString& plannerPath);

// Called, on the application's thread, with the planner file's path when
// the keeper finds a lock file this process held no longer its own. An empty
// function removes the handler.
void SetEditLockLostHandler(std::function<void(const QString& plannerPath)> handler);

// How far ahead of the file system's now a lock file's time may lie and
// still be judged (time stamps of some file systems are coarse).
inline constexpr int conEditLockFileAheadSecs = 5;

// For tests: the period, in milliseconds, at which this process keeps the
// lock files it holds (0 restores conEditLockRefreshSecs).
void SetEditLockRefreshMsForTest(int ms);
