// Every date field of every window, driven through the keys on the real
// form over the file commands' planner (four weeks from Monday 1 January
// 2024; today Wednesday 10 January 2024): a date typed and confirmed with
// Enter (the window's default button) is taken as typed; a text that is no
// date is refused with the message OK gives, the window stays open and the
// field keeps the focus; after that refusal Tab reads a date typed again and
// moves on; a field the user has emptied holds no date (cleared where the
// window offers Clear, refused elsewhere); and every field is as wide as the
// longest date it can show.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "../common/QStringPrinter.h"
#include "Clock.h"
#include "DatePicker.h"
#include "FileCommandsFixture.h"
#include "FormFileDetails.h"
#include "FormPreferences.h"
#include "FormPrint.h"
#include "FormResourceDetails.h"
#include "FormTrack.h"
#include "ModDates.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModTrack.h"
#include "QuietTrackHost.h"
#include "ReportFormsFixture.h"

namespace {

enum EnumWindow { conResource, conPreferences, conEditor, conTrack, conWizard };

struct TDateField {
  EnumWindow Window;
  const char* Picker;   // the field's name
  const char* Called;   // what the message calls its date
  const char* Confirm;  // the button that takes the window's dates
};

const char* const WindowNames[] = {"ResourceDetails", "Preferences", "ReportEditor", "IconTracking", "Wizard"};

// "ReportEditor_datStart": the window and the field.
std::string FieldName(const TDateField& f) { return std::string(WindowNames[f.Window]) + "_" + f.Picker; }
void PrintTo(const TDateField& f, std::ostream* os) { *os << FieldName(f); }

const TDateField DateFieldTable[] = {
    {conResource, "datStart", "start date", "cmdOK"},
    {conResource, "datFinish", "finish date", "cmdOK"},
    {conResource, "datBirthday", "birthday", "cmdOK"},
    {conPreferences, "datReminder", "reminder date", "cmdReminderAdd"},
    {conEditor, "datStart", "start date", "cmdPrint"},
    {conEditor, "datEnd", "end date", "cmdPrint"},
    {conTrack, "datStart", "start date", "cmdOK"},
    {conTrack, "datEnd", "end date", "cmdOK"},
    {conTrack, "datReportSpecifiedDate", "date to report on", "cmdOK"},
    {conWizard, "datFrom", "start date", "cmdNext"},
    {conWizard, "datTo", "end date", "cmdNext"},
};

const QDate Typed(2024, 1, 17);

class DateFields : public FileCommandsFixture, public ::testing::WithParamInterface<TDateField> {
 protected:
  void SetUp() override {
    FileCommandsFixture::SetUp();
    Clock::SetSource([] { return QDateTime(QDate(2024, 1, 10), QTime(9, 0)); });
    Open();
    reports.Planner = window->Planner();
    SetReportFormsHost(&reports);
  }
  void TearDown() override {
    Close();
    trackHost.reset();
    SetReportFormsHost(nullptr);
    Clock::SetSource({});
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    FileCommandsFixture::TearDown();
  }
  TPlanner& P() { return *window->Planner(); }
  // The window closed as the user closes it, then released.
  void Close() {
    if (form) form->hide();
    form.reset();
  }

