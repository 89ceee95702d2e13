#pragma once
// Runs one command of a window: its silent abort ends it quietly, and no
// exception crosses the event loop (anything else is logged as an internal
// error).
#include <QString>
#include <exception>

#include "ModFileAbort.h"
#include "ModProg.h"

template <typename F>
void RunCommand(F&& command) {
  try {
    command();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    if (Prog) Prog->Error(0, QStringLiteral("Command"), QString::fromLocal8Bit(e.what()));
  }
}
