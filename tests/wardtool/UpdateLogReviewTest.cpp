// The update log review with logs no planner program writes every day: very
// long lines, lone CR line ends, logs larger than the memory the system gives,
// and a review cancelled from its progress window.
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>

#include "MemoryRoom.h"
#include "UpdateLogSupport.h"

namespace {

class LogReview : public LogsTab {
 protected:
  QString PlansLog() const { return QDir(plans).filePath("corvbase.kvk.log"); }
};

// The memory room as a test gives it.
class TFixedRoom final : public MemoryRoom::Service {
 public:
  explicit TFixedRoom(qint64 room) : FRoom(room) { MemoryRoom::Install(this); }
  ~TFixedRoom() override { MemoryRoom::Install(nullptr); }
  qint64 Room() const override { return FRoom; }

 private:
  qint64 FRoom;
};

const QChar kCutMark(0x2026);
constexpr int kShownChars = 4000;

}  // namespace

// A log whose User lines are far longer than a row can show: every row is one
// line high, and a long row shows its first 4,000 characters and a mark,
// whichever row the keys bring into view; Ctrl+C copies the whole line and
// Print prints it whole.
TEST_F(LogReview, VeryLongLinesAreOneLineRowsCutWithAMarkYetCopiedAndPrintedWhole) {
  const QString tail = QString(300000, 'n') + "-end";
  const int userLength[] = {kShownChars, kShownChars + 1};  // "User: " and the name, each way of the cut
  std::vector<QStringList> blocks;
  for (int day = 1; day <= 5; ++day) {
    QString name = QString::number(day) + tail;
    if (day <= 2) name = QString::number(day) + QString(userLength[day - 1] - 7, 'u');
    blocks.push_back(Block(QString("%1 Jan 2025, 09:00").arg(day), name));
  }
  ASSERT_TRUE(TextCodec::WriteLines(PlansLog(), Log(blocks)));
  TfrmWardtool w(IniPath());
  w.show();
  Child<QTabWidget>(w, "tabWardtool")->setCurrentIndex(TfrmWardtool::conTabLogs);
  Select(w, {1});
  auto* view = Child<TLogView>(w, "ricLog");
  const QAbstractItemModel* model = view->model();
  ASSERT_EQ(model->rowCount(), 1 + 5 * 6);
  // The newest block first: 5 January's User line is row 3, 2 January's row 21 and 1 January's row 27.
  const auto userLine = [&](int day) { return blocks[static_cast<size_t>(day - 1)][2]; };
  ASSERT_EQ(userLine(2).size(), kShownChars + 1);
  QStringList whole{""};
  for (int day = 5; day >= 1; --day) whole << Merged(blocks[static_cast<size_t>(day - 1)]);
  // The end of the log, then up through every row, as the keys take the user there.
  view->doItemsLayout();
  view->setFocus();
  // (The first key of a view without a current row takes it to the first row.)
  QTest::keyClick(view, Qt::Key_Home);
  EXPECT_EQ(view->currentIndex().row(), 0);
  QTest::keyClick(view, Qt::Key_End);
  EXPECT_EQ(view->currentIndex().row(), model->rowCount() - 1);
  const int lineHeight = view->fontMetrics().height();
  for (int row = model->rowCount() - 1; row >= 0; --row) {
    EXPECT_EQ(view->currentIndex().row(), row);
    const QString& line = whole[row];
    EXPECT_EQ(model->data(model->index(row, 0)).toString(),
              line.size() > kShownChars ? line.left(kShownChars) + kCutMark : line)
        << row;
    const QRect rect = view->visualRect(model->index(row, 0));
    EXPECT_GE(rect.height(), lineHeight) << row;
    EXPECT_LT(rect.height(), 2 * lineHeight) << row;
    QTest::keyClick(view, Qt::Key_Up);
  }
  EXPECT_EQ(model->data(model->index(21, 0)).toString(), userLine(2).left(kShownChars) + kCutMark);
  EXPECT_EQ(model->data(model->index(27, 0)).toString(), userLine(1));
  // Ctrl+C on the long row copies it whole.
  view->scrollTo(model->index(3, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(3, 0)).center());
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), userLine(5));
  // Print prints every line whole (wrapped on the page).
  ASSERT_TRUE(TextCodec::WriteLines(PlansLog(), Log({Block("9 Jan 2025, 09:00", QString(9000, 'p') + "-printed")})));
  Select(w, {});
  Select(w, {1});
  QTest::mouseClick(Child<QPushButton>(w, "cmdPrintLog"), Qt::LeftButton);
  QString printed = PdfText(printer.File);
  printed.remove(QRegularExpression("\\s"));
  // (the text read back from the page may repeat a letter where a line wraps)
  const qsizetype user = printed.indexOf("User:");
  ASSERT_GE(user, 0);
  EXPECT_GE(printed.indexOf("-printed", user) - user - 5, 9000);
  EXPECT_EQ(printed.mid(user + 5, 3000), QString(3000, 'p'));
  EXPECT_TRUE(messages.Shown.empty());
}

