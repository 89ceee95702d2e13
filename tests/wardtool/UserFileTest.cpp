// Network user files as the administrator sees them, and the "Monitor users"
// tab that lists them and deletes them.
#include <QTabWidget>

#include "Clock.h"
#include "FileAttributes.h"
#include "FormWardtool.h"
#include "LockFile.h"
#include "ModDates.h"
#include "ModNetworkUserFile.h"
#include "ModScramble.h"
#include "ModUserFileView.h"
#include "ModWardtoolGlobal.h"
#include "TextCodec.h"
#include "WardtoolWindowSupport.h"

namespace {

// Every stored stamp and every expected row is counted back from this moment, so a test does not
// depend on when it runs.
const QDateTime kNow(QDate(2026, 12, 14), QTime(9, 30, 40));

// Builds one user entry last updated minutesAgo minutes before kNow, with the seconds dropped: for
// 9, 09:30:40 becomes 09:21:40 and is stored as 09:21. A negative count puts the update in the
// future.
TNetworkUser User(const QString& name, int minutesAgo, bool editing = false, int entry = 1) {
  TNetworkUser u;
  u.UserName = name;
  const QDateTime at = kNow.addSecs(-60 * minutesAgo);
  // Rebuilding the time from its hour and minute only drops the seconds, so the stored stamp
  // matches the minute precision of the text Row builds.
  u.LastUpdate = DateTimeFromQt(QDateTime(at.date(), QTime(at.time().hour(), at.time().minute())));
  u.Editing = editing;
  u.EntryNo = entry;
  return u;
}

// The text a listed entry should show: name, then the flags, each passed with its own trailing ";
// ", then the update time in the current locale to the minute.
QString Row(const QString& name, const QString& flags, int minutesAgo) {
  const QDateTime at = kNow.addSecs(-60 * minutesAgo);
  return name + " <" + flags + "last updated " + QLocale().toString(at, "ddd, d MMM yyyy hh:mm") + ">";
}

// A user file line whose entry holds the plain text given, at position 1.
QString RawLine(const QString& plain) { return EncodeText(1, 1, "1") + EncodeText(79, 1, plain); }

// One case: the file to create, and the rows and enabled state that ShowUserFile must give for it.
struct TUserCase {
  const char* Name;
  QString File;                 // the user file's name
  std::optional<QStringList> Lines;  // none: no file; an empty list: zero bytes
  // Either one row per entry or a single message row; every missing, empty or unreadable file
  // gives one message.
  QStringList Rows;
  // True only in the cases where entries are listed.
  bool Enabled;
};

std::vector<TUserCase> UserCases() {
  // A user file written with no users, which the cases call comments-only.
  const QStringList commentsOnly = NetworkUserFileLines({});
  // A valid entry line whose first character is replaced by a DEL character. It is added after a
  // valid line, so one bad line makes the whole file read as corrupt rather than partly listed.
  const QString corrupt = QChar(0x7F) + EncodeNetworkUserLine(User("ann", 1), 0).mid(1);
  // 30 plus 5 characters, so cutting the name to 30 drops the last five.
  const QString longName = QString("abcdefghij").repeated(3) + "klmno";
  // Entries stamped 9 minutes ago are active and 10 minutes ago inactive, so the cut lies between
  // them; an entry stamped in the future still counts as active. The file's name alone picks the
  // application or the planner message.
  return {
      {"Missing", "Rota.kvf.usr", std::nullopt, {"The selected file cannot be found."}, false},
      {"CommentsOnly", "Rota.kvf.usr", commentsOnly, {"No users are accessing this planner file at the moment."}, false},
      {"ZeroBytes", "Rota.kvf.usr", QStringList{}, {"No users are accessing this planner file at the moment."}, false},
      {"ApplicationCommentsOnly", "corvbase.exe.usr", commentsOnly,
       {"No users are running Corvalen from the network at the moment."}, false},
      {"ApplicationOfThisPlatform", "Corvalen40.usr", QStringList{},
       {"No users are running Corvalen from the network at the moment."}, false},
      {"ActiveAndInactive", "Rota.kvf.usr",
       NetworkUserFileLines({User("ann", 9), User("bob", 10, false, 2), User("cy", -9, false, 3)}),
       {Row("ann", "active; ", 9), Row("bob", "inactive; ", 10), Row("cy", "active; ", -9)}, true},
      {"Editing", "Rota.kvf.usr", NetworkUserFileLines({User("dee", 2, true, 7)}), {Row("dee", "editing; active; ", 2)},
       true},
      {"CorruptFirstCharacter", "Rota.kvf.usr", NetworkUserFileLines({User("ann", 1)}) + QStringList{corrupt},
       {"This user file could not be read; it may be corrupted."}, false},
      {"GarbageLine", "Rota.kvf.usr", QStringList{"x"}, {"This user file could not be read; it may be corrupted."}, false},
      {"NameCutTo30", "Rota.kvf.usr", QStringList{RawLine("20261214000010925N35" + longName)},
       {Row(longName.left(30), "active; ", 5)}, true},
      // Login names that the code page cannot hold, as the planner program
      // writes them: shown as the names they stand for; the form of a name
      // too long for that, as it stands.
      {"NamesOutsideTheCodePage", "Rota.kvf.usr",
       NetworkUserFileLines({User(":g0a6eaemzn", 3, true, 2), User(":ukasz-d7a", 4, false, 3),
                             User(":ihqwcrb4cv8a8dqg056pqjye", 4, false, 4),
                             User(";b1abfaaepdrnnbgef5ti3t70WIOJn", 5, false, 5)}),
       {Row("Дмитрий", "editing; active; ", 3), Row("Łukasz", "active; ", 4), Row("他们为什么不说中文", "active; ", 4),
        Row(";b1abfaaepdrnnbgef5ti3t70WIOJn", "active; ", 5)},
       true},
  };
}

// gtest finds this by argument lookup and prints only the case name in failure output, not the
// whole parameter.
void PrintTo(const TUserCase& c, std::ostream* os) { *os << c.Name; }

class UserFileRows : public ::testing::TestWithParam<TUserCase> {};

}  // namespace

