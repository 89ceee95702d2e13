/*
 * Checks the status window that long reads show, and the caption, shortening and lookup of
 * recent-file entries. The status window comes from a factory set with SetStatusDisplayFactory.
 * FakeStatus writes each call into a shared FakeLog and counts live instances, so a test can prove
 * every window was destroyed. ReadSteps polls for a cancel between steps, as a reader does.
 */
#include <gtest/gtest.h>

#include "ModFileRecent.h"
#include "ModFileStatus.h"

namespace {

// The factory lambdas capture the log by reference, so it must outlive every window; alive counts
// windows constructed minus windows destroyed.
struct FakeLog {
  QStringList calls;
  bool cancel = false;
  int alive = 0;
};

class FakeStatus : public TStatusDisplay {
 public:
  explicit FakeStatus(FakeLog& log) : log_(log) { ++log_.alive; }
  ~FakeStatus() override { --log_.alive; }
  void SetStatusKind(int kind) override { log_.calls << QString("kind %1").arg(kind); }
  void SetFilePath(const QString& path) override { log_.calls << "path " + path; }
  void ShowStatus() override { log_.calls << "show"; }
  bool Cancelled() const override { return log_.cancel; }

 private:
  FakeLog& log_;
};

// A long operation polling the status window between its steps, as the
// planner readers do: the number of steps done, or -1 when cancelled.
int ReadSteps(int steps, FakeLog* log, int cancelAfter) {
  ShowStatusForm("/plans/x.kvf");
  int done = 0;
  for (; done < steps; ++done) {
    // The cancel is set before the check in the same pass, so with cancelAfter 2 the third check
    // stops the read and ReadSteps returns -1.
    if (log && done == cancelAfter) log->cancel = true;
    if (!StatusNotCancelled()) {
      CloseStatusForm();
      return -1;
    }
  }
  CloseStatusForm();
  return done;
}

}  // namespace

TEST(FileStatus, ReaderStopsAtTheNextCheckAfterCancel) {
  FakeLog log;
  SetStatusDisplayFactory([&log]() { return std::make_unique<FakeStatus>(log); });
  // A cancelAfter of 99 never triggers. The log shows one window that received kind 10, the path
  // and one show.
  EXPECT_EQ(ReadSteps(5, &log, 99), 5);
  EXPECT_EQ(log.calls, (QStringList{"kind 10", "path /plans/x.kvf", "show"}));
  EXPECT_EQ(log.alive, 0);
  EXPECT_EQ(ReadSteps(5, &log, 2), -1);
  EXPECT_EQ(log.alive, 0);
  EXPECT_EQ(StatusForm(), nullptr);
  SetStatusDisplayFactory(nullptr);
}

TEST(FileStatus, WithoutAWindowNothingIsEverCancelled) {
  SetStatusDisplayFactory(nullptr);
  // With no factory, nothing is shown and nothing can ever be cancelled.
  EXPECT_TRUE(StatusNotCancelled());
  ShowStatusForm("/plans/x.kvf");
  EXPECT_EQ(StatusForm(), nullptr);
  EXPECT_TRUE(StatusNotCancelled());
  CloseStatusForm();
}

TEST(FileStatus, ASecondShowReplacesTheFirstWindow) {
  FakeLog log;
  SetStatusDisplayFactory([&log]() { return std::make_unique<FakeStatus>(log); });
  ShowStatusForm("a");
  ShowStatusForm("b");
  // A second show destroys the first window, so only one stays alive.
  EXPECT_EQ(log.alive, 1);
  CloseStatusForm();
  EXPECT_EQ(log.alive, 0);
  SetStatusDisplayFactory(nullptr);
}

TEST(FileRecent, CaptionsFromTheTwoTitles) {
  struct Case {
    const char *t1, *t2, *caption;
  } cases[] = {{"Office", "2024", "Office / 2024"}, {" Office ", "", "Office"}, {"", " Hotel ", "Hotel"},
               {"  ", "\t", ""},                    {"", "", ""}};
  // Each title is trimmed, and " / " is used only when both titles are non-empty; a title of only
  // whitespace counts as empty.
  for (const Case& c : cases)
    EXPECT_EQ(RecentFileCaption({"p", c.t1, c.t2}), QString::fromLatin1(c.caption)) << c.t1 << "|" << c.t2;
}

TEST(FileRecent, PathsShortenFromTheFrontAndKeepTheName) {
  auto chars = [](const QString& s) { return static_cast<int>(s.size()); };
  const QString win = "C:\\Users\\ann\\Documents\\Plans\\office.kvf";
  // Leading folders are replaced by "..." one at a time until the path fits, keeping the drive and
  // the name. At width 36, dropping Users leaves 37 characters and dropping ann leaves 33. At
  // width 15, "C:\...\office.kvf" has 17 characters, so the drive goes too, leaving 14. The bare
  // name is kept even when it does not fit.
  EXPECT_EQ(ShortenPath(win, 100, chars), win);
  EXPECT_EQ(ShortenPath(win, 36, chars), "C:\\...\\Documents\\Plans\\office.kvf");
  EXPECT_EQ(ShortenPath(win, 26, chars), "C:\\...\\Plans\\office.kvf");
  EXPECT_EQ(ShortenPath(win, 20, chars), "C:\\...\\office.kvf");
  EXPECT_EQ(ShortenPath(win, 15, chars), "...\\office.kvf");
  EXPECT_EQ(ShortenPath(win, 3, chars), "office.kvf");
  EXPECT_EQ(ShortenPath("/home/ann/plans/office.kvf", 20, chars), "/.../office.kvf");
  EXPECT_EQ(ShortenPath("office.kvf", 2, chars), "office.kvf");
}

TEST(FileRecent, EntriesComeFromTheSource) {
  EXPECT_EQ(RecentFileEntry(1).FilePath, QString());
  SetRecentFileSource([](int n) { return TRecentFile{QString("/p%1.kvf").arg(n), "T", ""}; });
  EXPECT_EQ(RecentFileEntry(3).FilePath, "/p3.kvf");
  // Indices 0 and 11 come back empty even though the source would answer them, so only a limited
  // range is passed to it.
  EXPECT_EQ(RecentFileEntry(0).FilePath, QString());
  EXPECT_EQ(RecentFileEntry(11).FilePath, QString());
  SetRecentFileSource(nullptr);
}
