// The start-up planner read on a thread of its own while the main window is
// built: the planner, the settings it writes and the messages it raises are
// those of a read on the window's thread, and the program's services are
// only ever called on the window's thread.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QThread>
#include <atomic>
#include <functional>
#include <map>

#include "FormCorvalen.h"
#include "FormSplash.h"
#include "ModGlobal.h"
#include "ModPlanner.h"
#include "StartupFixture.h"
#include "StartupRead.h"

namespace {

// Per-planner settings kept in memory; every call notes whether it came from
// a thread other than the window's.
class TNotingEnvironment : public TRecordingEnvironment {
 public:
  int Error(int code, const QString& routine, const QString& info1, const QString& info2,
            const QString& info3) override {
    Note();
    return TRecordingEnvironment::Error(code, routine, info1, info2, info3);
  }
  QString GetView(const QString& path, int number) const override {
    Note();
    const auto views = Views.find(path);
    if (views == Views.end()) return CommentMarker;
    const auto it = views->second.find(number);
    return it == views->second.end() ? CommentMarker : it->second;
  }
  int GetDefaultView(const QString& path) const override {
    Note();
    if (OnDefaultView) OnDefaultView();
    const auto it = DefaultViews.find(path);
    return it == DefaultViews.end() ? 0 : it->second;
  }
  int GetColumnWidth(const QString& path, int slot) const override {
    Note();
    const auto it = Widths.find({path, slot});
    return it == Widths.end() ? 100 : it->second;
  }
  void SetColumnWidth(const QString& path, int slot, int width) override {
    Note();
    Widths[{path, slot}] = width;
  }
  void SetView(const QString& path, int number, const QString& text) override {
    Note();
    TRecordingEnvironment::SetView(path, number, text);
  }
  void ClearViews(const QString& path) override {
    Note();
    TRecordingEnvironment::ClearViews(path);
  }
  void SetDefaultView(const QString& path, int number) override {
    Note();
    TRecordingEnvironment::SetDefaultView(path, number);
  }
  void SetFileDivider(const QString& divider) override {
    Note();
    Dividers << divider;
  }

  // The settings of one planner copied to another path.
  void CopySettings(const QString& from, const QString& to) {
    if (Views.count(from)) Views[to] = Views[from];
    if (DefaultViews.count(from)) DefaultViews[to] = DefaultViews[from];
    for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot)
      if (Widths.count({from, slot})) Widths[{to, slot}] = Widths[{from, slot}];
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const auto& m : Messages) codes.push_back(m.Code);
    return codes;
  }

  std::map<std::pair<QString, int>, int> Widths;
  QStringList Dividers;
  std::function<void()> OnDefaultView;
  mutable std::atomic<int> OffThread{0};

 private:
  void Note() const {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++OffThread;
  }
};

// The parts of a read planner a user sees or the settings depend on.
struct TReadPlanner {
  int Error = -1;
  int Resources = 0;
  QString Title1, Title2;
  QStringList PersonalViews;
  int DefaultView = 0;
  std::vector<int> Widths;
  int Reports = 0;

  explicit TReadPlanner(const TPlanner& p)
      : Error(p.ErrorFileRead()),
        Resources(p.ResourceCount()),
        Title1(p.Title1()),
        Title2(p.Title2()),
        DefaultView(p.DefaultViewIndex()),
        Reports(p.ReportCount()) {
    for (int i = 0; i < p.PersonalViewCount(); ++i) PersonalViews << p.PersonalView(i);
    for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot) Widths.push_back(p.GetColumnWidth(slot));
  }
  bool operator==(const TReadPlanner&) const = default;
};

void PrintTo(const TReadPlanner& p, std::ostream* os) {
  *os << "error " << p.Error << ", " << p.Resources << " resources, views ["
      << p.PersonalViews.join(" | ").toStdString() << "], default " << p.DefaultView << ", " << p.Reports
      << " reports";
}

class StartupRead : public StartupFixture {
 protected:
  static QString Fixture(const char* name) {
    return QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../data/") + QLatin1String(name));
  }
  QString Copy(const QString& from, const QString& name) {
    const QString path = dir.filePath(name);
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(from, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }
  // The file with its first line matching `from` replaced by `to`.
  QString Damaged(const QString& from, const QString& name, const QByteArray& match, const QByteArray& to) {
    QFile f(from);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    const qsizetype at = bytes.indexOf(match);
    EXPECT_GE(at, 0);
    bytes.replace(at, match.size(), to);
    return TextFile(name, bytes);
  }
};

}  // namespace

