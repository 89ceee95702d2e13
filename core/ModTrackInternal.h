#pragma once
// Helpers shared by the icon tracking units; not part of their interface.
#include <QString>

namespace corvtrack {

// Logs an internal error (code 0) with the routine's name; never shown.
void InternalError(const QString& routine);

}  // namespace corvtrack
