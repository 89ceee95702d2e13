// Update logs: the date of a "Date:" line, merging logs newest first, and
// the "Review update logs" tab that shows and prints the merged log.
#include <QApplication>
#include <QClipboard>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTabWidget>

#include "../common/Fifo.h"
#include "Clock.h"
#include "FormWardtool.h"
#include "ModDates.h"
#include "ModUpdateLog.h"
#include "ModWardtoolGlobal.h"
#include "TextCodec.h"
#include "UpdateLogSupport.h"
#include "WidgetLogView.h"

#if defined(CORV_PLANNER_UPDATE_READER)
#include "ModUpdate.h"
#endif

namespace {

struct TLogCase {
  const char* Name;
  std::vector<std::pair<QString, QStringList>> Logs;  // file name and lines; "-" for a file that is not there
  std::function<QStringList(const QStringList& paths)> Expected;
};

std::vector<TLogCase> LogCases() {
  const QString comment = QString(3, QChar(254)) + "a comment";
  return {
      {"OneLogOldestFirst", {{"a.kvk.log", Log({kJan, kMar, kMay})}},
       [](const QStringList&) { return QStringList{""} + Merged(kMay) + Merged(kMar) + Merged(kJan); }},
      {"TwoLogs", {{"a.kvk.log", Log({kJan, kMay})}, {"b.kvk.log", Log({kMar})}},
       [](const QStringList&) { return QStringList{""} + Merged(kMay) + Merged(kMar) + Merged(kJan) + QStringList{""}; }},
      {"OlderBlockGoesToTheEnd", {{"a.kvk.log", Log({kMar})}, {"b.kvk.log", Log({kJan})}},
       [](const QStringList&) { return QStringList{""} + Merged(kMar) + QStringList{""} + Merged(kJan); }},
      {"SameDateGoesBeforeTheOnePlaced",
       {{"a.kvk.log", Log({kMar})}, {"b.kvk.log", Log({Block("7 Mar 2025, 10:30", "dee")})}},
       [](const QStringList&) {
         return QStringList{""} + Merged(Block("7 Mar 2025, 10:30", "dee")) + Merged(kMar) + QStringList{""};
       }},
      {"DeletedLog", {{"a.kvk.log", Log({kJan})}, {"gone.kvk.log", {"-"}}},
       [](const QStringList& p) { return QStringList{""} + Merged(kJan) + QStringList{"The file <" + p[1] + "> cannot be found."}; }},
      {"EmptyLog", {{"empty.kvk.log", {}}, {"a.kvk.log", Log({kJan})}},
       [](const QStringList& p) {
         return QStringList{"No updates have been recorded for <" + p[0] + ">.", ""} + Merged(kJan);
       }},
      {"UnknownMonthNameIsJanuary",
       {{"a.kvk.log", Log({Block("3 Jan 2025, 08:00", "ann"), Block("1 Feb 2025, 08:00", "bob")})},
        {"b.kvk.log", Log({Block("5 Janvier 2025, 10:00", "cy")})}},
       [](const QStringList&) {
         return QStringList{""} + Merged(Block("1 Feb 2025, 08:00", "bob")) + Merged(Block("5 Janvier 2025, 10:00", "cy")) +
                Merged(Block("3 Jan 2025, 08:00", "ann")) + QStringList{""};
       }},
      {"ShortDateLineGoesToTheEnd", {{"a.kvk.log", Log({Block("2 May 2025", "ann"), kJan})}},
       [](const QStringList&) { return QStringList{""} + Merged(kJan) + Merged(Block("2 May 2025", "ann")); }},
      {"NonNumericDayCannotBeOpened", {{"bad.kvk.log", Log({kMar, Block("x Jan 2025, 10:00", "ann")})}, {"a.kvk.log", Log({kJan})}},
       [](const QStringList& p) {
         return QStringList{""} + Merged(kMar) + QStringList{"The file <" + p[0] + "> could not be opened.", ""} +
                Merged(kJan);
       }},
      // A login name the code page cannot hold, as the planner program writes it (the network user file's
      // form): the decodable form is shown as the name; the hashed form, or a ":" text that is no such
      // form, as it stands.
      {"EscapedUserNamesShownAsTheNames",
       {{"a.kvk.log", Log({Block("3 Jan 2025, 08:00", ":g0a6eaemzn"), Block("4 Jan 2025, 08:00", ";ukasz towski-BrzcN6Lo8vdfqZb2"),
                          Block("6 Jan 2025, 08:00", ":x!y")})}},
       [](const QStringList&) {
         QStringList lines{""};
         for (const auto& [date, shown, written] :
              {std::tuple{"6", ":x!y", ":x!y"},
               {"4", ";ukasz towski-BrzcN6Lo8vdfqZb2", ";ukasz towski-BrzcN6Lo8vdfqZb2"}, {"3", "Дмитрий", ":g0a6eaemzn"}}) {
           QStringList block = Block(QString(date) + " Jan 2025, 08:00", written);
           block[2] = QString("User: ") + shown;
           lines << Merged(block);
         }
         return lines;
       }},
      {"CommentLinesRemovedWhateverTheDivider",
       {{"a.kvk.log", QStringList{comment} + Log({kJan}) + QStringList{comment, "|||not a comment"}}},
       [](const QStringList&) { return QStringList{""} + kJan + QStringList{"|||not a comment", ""}; }},
  };
}

void PrintTo(const TLogCase& c, std::ostream* os) { *os << c.Name; }

class LogMerge : public ::testing::TestWithParam<TLogCase> {};

}  // namespace