// Each file read on the thread of its own and on the window's thread with
// the same stored settings: the same planner, the same settings written
// back, the same messages, and not one call to the program's services away
// from the window's thread.
TEST_F(StartupRead, GivesWhatAReadOnTheWindowsThreadGives) {
  struct TCase {
    const char* Name;
    std::function<QString(const QString&)> File;  // name -> path
    std::function<void(TNotingEnvironment&, const QString&)> Settings;
  };
  const auto small = [this](const QString& name) { return Copy(SmallPlanner(), name); };
  const std::vector<TCase> cases = {
      {"small planner, nothing stored", small, {}},
      {"stored views, a default view and column widths", small,
       [](TNotingEnvironment& e, const QString& path) {
         e.Views[path] = {{1, Sel({"N", "Mine", "Ann"})}, {2, Sel({"C", "Blues", "Team", "Blue"})}};
         e.DefaultViews[path] = 2;
         e.Widths[{path, 0}] = 140;
         e.Widths[{path, 1}] = 60;
       }},
      {"a stored view naming nobody is dropped and the views written back", small,
       [](TNotingEnvironment& e, const QString& path) {
         e.Views[path] = {{1, Sel({"N", "Gone", "Zed"})}, {2, Sel({"N", "Mine", "Ann"})}};
       }},
      {"a planner with reports, tracks and notes", [this](const QString& name) { return Copy(Fixture("v4-full.kvf"), name); },
       {}},
      {"a version 3 planner", [this](const QString& name) { return Copy(Fixture("v32-ward.kvf"), name); }, {}},
      {"a damaged count in the names", [this](const QString& name) {
         return Damaged(SmallPlanner(), name, "Number of names on file\r\n1", "Number of names on file\r\nx");
       }, {}},
      {"no end marker", [this](const QString& name) { return TextFile(name, "Corvalen v4.0\r\n\xfe\xfe\xfe" "DO NOT MODIFY THIS FILE\r\n9\xfe" "1\r\n"); },
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNotingEnvironment early;
    const QString a = c.File(QStringLiteral("early.kvf"));
    if (c.Settings) c.Settings(early, a);
    std::unique_ptr<TStartupRead> read = TStartupRead::Begin(a);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FilePath(), a);
    std::unique_ptr<TPlanner> planner = read->Finish();
    ASSERT_NE(planner, nullptr);
    EXPECT_EQ(early.OffThread, 0);

    TNotingEnvironment here;
    const QString b = c.File(QStringLiteral("here.kvf"));
    if (c.Settings) c.Settings(here, b);
    TPlanner own;
    own.SetFilePath(b);
    own.ReadPlanner();

    EXPECT_EQ(TReadPlanner(*planner), TReadPlanner(own));
    EXPECT_EQ(early.Codes(), here.Codes());
    EXPECT_EQ(early.Views[a], here.Views[b]);
    EXPECT_EQ(early.Dividers, here.Dividers);
    EXPECT_EQ(FieldDivider, QString(QChar(conDefaultDivider)));
  }
}

// What the settings copy holds is checked against the rows above: a view
// left out of the stored views comes back as a real one would.
TEST_F(StartupRead, TakesTheStoredSettingsOfTheFileItReads) {
  TNotingEnvironment e;
  const QString path = Copy(SmallPlanner(), "Rota.kvf");
  e.Views[path] = {{1, Sel({"N", "Mine", "Ann"})}, {2, Sel({"C", "Blues", "Team", "Blue"})}, {4, Sel({"N", "Far", "Ann"})}};
  e.DefaultViews[path] = 2;
  e.Widths[{path, 0}] = 150;
  e.Views[dir.filePath("Other.kvf")] = {{1, Sel({"N", "Not this one", "Ann"})}};
  std::unique_ptr<TPlanner> planner = TStartupRead::Begin(path)->Finish();
  ASSERT_NE(planner, nullptr);
  // Views stop at the first number without one, as the read takes them.
  EXPECT_EQ(planner->PersonalViewCount(), 2);
  EXPECT_EQ(planner->PersonalView(1), Sel({"C", "Blues", "Team", "Blue"}));
  EXPECT_EQ(planner->DefaultViewIndex(), 2);
  EXPECT_EQ(planner->GetColumnWidth(0), 150);
  EXPECT_EQ(planner->GetColumnWidth(1), 100);
}

// A file that declares a divider other than the one in force changes the
// program's divider when read: it is left to the window's thread.
TEST_F(StartupRead, FileWithAnotherDividerIsLeftToTheWindowsThread) {
  TNotingEnvironment e;
  const QString other = Copy(SmallPlanner(), "Other.kvf");
  QFile f(other);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  f.close();
  bytes.replace('\xfe', '|');
  const QString piped = TextFile("Piped.kvf", bytes);
  EXPECT_EQ(TStartupRead::Begin(piped), nullptr);
  EXPECT_EQ(FieldDivider, QString(QChar(conDefaultDivider)));
  // A file that declares the divider in force is read on a thread of its
  // own; a path that is no file is left to the window's thread, which
  // reports it.
  EXPECT_NE(TStartupRead::Begin(other), nullptr);
  EXPECT_EQ(TStartupRead::Begin(dir.filePath("missing.kvf")), nullptr);
  EXPECT_EQ(TStartupRead::Begin(dir.path()), nullptr);
  EXPECT_EQ(TStartupRead::Begin(QString()), nullptr);
}