  // Opens the field's window, shown with the field on screen and able to
  // take the date typed (a "Specified date:" choice, the fixed-dates style).
  QDateEdit* OpenAt(const TDateField& f) {
    switch (f.Window) {
      case conResource: {
        auto dialog = std::make_unique<TfrmResourceDetails>(*window, window.get());
        dialog->SetSelectedResourceInView(0);
        dialog->SetMode(1);
        form = std::move(dialog);
        form->show();
        break;
      }
      case conPreferences: {
        form = std::make_unique<TfrmPreferences>(&P(), TPreferencesHost{});
        form->show();
        auto* tabs = form->findChild<QTabWidget*>("pgcPreferences");
        tabs->setCurrentWidget(form->findChild<QWidget*>("tabReminders"));
        form->findChild<QLineEdit*>("txtReminder")->setText(QStringLiteral("Dentist"));
        break;
      }
      case conEditor: {
        const int i = P().AddReport();
        TReport& r = *P().Report(i);
        r.SetReportType(conRTNOTES);
        r.Title = QStringLiteral("Dated");
        r.SetSelectionCriteria(BuildSelection(QStringLiteral("All"), true));
        r.SetSelectedName(QStringLiteral("All"));
        r.SetStartDate(D(2024, 1, 2));
        r.SetEndDate(D(2024, 1, 27));
        r.DateRangeType = conDRFIXED;
        r.DatesToUse = conDUFIXEDDATE;
        r.SetReportNumber(i);
        r.IsMemorisedReport = true;
        auto editor = std::make_unique<TfrmPrint>();
        editor->SetReportIndex(i);
        form = std::move(editor);
        form->show();
        auto* tabs = form->findChild<QTabWidget*>("tabPrint");
        tabs->setCurrentWidget(form->findChild<QWidget*>("Page3"));
        break;
      }
      case conTrack: {
        TTrack& t = P().CreateNewTrack();
        t.SetTitle(QStringLiteral("Leave"));
        t.AddSymbol(QStringLiteral("GA"));
        t.SetSelectionCriteria(BuildSelection(QStringLiteral("All"), true));
        t.SetStartDate(D(2024, 1, 2));
        t.SetEndDate(D(2024, 1, 27));
        t.SetReportDate(D(2024, 1, 27));
        t.SetAllowance(4);
        t.SetApplyTo(conTRACKTOEACH);
        t.SetUpNames();
        trackHost = std::make_unique<TQuietTrackHost>(P());
        auto screen = std::make_unique<TfrmTrack>(*trackHost);
        screen->SetShowingStats(false);
        screen->SetTrackIndex(0);
        form = std::move(screen);
        form->show();
        QCoreApplication::processEvents();
        auto* tabs = form->findChild<QTabWidget*>("tabTrack");
        const QString name = QLatin1String(f.Picker);
        tabs->setCurrentIndex(name == "datReportSpecifiedDate" ? TfrmTrack::conPagePrint : TfrmTrack::conPageDates);
        if (name != "datReportSpecifiedDate")
          form->findChild<QRadioButton*>(name == "datStart" ? "optStartDateSpecified" : "optEndDateSpecified")->click();
        break;
      }
      case conWizard: {
        auto wizard = std::make_unique<TfrmFileDetails>(nullptr, nullptr);
        wizard->SetMode(0);
        wizard->show();
        wizard->ShowPage(1);
        wizard->findChild<QRadioButton*>("optFixedDate")->click();
        form = std::move(wizard);
        break;
      }
    }
    QCoreApplication::processEvents();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* picker = form->findChild<QDateEdit*>(f.Picker);
    if (!picker) {
      ADD_FAILURE() << f.Picker;
      return nullptr;
    }
    EXPECT_TRUE(picker->isVisible()) << f.Picker;
    EXPECT_TRUE(picker->isEnabled()) << f.Picker;
    return picker;
  }

  // The date the window keeps from the field: the resource's, the reminder
  // to add, the report's, the track's, the new planner's.
  QDate Kept(const TDateField& f, const QDateEdit* picker) {
    const QString name = QLatin1String(f.Picker);
    TDateTime value = 0;
    switch (f.Window) {
      case conResource: {
        const TResource& r = *P().Resource(0);
        value = name == "datStart" ? r.Start() : name == "datFinish" ? r.Finish() : r.Birthday();
        break;
      }
      case conPreferences:
        return picker->date();
      case conEditor: {
        const TReport& r = *static_cast<TfrmPrint*>(form.get())->EditReport();
        value = name == "datStart" ? r.StartDate() : r.EndDate();
        break;
      }
      case conTrack: {
        const TTrack& t = static_cast<TfrmTrack*>(form.get())->WorkingTrack();
        value = name == "datStart" ? t.StartDate() : name == "datEnd" ? t.EndDate() : t.ReportDate();
        break;
      }
      case conWizard: {
        const TPlanner& w = static_cast<TfrmFileDetails*>(form.get())->WorkingPlanner();
        value = name == "datFrom" ? w.ActiveStartDate() : w.ActiveEndDate();
        break;
      }
    }
    return value ? DateTimeToDate(value) : QDate();
  }