TEST_P(LogMerge, MergesNewestFirst) {
  const TLogCase& c = GetParam();
  // A planner divider other than 254 changes nothing here.
  SetFieldDivider("|", true);
  QTemporaryDir dir;
  QStringList paths;
  for (const auto& [name, lines] : c.Logs) {
    const QString path = dir.filePath(name);
    paths << path;
    if (lines != QStringList{"-"}) {
      ASSERT_TRUE(TextCodec::WriteLines(path, lines));
    }
  }
  const QStringList merged = Wardtool::MergeUpdateLogs(paths);
  SetFieldDivider(QString(QChar(conDefaultDivider)), true);
  EXPECT_EQ(merged, c.Expected(paths));
}

INSTANTIATE_TEST_SUITE_P(UpdateLogs, LogMerge, ::testing::ValuesIn(LogCases()),
                         [](const ::testing::TestParamInfo<TLogCase>& info) { return std::string(info.param.Name); });

TEST(LogDate, ParsedFromADateLine) {
  struct {
    QString Line;
    bool Ok;
    QDateTime At;  // invalid: the value 0
  } const cases[] = {
      {"Date: 3 Mar 2025, 10:15", true, QDateTime(QDate(2025, 3, 3), QTime(10, 15))},
      {"Date: 31 Dec 2024, 23:59", true, QDateTime(QDate(2024, 12, 31), QTime(23, 59))},
      {"Date:   3  Mar   2025,  10:15", true, QDateTime(QDate(2025, 3, 3), QTime(10, 15))},
      {"Date: 3 Foo 2025, 10:15", true, QDateTime(QDate(2025, 1, 3), QTime(10, 15))},
      {"Date: 3 mar 2025, 10:15", true, QDateTime(QDate(2025, 1, 3), QTime(10, 15))},  // names compare exactly
      {"Date: 3 M,ar 2025, 10:15", true, QDateTime(QDate(2025, 3, 3), QTime(10, 15))},  // commas dropped
      {"Date: 3 Mar 2025,10:15", true, QDateTime()},  // "202510" and "15": four words
      {"Date: 3 Mar 2025", true, QDateTime()},
      {"Date:", true, QDateTime()},
      {"", true, QDateTime()},
      {"Date: x Mar 2025, 10:15", false, QDateTime()},
      {"Date: 31 Feb 2025, 10:15", false, QDateTime()},
      {"Date: 3 Mar 2025, 24:00", false, QDateTime()},
      {"Date: 3 Mar 2025, 10:60", false, QDateTime()},
      {"Date: 3 Mar 99999999999, 10:15", false, QDateTime()},
  };
  for (const auto& c : cases) {
    TDateTime value = -1;
    EXPECT_EQ(Wardtool::ParseLogDate(c.Line, value), c.Ok) << c.Line.toStdString();
    EXPECT_EQ(value, c.At.isValid() ? DateTimeFromQt(c.At) : 0.0) << c.Line.toStdString();
  }
}

