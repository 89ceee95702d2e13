// Opening a planner file of any version: loads its lines, checks the divider
// it declares and its end marker, removes the comments, recognises the
// version header and hands the lines to the reader of that version; then
// the planner is set up against the user's settings.
#include <QFile>
#include <optional>

#include "ModFileAbort.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModPlannerFileParts.h"
#include "ModPlannerFileProbe.h"
#include "ModPlannerFileSupport.h"
#include "ModPlannerLines.h"

namespace {

// Ends the read with a code (unless one is set already).
[[noreturn]] void Stop(int& errorFileRead, int code) {
  if (errorFileRead == 0) errorFileRead = code;
  throw EAbort();
}

}  // namespace

void TPlanner::ReadPlanner() {
  errorFileRead_ = 0;
  isLoaded_ = false;
  if (filePath_.isEmpty() || !QFile::exists(filePath_)) {
    errorFileRead_ = 2;
    return;
  }
  // A file that is no planner is refused from its first and last lines,
  // before it is read whole.
  if (const int code = PlannerFile::ProbeCode(filePath_, Divider())) {
    errorFileRead_ = code;
    return;
  }

  // The divider the read works with is the program's while it runs; it
  // stays the program's only when the read succeeds.
  std::optional<TDividerScope> divider;
  try {
    TPlannerLines lines;
    switch (lines.Read(filePath_)) {
      case TextCodec::ReadResult::Missing:
        errorFileRead_ = 2;
        return;
      case TextCodec::ReadResult::Failed:
        Stop(errorFileRead_, 4);
      case TextCodec::ReadResult::Ok:
        break;
    }
    if (lines.isEmpty()) Stop(errorFileRead_, 5);

    // A file declares its divider on its second line; any other second line
    // leaves the planner's own. A declared divider that the files cannot be
    // worked with refuses the file: a planner saved with it would not read
    // back. The end marker is checked with the divider.
    QString d = lines.size() < 2 ? QString() : PlannerFile::DeclaredDivider(QStringList{lines[0], lines[1]});
    if (!d.isEmpty() && !IsUsableFieldDivider(d)) Stop(errorFileRead_, 5);
    if (d.isEmpty()) d = Divider();
    if (lines.View(lines.size() - 1) != QString(d + d + d + PlannerFile::EndOfFileText())) Stop(errorFileRead_, 5);
    if (lines.size() < 2 || lines.View(1).isEmpty()) Stop(errorFileRead_, 4);

    divider.emplace(d);
    if (!lines.Clean()) Stop(errorFileRead_, 4);

    int version = -1;
    for (int i = 0; i < conVersionCount && version < 0 && !lines.isEmpty(); ++i)
      if (lines.View(0) == QLatin1String(VersionHeaders[i])) version = i;
    if (version < 0) Stop(errorFileRead_, 3);
    versionInput_ = QLatin1String(VersionHeaders[version]);
    versionOutput_ = version == conCurrentVersion ? versionInput_ : QString();

    if (version == conCurrentVersion)
      ReadPlannerVersion4(lines);
    else if (version == 0)
      ReadPlannerVersion21(lines);
    else
      ReadPlannerVersion3(lines);

    // The version 4.0 reader sets the tracking statuses as it reads the grid.
    TPlannerFileParts::SetUpAfterRead(*this, version == conCurrentVersion);

    divider_ = d;
    divider->Keep();
    if (d != QString(QChar(conDefaultDivider))) PlannerEnvironment().SetFileDivider(d);
  } catch (const EAbort&) {
    if (errorFileRead_ == 0) errorFileRead_ = 4;
  } catch (...) {
    if (errorFileRead_ == 0) errorFileRead_ = 4;
  }
}
