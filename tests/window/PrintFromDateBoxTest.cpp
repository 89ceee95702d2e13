// Enter in a date box of a report window presses the window's default button:
// in the report editor that prints, into a PDF file the user names in the
// file dialog. Whatever the window still had to do after the date changed (the
// page count it asks for) must not run into the print while the file dialog
// is open: the PDF holds the report with the dates shown and all its pages.
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "../common/QStringPrinter.h"
#include "DatePicker.h"
#include "FormPrint.h"
#include "FraSelectDates.h"
#include "ModDates.h"
#include "ModFileDialogs.h"
#include "PainterTarget.h"
#include "PrintCommandsFixture.h"

namespace {

// The file dialog as the user meets it: while it is open the program's
// events run (the window's deferred work among them), then it answers with
// the file the user named.
class TModalFileChooser : public TFileChooser {
 public:
  QString Choose(const TFileDialogRequest& request) override {
    Requests.push_back(request);
    QEventLoop open;
    QTimer::singleShot(50, &open, &QEventLoop::quit);
    open.exec();
    return Path;
  }
  QString Path;
  std::vector<TFileDialogRequest> Requests;
};

// One way from a date box into a print: the dates-to-use choice clicked
// first, the date box clicked into, what is typed there (nothing: the date
// shown), how the print is asked for (Enter, or a click straight on a
// button), and the dates the PDF's heading then shows.
struct TEnterCase {
  const char* Name;
  const char* DatesToUse;  // the radio clicked on the Dates tab
  const char* Box;         // "datStart" (From) or "datEnd" (To)
  const char* Typed;
  const char* Press;  // "Enter", or the button clicked
  QDate From, To;
};

void PrintTo(const TEnterCase& c, std::ostream* os) { *os << c.Name; }

class PrintFromDateBox : public PrintCommandsFixture, public ::testing::WithParamInterface<TEnterCase> {
 protected:
  void SetUp() override {
    PrintCommandsFixture::SetUp();
    settings->SetPrintNumberOfWeeks(4);
    settings->SetPrintNumberOfLines(3);
    // The session printer as the printer dialog leaves it when the user
    // chose "Print to File (PDF)": each print asks for its file.
    pdfPrinter.setResolution(conPrintUnitsPerInch);
    pdfPrinter.setOutputFormat(QPrinter::PdfFormat);
    window->CommandServices().CreatePrintTarget = [this]() -> std::unique_ptr<TPrintTarget> {
      return std::make_unique<TPrinterTarget>(pdfPrinter);
    };
    chooser.Path = dir.filePath("planner.pdf");
    SetFileChooser(&chooser);
  }
  void TearDown() override {
    SetFileChooser(nullptr);
    PrintCommandsFixture::TearDown();
  }

  static QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) ADD_FAILURE() << program.toStdString() << " (poppler-utils) did not run";
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // The page count pdfinfo reads from the file; -1 when it reads none.
  static int PdfPages(const QString& path) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(Run(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }
  static QString PdfText(const QString& path) { return Run(QStringLiteral("pdftotext"), {"-layout", path, "-"}); }

  // A click in the middle of a widget, as the user's.
  static void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  }
  static void ClickTab(QTabWidget* tabs, const QString& text) {
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i) == text && tabs->isTabVisible(i))
        return QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    ADD_FAILURE() << "no tab " << text.toStdString();
  }

  QPrinter pdfPrinter{QPrinter::HighResolution};
  TModalFileChooser chooser;
};

}  // namespace

// The report editor over the memorised "Instant planner print": the dates
// chosen on the Dates tab, the box clicked into, Enter (or a click straight on
// Print), the PDF named.
TEST_P(PrintFromDateBox, TheReportEditorPrintsTheDatesShownIntoTheFileNamed) {
  const TEnterCase& c = GetParam();
  ASSERT_EQ(window->Planner()->Report(0)->Title, "Instant planner print");
  TfrmPrint editor;
  editor.SetReportIndex(0);
  editor.show();
  editor.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  QCoreApplication::processEvents();

  ClickTab(editor.findChild<QTabWidget*>("tabPrint"), "Dates");
  Click(editor.findChild<QRadioButton*>(c.DatesToUse));
  auto* box = editor.fraPrintDates()->findChild<TDatePicker*>(c.Box);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isEnabled());
  Click(box->findChild<QLineEdit*>());
  ASSERT_EQ(QApplication::focusWidget(), box);
  if (*c.Typed)
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.Typed));
  else
    EXPECT_EQ(box->date(), c.From);
  if (QLatin1String(c.Press) == "Enter")
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  else
    Click(editor.findChild<QPushButton*>(c.Press));

  ASSERT_EQ(chooser.Requests.size(), 1u);
  EXPECT_EQ(chooser.Requests[0].FileName, "Corvalen Report - Instant planner print.pdf");
  EXPECT_TRUE(Codes().empty());
  const QString pdf = chooser.Path;
  ASSERT_TRUE(QFileInfo::exists(pdf));
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains("Corvalen Report - Instant planner print")) << text.left(600).toStdString();
  const QString dates = Heading(QStringLiteral("Planner printout"), DateToDateTime(c.From), DateToDateTime(c.To));
  EXPECT_TRUE(text.contains(dates)) << dates.toStdString() << "\n" << text.left(600).toStdString();
  // Four weeks and three of the five resources a page: two pages for each
  // four weeks.
  const int pages = PdfPages(pdf);
  const int weeks = static_cast<int>(c.From.daysTo(c.To) + 1) / 7;
  EXPECT_EQ(pages, 2 * ((weeks + 3) / 4));
  for (int p = 1; p <= pages; ++p)
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages))) << p;
  // The editor is whole after its print, and still shows its page count.
  QCoreApplication::processEvents();
  EXPECT_EQ(editor.findChild<QLineEdit*>("lblPageCount")->text(), QString::number(pages));
  EXPECT_EQ(editor.EditReport()->Canvas, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EnterInTheDateBox, PrintFromDateBox,
    ::testing::Values(
        // The week the main window shows (today's) is the one the box shows.
        TEnterCase{"FromAsShown", "optDatesToUse0", "datStart", "", "Enter", QDate(2024, 1, 8), QDate(2024, 2, 4)},
        TEnterCase{"FromTyped", "optDatesToUse0", "datStart", "22/1/2024", "Enter", QDate(2024, 1, 22),
                   QDate(2024, 2, 18)},
        TEnterCase{"FromTypedThenPrint", "optDatesToUse0", "datStart", "15/1/2024", "cmdPrint", QDate(2024, 1, 15),
                   QDate(2024, 2, 11)}),
    [](const ::testing::TestParamInfo<TEnterCase>& info) { return std::string(info.param.Name); });
