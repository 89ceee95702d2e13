#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "../common/MessageRecorder.h"
#include "ModProgEnvironment.h"
#include "PlannerTestSupport.h"
#include "SettingsFixture.h"

namespace {

// The planner model connected to a program object and the settings of a run.
class PlannerInTheProgram : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    prog.SetPresenter(recorder);
    environment = std::make_unique<TProgPlannerEnvironment>(prog, *ini);
    SetPlannerEnvironment(environment.get());
  }
  void TearDown() override {
    SetPlannerEnvironment(nullptr);
    environment.reset();
    SettingsFixture::TearDown();
  }
  TProg prog;
  std::shared_ptr<TMessageRecorder> recorder = std::make_shared<TMessageRecorder>();
  std::unique_ptr<TProgPlannerEnvironment> environment;
};

}  // namespace

TEST_F(PlannerInTheProgram, MessagesColoursAndTheTemporaryFile) {
  prog.VerticalColour = ColorToTColor(QColor(255, 0, 0));
  prog.TempFile = "/tmp/kv4test.tmp";
  EXPECT_EQ(PlannerEnvironment().VerticalColour(), QColor(255, 0, 0));

  TPlanner p;
  p.SetFilePath("/tmp/kv4test.tmp");
  p.SetTitleBar(conTBFILE);
  EXPECT_EQ(p.TitleToDisplay(), "[Unsaved]");

  EXPECT_EQ(p.ColumnField(9), -1);  // an internal error: logged, not shown
  EXPECT_TRUE(prog.ErrorLog.startsWith("Internal error in ColumnField"));
  EXPECT_TRUE(recorder->Shown.empty());

  // A refused category name is shown with its own message.
  class TPrompt : public TProgPlannerEnvironment {
   public:
    using TProgPlannerEnvironment::TProgPlannerEnvironment;
    bool InputQuery(const QString&, const QString&, QString& value) override {
      value = "and";
      return true;
    }
  } prompt(prog, *ini);
  SetPlannerEnvironment(&prompt);
  p.CategoryListUpdate(0, "", true);
  SetPlannerEnvironment(environment.get());
  ASSERT_EQ(recorder->Shown.size(), 1u);
  EXPECT_EQ(recorder->Shown[0].Caption, "Corvalen (Category name)");
  EXPECT_TRUE(recorder->Shown[0].Text.contains("[and]"));
  EXPECT_EQ(p.CategoryCount(), 0);
}

TEST_F(PlannerInTheProgram, PersonalViewsLiveInTheSettings) {
  TPlanner p;
  BuildFixturePlanner(p);
  p.SetFilePath("/plans/Office.kvf");
  const QString a = Sel({"N", "A", "Ann"}), b = Sel({"N", "B", "Bob"}), c = Sel({"N", "C", "Cy"});
  p.AddPersonalView(a);
  p.AddPersonalView(b);
  p.AddPersonalView(c);
  p.ChangePersonalViewDefault(3);
  p.DeletePersonalView(0);
  EXPECT_EQ(ini->GetView("/plans/Office.kvf", 1), b);
  EXPECT_EQ(ini->GetView("/plans/Office.kvf", 2), c);
  EXPECT_EQ(ini->GetView("/plans/Office.kvf", 3), CommentMarker);
  EXPECT_EQ(ini->GetDefaultView("/plans/Office.kvf"), 2);
}

namespace {

QByteArray FixtureBytes(const char* name) {
  QFile f(QDir(QStringLiteral(CORV_TEST_DATA)).filePath(QString::fromLatin1(name)));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A planner file with one huge bad line, in each format's reader: the file
// is refused with its code, and the session's error log quotes only the
// start of the line, with its length, so that the refusal costs little more
// than the read.
TEST_F(PlannerInTheProgram, AHugeBadLineIsRefusedAndLoggedShort) {
  constexpr int kLine = 1 << 21;
  const QByteArray huge(kLine, 'x');
  const QByteArray d("\xFE");
  const struct {
    const char* fixture;
    QByteArray from, to;
    const char* entry;  // how the log's entry begins
  } cases[] = {
      {"v4-small.kvf", "Number of names on file\r\n1\r\n", "Number of names on file\r\n" + huge + "\r\n",
       "Internal error in Error reading v4 file on line [16] in ["},
      {"v32-ward.kvf", "on file\r\n3\r\n", "on file\r\n" + huge + "\r\n",
       "Internal error in Error reading v3 file on line 26 [xxx"},
      {"v21-old.kvf", "\r\n21\r\n", "\r\n" + huge + "\r\n", "Internal error in Error reading v2.1 file on line 10 [xxx"},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    QByteArray bytes = FixtureBytes(c.fixture);
    ASSERT_TRUE(bytes.contains(c.from));
    bytes.replace(c.from, c.to);
    const QString path = dir.filePath(QString::fromLatin1(c.fixture));
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(bytes), bytes.size());
    }
    prog.ErrorLog.clear();
    TPlanner p;
    p.SetFilePath(path);
    p.ReadPlanner();
    EXPECT_EQ(p.ErrorFileRead(), 5);
    EXPECT_FALSE(p.IsLoaded());
    EXPECT_TRUE(recorder->Shown.empty());
    const QString log = prog.ErrorLog;
    EXPECT_TRUE(log.startsWith(QLatin1String(c.entry))) << log.left(300).toStdString();
    EXPECT_TRUE(log.contains("[" + path + "]")) << log.left(300).toStdString();
    // The line's start and its length; the entry is a few hundred
    // characters, whatever the line's size, and so is the last request.
    EXPECT_TRUE(log.contains("[" + QString(256, 'x') + "... (" + QString::number(kLine) + " characters)]"))
        << log.left(600).toStdString();
    EXPECT_LT(log.size(), 600 + 2 * path.size());
    EXPECT_LT(prog.LastError.Routine.size(), 600 + 2 * path.size());
  }
}