// A lone CR ends a line as CR LF and LF do, in a log read whole and in the newest part of one past the size
// limit.
TEST_F(LogReview, ALoneCrEndsALineAsCrLfAndLfDo) {
  const QStringList lines = Log({kJan, kMay});
  const QByteArray crLf = TextCodec::Encode(TextCodec::JoinLines(lines));
  struct {
    const char* Name;
    QByteArray Bytes;
  } const cases[] = {
      {"CR LF", crLf},
      {"LF", QByteArray(crLf).replace("\r\n", "\n")},
      {"lone CR", QByteArray(crLf).replace("\r\n", "\r")},
      {"mixed", QByteArray(crLf).replace("\r\nUser", "\rUser").replace("\r\nComputer", "\nComputer")},
  };
  const QStringList expected = QStringList{""} + Merged(kMay) + Merged(kJan);
  for (const auto& c : cases) {
    ASSERT_TRUE(PutBytes(PlansLog(), c.Bytes));
    TfrmWardtool w(IniPath());
    w.show();
    Select(w, {1});
    EXPECT_EQ(ShownLines(w), expected) << c.Name;
  }
  // Past the size limit: the blocks that stand whole in the last bytes, read with the same line ends.
  QByteArray many;
  for (int day = 1; day <= 28; ++day)
    many += TextCodec::Encode(TextCodec::JoinLines(Log({Block(QString("%1 Feb 2025, 08:00").arg(day), "u")})));
  many.replace("\r\n", "\r");
  ASSERT_TRUE(PutBytes(PlansLog(), many));
  const LogLimitGuard limit(many.size() / 2);
  TfrmWardtool w(IniPath());
  w.show();
  Select(w, {1});
  const QStringList shown = ShownLines(w);
  ASSERT_GT(shown.size(), 7);
  EXPECT_TRUE(shown[0].contains("is too large to be read whole"));
  EXPECT_EQ(shown.mid(1, 6), Merged(Block("28 Feb 2025, 08:00", "u")));
  EXPECT_EQ(shown.filter("Date: ").size(), (shown.size() - 1) / 6);
}

namespace {

// Two logs of about mib MiB each in the two folders, blocks of one user each.
void WriteTwoLogs(const QString& app, const QString& plans, int mib, QString& first, QString& second) {
  first = QDir(app).filePath("corvbase.kvk.log");
  second = QDir(plans).filePath("corvbase.kvk.log");
  for (const QString& path : {first, second}) {
    QByteArray bytes;
    const QByteArray block = TextCodec::Encode(TextCodec::JoinLines(Log({path == first ? kMay : kMar})));
    while (bytes.size() < (qint64(mib) << 20)) bytes += block;
    ASSERT_TRUE(PutBytes(path, bytes));
  }
}

}  // namespace

// Logs larger together than the room the system gives: the merge keeps within half of that room (taking 3.5
// bytes a byte of log), reads the first log whole, the newest part of the next that fits, and says first what
// it left out; a log for which no room is left is not read and the review says so.
TEST_F(LogReview, TheMergeKeepsWithinTheMemoryTheSystemGivesAndSaysWhatItLeftOut) {
  QString first, second;
  WriteTwoLogs(app, plans, 4, first, second);
  const qint64 size = QFileInfo(first).size(), secondSize = QFileInfo(second).size();
  const auto blockSize = [](const QStringList& block) { return TextCodec::Encode(TextCodec::JoinLines(Log({block}))).size(); };
  {
    // Room for the first log and 2 MiB of the second.
    const TFixedRoom room(2 * (size * 7 / 2 + (qint64(2) << 20) * 7 / 2));
    TfrmWardtool w(IniPath());
    w.show();
    Select(w, {0, 1});
    const QStringList shown = ShownLines(w);
    ASSERT_GT(shown.size(), 2);
    EXPECT_EQ(shown[0], QString("There is not enough memory to show the file <%1> whole (%2 bytes): only the "
                                "updates recorded in its last 2 MiB are shown.")
                            .arg(second)
                            .arg(secondSize));
    EXPECT_EQ(shown.filter("Date: 2 May 2025").size(), size / blockSize(kMay));
    const qsizetype march = shown.filter("Date: 7 Mar 2025").size();
    const qint64 marchIn2MiB = (qint64(2) << 20) / blockSize(kMar);
    EXPECT_GE(march, marchIn2MiB - 1);
    EXPECT_LE(march, marchIn2MiB);
  }
  {
    // Room for less than a MiB of either: neither is read.
    const TFixedRoom room(qint64(6) << 20);
    TfrmWardtool w(IniPath());
    w.show();
    Select(w, {0, 1});
    const auto left = [&](const QString& p) {
      return QString("There is not enough memory to show the file <%1> (%2 bytes): none of its updates are shown.")
          .arg(p)
          .arg(QFileInfo(p).size());
    };
    EXPECT_EQ(ShownLines(w), (QStringList{left(first), left(second)}));
  }
  // The room the system gives here (no test's room): two small logs are merged whole, nothing left out.
  EXPECT_GT(MemoryRoom::Room(), qint64(64) << 20);
  TfrmWardtool w(IniPath());
  w.show();
  ASSERT_TRUE(TextCodec::WriteLines(first, Log({kJan, kMay})));
  ASSERT_TRUE(TextCodec::WriteLines(second, Log({kMar})));
  Select(w, {0, 1});
  EXPECT_EQ(ShownLines(w), (QStringList{""} + Merged(kMay) + Merged(kMar) + Merged(kJan) + QStringList{""}));
}