TEST(LogDate, MonthNamesOfTheLocale) {
  LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
  TDateTime value = 0;
  ASSERT_TRUE(Wardtool::ParseLogDate("Date: 3 " + QLocale().monthName(3, QLocale::ShortFormat) + " 2025, 10:15", value));
  EXPECT_EQ(DateTimeToDate(value), QDate(2025, 3, 3));
  ASSERT_TRUE(Wardtool::ParseLogDate("Date: 3 Mar 2025, 10:15", value));
  EXPECT_EQ(DateTimeToDate(value), QDate(2025, 1, 3));
}

TEST_F(LogsTab, ListsTheLogsAndMergesTheSelectedOnes) {
  TfrmWardtool w(IniPath());
  w.show();
  Child<QTabWidget>(w, "tabWardtool")->setCurrentIndex(TfrmWardtool::conTabLogs);
  const QString a = QDir(app).filePath("corvbase.kvk.log"), b = QDir(plans).filePath("corvbase.kvk.log");
  EXPECT_EQ(w.LogFileList(), (QStringList{a, b}));
  auto* log = Child<TLogView>(w, "ricLog");
  auto* file = Child<QLineEdit>(w, "txtLogFile");
  Select(w, {1});
  EXPECT_EQ(file->toolTip(), b);
  EXPECT_EQ(ShownLog(w), (QStringList{""} + Merged(kMar)).join('\n'));
  EXPECT_TRUE(log->isEnabled());
  Select(w, {0, 1});
  EXPECT_EQ(w.SelectedLogRows(), (std::set<int>{0, 1}));
  EXPECT_EQ(file->text(), "");
  EXPECT_EQ(file->toolTip(), "");
  EXPECT_EQ(ShownLog(w),
            (QStringList{""} + Merged(kMay) + Merged(kMar) + Merged(kJan) + QStringList{""}).join('\n'));
  // Ctrl+C copies the lines selected in the view, in their order.
  log->doItemsLayout();
  const auto click = [&](int row, Qt::KeyboardModifiers keys) {
    QTest::mouseClick(log->viewport(), Qt::LeftButton, keys, log->visualRect(log->model()->index(row, 0)).center());
  };
  click(3, {});
  click(2, Qt::ShiftModifier);
  QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), kMay[1] + '\n' + kMay[2]);
  // The selection survives refitting the rows.
  w.resize(w.width() + 50, w.height());
  EXPECT_TRUE(Child<QListWidget>(w, "lstLogFiles")->item(0)->isSelected());
  EXPECT_TRUE(Child<QListWidget>(w, "lstLogFiles")->item(1)->isSelected());
  // A log deleted after it was listed: one line, shown disabled.
  QFile::remove(a);
  Select(w, {0});
  EXPECT_EQ(ShownLog(w), "The file <" + a + "> cannot be found.");
  EXPECT_FALSE(log->isEnabled());
  Select(w, {});
  EXPECT_EQ(ShownLog(w), "");
}

