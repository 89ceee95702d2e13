#pragma once
// Who holds a planner for editing, as its lock file names it: where every
// copy finds that file, its holder read back, and the holder's login name as
// a window or message shows it. The lock file holds the login name itself,
// which the network user file may hold only cut short or in its escaped
// form, so an entry that is the holder's is shown by the holder's name.
// Shared with the administrator's utility, which shows who is in a user file.
#include <QString>
#include <optional>

#include "LockFile.h"

struct TNetworkUser;

// The lock file of a planner file: its path followed by ".lck", or, for a
// name too long to take that within the longest file name, the name cut
// short with a short hash of the whole name (its letter case folded).
QString EditLockFilePath(const QString& plannerPath);

// The holder its lock file names; nothing when there is no lock file, it is
// no regular file, cannot be read or names no holder.
std::optional<LockFile::Holder> EditLockHolder(const QString& plannerPath);

// A holder's login name as it is shown: the name in a lock file may be
// anything another copy (or anyone) wrote there, so it is cut to 64
// characters, without the control, format and line or paragraph separator
// characters that would reorder or break the line it stands in; other blanks
// become plain blanks.
QString LockHolderNameShown(const QString& name);

// The name shown for an entry of the planner's network user file: the
// holder's login name when the entry is the holder's (its entry number and
// the name the file holds for that login name), otherwise the name the entry
// stands for (NetworkUserShownName).
QString NetworkUserNameShown(const TNetworkUser& entry, const std::optional<LockFile::Holder>& holder);
