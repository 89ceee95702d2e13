#pragma once
// Small things every window of the planner program shares.
#include <QString>

// The application title that begins every window caption.
inline QString ApplicationTitle() { return QStringLiteral("Corvalen"); }
