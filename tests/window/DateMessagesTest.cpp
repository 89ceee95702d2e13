// Today's messages (message 309) as a user meets them: the planner opened
// at start-up shows its birthdays and reminders for today once the window
// is on the screen, and nothing when the planner's options are off.
#include <QTest>

#include "../common/QStringPrinter.h"
#include "Clock.h"
#include "FormCorvalen.h"
#include "ModPlanner.h"
#include "StartupFixture.h"

namespace {

class DateMessagesRun : public StartupFixture {
 protected:
  // The fixture planner with Ann born thirty years ago today and a reminder
  // for today; its birthday, start and reminder options as given.
  QString PlannerFile(const QString& name, bool options) {
    TPlanner p;
    BuildFixturePlanner(p);
    p.Toolbar().SetUpDefaultIcons();
    p.Resource(0)->SetBirthday(D(1994, 1, 10));
    p.SetReminder(QStringLiteral("Stocktake at noon"), D(2024, 1, 10));
    p.SetShowBirthdayMessages(options);
    p.SetShowStartEndMessages(options);
    p.SetShowReminders(options);
    const QString path = dir.filePath(name);
    p.SetFilePath(path);
    p.SetVersionOutput(QLatin1String(VersionHeaders[conCurrentVersion]));
    p.SavePlanner();
    EXPECT_EQ(p.ErrorFileSave(), 0);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }
  // The boxes of message 309 shown so far.
  QStringList TodaysMessages() const {
    QStringList texts;
    for (const TMessageBox& box : services.Recorder->Shown)
      if (box.Code == 309) texts << box.Text;
    return texts;
  }
};

}  // namespace

TEST_F(DateMessagesRun, StartUpShowsTodaysMessagesOnlyWithTheOptionsOn) {
  Clock::Fixed today(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
  for (const bool options : {true, false}) {
    SCOPED_TRACE(options ? "options on" : "options off");
    const QString path = PlannerFile(options ? "on.kvf" : "off.kvf", options);
    ASSERT_TRUE(StartProgram({path}, services));
    {
      TfrmCorvalen window;
      ASSERT_TRUE(window.Initialise());
      // Nothing is shown before the window is.
      EXPECT_TRUE(TodaysMessages().isEmpty());
      window.ShowAtStart();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
      QTest::qWait(50);
      const QStringList shown = TodaysMessages();
      if (options) {
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], "Happy birthday, Ann!\r\n\r\nStocktake at noon");
        // Once: activating the window again shows nothing more.
        window.activateWindow();
        QTest::qWait(50);
        EXPECT_EQ(TodaysMessages().size(), 1);
      } else {
        EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
      }
    }
    services.Recorder->Shown.clear();
  }
}
