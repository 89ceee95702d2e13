// The main window's statistics commands (the presets the icon tracking
// screen gets from each menu item), the icon track items, and the Help menu
// with the sample planners, About and Contact.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <QTest>

#include "../common/QStringPrinter.h"
#include "FormBackup.h"
#include "FormResourceDetails.h"
#include "MainActions.h"
#include "ModFiles.h"
#include "ModPlannerFileSupport.h"
#include "PainterTarget.h"
#include "PrintCommandsFixture.h"
#include "WindowHelpers.h"

namespace {

class StatsCommandsTest : public PrintCommandsFixture {
 protected:
  void Trigger(const char* objectName) {
    QAction* a = window->findChild<QAction*>(QLatin1String(objectName));
    ASSERT_NE(a, nullptr) << objectName;
    a->trigger();
  }
  // Selects columns left..right of grid rows top..bottom.
  void Select(int left, int top, int right, int bottom) {
    window->SetGridSelection(QRect(QPoint(left, top), QPoint(right, bottom)));
  }
  QString Last() const { return script.Runs.isEmpty() ? QString() : script.Runs.last(); }
  QString Stats(const QString& icons, const QString& resources, const QString& start, const QString& end) const {
    return QStringLiteral("Track stats icons=%1 resources=%2 start=%3 end=%4").arg(icons, resources, start, end);
  }
  QString LastColumn() const { return QString::number(window->Planner()->DayColumnCount() - 1); }
};

TEST_F(StatsCommandsTest, OptionsStatisticsHasNoPresets) {
  Fire("mnuStatistics");
  EXPECT_EQ(script.Runs, QStringList{Stats("-", "-", "-", "-")});
}

// By icon: the distinct codes of the selected cells, sorted; the empty code
// only when nothing else is there.
TEST_F(StatsCommandsTest, ByIconAsksForTheSelectedCodes) {
  TPlanner& p = *window->Planner();
  p.Cell(0, 3)->Symbol = "SB";
  p.Cell(1, 4)->Symbol = "GC";
  p.Cell(2, 3)->Symbol = "--";
  p.Cell(3, 4)->Symbol = "GC";
  const QString& d = FieldDivider;
  const struct {
    const char* Item;
    QRect Area;
    QString Icons;
  } cases[] = {
      {"popGridStatsByIcon", QRect(QPoint(10, 0), QPoint(10, 0)), "  "},
      {"popGridStatsByIconArea", QRect(QPoint(10, 0), QPoint(12, 9)), "  "},
      {"popGridStatsByIcon", QRect(QPoint(3, 0), QPoint(3, 0)), "SB"},
      {"popGridStatsByIconArea", QRect(QPoint(2, 0), QPoint(5, 3)), "--" + d + "GC" + d + "SB"},
      {"popGridStatsByIconArea", QRect(QPoint(4, 1), QPoint(4, 3)), "GC"},
  };
  for (const auto& c : cases) {
    window->SetGridSelection(c.Area);
    Trigger(c.Item);
    EXPECT_EQ(Last(), Stats(c.Icons, "All", "0", LastColumn())) << c.Item;
  }
}

TEST_F(StatsCommandsTest, ByDateAndByResource) {
  const QString& d = FieldDivider;
  Select(5, 2, 9, 2);
  Trigger("popGridStatsByDateArea");
  EXPECT_EQ(Last(), Stats("All", "All", "5", "9"));
  Select(7, 0, 7, 0);
  Trigger("popGridStatsByDate");
  EXPECT_EQ(Last(), Stats("All", "All", "7", "7"));
  // Ann's afternoon to Cy's morning: Ann, Bob and Cy.
  Select(3, 1, 6, 4);
  Trigger("popGridStatsByResourceArea");
  EXPECT_EQ(Last(), Stats("All", "Ann" + d + "Bob" + d + "Cy", "0", LastColumn()));
  Select(3, 9, 3, 9);
  Trigger("popGridStatsByResource");
  EXPECT_EQ(Last(), Stats("All", "Eve", "0", LastColumn()));
  // Two resources of one name are both asked for.
  window->Planner()->Resource(1)->SetName("Ann");
  Select(0, 0, 0, 3);
  Trigger("popGridStatsByResourceArea");
  EXPECT_EQ(Last(), Stats("All", "Ann" + d + "Ann", "0", LastColumn()));
  // The names menu: the resource of the names grid's current row.
  window->GridLeft()->setCurrentIndex(window->GridLeft()->model()->index(2, 0));
  Trigger("popStatsByResource");
  EXPECT_EQ(Last(), Stats("All", "Cy", "0", LastColumn()));
}

// New icon track and a track's item open the screen on that track; the
// menus are rebuilt afterwards, so a new title shows.
TEST_F(StatsCommandsTest, IconTrackItemsOpenTheirTrackAndRebuildTheMenus) {
  TPlanner& p = *window->Planner();
  p.CreateNewTrack().SetTitle("Leave");
  p.CreateNewTrack().SetTitle("Sickness");
  window->SetUpMenu();
  Fire("mnuIconTrackingNew");
  EXPECT_EQ(Last(), "Track index -1");
  script.DuringTrack = [&] { p.Track(1)->SetTitle("Sick leave"); };
  Item("mnuIconTracking", "T1")->trigger();
  EXPECT_EQ(Last(), "Track index 1");
  QCoreApplication::processEvents();
  QAction* renamed = Item("mnuIconTracking", "T1");
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(renamed->text(), "Sick leave");
  EXPECT_EQ(TagOf(renamed), 8);
}

class HelpCommandsTest : public PrintCommandsFixture {
 protected:
  void SetUp() override {
    PrintCommandsFixture::SetUp();
    SetHelpFolder(QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../../resources/help")));
    SetHelpViewer(&viewer);
  }
  void TearDown() override {
    SetHelpViewer(nullptr);
    SetHelpFolder(QString());
    SetProgramFolder(QString());
    PrintCommandsFixture::TearDown();
  }
  QList<QUrl> opened;
  QStringList missing, notOpened;
  bool opens = true;  // whether the desktop has a program for the page
  THelpViewer viewer{[this](const QUrl& url) {
                       opened << url;
                       return opens;
                     },
                     [this](const QString& path) { missing << path; },
                     [this](const QString& path) { notOpened << path; }};
};

TEST_F(HelpCommandsTest, HelpItemsOpenTheirPages) {
  const struct {
    const char* Item;
    const char* Page;
    int Context;  // the window's help context afterwards
  } cases[] = {{"mnuThisscreen", "context-40.html", 40},       {"mnuGettingStarted", "context-20.html", 20},
               {"mnuHowtouseCorvalen", "context-30.html", 30}, {"mnuHowdoI", "context-160.html", 160},
               {"mnuContents", "index.html", 160}};
  for (const auto& c : cases) {
    opened.clear();
    Fire(c.Item);
    ASSERT_EQ(opened.size(), 1) << c.Item;
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).fileName(), c.Page);
    EXPECT_EQ(window->property(conHelpContextProperty).toInt(), c.Context) << c.Item;
  }
  EXPECT_TRUE(missing.isEmpty());
}