// Dropped before it is finished (a window made and freed at once): the read
// is waited for and gives nothing to the program's services.
TEST_F(StartupRead, DroppedUnfinishedGivesNothing) {
  TNotingEnvironment e;
  const QString path = Damaged(SmallPlanner(), "Bad.kvf", "Number of names on file\r\n1", "Number of names on file\r\nx");
  e.Views[path] = {{1, Sel({"N", "Gone", "Zed"})}};
  TStartupRead::Begin(path).reset();
  EXPECT_TRUE(e.Messages.empty());
  EXPECT_EQ(e.Views[path].at(1), Sel({"N", "Gone", "Zed"}));
  EXPECT_EQ(e.OffThread, 0);
}

// ---- Through the start-up and the main window.

// The window made after the start-up shows its splash, then takes the
// settings for the read (still on the window's thread), and the read runs
// while the window builds itself; Initialise takes the planner over.
TEST_F(StartupRead, WindowAfterTheStartUpBeginsTheReadWithTheSplashOnScreen) {
  const QString path = Planner("Rota.kvf");
  ASSERT_TRUE(StartProgram({path}, services));
  TNotingEnvironment e;
  e.Views[path] = {{1, Sel({"N", "Mine", "Ann"})}};
  bool splashSeen = false;
  QString splashText;
  e.OnDefaultView = [&] {
    if (splashSeen || !frmCorvalen) return;
    auto* splash = qobject_cast<TfrmSplash*>(frmCorvalen->Splash());
    splashSeen = splash && splash->isVisible();
    if (splash) splashText = splash->lblLoading()->text();
  };
  TfrmCorvalen window;
  EXPECT_TRUE(splashSeen);
  EXPECT_EQ(splashText, "Opening planner file...");
  e.OnDefaultView = nullptr;
  ASSERT_TRUE(window.Initialise());
  ASSERT_NE(window.Planner(), nullptr);
  EXPECT_EQ(window.Planner()->FilePath(), path);
  EXPECT_EQ(window.Planner()->ErrorFileRead(), 0);
  EXPECT_EQ(window.Planner()->PersonalViewCount(), 1);
  EXPECT_EQ(e.OffThread, 0);
  // Only the first window after the start-up reads this way.
  EXPECT_FALSE(TakeStartupReadRequest());
}

// A damaged start-up planner read while the window was built: its message
// comes on the window's thread with the splash on screen, then the open
// dialog, as when the window reads it itself.
TEST_F(StartupRead, DamagedStartUpPlannerGivesItsMessagesOnTheWindowsThread) {
  const QString damaged = Damaged(SmallPlanner(), "Bad.kvf", "Number of names on file\r\n1", "Number of names on file\r\nx");
  const QString good = Planner("Rota.kvf");
  ASSERT_TRUE(StartProgram({damaged}, services));
  TNotingEnvironment e;
  e.Answers = {mrOK, mrOK};
  chooser.Answers = {good};
  TfrmCorvalen window;
  ASSERT_TRUE(window.Initialise());
  // The reader's own note of the line, then the read error, then the dialog.
  EXPECT_EQ(e.Codes(), std::vector<int>{0});
  EXPECT_EQ(Codes(), std::vector<int>{5});
  EXPECT_EQ(chooser.Asked, 1);
  EXPECT_EQ(e.OffThread, 0);
  EXPECT_EQ(window.Planner()->FilePath(), good);
}

// A start-up file changed after the window was made is read afresh; a window
// freed before Initialise waits for its read and frees the objects.
TEST_F(StartupRead, AnotherFileThanTheOneBegunIsReadAfresh) {
  const QString first = Planner("Rota.kvf");
  const QString second = Copy(Fixture("v4-full.kvf"), "Full.kvf");
  ASSERT_TRUE(StartProgram({first}, services));
  {
    TfrmCorvalen window;
    Prog->PlannerFile = second;
    ASSERT_TRUE(window.Initialise());
    EXPECT_EQ(window.Planner()->FilePath(), second);
    EXPECT_EQ(window.Planner()->ErrorFileRead(), 0);
  }
  ASSERT_TRUE(StartProgram({first}, services));
  { TfrmCorvalen unused; }
  EXPECT_EQ(Prog, nullptr);
}

// The window comes up with every command set for its planner, whether the
// planner is held for editing or was opened read-only: as showing the
// planner again would set them.
TEST_F(StartupRead, WindowComesUpWithItsCommandsSetForThePlanner) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "opened read-only" : "held for editing");
    const QString path = Planner(readOnly ? "Shared.kvf" : "Rota.kvf");
    if (readOnly) QFile::setPermissions(path, QFile::ReadOwner);
    ASSERT_TRUE(StartProgram({path}, services));
    TfrmCorvalen window;
    ASSERT_TRUE(window.Initialise());
    ASSERT_EQ(window.Planner()->Updateable(), !readOnly);
    const auto states = [&window] {
      std::map<QString, bool> enabled;
      for (const QAction* a : window.findChildren<QAction*>())
        if (!a->objectName().isEmpty()) enabled[a->objectName()] = a->isEnabled();
      return enabled;
    };
    const std::map<QString, bool> started = states();
    window.DisplayPlanner(false);
    EXPECT_EQ(started, states());
    EXPECT_EQ(window.Action("actSave")->isEnabled(), !readOnly);
    EXPECT_EQ(window.Action("actAdd")->isEnabled(), !readOnly);
  }
}
