#include "ModResourceNames.h"

#include <QHash>

#include "ModPlanner.h"

std::vector<int> MasterIndexesByName(const TPlanner& planner, const QStringList& names) {
  // Made from the last resource to the first, so that of several resources
  // of one name the first is kept.
  QHash<QString, int> byName;
  byName.reserve(planner.ResourceCount());
  for (int i = planner.ResourceCount() - 1; i >= 0; --i) byName.insert(planner.Resource(i)->Name(), i);
  std::vector<int> indexes;
  indexes.reserve(static_cast<std::size_t>(names.size()));
  for (const QString& name : names) indexes.push_back(byName.value(name, -1));
  return indexes;
}