// A page that no program on the desktop opens is told of, with its path,
// and help is not recorded as shown; once a program opens it, it is.
TEST_F(HelpCommandsTest, APageNothingOpensIsToldOf) {
  opens = false;
  Fire("mnuContents");
  EXPECT_EQ(opened.size(), 1);
  ASSERT_EQ(notOpened.size(), 1);
  EXPECT_EQ(QFileInfo(notOpened[0]).fileName(), "index.html");
  EXPECT_FALSE(prog->HelpShown);
  opens = true;
  Fire("mnuThisscreen");
  EXPECT_EQ(notOpened.size(), 1);
  EXPECT_TRUE(prog->HelpShown);
  EXPECT_TRUE(missing.isEmpty());
}

// F1 opens the help page of the window it is pressed in: the main window, and
// the dialogs over it, each with its own help context.
TEST_F(HelpCommandsTest, F1OpensTheHelpPageOfTheWindowItIsPressedIn) {
  TfrmBackup backup(*window);
  backup.SetMode(7);
  TfrmResourceDetails details(*window, window.get());
  details.SetMode(0);
  const struct {
    QWidget* Window;
    const char* Page;
  } cases[] = {{window.get(), "context-40.html"}, {&backup, "context-130.html"}, {&details, "context-65.html"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Page);
    c.Window->show();
    QCoreApplication::processEvents();
    opened.clear();
    QWidget* target = c.Window->focusWidget() ? c.Window->focusWidget() : c.Window;
    QTest::keyClick(target, Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).fileName(), c.Page);
    if (c.Window != window.get()) c.Window->hide();
  }
}

