#pragma once
// Finding many resources by name at once, for the report set-up.
#include <QStringList>
#include <vector>

class TPlanner;

// The planner's MasterIndexByName of each of names, in their order (the
// first resource of a name, -1 for none), through one hash of the
// resources' names: linear in the planner and the list together, where a
// scan per name would grow with their product.
std::vector<int> MasterIndexesByName(const TPlanner& planner, const QStringList& names);
