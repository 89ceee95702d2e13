// Reading a planner file again after another copy saved it: on a network
// folder a read that failed is made once more, through a fresh open, before
// it is reported, and the report says what was seen.
#include <QDir>

#include "ModPlannerReread.h"
#include "PlannerFileTestSupport.h"

namespace {

// A network file system that shows what it kept of a file (here: the file
// as it was before the other copy's save was whole) until the file is
// looked up afresh; the planner looks its path up on every new open.
class TCatchingUpEnvironment : public TFileEnvironment {
 public:
  bool IsNetworkPath(const QString& path) const override {
    if (path != target) return false;
    if (++lookUps == catchUpAt) {
      EXPECT_TRUE(QFile::remove(path) && QFile::copy(whole, path)) << "the file could not be made whole";
    }
    return network;
  }

  bool network = true;
  int catchUpAt = 0;  // the look-up at which the file is whole; 0: never
  QString whole, target;
  mutable int lookUps = 0;
};

class PlannerReread : public TPlannerFileTestBase {};

}  // namespace

TEST_F(PlannerReread, FailedReadOnTheNetworkIsMadeOnceMoreThroughAFreshOpen) {
  const QString whole = QStringLiteral(CORV_TEST_DATA "/v4-small.kvf");
  QStringList cut = FileLines(whole);
  cut.removeLast();  // not whole yet: no end marker
  const struct {
    const char* name;
    bool network;
    int catchUpAt;
    int error;
    int lookUps;
    bool seen;
  } cases[] = {
      {"network, whole at the fresh open", true, 2, 0, 2, false},
      {"network, still cut at the fresh open", true, 0, 5, 2, true},
      {"local", false, 2, 5, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Path("Rota.kvf");
    WriteFile(path, cut);
    TCatchingUpEnvironment env;
    env.network = c.network;
    env.catchUpAt = c.catchUpAt;
    env.whole = whole;
    env.target = path;
    QString seen = QStringLiteral("old");
    const std::unique_ptr<TPlanner> read = ReadPlannerAfresh(path, &seen);
    EXPECT_EQ(read->ErrorFileRead(), c.error);
    EXPECT_EQ(env.lookUps, c.lookUps);
    if (c.seen)
      EXPECT_EQ(seen, QStringLiteral("The file was read twice, the second time through a fresh open: it was then %1 "
                                     "bytes long, last changed %2.")
                          .arg(QFileInfo(path).size())
                          .arg(QLocale().toString(QFileInfo(path).lastModified(), QLocale::ShortFormat)));
    else
      EXPECT_EQ(seen, "");
    if (c.error == 0) {
      EXPECT_EQ(read->Title1(), Read(whole)->Title1());
      EXPECT_EQ(read->ResourceCount(), Read(whole)->ResourceCount());
    }
    QFile::remove(path);
  }
}