TEST_P(UserFileRows, ShowsEntriesOrOneMessage) {
  const TUserCase& c = GetParam();
  // Fixes the clock for the test's span, so active and inactive are judged against the same kNow
  // that Row used.
  Clock::Fixed now(kNow);
  QTemporaryDir dir;
  const QString path = dir.filePath(c.File);
  // No lines means no file is created, giving the "cannot be found" case; an empty list writes a
  // file of zero bytes.
  if (c.Lines) {
    if (c.Lines->isEmpty()) {
      ASSERT_TRUE(PutBytes(path, {}));
    } else {
      ASSERT_TRUE(TextCodec::WriteLines(path, *c.Lines));
    }
  }
  const Wardtool::TUserFileView view = Wardtool::ShowUserFile(path);
  EXPECT_EQ(view.Rows, c.Rows);
  EXPECT_EQ(view.Enabled, c.Enabled);
}

// Each case's Name becomes its test name, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(UserFiles, UserFileRows, ::testing::ValuesIn(UserCases()),
                         [](const ::testing::TestParamInfo<TUserCase>& info) { return std::string(info.param.Name); });

TEST(UserFileNames, ApplicationUserFiles) {
  struct {
    const char* Path;
    bool Application;
  } const cases[] = {
      {"/srv/corvalen/corvbase.exe.usr", true}, {"C:\\Corvalen\\CORVBASE.EXE.USR", true},
      {"/srv/corvalen/Corvalen40.usr", true},   {"/srv/corvalen/corvalen40.USR", true},
      {"exe.usr", false},                       {"x.exe.usr", true},
      {"/srv/plans/Rota.kvf.usr", false},       {"/srv/plans/MyCorvalen40.usr", false},
  };
  // Case is ignored and both separators are accepted. A bare "exe.usr" is not an application file
  // while "x.exe.usr" is, and a longer name that only ends in the application file's name is not
  // one.
  for (const auto& c : cases) EXPECT_EQ(Wardtool::IsApplicationUserFile(c.Path), c.Application) << c.Path;
  // The planner is the user file's path with ".usr" removed; an application user file has none and
  // gives an empty string.
  EXPECT_EQ(Wardtool::PlannerOfUserFile("/srv/plans/Rota.kvf.usr"), "/srv/plans/Rota.kvf");
  EXPECT_EQ(Wardtool::PlannerOfUserFile("/srv/corvalen/Corvalen40.usr"), "");
}

