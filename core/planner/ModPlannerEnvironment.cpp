/*
 * Chooses which TPlannerEnvironment answers PlannerEnvironment(), and supplies the default
 * answers. A thread-local pointer set by TThreadPlannerEnvironment wins. Otherwise the
 * program-wide pointer set by SetPlannerEnvironment answers, and it falls back to the built-in
 * default object. Each thread scope saves the thread's previous pointer and restores it when
 * destroyed, so scopes nest and must end in reverse order on the thread that made them. The
 * defaults log messages and answer OK, keep no settings, and pass the file questions to the
 * FileAttributes, NetworkPaths and RegularFile helpers.
 */
#include "ModPlannerEnvironment.h"
#include "ModPlannerEnvironmentThread.h"

#include <QFile>
#include <QtGlobal>

#include "FileAttributes.h"
#include "NetworkPaths.h"
#include "RegularFile.h"

namespace {

TPlannerEnvironment defaultEnvironment;
// Never null: SetPlannerEnvironment maps nullptr back to defaultEnvironment, so PlannerEnvironment
// can dereference it unchecked.
TPlannerEnvironment* current = &defaultEnvironment;
// Services of this thread alone, in place of the program's.
thread_local TPlannerEnvironment* threadEnvironment = nullptr;

}  // namespace

// A thread's own services take precedence; threads without a TThreadPlannerEnvironment in scope
// all share current.
TPlannerEnvironment& PlannerEnvironment() { return threadEnvironment ? *threadEnvironment : *current; }

TThreadPlannerEnvironment::TThreadPlannerEnvironment(TPlannerEnvironment& environment)
    : previous_(threadEnvironment) {
  threadEnvironment = &environment;
}

TThreadPlannerEnvironment::~TThreadPlannerEnvironment() { threadEnvironment = previous_; }

void SetPlannerEnvironment(TPlannerEnvironment* environment) {
  current = environment ? environment : &defaultEnvironment;
}

int TPlannerEnvironment::Error(int code, const QString& routine, const QString& info1, const QString& info2,
                               const QString& info3) {
  qWarning("Planner message %d in %s: %s %s %s", code, qPrintable(routine), qPrintable(info1), qPrintable(info2),
           qPrintable(info3));
  // Every message, including a question, is answered OK here, so callers carry on as if the user
  // agreed.
  return mrOK;
}

// Reports a cancel and leaves value as the caller set it.
bool TPlannerEnvironment::InputQuery(const QString&, const QString&, QString&) { return false; }

bool TPlannerEnvironment::IsNetworkPath(const QString& path) const { return NetworkPaths::IsNetworkPath(path); }

void TPlannerEnvironment::SetView(const QString&, int, const QString&) {}
void TPlannerEnvironment::ClearViews(const QString&) {}
void TPlannerEnvironment::SetDefaultView(const QString&, int) {}
QString TPlannerEnvironment::GetQuickPrintReport(const QString&) const { return QString(); }
void TPlannerEnvironment::SetQuickPrintReport(const QString&, const QString&) {}
int TPlannerEnvironment::GetColumnWidth(const QString&, int) const { return 100; }
void TPlannerEnvironment::SetColumnWidth(const QString&, int, int) {}
void TPlannerEnvironment::SetFileDivider(const QString&) {}

bool TPlannerEnvironment::IsReadOnly(const QString& path) const { return FileAttributes::IsReadOnly(path); }

bool TPlannerEnvironment::IsReadOnlyAfterOpen(const QString& path) const {
  return FileAttributes::IsReadOnlyAfterOpen(path);
}

bool TPlannerEnvironment::SetReadOnly(const QString& path, bool readOnly) {
  return FileAttributes::SetReadOnly(path, readOnly);
}

bool TPlannerEnvironment::CanAppend(const QString& path) const {
  QFile f;
  // The QFile is local, so the file is closed when it goes out of scope at return; any result
  // other than Opened counts as not appendable.
  return RegularFile::Open(f, path, QIODevice::WriteOnly | QIODevice::Append) == RegularFile::OpenResult::Opened;
}

QString TPlannerEnvironment::EditingUser(const QString&) const { return QString(); }
void TPlannerEnvironment::MarkNotEditing(const QString&) {}
