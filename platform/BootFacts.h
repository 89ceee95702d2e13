#pragma once
// What tells this run of the machine from its earlier runs, and this
// process's process-number space from a container's or a sandbox's on the
// same run: the boot's id, when the boot began, and the process-number
// namespace. A lock file or temporary file names them (as a short hash, or
// through its holder's start) so that what an earlier boot left is known to
// be left behind. Tests give other values through Install.
#include <QByteArray>
#include <QDateTime>

namespace BootFacts {

struct Facts {
  QByteArray BootId;        // the system's id of this boot; empty where unknown
  QDateTime BootTime;       // when this boot began; invalid where unknown
  QByteArray PidNamespace;  // the process-number namespace; empty where unknown
};

// The facts in use: the system's own unless a test installed others.
const Facts& Current();
// Installs facts (the caller keeps them); nullptr restores the system's own.
void Install(const Facts* facts);

// Whether time lies before this boot began: what was written then was
// written by an earlier boot (or a machine that has not booted since).
// False where the boot's start is unknown or time is invalid.
bool BeforeThisBoot(const QDateTime& time);

}  // namespace BootFacts
