#pragma once
// One read-and-rewrite of one network user file, free of the program object,
// the planner and the message box: the caller says what the run knows (user
// name, own entry number, whether the planner is held for editing) and how to
// ask the take-over question and log an internal error; the call reads the
// file, applies the mode, writes the file back whole and says what changed.
// UpdateNetworkUserFile (ModNetworkUser) is the program's way in.
#include <QString>
#include <functional>
#include <optional>

#include "LockFile.h"

// Modes of a call on a network user file.
inline constexpr int conNUMLogOn = 0;          // add an entry for this user
inline constexpr int conNUMLogOff = 1;         // drop this run's entry
inline constexpr int conNUMRefresh = 2;        // mark this run's entry alive now
inline constexpr int conNUMStartEditing = 3;   // mark it editing and alive now
inline constexpr int conNUMStopEditing = 4;    // mark it not editing and alive now
inline constexpr int conNUMWhoIsEditing = 5;   // read only: who holds the planner

// The user name used when the system gives none; never matched as a same name.
inline constexpr char conNetworkUnknownUser[] = "Unknown";

struct TNetworkUserCall {
  // What the caller gives.
  int Mode = conNUMLogOn;
  QString FilePath;                // the user file (GetNetworkUserFilePath done)
  bool ProgramFile = false;        // the program's own file: a same-name entry is taken over without asking
  QString UserName;                // the login name, or "Unknown"
  int OwnNumber = -1;              // this run's entry number; 0 or below: none yet
  bool PlannerUpdateable = false;  // a lost entry is refreshed as editing when set
  // Message 410 for a planner's file: true (Yes) registers a new entry,
  // false (No) takes the existing entry over. Unset counts as Yes.
  std::function<bool(const QString& userName)> RegisterAsNewUser;
  // The holder that the planner's lock file names, when known: its entry is
  // shown by the login name the lock file holds.
  std::optional<LockFile::Holder> LockHolder;
  // An internal error (routine, info1, info2); unset ignores it.
  std::function<void(const QString& routine, const QString& info1, const QString& info2)> InternalError;

  // What the call reports.
  QString EditingUser;      // the name shown for the last entry marked editing; empty when none
  int Error = 0;            // 0; 9 the file could not be read; 10 it could not be written
  int ModeInForce = 0;      // the mode at the end (a take-over turns log on into refresh)
  bool NewUserKey = false;  // the owner's entry number changed to UserKey
  int UserKey = 0;
  bool TookOver = false;    // an entry of the same name was taken over
  bool TakenOverEditing = false;  // ... and it was marked editing
};

// Reads the file, applies call.Mode and writes the file back (nothing is
// written in mode 5 or after a read error).
void RunNetworkUserCall(TNetworkUserCall& call);
