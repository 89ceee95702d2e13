// Titles, the planner file path and the options kept with a planner.
#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"

EnumTitleBar TPlanner::TitleBar() const {
  // Any code other than these four single characters, including an empty one, reads as conTBNONE.
  if (titleBarCode_ == QStringLiteral("Y")) return conTBYEAR;
  if (titleBarCode_ == QStringLiteral("1")) return conTBNAME1;
  if (titleBarCode_ == QStringLiteral("2")) return conTBNAME2;
  if (titleBarCode_ == QStringLiteral("F")) return conTBFILE;
  return conTBNONE;
}

void TPlanner::SetTitleBar(EnumTitleBar value) {
  switch (value) {
    case conTBYEAR: titleBarCode_ = QStringLiteral("Y"); break;
    case conTBNAME1: titleBarCode_ = QStringLiteral("1"); break;
    case conTBNAME2: titleBarCode_ = QStringLiteral("2"); break;
    case conTBFILE: titleBarCode_ = QStringLiteral("F"); break;
    // Clearing the code makes TitleBar read conTBNONE again.
    default: titleBarCode_.clear(); break;
  }
}

QString TPlanner::TitleToDisplay() const {
  switch (TitleBar()) {
    case conTBYEAR: {
      // The year of the week shown in the current date column; empty when that date is not valid.
      const QDate d = DateTimeToDate(DateForWeek(currentDateCol_));
      return d.isValid() ? QString::number(d.year()) : QString();
    }
    case conTBNAME1:
      // An empty chosen title falls back to the other one.
      return title1_.isEmpty() ? title2_ : title1_;
    case conTBNAME2:
      return title2_.isEmpty() ? title1_ : title2_;
    case conTBFILE:
      // A planner with no path and one saved as the program's temporary file both show as
      // "[Unsaved]".
      return (filePath_.isEmpty() || IsTempFile()) ? QStringLiteral("[Unsaved]") : filePath_;
    default:
      return QString();
  }
}

bool TPlanner::IsTempFile() const {
  const QString temp = PlannerEnvironment().TempFile();
  if (temp.isEmpty() || filePath_.isEmpty()) return false;
  return PathsAreCaseSensitive() ? filePath_ == temp : filePath_.compare(temp, Qt::CaseInsensitive) == 0;
}

void TPlanner::SetFilePath(const QString& value) {
  filePath_ = value;
  // An empty path never reaches the network check and counts as local.
  isOnNetwork_ = !value.isEmpty() && PlannerEnvironment().IsNetworkPath(value);
  ToolbarPlannerPathChanged();
}

bool TPlanner::CanSendEmailsNow() const {
  bool anyEmail = false;
  for (const auto& r : resources_)
    if (!r->Email().isEmpty()) {
      anyEmail = true;
      break;
    }
  // Email needs at least one resource with an address; then, on a network planner restricted to
  // editing, only an updateable planner may send.
  if (!anyEmail) return false;
  if (isOnNetwork_ && allowEmailOnlyWhenEditing_) return updateable_;
  return allowEmail_;
}

bool TPlanner::IsVersion4() const { return versionInput_ == QLatin1String(VersionHeaders[conCurrentVersion]); }