  static QLineEdit* Text(QDateEdit* picker) { return picker->findChild<QLineEdit*>(); }
  static bool HasFocus(QDateEdit* picker) { return picker->hasFocus() || Text(picker)->hasFocus(); }
  // Types text into the field as the user does, from the start of the field.
  static void Type(QDateEdit* picker, const QString& text) {
    picker->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(picker, text);
  }

  // "31/02/2027" refused once: the message OK gives, the window open with
  // the field shown, holding the text and the focus, and the window's date
  // as it was.
  void ExpectRefused(const TDateField& f, QDateEdit* picker, const QDate& before, const QSignalSpy& finished) {
    ASSERT_EQ(recorder->Shown.size(), 1u);
    EXPECT_TRUE(recorder->Shown[0].Text.startsWith(QStringLiteral("The %1 \"31/02/2027\" is not a date. Type it as ")
                                                       .arg(QLatin1String(f.Called))))
        << recorder->Shown[0].Text.toStdString();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(HasFocus(picker));
    EXPECT_EQ(Text(picker)->text(), "31/02/2027");
    EXPECT_EQ(Kept(f, picker), before);
  }

  std::unique_ptr<QDialog> form;
  std::unique_ptr<TQuietTrackHost> trackHost;
  TTestReportHost reports;
};

// "17/01/2024" and Enter: the window keeps 17 January 2024, nothing is
// refused; "31/02/2027" and Enter: the message OK gives, the window stays,
// the field keeps its text and the focus, and the window keeps what it had.
TEST_P(DateFields, EnterTakesATypedDateOrRefusesIt) {
  const TDateField& f = GetParam();
  QDateEdit* picker = OpenAt(f);
  ASSERT_NE(picker, nullptr);
  const QDate before = Kept(f, picker);
  QSignalSpy finished(form.get(), &QDialog::finished);

  Type(picker, QStringLiteral("31/02/2027"));
  QTest::keyClick(picker, Qt::Key_Return);
  ExpectRefused(f, picker, before, finished);

  Close();
  recorder->Shown.clear();
  picker = OpenAt(f);
  ASSERT_NE(picker, nullptr);
  Type(picker, QStringLiteral("17/01/2024"));
  QTest::keyClick(picker, Qt::Key_Return);
  EXPECT_EQ(recorder->Shown.size(), 0u);
  EXPECT_EQ(Kept(f, picker), Typed);
  if (f.Window == conResource) {
    EXPECT_FALSE(form->isVisible());
  }
}

// After the refusal the field is as before it: a date typed again is read
// by Tab, which moves on.
TEST_P(DateFields, AfterARefusalTabReadsTheDateTypedAgainAndMovesOn) {
  const TDateField& f = GetParam();
  QDateEdit* picker = OpenAt(f);
  ASSERT_NE(picker, nullptr);
  Type(picker, QStringLiteral("31/02/2027"));
  QTest::keyClick(picker, Qt::Key_Return);
  ASSERT_EQ(recorder->Shown.size(), 1u);
  ASSERT_TRUE(HasFocus(picker));
  // The text refused is selected: typing replaces it.
  QTest::keyClicks(picker, QStringLiteral("17/01/2024"));
  QTest::keyClick(picker, Qt::Key_Tab);
  EXPECT_FALSE(HasFocus(picker));
  EXPECT_EQ(picker->date(), Typed);
  EXPECT_EQ(Text(picker)->text(), picker->locale().toString(Typed, picker->displayFormat()));
  EXPECT_EQ(recorder->Shown.size(), 1u);
}

// A text that is no date, left with Tab, stays as typed; the window's button
// that takes its dates (OK, Add, Print, Next) refuses it with the same
// message, brings the field's tab forward when another one is shown, and
// gives the field the focus back; the window keeps what it had.
TEST_P(DateFields, TheButtonThatTakesTheDatesRefusesATextLeftWithTab) {
  const TDateField& f = GetParam();
  QDateEdit* picker = OpenAt(f);
  ASSERT_NE(picker, nullptr);
  const QDate before = Kept(f, picker);
  Type(picker, QStringLiteral("31/02/2027"));
  QTest::keyClick(picker, Qt::Key_Tab);
  ASSERT_FALSE(HasFocus(picker));
  EXPECT_EQ(Text(picker)->text(), "31/02/2027");
  EXPECT_EQ(recorder->Shown.size(), 0u);
  // Another tab shown, where the window has tabs the user can choose.
  for (const char* name : {"tabPrint", "tabTrack"})
    if (auto* tabs = form->findChild<QTabWidget*>(name)) {
      tabs->setCurrentIndex(0);
      ASSERT_FALSE(picker->isVisible());
    }
  QSignalSpy finished(form.get(), &QDialog::finished);
  QTest::mouseClick(form->findChild<QPushButton*>(f.Confirm), Qt::LeftButton);
  ExpectRefused(f, picker, before, finished);
}

// The wizard's Back refuses such a text as Next does: the style page stays,
// its dates as they were.
TEST_F(DateFields, TheWizardsBackRefusesATextThatIsNoDate) {
  const TDateField field = {conWizard, "datFrom", "start date", "cmdBack"};
  QDateEdit* picker = OpenAt(field);
  ASSERT_NE(picker, nullptr);
  const QDate before = Kept(field, picker);
  Type(picker, QStringLiteral("31/02/2027"));
  QTest::keyClick(picker, Qt::Key_Tab);
  QSignalSpy finished(form.get(), &QDialog::finished);
  QTest::mouseClick(form->findChild<QPushButton*>(field.Confirm), Qt::LeftButton);
  ExpectRefused(field, picker, before, finished);
  EXPECT_EQ(static_cast<TfrmFileDetails*>(form.get())->CurrentPage(), 1);
}

// Whether the field's text is seen whole: the line edit scrolls a text wider
// than its box less its text margins, two pixels each side and the caret.
bool ShowsWhole(const QDateEdit* picker) {
  const QLineEdit* edit = picker->findChild<QLineEdit*>();
  const QRect box = edit->contentsRect().marginsRemoved(edit->textMargins());
  return edit->fontMetrics().horizontalAdvance(edit->text()) + 1 <= box.width() - 4;
}

// The longest date of the field's format over eight years (every weekday
// of every month, every day number), in the field's locale and font.
QDate LongestDate(const QDateEdit* picker) {
  const QFontMetrics metrics(picker->findChild<QLineEdit*>()->font());
  QDate longest;
  int widest = -1;
  for (QDate d(2024, 1, 1); d.year() < 2032; d = d.addDays(1)) {
    const int width = metrics.horizontalAdvance(picker->locale().toString(d, picker->displayFormat()));
    if (width > widest) {
      widest = width;
      longest = d;
    }
  }
  return longest;
}

// Every field shows the longest date of its format whole, in English and in
// German (longer day and month names), the reminder date included
// ("Wednesday 27 September 2028").
TEST_P(DateFields, TheFieldShowsItsLongestDateWhole) {
  const TDateField& f = GetParam();
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    Close();
    QDateEdit* picker = OpenAt(f);
    ASSERT_NE(picker, nullptr);
    picker->setDate(LongestDate(picker));
    if (auto* own = qobject_cast<TDatePicker*>(picker)) own->SetBlank(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShowsWhole(picker)) << Text(picker)->text().toStdString() << " in " << Text(picker)->width();
  }
}

