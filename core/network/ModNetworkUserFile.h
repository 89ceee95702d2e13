#pragma once
// The network user file: one line per running copy that has a planner (or the
// program itself) open from a network share. This unit holds the record of
// one entry and the file's layout: the plain text of an entry, its scrambled
// line and the whole file's lines. Reading and rewriting the file for a
// running copy is ModNetworkUser.
#include <QString>
#include <QStringList>
#include <vector>

#include "ModGlobal.h"

// One entry of a network user file.
struct TNetworkUser {
  TDateTime LastUpdate = 0;  // last log on, refresh or editing change, to the minute
  bool Editing = false;      // the user holds the planner for editing
  bool Active = false;       // updated less than 10 minutes ago (computed, never stored)
  int EntryNo = 0;           // 1..99999; -1 marks an entry to be dropped
  QString UserName;          // as the file holds it (NetworkUserNameInFile), at most 30 characters
};

inline constexpr int conNetworkUserNameMax = 30;
inline constexpr int conNetworkUserEntryMax = 99999;  // five digits in the file
inline constexpr int conNetworkUserFieldLength = 79;  // scrambled characters after the key digit

// The name an entry holds for a login name. A name that the code page can
// hold is the name itself, as every copy writes it (the entry cuts it to 30
// characters). Any other name is written in ASCII behind a mark that no such
// name begins with: ":" and the name in Punycode (RFC 3492, case kept) when
// that fits 29 characters; otherwise ";", the first 17 characters of that
// Punycode and 12 characters of the name's SHA-256 (Base64url). A name that
// itself begins with ":" or ";" (no system gives such a login name) is
// written the same way, so two different names never share an entry and
// the same name always gives the same one.
QString NetworkUserNameInFile(const QString& loginName);

// The whole escaped form of a login name, for a file whose field has no
// length limit (the update log): the name itself where an entry writes it as
// it stands, otherwise ":" and the name's whole Punycode (the hashed form
// only for a name whose Punycode cannot be written, far longer than any
// login name). NetworkUserNameInFile is this form wherever it fits the
// entry's 30 characters.
QString NetworkUserNameEscaped(const QString& loginName);

// The name to show for a name as a file holds it: the login name that a ":"
// form stands for, when it is exactly what NetworkUserNameEscaped gives for
// that name (so also what NetworkUserNameInFile gives, where it fits); the
// name as it stands otherwise (a hashed form among them).
QString NetworkUserShownName(const QString& nameInFile);

// The plain text of an entry: date "yyyymmdd", entry number in five digits,
// hour and minute in two digits each, "Y" or "N" for editing, the length of
// the user name in two digits and the user name (cut to 30 characters).
QString NetworkUserPlainText(const TNetworkUser& user);

// Reads the plain text of an entry into user (Active untouched). False when
// the text cannot be an entry: too short, a field that is not a number, a
// date or time that does not exist, an entry number of 0.
bool ParseNetworkUserPlainText(const QString& plain, TNetworkUser& user);

// The file line of an entry at position index (from 0) of the list being
// written: the scrambled key digit index mod 9 + 1, then the plain text
// scrambled at that position of a 79-character field of random filler.
QString EncodeNetworkUserLine(const TNetworkUser& user, int index);

// Reads one file line; false for a line that is not an entry.
bool DecodeNetworkUserLine(const QString& line, TNetworkUser& user);

// The whole file: the "DO NOT MODIFY THIS FILE" comment, one line for every
// entry whose EntryNo is above 0 (each keyed by its position in the list,
// counting the dropped entries too), and the end marker.
QStringList NetworkUserFileLines(const std::vector<TNetworkUser>& users);

// The lines of a file that are entries: every line that does not begin with
// the comment marker, in file order.
QStringList NetworkUserEntryLines(const QStringList& fileLines);
