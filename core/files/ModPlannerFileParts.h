#pragma once
// The parts of a planner file that belong to units of their own: the
// memorised reports' lines, the icon icon tracks' lines, the
// checks run after a read and the tidying of category values before a save.
#include <QStringList>

class TPlanner;
class TPlannerLines;

class TPlannerFileParts {
 public:
  // Lines of one icon track.
  static constexpr int conTrackLines = 11;

  // count reports of two lines each from lines[first]. False when a line
  // cannot be interpreted; failedLine is then its index.
  static bool ReadReports(TPlanner& planner, const TPlannerLines& lines, int first, int count, int& failedLine);
  // The count line and the lines of the reports.
  static void WriteReports(const TPlanner& planner, QStringList& out);
  // count icon tracks of conTrackLines lines each.
  static bool ReadTracks(TPlanner& planner, const TPlannerLines& lines, int first, int count, int& failedLine);
  // The count line and the lines of the tracks.
  static void WriteTracks(const TPlanner& planner, QStringList& out);

  // The last step of a version 4.0 read: names made non-empty and unique;
  // the planner's ErrorNamesList is left as it is.
  static void CheckNames(TPlanner& planner);
  // The same for the older versions, which also set ErrorNamesList when a
  // name had to change.
  static void CheckNamesAndReport(TPlanner& planner);
  // After any read: personal views, memorised reports and tracking set up
  // (the statuses only when the reader has not worked them out already).
  static void SetUpAfterRead(TPlanner& planner, bool statusesSet);
  // Before a save to the planner's file: values no resource uses dropped.
  static void RemoveUnusedValues(TPlanner& planner);
};
