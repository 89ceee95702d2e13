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
// process of this machine and process-number space that no longer runs, or
// a copy elsewhere (another machine, or a container or sandbox of this host
// name with process numbers of its own) whose entry is no longer in the
// planner's network user file. A lock file that names no space is judged by
// its process whenever it names this host. A file that
// names no holder (its writer stopped at once) counts as left behind when it
// is more than ten minutes old.
//
// Every copy finds the lock file by the planner's name alone. A name too long
// to take ".lck" within the longest file name is cut short and given a short
// hash of the whole name (its letter case folded, as a folder shared with
// Windows finds a file in any case), so that every copy makes the same lock
// file for the same planner, and two long names that start alike make two.
#include <QString>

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
// receives the login name of another copy that holds it.
TEditLockFile TakeEditLockFile(const QString& plannerPath, int entry, QString* holderUser = nullptr);

// Removes the lock file when this process holds it; another's stays.
void GiveBackEditLockFile(const QString& plannerPath);

// How old a lock file that names no holder must be to count as left behind.
inline constexpr int conEditLockFileUnnamedSecs = 10 * 60;