TEST_F(LogsTab, BrowseAddsALogAsTheCurrentRow) {
  const QString other = QDir(Dir("elsewhere")).filePath("old.kvk.log");
  ASSERT_TRUE(TextCodec::WriteLines(other, Log({kJan})));
  TfrmWardtool w(IniPath());
  w.show();
  Select(w, {1});
  chooser.Files << other;
  QTest::mouseClick(Child<QPushButton>(w, "cmdBrowseLogFile"), Qt::LeftButton);
  ASSERT_EQ(chooser.FileRequests.size(), 1u);
  EXPECT_EQ(chooser.FileRequests[0].Title, "Open Corvalen auto-update log file");
  EXPECT_EQ(chooser.FileRequests[0].Filter,
            "Corvalen auto-update log files (*.kvk.log)|*.kvk.log|All files (*.*)|*.*");
  EXPECT_EQ(chooser.FileRequests[0].Folder, plans);
  auto* list = Child<QListWidget>(w, "lstLogFiles");
  EXPECT_EQ(w.LogFileList().back(), other);
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_FALSE(list->item(2)->isSelected());
  EXPECT_TRUE(list->item(1)->isSelected());
  EXPECT_EQ(Child<QLabel>(w, "lblLogFile")->text(), "Corvalen auto-update log (.kvk.log) file:");
  EXPECT_EQ(ShownLog(w), (QStringList{""} + Merged(kMar)).join('\n'));
}

namespace {

// A busy folder's log of 100,000 updates, past the 8 MiB of the other side files (the log is never cut).
const int kBusyBlocks = 100000;

QString BusyDate(int i) {
  return QLocale(QLocale::English).toString(QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(60LL * i), "d MMM yyyy, hh:mm");
}

void WriteBusyLog(const QString& path) {
  std::vector<QStringList> blocks;
  blocks.reserve(kBusyBlocks);
  for (int i = 0; i < kBusyBlocks; ++i) blocks.push_back(Block(BusyDate(i), QString("user%1").arg(i % 500)));
  ASSERT_TRUE(TextCodec::WriteLines(path, Log(blocks)));
}

}  // namespace

// Such a log is shown whole, newest first.
TEST_F(LogsTab, ABusyFoldersLogPastEightMiBIsShownWhole) {
  const QString big = QDir(plans).filePath("corvbase.kvk.log");
  WriteBusyLog(big);
  const qint64 size = QFileInfo(big).size();
  ASSERT_GT(size, TextCodec::kSideFileLimit);
  TfrmWardtool w(IniPath());
  w.show();
  Child<QTabWidget>(w, "tabWardtool")->setCurrentIndex(TfrmWardtool::conTabLogs);
  Select(w, {1});
  const QStringList shown = ShownLines(w);
  ASSERT_GT(shown.size(), 2);
  EXPECT_EQ(shown[0], "");
  EXPECT_EQ(shown[1], "Date: " + BusyDate(kBusyBlocks - 1));
  const QStringList dates = shown.filter(QRegularExpression("^Date: "));
  EXPECT_EQ(dates.size(), kBusyBlocks);
  EXPECT_EQ(dates.back(), "Date: " + BusyDate(0));
  EXPECT_EQ(shown.size(), 6 * kBusyBlocks + 1);
  EXPECT_TRUE(shown.filter("too large").isEmpty());
  EXPECT_TRUE(messages.Shown.empty());
}

// A log of a folder busier still, past the 32 MiB that were once the most read whole: shown whole as well.
TEST_F(LogsTab, ALogPastThirtyTwoMiBIsShownWhole) {
  const int blocks = 320000;
  const QString big = QDir(plans).filePath("corvbase.kvk.log");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray bytes;
    for (int i = 0; i < blocks; ++i)
      bytes += TextCodec::Encode(TextCodec::JoinLines(QStringList{""} + Block(BusyDate(i), QString("user%1").arg(i % 500))));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  ASSERT_GT(QFileInfo(big).size(), qint64(32) << 20);
  TfrmWardtool w(IniPath());
  w.show();
  Select(w, {1});
  const QAbstractItemModel* shown = Child<TLogView>(w, "ricLog")->model();
  ASSERT_EQ(shown->rowCount(), 6 * blocks + 1);
  const auto line = [&](int row) { return shown->data(shown->index(row, 0)).toString(); };
  EXPECT_EQ(line(0), "");
  EXPECT_EQ(line(1), "Date: " + BusyDate(blocks - 1));
  EXPECT_EQ(line(6 * blocks - 5), "Date: " + BusyDate(0));
  EXPECT_EQ(line(6 * blocks - 3), "User: user0");
  EXPECT_EQ(line(6 * blocks), "");
  EXPECT_TRUE(messages.Shown.empty());
}