namespace {

// Sets up an ini with one application folder and one planner folder, each holding a user file,
// plus a planner file and a file of another extension that the list must leave out.
class UsersTab : public WardtoolWindowTest {
 protected:
  void SetUp() override {
    WardtoolWindowTest::SetUp();
    app = Dir("app");
    plans = Dir("plans");
    TWardtoolINI ini(IniPath());
    ini.SetAppDir(app);
    ini.AddPlannerDir(1, plans);
    appUsers = QDir(app).filePath("Corvalen40.usr");
    planner = QDir(plans).filePath("Rota.kvf");
    plannerUsers = planner + ".usr";
    // The application user file holds one active user updated a minute ago; the planner's holds
    // one editing user updated 3 minutes ago.
    ASSERT_TRUE(TextCodec::WriteLines(appUsers, NetworkUserFileLines({User("ann", 1)})));
    ASSERT_TRUE(TextCodec::WriteLines(plannerUsers, NetworkUserFileLines({User("bob", 3, true)})));
    // The planner must exist, since the delete tests check and clear its read-only flag.
    ASSERT_TRUE(PutBytes(planner, "planner"));
    ASSERT_TRUE(PutBytes(QDir(plans).filePath("Rota.kvf.log"), "not a user file"));
  }
  // Selects a row of the user-file list by index: 0 is the application file and 1 the planner's,
  // the order the listing test expects.
  void Click(TfrmWardtool& w, int row) {
    auto* list = Child<QListWidget>(w, "lstUserFiles");
    list->setCurrentRow(row);
  }
  QString app, plans, appUsers, planner, plannerUsers;
  // Set for the fixture's lifetime, so each test on this tab reads stamps against kNow.
  Clock::Fixed now{kNow};
};

}  // namespace

TEST_F(UsersTab, ListsUserFilesAndShowsTheClickedOne) {
  TfrmWardtool w(IniPath());
  w.show();
  Child<QTabWidget>(w, "tabWardtool")->setCurrentIndex(TfrmWardtool::conTabUsers);
  // The application file comes first, and the ".log" file beside the planner is left out.
  EXPECT_EQ(w.UserFileList(), (QStringList{appUsers, plannerUsers}));
  auto* users = Child<QListWidget>(w, "lstUserFile");
  auto* del = Child<QPushButton>(w, "cmdDeleteUserFile");
  // Until a file is clicked, nothing is shown and delete stays disabled.
  EXPECT_FALSE(del->isEnabled());
  EXPECT_EQ(users->count(), 0);
  Click(w, 1);
  EXPECT_EQ(w.CurrentUserFile(), plannerUsers);
  EXPECT_EQ(Child<QLineEdit>(w, "txtUserFile")->toolTip(), plannerUsers);
  EXPECT_EQ(Child<QListWidget>(w, "lstUserFiles")->toolTip(), plannerUsers);
  EXPECT_EQ(Rows(users), QStringList{Row("bob", "editing; active; ", 3)});
  EXPECT_TRUE(users->isEnabled());
  EXPECT_TRUE(del->isEnabled());
  // The file changes on disk: Refresh of the user list reads it again.
  ASSERT_TRUE(TextCodec::WriteLines(plannerUsers, NetworkUserFileLines({})));
  QTest::mouseClick(Child<QPushButton>(w, "cmdRefreshUserList"), Qt::LeftButton);
  EXPECT_EQ(Rows(users), QStringList{"No users are accessing this planner file at the moment."});
  EXPECT_FALSE(users->isEnabled());
  // Refresh of the file list clears the shown users but keeps the current file.
  QTest::mouseClick(Child<QPushButton>(w, "cmdRefreshUserFilesList"), Qt::LeftButton);
  // The shown users are cleared and delete disabled, although the current file is kept.
  EXPECT_EQ(users->count(), 0);
  EXPECT_FALSE(del->isEnabled());
  EXPECT_EQ(w.CurrentUserFile(), plannerUsers);
}