// An allocation that fails while a log is read (in a child run of this test whose allocator refuses blocks of
// more than 32 MB, as a process near its address space limit does): the utility goes on, says that the log
// was not shown for want of memory, and merges the other log.
TEST_F(LogReview, AnAllocationThatFailsWhileALogIsReadLeavesTheUtilityRunning) {
  if (qEnvironmentVariableIsSet("CORV_LOG_REVIEW_CHILD")) {
    QString first, second;
    WriteTwoLogs(app, plans, 1, first, second);
    const QByteArray block = TextCodec::Encode(TextCodec::JoinLines(Log({kJan})));
    QFile big(first);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray chunk;
    while (chunk.size() < (1 << 20)) chunk += block;
    for (int i = 0; i < 24; ++i) ASSERT_EQ(big.write(chunk), chunk.size());
    big.close();
    TfrmWardtool w(IniPath());
    w.show();
    Select(w, {0, 1});
    const QStringList shown = ShownLines(w);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown[0], QString("There is not enough memory to show the file <%1> (%2 bytes): none of its updates "
                                "are shown.")
                            .arg(first)
                            .arg(QFileInfo(first).size()));
    EXPECT_FALSE(shown.filter("Date: 7 Mar 2025").isEmpty());
    EXPECT_TRUE(shown.filter("Date: 5 Jan 2025").isEmpty());
    return;
  }
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the child run refuses large blocks through AddressSanitizer's allocator";
#else
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CORV_LOG_REVIEW_CHILD", "1");
  env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":allocator_may_return_null=1:max_allocation_size_mb=32");
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=LogReview.AnAllocationThatFailsWhileALogIsReadLeavesTheUtilityRunning"});
  ASSERT_TRUE(child.waitForFinished(240000));
  const QString output = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
#endif
}

namespace {

// Clicks the Cancel button of the review's progress window as soon as the window shows.
class TCancelWhenShown final : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* dialog = qobject_cast<QProgressDialog*>(object);
    if (!dialog || event->type() != QEvent::Show) return false;
    Shown = true;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->text() == "Cancel") {
        FoundCancel = true;
        QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
      }
    return false;
  }
  bool Shown = false, FoundCancel = false;
};

}  // namespace

// The progress window of a review has a Cancel button: it ends the review, and nothing is shown.
TEST_F(LogReview, CancelInTheProgressWindowEndsTheReview) {
  QString first, second;
  WriteTwoLogs(app, plans, 2, first, second);
  TfrmWardtool w(IniPath());
  w.show();
  TCancelWhenShown cancel;
  qApp->installEventFilter(&cancel);
  TfrmWardtool::SetLogProgressDelayForTests(0);
  Select(w, {0, 1});
  TfrmWardtool::SetLogProgressDelayForTests(-1);
  qApp->removeEventFilter(&cancel);
  EXPECT_TRUE(cancel.Shown);
  EXPECT_TRUE(cancel.FoundCancel);
  EXPECT_EQ(ShownLines(w), QStringList());
  EXPECT_TRUE(w.findChildren<QProgressDialog*>().isEmpty());
  EXPECT_TRUE(messages.Shown.empty());
  // The next review runs as usual.
  Select(w, {1});
  const qint64 blocks = QFileInfo(second).size() / TextCodec::Encode(TextCodec::JoinLines(Log({kMar}))).size();
  EXPECT_EQ(ShownLines(w).size(), 1 + 6 * blocks);
}