namespace {

// Records the progress windows shown: their text and whether they keep the window under them from taking clicks.
class TProgressShown final : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (auto* dialog = qobject_cast<QProgressDialog*>(object); dialog && event->type() == QEvent::Show)
      Shown << dialog->labelText() + (dialog->isModal() ? " (modal)" : "");
    return false;
  }
  QStringList Shown;
};

}  // namespace

// A review that takes more than a moment (here, with the moment set to nothing, any review) shows its progress
// over the tab until the log is shown.
TEST_F(LogsTab, AReviewThatTakesAMomentShowsItsProgress) {
  TfrmWardtool w(IniPath());
  w.show();
  TProgressShown progress;
  qApp->installEventFilter(&progress);
  TfrmWardtool::SetLogProgressDelayForTests(0);
  Select(w, {1});
  TfrmWardtool::SetLogProgressDelayForTests(-1);
  qApp->removeEventFilter(&progress);
  EXPECT_EQ(progress.Shown, QStringList{"Reading the update logs... (modal)"});
  EXPECT_TRUE(w.findChildren<QProgressDialog*>().isEmpty());
  EXPECT_EQ(ShownLog(w), (QStringList{""} + Merged(kMar)).join('\n'));
}

// A log past the size limit (set low here): the tab says first that the log is too large, with its size,
// then shows newest first every update whose block stands whole in the log's last 8 MiB, and none before.
TEST_F(LogsTab, ALogPastTheSizeLimitShowsItsNewestUpdatesAndSaysItIsTooLarge) {
  const LogLimitGuard limit(TextCodec::kSideFileLimit);
  const QString big = QDir(plans).filePath("corvbase.kvk.log");
  WriteBusyLog(big);
  const QByteArray bytes = FileBytes(big);
  const qint64 size = bytes.size();
  ASSERT_GT(size, TextCodec::kSideFileLimit);
  // The first "Date:" line that begins after the first line break of the last 8 MiB.
  const qint64 cut = bytes.indexOf('\n', size - TextCodec::kSideFileLimit);
  const qint64 at = bytes.indexOf("\nDate: ", cut) + 1;
  ASSERT_GT(at, 0);
  const QString oldestShown = QString::fromLatin1(bytes.mid(at, bytes.indexOf('\r', at) - at));
  // Every block's "Date:" line follows a line break.
  const qsizetype oldestIndex = bytes.left(at).count("\nDate: ");
  ASSERT_GT(oldestIndex, 0);
  ASSERT_EQ(oldestShown, "Date: " + BusyDate(static_cast<int>(oldestIndex)));

  TfrmWardtool w(IniPath());
  w.show();
  Child<QTabWidget>(w, "tabWardtool")->setCurrentIndex(TfrmWardtool::conTabLogs);
  Select(w, {1});
  const QStringList shown = ShownLines(w);
  ASSERT_GT(shown.size(), 2);
  EXPECT_EQ(shown[0], QString("The file <%1> is too large to be read whole (%2 bytes): only the updates recorded in "
                              "its last 8 MiB are shown.")
                          .arg(big)
                          .arg(size));
  EXPECT_EQ(shown[1], "Date: " + BusyDate(kBusyBlocks - 1));
  const QStringList dates = shown.filter(QRegularExpression("^Date: "));
  EXPECT_EQ(dates.size(), kBusyBlocks - oldestIndex);
  EXPECT_EQ(dates.back(), oldestShown);
  EXPECT_TRUE(messages.Shown.empty());
}