// The planner's user file holds a login name only cut to 30 characters or,
// for a long name the code page cannot hold, as a hash; the lock file of
// the copy that holds the planner holds the name itself. The holder's entry
// (its entry number and the name the file holds for that login name) is
// shown by the lock file's name, cut to 64 characters and cleaned as the
// planner program's caption shows it; every other entry as the file holds it.
TEST_F(UsersTab, TheEditorIsShownByTheNameItsLockFileHolds) {
  const QString lukasz = QString::fromUtf8("Łukasz Wojciechowski-Brzęczyszczykiewicz");
  const QString maximiliane = "Maximiliane Alexandra von Hohenzollern";
  // The name as the user file holds it: NetworkUserNameInFile's form, cut to 30 characters.
  const auto inFile = [](const QString& login) { return NetworkUserNameInFile(login).left(30); };
  // Only the editing entry 7 may take the lock file's name, and only when the lock's user matches
  // it; entry 3 always shows the stored name.
  const struct {
    const char* name;
    QString login;          // the name in the user file's entries 7 (editing) and 3
    std::optional<QString> lockUser;  // none: no lock file
    int lockEntry;
    QString shown7, shown3;
  } cases[] = {
      {"a long name the code page cannot hold", lukasz, lukasz, 7, lukasz, inFile(lukasz)},
      {"a long name the code page holds", maximiliane, maximiliane, 7, maximiliane, maximiliane.left(30)},
      {"a name of 70 characters", QString::fromUtf8("Ł").repeated(70), QString::fromUtf8("Ł").repeated(70), 7,
       QString::fromUtf8("Ł").repeated(64), inFile(QString::fromUtf8("Ł").repeated(70))},
      {"format characters", QString::fromUtf8("\u202EŁukasz\u200B Wojciechowski-Brzęczyszczykiewicz"),
       QString::fromUtf8("\u202EŁukasz\u200B Wojciechowski-Brzęczyszczykiewicz"), 7,
       QString::fromUtf8("Łukasz Wojciechowski-Brzęczyszczykiewicz"),
       inFile(QString::fromUtf8("\u202EŁukasz\u200B Wojciechowski-Brzęczyszczykiewicz"))},
      {"a lock file of another name", lukasz, QString("rita"), 7, inFile(lukasz), inFile(lukasz)},
      {"no lock file", lukasz, std::nullopt, 0, inFile(lukasz), inFile(lukasz)},
  };
  TfrmWardtool w(IniPath());
  w.show();
  Click(w, 1);
  // One window serves every case; each pass writes the user file and the lock again and then
  // refreshes, so a case depends only on its own pass.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(TextCodec::WriteLines(
        plannerUsers, NetworkUserFileLines({User(inFile(c.login), 2, true, 7), User(inFile(c.login), 4, false, 3)})));
    // Clears the lock left by the previous case, so that the no-lock case really has none.
    QFile::remove(planner + ".lck");
    if (c.lockUser) {
      LockFile::Holder holder;
      holder.User = *c.lockUser;
      holder.Machine = "desk-2";
      holder.Process = 4242;
      // Matches the editing entry written above.
      holder.Entry = c.lockEntry;
      ASSERT_TRUE(PutBytes(planner + ".lck", LockFile::Encode(holder)));
    }
    QTest::mouseClick(Child<QPushButton>(w, "cmdRefreshUserList"), Qt::LeftButton);
    EXPECT_EQ(Rows(Child<QListWidget>(w, "lstUserFile")),
              (QStringList{Row(c.shown7, "editing; active; ", 2), Row(c.shown3, "active; ", 4)}));
  }
}