// A box the user empties: a character typed and erased (after a refusal,
// the text refused erased), or a box holding a date selected whole with
// Ctrl+A and erased with Delete or BackSpace; then Enter, or Tab and the
// window's button that takes its dates. The resource's dates, where the window offers Clear, are
// stored as no date, as Clear stores them, and no cell of the resource
// changes; every other box needs a date and is refused with that reason, the
// window open and its date as it was. Nothing is ever stored that the user
// did not type.
TEST_P(DateFields, AnEmptiedBoxHoldsNoDate) {
  const TDateField& f = GetParam();
  enum EnumRoute { conEnter, conTabAndConfirm, conErasedAfterARefusal, conSelectAllDelete, conSelectAllBackspace };
  const char* const routeNames[] = {"Enter", "Tab and the button", "after a refusal", "Ctrl+A and Delete",
                                    "Ctrl+A and BackSpace"};
  for (const EnumRoute route :
       {conEnter, conTabAndConfirm, conErasedAfterARefusal, conSelectAllDelete, conSelectAllBackspace}) {
    SCOPED_TRACE(routeNames[route]);
    const bool selectAll = route == conSelectAllDelete || route == conSelectAllBackspace;
    Close();
    recorder->Shown.clear();
    // A resource without dates (but the one of the box, where it is emptied
    // of the date it holds), with icons before and after today on both of
    // its periods.
    const QString name = QLatin1String(f.Picker);
    P().Resource(0)->SetStart(selectAll && name == "datStart" ? D(2024, 1, 3) : 0);
    P().Resource(0)->SetFinish(selectAll && name == "datFinish" ? D(2024, 2, 20) : 0);
    P().Resource(0)->SetBirthday(selectAll && name == "datBirthday" ? D(1990, 5, 5) : 0);
    for (int column = 0; column < P().DayColumnCount(); ++column)
      for (const int row : {0, 1}) P().Cell(row, column)->Symbol = column % 4 == 3 ? "GA" : "  ";
    std::vector<QString> cells;
    for (int row : {0, 1})
      for (int column = 0; column < P().DayColumnCount(); ++column)
        cells.push_back(P().Cell(row, column)->Symbol.ToString());
    QDateEdit* picker = OpenAt(f);
    ASSERT_NE(picker, nullptr);
    const QDate before = Kept(f, picker);
    if (f.Window == conResource) {
      ASSERT_EQ(before.isValid(), selectAll) << f.Called;
    }
    QSignalSpy finished(form.get(), &QDialog::finished);
    if (selectAll) {
      // A box that holds a date: its whole text selected and erased.
      ASSERT_FALSE(Text(picker)->text().isEmpty());
      picker->setFocus(Qt::TabFocusReason);
      QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(picker, route == conSelectAllDelete ? Qt::Key_Delete : Qt::Key_Backspace);
    } else if (route == conErasedAfterARefusal) {
      Type(picker, QStringLiteral("31/02/2027"));
      QTest::keyClick(picker, Qt::Key_Return);
      ASSERT_EQ(recorder->Shown.size(), 1u);
      recorder->Shown.clear();
      QTest::keyClick(picker, Qt::Key_Backspace);
    } else {
      // The box's whole text selected (a blank box has none), a character
      // typed over it and erased.
      picker->setFocus(Qt::TabFocusReason);
      QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(picker, QStringLiteral("1"));
      QTest::keyClick(picker, Qt::Key_Backspace);
    }
    ASSERT_EQ(Text(picker)->text(), QString());
    if (route == conTabAndConfirm || route == conSelectAllDelete) {
      QTest::keyClick(picker, Qt::Key_Tab);
      ASSERT_FALSE(HasFocus(picker));
      QTest::mouseClick(form->findChild<QPushButton*>(f.Confirm), Qt::LeftButton);
    } else {
      QTest::keyClick(picker, Qt::Key_Return);
    }
    if (f.Window == conResource) {
      EXPECT_EQ(recorder->Shown.size(), 0u);
      EXPECT_EQ(finished.count(), 1);
      EXPECT_FALSE(Kept(f, picker).isValid()) << Kept(f, picker).toString().toStdString();
      std::vector<QString> after;
      for (int row : {0, 1})
        for (int column = 0; column < P().DayColumnCount(); ++column)
          after.push_back(P().Cell(row, column)->Symbol.ToString());
      EXPECT_EQ(after, cells);
      continue;
    }
    ASSERT_EQ(recorder->Shown.size(), 1u);
    EXPECT_TRUE(recorder->Shown[0].Text.startsWith(
        QStringLiteral("The %1 is empty, and a date is needed here. Type it as ").arg(QLatin1String(f.Called))))
        << recorder->Shown[0].Text.toStdString();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(HasFocus(picker));
    EXPECT_EQ(Text(picker)->text(), QString());
    EXPECT_EQ(Kept(f, picker), before);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, DateFields, ::testing::ValuesIn(DateFieldTable),
                         [](const ::testing::TestParamInfo<TDateField>& info) { return FieldName(info.param); });

// The forms a typed date is read in, besides the field's own: the short
// form, and the date with its month's name in any order. Texts that are no
// date stay as typed.
TEST(DatePicker, ReadsTheShortFormAndDatesWithTheMonthsName) {
  const struct {
    const char* Text;
    QDate Read;  // invalid: refused
  } cases[] = {
      {"1 Jan 1990", QDate(1990, 1, 1)},          {"1 January 1990", QDate(1990, 1, 1)},
      {"January 1, 1990", QDate(1990, 1, 1)},     {"Jan 1 1990", QDate(1990, 1, 1)},
      {"1990 Jan 1", QDate(1990, 1, 1)},          {"01/01/1990", QDate(1990, 1, 1)},
      {"1/1/1990", QDate(1990, 1, 1)},            {"Monday, 1 January 1990", QDate(1990, 1, 1)},
      {"31/02/2027", QDate()},                    {"1 Jab 1990", QDate()},
      {"yesterday", QDate()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    QWidget window;
    auto* picker = new TDatePicker(&window);
    picker->setDisplayFormat(QStringLiteral("dddd, d MMMM yyyy"));
    picker->setMinimumDate(QDate(1900, 1, 1));
    picker->setDate(QDate(2024, 1, 10));
    auto* next = new QLineEdit(&window);
    next->move(0, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    picker->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(picker, QLatin1String(c.Text));
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    if (c.Read.isValid()) {
      EXPECT_EQ(picker->date(), c.Read);
      EXPECT_EQ(picker->findChild<QLineEdit*>()->text(), "Monday, 1 January 1990");
    } else {
      EXPECT_EQ(picker->date(), QDate(2024, 1, 10));
      EXPECT_EQ(picker->findChild<QLineEdit*>()->text(), QLatin1String(c.Text));
    }
  }
}

// Enter on a blank date (no birthday) leaves it blank: the resource keeps no
// date, the dialog closes as OK does.
TEST_F(DateFields, EnterOnABlankDateKeepsNoDate) {
  QDateEdit* picker = OpenAt({conResource, "datBirthday", "birthday", "cmdOK"});
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(P().Resource(0)->Birthday(), 0);
  ASSERT_TRUE(static_cast<TDatePicker*>(picker)->IsBlank());
  picker->setFocus(Qt::TabFocusReason);
  QTest::keyClick(picker, Qt::Key_Return);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(P().Resource(0)->Birthday(), 0);
}

}  // namespace