// A FIFO put in place of a listed log: the review refuses it at once, with the line of a log that cannot be
// read (which stands before the blocks merged after it), and merges the other log as usual.
TEST_F(LogsTab, AFifoInPlaceOfALogIsRefusedAtOnce) {
  TfrmWardtool w(IniPath());
  w.show();
  const QString a = QDir(app).filePath("corvbase.kvk.log");
  ASSERT_TRUE(QFile::remove(a));
  ASSERT_TRUE(MakeFifo(a));
  Select(w, {0, 1});
  EXPECT_EQ(ShownLog(w),
            (QStringList{"The file <" + a + "> could not be opened.", ""} + Merged(kMar)).join('\n'));
  EXPECT_TRUE(messages.Shown.empty());
}

#if defined(CORV_PLANNER_UPDATE_READER)
// A log block the planner program appended for a user whose login name the code page cannot hold: the
// file holds the name in the network user file's escaped form, whole however long it is, and the tab
// shows the name itself.
TEST_F(LogsTab, ShowsTheLoginNameThePlannerProgramWrote) {
  const QString log = QDir(plans).filePath("corvbase.kvk.log");
  const QString shortName = "Дмитрий", longName = QString::fromUtf8("Łukasz Wojciechowski-Brzęczyszczykiewicz");
  {
    Clock::Fixed at(QDateTime(QDate(2025, 6, 1), QTime(7, 30)));
    ASSERT_TRUE(AppendUpdateLog(log, UpdateLogBlock("PC-7", shortName, {conUpdateLogRefused})));
  }
  EXPECT_TRUE(FileBytes(log).contains("\r\nUser: :g0a6eaemzn\r\n"));
  {
    Clock::Fixed at(QDateTime(QDate(2025, 6, 2), QTime(9, 5)));
    ASSERT_TRUE(AppendUpdateLog(log, UpdateLogBlock("PC-8", longName, {conUpdateLogFailed})));
  }
  TfrmWardtool w(IniPath());
  w.show();
  Select(w, {1});
  EXPECT_EQ(ShownLog(w),
            (QStringList{""} +
             Merged({"Date: 2 Jun 2025, 09:05", "Computer: PC-8", "User: " + longName, "Updates made:",
                     conUpdateLogFailed}) +
             Merged({"Date: 1 Jun 2025, 07:30", "Computer: PC-7", "User: " + shortName, "Updates made:",
                     conUpdateLogRefused}) +
             Merged(kMar))
                .join('\n'));
}
#endif

TEST_F(LogsTab, PrintsTheMergedLogAndReportsAFailedPrint) {
  TfrmWardtool w(IniPath());
  w.show();
  Select(w, {0, 1});
  QTest::mouseClick(Child<QPushButton>(w, "cmdPrintLog"), Qt::LeftButton);
  EXPECT_EQ(printer.Titles, QStringList{"Corvalen Auto-Update Log File"});
  EXPECT_TRUE(messages.Shown.empty());
  const QString text = PdfText(printer.File);
  for (const QString& line : kMay + kMar + kJan) EXPECT_TRUE(text.contains(line)) << line.toStdString();
  EXPECT_LT(text.indexOf("Date: 2 May 2025"), text.indexOf("Date: 7 Mar 2025"));
  EXPECT_LT(text.indexOf("Date: 7 Mar 2025"), text.indexOf("Date: 5 Jan 2025"));

  printer.File = root.filePath("no-such-folder/printed.pdf");
  QTest::mouseClick(Child<QPushButton>(w, "cmdPrintLog"), Qt::LeftButton);
  ASSERT_EQ(messages.Shown.size(), 1u);
  EXPECT_EQ(messages.Shown[0].Kind, "error");
  EXPECT_TRUE(messages.Shown[0].Text.startsWith("\"Corvalen Auto-Update Log File\" could not be printed: "));

  printer.Cancelled = true;
  QTest::mouseClick(Child<QPushButton>(w, "cmdPrintLog"), Qt::LeftButton);
  EXPECT_EQ(messages.Shown.size(), 1u);
}