TEST_F(UsersTab, BrowseNamesTheKindOfUserFile) {
  TfrmWardtool w(IniPath());
  w.show();
  // The chooser hands out the queued files in order, one per Browse click.
  chooser.Files << appUsers << plannerUsers;
  QTest::mouseClick(Child<QPushButton>(w, "cmdBrowseUserFile"), Qt::LeftButton);
  ASSERT_EQ(chooser.FileRequests.size(), 1u);
  EXPECT_EQ(chooser.FileRequests[0].Title, "Open Corvalen user file");
  EXPECT_EQ(chooser.FileRequests[0].Filter, "Corvalen user files (*.usr)|*.usr|All files (*.*)|*.*");
  // The first request starts in no folder; the second starts in the folder of the file chosen
  // before.
  EXPECT_EQ(chooser.FileRequests[0].Folder, "");
  // The label names the kind of user file chosen: application here, planner after the second
  // Browse.
  EXPECT_EQ(Child<QLabel>(w, "lblUserFile")->text(), "Corvalen user (.usr) file for application:");
  EXPECT_EQ(Rows(Child<QListWidget>(w, "lstUserFile")), QStringList{Row("ann", "active; ", 1)});
  QTest::mouseClick(Child<QPushButton>(w, "cmdBrowseUserFile"), Qt::LeftButton);
  EXPECT_EQ(chooser.FileRequests[1].Folder, app);
  EXPECT_EQ(Child<QLabel>(w, "lblUserFile")->text(), "Corvalen user (.usr) file for planner file:");
  EXPECT_EQ(w.UserFileList().size(), 2);  // a browsed file is not added to the list
}

TEST_F(UsersTab, DeletingAPlannerUserFileGivesThePlannerItsWritePermissionBack) {
  ASSERT_TRUE(FileAttributes::SetReadOnly(planner, true));
  TfrmWardtool w(IniPath());
  w.show();
  Click(w, 1);
  // Answers are used in order: the first confirmation is refused and the second accepted.
  messages.Answers = {false, true};
  QTest::mouseClick(Child<QPushButton>(w, "cmdDeleteUserFile"), Qt::LeftButton);
  EXPECT_TRUE(QFile::exists(plannerUsers));  // No deletes nothing
  QTest::mouseClick(Child<QPushButton>(w, "cmdDeleteUserFile"), Qt::LeftButton);
  // Two confirmations, each carrying the full warning, and one information message.
  ASSERT_EQ(messages.Shown.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(messages.Shown[i].Kind, "confirm");
    EXPECT_TRUE(messages.Shown[i].Text.startsWith("WARNING! Deleting a Corvalen user file can affect data integrity."));
    EXPECT_TRUE(messages.Shown[i].Text.endsWith(
        "Only delete the user file if this strategy is not possible.\r\n\r\nAre you sure you want to delete this user file?"));
  }
  EXPECT_EQ(messages.Shown[2].Kind, "information");
  EXPECT_EQ(messages.Shown[2].Text, "The user file has been deleted and the read-only flag on the planner file <" +
                                        planner + "> has been switched off. You can now use this file normally.");
  EXPECT_FALSE(QFile::exists(plannerUsers));
  EXPECT_FALSE(FileAttributes::IsReadOnly(planner));
  // The deleted file leaves the list but stays the current file, so a refresh reports it missing.
  EXPECT_EQ(w.UserFileList(), QStringList{appUsers});
  EXPECT_EQ(w.CurrentUserFile(), plannerUsers);
  QTest::mouseClick(Child<QPushButton>(w, "cmdRefreshUserList"), Qt::LeftButton);
  EXPECT_EQ(Rows(Child<QListWidget>(w, "lstUserFile")), QStringList{"The selected file cannot be found."});
}

