#pragma once
// What the planner's save asks of the world beyond the environment: how it
// compares the network copy with the file it wrote, and how long it waits
// between two comparisons. Tests replace them.
#include <QString>
#include <functional>

namespace PlannerSave {

// True when both files hold the same bytes.
using TCompareCopies = std::function<bool(const QString& target, const QString& copy)>;
// The comparison in force; an empty one restores the byte comparison.
void SetCompareCopies(TCompareCopies compare);
bool CompareCopies(const QString& target, const QString& copy);

// Pause between two comparisons of a network save, in milliseconds; the
// event loop runs meanwhile (the status window's timer and its Cancel).
inline constexpr int conNetworkPollMs = 100;
// Without a status window nobody can cancel the wait: it ends after this
// long, and the save counts as failed.
inline constexpr int conNetworkWaitLimitMs = 30000;

}  // namespace PlannerSave