// The desktop's opener (xdg-open) starts but finds no program: the help page
// and the mail link say so, with the page's path or message 13; an opener that
// succeeds brings no message.
TEST_F(HelpCommandsTest, APageOrMailLinkTheDesktopsOpenerCannotOpenIsToldOf) {
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  const QString log = bin.filePath("opened");
  const auto opener = [&](int status) {
    QFile script(bin.filePath("xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(QString("#!/bin/sh\necho \"$1\" >> '%1'\nexit %2\n").arg(log).arg(status).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  };
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
  const THelpViewer desktop{nullptr, [this](const QString& p) { missing << p; },
                            [this](const QString& p) { notOpened << p; }};
  SetHelpViewer(&desktop);
  const auto lines = [&log] {
    QFile f(log);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
  };

  opener(3);  // as xdg-open ends when no program opens the link
  Fire("mnuContents");
  QTRY_VERIFY(notOpened.size() == 1);
  EXPECT_EQ(QFileInfo(notOpened[0]).fileName(), "index.html");
  Fire("mnuContact");
  QTRY_VERIFY(Codes() == std::vector<int>{13});
  EXPECT_EQ(lines().size(), 2);

  opener(0);
  Fire("mnuThisscreen");
  Fire("mnuContact");
  QTRY_VERIFY(lines().size() == 4);
  QTest::qWait(100);
  EXPECT_EQ(notOpened.size(), 1);
  EXPECT_EQ(Codes(), std::vector<int>{13});
  EXPECT_TRUE(missing.isEmpty());
  qputenv("PATH", path);
}

// The three sample items open their planners from the program's folder.
TEST_F(HelpCommandsTest, SampleItemsOpenTheSamplePlanners) {
  prog->TempFile = env.Temp;
  const QString folder = dir.filePath("program");
  ASSERT_TRUE(QDir().mkpath(folder));
  SetProgramFolder(folder);
  const struct {
    const char* Item;
    const char* File;
  } cases[] = {{"mnuOpensamplehotelplanner", "SampleHotelPlanner.kvf"},
               {"mnuOpensamplepropertyplanner", "SamplePropertyPlanner.kvf"},
               {"mnuOpensampleofficeplanner", "SampleOfficePlanner.kvf"}};
  for (const auto& c : cases) {
    auto p = MakePlanner();
    p->SetTitle1(c.File);
    p->SetFilePath(QDir(folder).filePath(c.File));
    p->SetVersionOutput(QLatin1String(VersionHeaders[conCurrentVersion]));
    p->SavePlanner();
    ASSERT_EQ(p->ErrorFileSave(), 0);
  }
  for (const auto& c : cases) {
    Fire(c.Item);
    EXPECT_EQ(window->Planner()->Title1(), c.File);
    EXPECT_EQ(QFileInfo(window->Planner()->FilePath()).fileName(), c.File);
  }
  EXPECT_TRUE(Codes().empty());
}

TEST_F(HelpCommandsTest, AboutShowsTheAboutBoxOverTheWindow) {
  QList<QWidget*> owners;
  window->CommandServices().ShowAbout = [&](QWidget* owner) { owners << owner; };
  Fire("mnuAboutCorvalen");
  EXPECT_EQ(owners, QList<QWidget*>{window.get()});
  EXPECT_TRUE(opened.isEmpty());
}

// Contact hands a mailto: link to the desktop; message 13 when nothing
// opens it.
TEST_F(HelpCommandsTest, ContactOpensAMailLink) {
  QList<QUrl> urls;
  bool opens = true;
  window->CommandServices().OpenUrl = [&](const QUrl& url, const std::function<void()>& failed) {
    urls << url;
    if (!opens) failed();
  };
  Fire("mnuContact");
  ASSERT_EQ(urls.size(), 1);
  EXPECT_EQ(urls[0].toString(QUrl::FullyEncoded), "mailto:support@brenlock.example");
  EXPECT_TRUE(Codes().empty());
  opens = false;
  Fire("mnuContact");
  EXPECT_EQ(Codes(), std::vector<int>{13});
}

// The Edit menu's icon list item opens the editor; Exit closes the window.
TEST_F(HelpCommandsTest, EditIconsAndExitAreConnected) {
  Fire("actEditIcons");
  EXPECT_EQ(script.Runs, QStringList{"Icon list"});
  int closed = 0;
  window->OnClosed = [&] { ++closed; };
  ASSERT_TRUE(window->isVisible());
  Fire("actExit");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(window->isVisible());
}

TEST(ContactMailLink, OnlyPlainAddressesMakeALink) {
  EXPECT_EQ(ContactMailLink("support@brenlock.example").toString(QUrl::FullyEncoded),
            "mailto:support@brenlock.example");
  EXPECT_EQ(ContactMailLink("first.last+desk@mail.example.org").toString(QUrl::FullyEncoded),
            "mailto:first.last+desk@mail.example.org");
  for (const char* bad : {"", "support", "a@b", "a@b.example?cc=x@y.example", "a@b.example&body=x",
                          "a b@c.example", "a@b.example\r\nBcc: x@y.example", "javascript:alert(1)//@a.example",
                          "file:///etc/passwd@a.example"})
    EXPECT_TRUE(ContactMailLink(bad).isEmpty()) << bad;
}

// Without a printer queue the program's printer check offers the printer
// dialog, where a PDF file can be chosen; the dialog cancelled ends the
// check quietly, and message 506 comes only when the dialog, confirmed,
// leaves nothing to print on. A PDF file already chosen answers at once.
TEST(ProgramPrinterCheck, WithoutAQueueOffersThePrinterDialogForAPdfFile) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
  QTemporaryDir dir;
  const QString pdf = dir.filePath("report.pdf");
  QPrinter& printer = SessionPrinter();
  const auto noFile = [&] {
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
  };
  const struct {
    const char* Case;
    bool FileBefore, ShowError, Confirm, ChooseFile;
    bool Result;
    int Dialogs, Messages;
  } cases[] = {
      {"no queue, a PDF file chosen", false, true, true, true, true, 1, 0},
      {"no queue, the dialog cancelled", false, true, false, false, false, 1, 0},
      {"no queue, the dialog confirmed without a printer", false, true, true, false, false, 1, 1},
      {"no queue, asked quietly", false, false, true, true, false, 0, 0},
      {"a PDF file chosen before", true, true, false, false, true, 0, 0},
  };
  for (const auto& c : cases) {
    TRecordingEnvironment env;
    noFile();
    if (c.FileBefore) printer.setOutputFileName(pdf);
    int dialogs = 0;
    const bool ok = PrinterIsOKOrChooseFile(c.ShowError, [&] {
      ++dialogs;
      if (c.ChooseFile) printer.setOutputFileName(pdf);
      return c.Confirm;
    });
    EXPECT_EQ(ok, c.Result) << c.Case;
    EXPECT_EQ(dialogs, c.Dialogs) << c.Case;
    EXPECT_EQ(env.CountCode(506), c.Messages) << c.Case;
  }
  noFile();
}

// The first print of a run without a printer queue: Ctrl+P shows the
// printer dialog, and its Cancel or Escape ends the command quietly, as the
// PDF file dialog's Cancel does: no message 506, no report chooser.
TEST_F(StatsCommandsTest, CancellingThePrinterDialogOfTheFirstPrintEndsItQuietly) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
  QPrinter& printer = SessionPrinter();
  printer.setOutputFileName(QString());
  printer.setOutputFormat(QPrinter::NativeFormat);
  window->CommandServices().PrinterIsOK = ProgramCommandServices().PrinterIsOK;
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    recorder->Shown.clear();
    env.Messages.clear();
    script.Runs.clear();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    bool dialogSeen = false;
    const QObject waiting;  // ends the wait for the dialog with this round
    std::function<void()> cancel = [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        QTimer::singleShot(10, &waiting, cancel);  // not shown yet
        return;
      }
      dialogSeen = true;
      if (escape) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return;
      }
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text().remove(u'&') == QLatin1String("Cancel")) {
          button->click();
          return;
        }
      ADD_FAILURE() << "no Cancel button";
      dialog->reject();
    };
    QTimer::singleShot(0, &waiting, cancel);
    QTest::keyClick(window->Grid(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(env.CountCode(506), 0);
    EXPECT_EQ(Codes(), std::vector<int>{});
    EXPECT_TRUE(script.Runs.isEmpty()) << script.Runs.join(", ").toStdString();
  }
}

}  // namespace
