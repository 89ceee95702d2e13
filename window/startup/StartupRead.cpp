// The start-up planner read on a thread of its own.
#include "StartupRead.h"

#include <QThread>
#include <array>
#include <functional>
#include <vector>

#include "ModGlobal.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModPlannerEnvironmentThread.h"
#include "ModPlannerFileProbe.h"

// What the read may ask of the program while it runs away from the window's
// thread. The settings of the file being read are copied before the read
// begins; messages and settings the read writes are kept and given to the
// program's services afterwards, in their order. Anything else (an input
// box, the file attributes, another file's settings, a setting asked for
// after the read wrote one) marks the read as missed: it is then done again
// on the window's thread, where every service answers as usual.
class TStartupReadEnvironment : public TPlannerEnvironment {
 public:
  TStartupReadEnvironment(const TPlannerEnvironment& program, const QString& path)
      : path_(path),
        vertical_(program.VerticalColour()),
        horizontal_(program.HorizontalColour()),
        tempFile_(program.TempFile()),
        anotherInstance_(program.AnotherInstance()),
        defaultView_(program.GetDefaultView(path)) {
    for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot)
      columnWidths_[static_cast<std::size_t>(slot)] = program.GetColumnWidth(path, slot);
    // The stored views up to the first number that has none, as the read
    // takes them.
    for (int n = 1; n <= 99; ++n) {
      views_.push_back(program.GetView(path, n));
      if (views_.back() == CommentMarker) break;
    }
  }

  bool Missed() const { return missed_; }
  void Miss() const { missed_ = true; }

  // Gives what the read kept to the program's services, in order.
  void GiveKept(TPlannerEnvironment& program) {
    for (const auto& call : kept_) call(program);
    kept_.clear();
  }

  int Error(int code, const QString& routine, const QString& info1, const QString& info2,
            const QString& info3) override {
    Keep([=](TPlannerEnvironment& p) { p.Error(code, routine, info1, info2, info3); });
    return mrOK;
  }
  bool InputQuery(const QString&, const QString&, QString&) override { return Missing(false); }

  QColor VerticalColour() const override { return vertical_; }
  QColor HorizontalColour() const override { return horizontal_; }
  QString TempFile() const override { return tempFile_; }
  bool AnotherInstance() const override { return anotherInstance_; }
  bool IsNetworkPath(const QString&) const override { return Missing(false); }

  void SetView(const QString& plannerPath, int number, const QString& text) override {
    KeepSetting([=](TPlannerEnvironment& p) { p.SetView(plannerPath, number, text); });
  }
  void ClearViews(const QString& plannerPath) override {
    KeepSetting([=](TPlannerEnvironment& p) { p.ClearViews(plannerPath); });
  }
  void SetDefaultView(const QString& plannerPath, int number) override {
    KeepSetting([=](TPlannerEnvironment& p) { p.SetDefaultView(plannerPath, number); });
  }
  QString GetQuickPrintReport(const QString&) const override { return Missing(QString()); }
  void SetQuickPrintReport(const QString& plannerPath, const QString& title) override {
    KeepSetting([=](TPlannerEnvironment& p) { p.SetQuickPrintReport(plannerPath, title); });
  }
  QString GetView(const QString& plannerPath, int number) const override {
    if (!Copied(plannerPath) || number < 1 || number > static_cast<int>(views_.size())) return Missing(CommentMarker);
    return views_[static_cast<std::size_t>(number - 1)];
  }
  int GetDefaultView(const QString& plannerPath) const override {
    return Copied(plannerPath) ? defaultView_ : Missing(0);
  }
  QString GetReminder(TDateTime) const override { return Missing(QString()); }
  bool GetReminderShowOld() const override { return Missing(false); }
  int GetColumnWidth(const QString& plannerPath, int slot) const override {
    if (!Copied(plannerPath) || slot < 0 || slot >= TPlanner::conColumnSlots) return Missing(100);
    return columnWidths_[static_cast<std::size_t>(slot)];
  }
  void SetColumnWidth(const QString& plannerPath, int slot, int width) override {
    KeepSetting([=](TPlannerEnvironment& p) { p.SetColumnWidth(plannerPath, slot, width); });
  }
  void SetFileDivider(const QString& divider) override {
    KeepSetting([=](TPlannerEnvironment& p) { p.SetFileDivider(divider); });
  }

  bool IsReadOnly(const QString&) const override { return Missing(false); }
  bool IsReadOnlyAfterOpen(const QString&) const override { return Missing(false); }
  bool SetReadOnly(const QString&, bool) override { return Missing(false); }
  bool CanAppend(const QString&) const override { return Missing(false); }
  QString EditingUser(const QString&) const override { return Missing(QString()); }
  void MarkNotEditing(const QString&) override { Miss(); }

 private:
  template <typename T>
  T Missing(T value) const {
    Miss();
    return value;
  }
  // The copy answers for the file being read until the read writes one of
  // its settings.
  bool Copied(const QString& plannerPath) const { return !settingWritten_ && plannerPath == path_; }
  void Keep(std::function<void(TPlannerEnvironment&)> call) { kept_.push_back(std::move(call)); }
  void KeepSetting(std::function<void(TPlannerEnvironment&)> call) {
    settingWritten_ = true;
    Keep(std::move(call));
  }

  QString path_;
  QColor vertical_, horizontal_;
  QString tempFile_;
  bool anotherInstance_;
  int defaultView_;
  std::array<int, TPlanner::conColumnSlots> columnWidths_{};
  std::vector<QString> views_;
  std::vector<std::function<void(TPlannerEnvironment&)>> kept_;
  bool settingWritten_ = false;
  mutable bool missed_ = false;
};

TStartupRead::TStartupRead(const QString& path) : path_(path) {}

TStartupRead::~TStartupRead() { Wait(); }

std::unique_ptr<TStartupRead> TStartupRead::Begin(const QString& path) {
  // The read changes the program's divider when the file declares another;
  // that is done on the window's thread.
  if (path.isEmpty()) return nullptr;
  const std::optional<QString> declared = PlannerFile::DeclaredDividerOfFile(path);
  if (!declared || (!declared->isEmpty() && *declared != FieldDivider)) return nullptr;
  std::unique_ptr<TStartupRead> read(new TStartupRead(path));
  read->planner_ = std::make_unique<TPlanner>();
  read->planner_->SetFilePath(path);
  read->environment_ = std::make_unique<TStartupReadEnvironment>(PlannerEnvironment(), path);
  TPlanner* planner = read->planner_.get();
  TStartupReadEnvironment* environment = read->environment_.get();
  read->thread_.reset(QThread::create([planner, environment] {
    const TThreadPlannerEnvironment services(*environment);
    try {
      planner->ReadPlanner();
    } catch (...) {
      environment->Miss();
    }
  }));
  read->thread_->start();
  return read;
}

void TStartupRead::Wait() {
  if (!thread_) return;
  thread_->wait();
  thread_.reset();
}

std::unique_ptr<TPlanner> TStartupRead::Finish() {
  Wait();
  if (!planner_ || !environment_ || environment_->Missed()) {
    planner_.reset();
    return nullptr;
  }
  environment_->GiveKept(PlannerEnvironment());
  return std::move(planner_);
}
