// Reports printed to a PDF file, read back with the poppler tools: the
// pages are those counted, the text holds the header, the page numbers and
// the planner file; copies follow each other in the one file; a file that
// cannot be written is a failed print.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "ModFileStatus.h"
#include "PainterTarget.h"
#include "PrintFixture.h"
#include "ReportPrintSupport.h"

namespace {

class ReportPdfTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    planner->SetFilePath(store.filePath("plans/office.kvf"));
    for (int i = 0; i < 60; ++i) CellOf(i % 5, i % 2, D(2024, 1, 3) + i).Note = QString("Note number %1").arg(i + 1);
  }
  // The output of a poppler tool; fails the test when the tool is missing.
  static QString Run(const QString& tool, const QStringList& arguments) {
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      ADD_FAILURE() << tool.toStdString() << " did not run (poppler-utils is installed by scripts/deps)";
      return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  static int PdfPages(const QString& path) {
    const QRegularExpressionMatch m = QRegularExpression(R"(Pages:\s+(\d+))").match(Run("pdfinfo", {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }
  // The text with ligatures ("ffi" drawn as one glyph) read as their letters.
  static QString PdfText(const QString& path) {
    return Run("pdftotext", {"-layout", path, "-"}).normalized(QString::NormalizationForm_KC);
  }
};

TEST_F(ReportPdfTest, NotesReportAndPlannerPrintout) {
  const struct {
    std::uint8_t type;
    const char* subHeading;
  } cases[] = {{conRTNOTES, "Notes: Wed, 3 Jan 2024 - Wed, 27 Mar 2024"},
               {conRTPLANNER, "Planner printout: Wed, 3 Jan 2024 - Wed, 27 Mar 2024"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    const QString pdf = store.filePath(QString("report-%1.pdf").arg(c.type));
    TReport& r = NewReport(c.type);
    r.Title = "Office";
    r.Font = QFont("DejaVu Sans", 10);
    r.SetPlannerLinesPerPage(3);
    {
      TPdfTarget target(pdf);
      ASSERT_TRUE(r.PrintReport(target));
    }
    ASSERT_GT(r.PageCount(), 1);
    EXPECT_EQ(PdfPages(pdf), r.PageCount());
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Corvalen Report - Office"));
    EXPECT_TRUE(text.contains(c.subHeading));
    EXPECT_TRUE(text.contains(QString("Page 1 of %1").arg(r.PageCount())));
    EXPECT_TRUE(text.contains(QString("Page %1 of %1").arg(r.PageCount())));
    EXPECT_TRUE(text.contains(store.filePath("plans/office.kvf")));
  }
}

TEST_F(ReportPdfTest, CopiesFollowEachOtherInOneFile) {
  const QString pdf = store.filePath("copies.pdf");
  TReport& r = NewReport(conRTNOTES);
  r.Copies = 3;
  {
    TPdfTarget target(pdf);
    ASSERT_TRUE(r.PrintReport(target));
  }
  EXPECT_EQ(PdfPages(pdf), 3 * r.PageCount());
  EXPECT_EQ(PdfText(pdf).count("Page 1 of"), 3);
}

TEST_F(ReportPdfTest, AFileInAMissingFolderIsAFailedPrint) {
  const QString pdf = store.filePath("missing/folder/report.pdf");
  TReport& r = NewReport(conRTNOTES);
  r.Copies = 2;
  TPdfTarget target(pdf);
  EXPECT_FALSE(r.PrintReport(target));
  EXPECT_FALSE(QFile::exists(pdf));
}

class CancelAtOnce : public TStatusDisplay {
 public:
  void SetStatusKind(int) override {}
  void SetFilePath(const QString&) override {}
  void ShowStatus() override {}
  bool Cancelled() const override { return true; }
};

TEST_F(ReportPdfTest, ACancelledPrintLeavesNoFile) {
  const QString pdf = store.filePath("cancelled.pdf");
  SetStatusDisplayFactory([] { return std::make_unique<CancelAtOnce>(); });
  corvprint::TPrintProgress::StatusDelayMs = 0;
  TReport& r = NewReport(conRTNOTES);
  bool printed = true;
  {
    TPdfTarget target(pdf);
    printed = r.PrintReport(target);
  }
  corvprint::TPrintProgress::StatusDelayMs = 2000;
  SetStatusDisplayFactory(nullptr);
  EXPECT_FALSE(printed);
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