TEST_F(UsersTab, DeletingTheApplicationUserFileAsksWithoutWarningAndTouchesNoFile) {
  // A read-only file where a planner of that user file's name would be.
  const QString lookalike = QDir(app).filePath("Corvalen40");
  ASSERT_TRUE(PutBytes(lookalike, "x"));
  ASSERT_TRUE(FileAttributes::SetReadOnly(lookalike, true));
  TfrmWardtool w(IniPath());
  w.show();
  Click(w, 0);
  messages.Answers = {true};
  QTest::mouseClick(Child<QPushButton>(w, "cmdDeleteUserFile"), Qt::LeftButton);
  ASSERT_EQ(messages.Shown.size(), 1u);
  // The application user file gets only the plain question, without the planner warning.
  EXPECT_EQ(messages.Shown[0].Text, "Are you sure you want to delete this user file?");
  EXPECT_FALSE(QFile::exists(appUsers));
  EXPECT_TRUE(FileAttributes::IsReadOnly(lookalike));
  FileAttributes::SetReadOnly(lookalike, false);
}

TEST_F(UsersTab, AUserFileThatCannotBeDeletedIsReportedAndThePlannerKeepsItsFlag) {
  ASSERT_TRUE(FileAttributes::SetReadOnly(planner, true));
  TfrmWardtool w(IniPath());
  w.show();
  Click(w, 1);
  // The listed file is replaced by a folder of its name, which cannot be deleted as a file.
  ASSERT_TRUE(QFile::remove(plannerUsers));
  ASSERT_TRUE(QDir(plans).mkdir("Rota.kvf.usr"));
  messages.Answers = {true};
  QTest::mouseClick(Child<QPushButton>(w, "cmdDeleteUserFile"), Qt::LeftButton);
  ASSERT_EQ(messages.Shown.size(), 2u);
  EXPECT_EQ(messages.Shown[1].Kind, "error");
  EXPECT_TRUE(messages.Shown[1].Text.startsWith("The user file <" + plannerUsers + "> could not be deleted: "));
  // The delete failed, so the planner's read-only flag is left on.
  EXPECT_TRUE(FileAttributes::IsReadOnly(planner));
  FileAttributes::SetReadOnly(planner, false);
}

namespace {

// A file system that shows every file read-only and refuses to change that.
class TRefusingAttributes : public FileAttributes::Service {
 public:
  // Reports any existing regular file as read-only, so the planner is seen as flagged.
  bool IsReadOnly(const QString& path) const override { return QFileInfo(path).isFile(); }
  // Always fails, with the error "refused" that ends the expected message.
  bool SetReadOnly(const QString&, bool, QString* error) override {
    if (error) *error = "refused";
    return false;
  }
};

}  // namespace

TEST_F(UsersTab, AFlagThatCannotBeClearedIsReportedInsteadOfSwitchedOff) {
  TRefusingAttributes refusing;
  // Removed again before any assertion can end the test early, so that the local service is not
  // left installed once it is destroyed.
  FileAttributes::Install(&refusing);
  TfrmWardtool w(IniPath());
  w.show();
  Click(w, 1);
  messages.Answers = {true};
  QTest::mouseClick(Child<QPushButton>(w, "cmdDeleteUserFile"), Qt::LeftButton);
  FileAttributes::Install(nullptr);
  EXPECT_FALSE(QFile::exists(plannerUsers));
  ASSERT_EQ(messages.Shown.size(), 2u);
  EXPECT_EQ(messages.Shown[1].Kind, "error");
  // The user file is already gone when clearing the flag fails, so the error says both.
  EXPECT_EQ(messages.Shown[1].Text, "The user file has been deleted, but the read-only flag on the planner file <" +
                                        planner + "> could not be switched off: refused");
}
