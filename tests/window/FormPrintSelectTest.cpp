// The report chooser: which choices it offers for the planner and the last
// report printed, what it returns, and printing without closing.
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "DialogFactory.h"
#include "FormPrintSelect.h"
#include "ReportFormsFixture.h"

namespace {

class PrintSelect : public ReportFormsFixture {
 protected:
  // Each call builds and shows a new chooser, after the test has set up its memorised reports and
  // QuickPrint setting.
  std::unique_ptr<TfrmPrintSelect> Open() {
    auto form = std::make_unique<TfrmPrintSelect>();
    form->show();
    return form;
  }
  static QRadioButton* Radio(QWidget& form, const char* name) { return Find<QRadioButton>(form, name); }
  static QPushButton* Button(QWidget& form, const char* name) { return Find<QPushButton>(form, name); }
};

}  // namespace

TEST_F(PrintSelect, CaptionsAndHelpContext) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), "Corvalen (Select a report)");
  // The help context is read from a dynamic property of the form.
  EXPECT_EQ(form->property("HelpContext").toInt(), 115);
  const struct {
    const char* name;
    const char* caption;
  } buttons[] = {{"cmdCreate", "&Create"}, {"cmdEdit", "&Edit"},     {"cmdPrint", "&Print"},
                 {"cmdDefaults", "&Defaults"}, {"cmdCancel", "Cancel"}, {"cmdHelp", "&Help"}};
  for (const auto& b : buttons) EXPECT_EQ(Button(*form, b.name)->text(), b.caption);
  EXPECT_TRUE(Button(*form, "cmdCreate")->isDefault());
  const struct {
    const char* name;
    const char* caption;
  } labels[] = {{"lblWhat", "What would you like to do?"},
                {"lblCreate", "Create a new report:"},
                {"lblCreateText", "Open the print wizard to create a new report:"},
                {"lblExisting", "Print or modify an existing report:"},
                {"lblSettings", "Change settings:"},
                {"lblDefaults",
                 "Set default print options, switch QuickPrint on or off, or select a QuickPrint report:"}};
  for (const auto& l : labels) EXPECT_EQ(Find<QLabel>(*form, l.name)->text(), l.caption);
  EXPECT_TRUE(Find<QLabel>(*form, "lblWhat")->font().bold());
  EXPECT_EQ(Radio(*form, "optReportMemorised")->text(), "Memorised report");
  EXPECT_EQ(Radio(*form, "optReportLast")->text(), "Last report printed");
  EXPECT_EQ(Radio(*form, "optReportKey")->text(), "Symbols key");
}

TEST_F(PrintSelect, NoReportsAndNoLastReportSelectsTheKeyWithEditDisabled) {
  auto form = Open();
  // With no memorised report and no last report, only the symbols key can be chosen; its index is
  // -2, and Edit stays disabled.
  EXPECT_TRUE(Radio(*form, "optReportKey")->isChecked());
  EXPECT_FALSE(Button(*form, "cmdEdit")->isEnabled());
  EXPECT_EQ(form->ReportIndex(), -2);
  for (const char* name : {"optReportMemorised", "optReportLast", "optReportQuickPrint"})
    EXPECT_FALSE(Radio(*form, name)->isEnabled()) << name;
  EXPECT_FALSE(Find<QComboBox>(*form, "cmbMemReports")->isEnabled());
  EXPECT_EQ(Radio(*form, "optReportQuickPrint")->text(), "QuickPrint report");
  EXPECT_TRUE(Button(*form, "cmdCreate")->isEnabled());
}

TEST_F(PrintSelect, NoResourceDisablesCreate) {
  while (planner->ResourceCount() > 0) planner->DeleteResource(0, false);
  auto form = Open();
  EXPECT_FALSE(Button(*form, "cmdCreate")->isEnabled());
}

TEST_F(PrintSelect, MemorisedReportsListedWithTheQuickPrintCaption) {
  Memorise(conRTNOTES, "Weekly notes");
  Memorise(conRTPLANNER, "Wall chart");
  // The QuickPrint setting is keyed by the planner's file path and names a memorised report by
  // title; here it names the second report, at row 1.
  env.QuickPrint[planner->FilePath()] = "Wall chart";
  auto form = Open();
  auto* list = Find<QComboBox>(*form, "cmbMemReports");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(1), "Wall chart");
  EXPECT_TRUE(Radio(*form, "optReportMemorised")->isChecked());
  EXPECT_EQ(form->ReportIndex(), 0);
  // The QuickPrint caption shows the title in brackets, and choosing that radio selects the named
  // report's index, 1.
  EXPECT_EQ(Radio(*form, "optReportQuickPrint")->text(), "QuickPrint report [Wall chart]");
  Radio(*form, "optReportQuickPrint")->click();
  EXPECT_EQ(form->ReportIndex(), 1);
  // Choosing a row of the list selects "Memorised report" with that row.
  list->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, so it is emitted by hand as a user's choice would;
  // that checks Memorised report again with row 1.
  emit list->activated(1);
  EXPECT_TRUE(Radio(*form, "optReportMemorised")->isChecked());
  EXPECT_EQ(form->ReportIndex(), 1);
  EXPECT_TRUE(Button(*form, "cmdEdit")->isEnabled());

  // Edit closes the chooser as accepted, with the edit action.
  Button(*form, "cmdEdit")->click();
  EXPECT_EQ(form->Action(), TfrmPrintSelect::conPSEDIT);
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(PrintSelect, AnAmpersandInTheQuickPrintTitleIsShownAsItIs) {
  Memorise(conRTNOTES, "Tom & Jerry");
  env.QuickPrint[planner->FilePath()] = "Tom & Jerry";
  auto form = Open();
  const QString text = Radio(*form, "optReportQuickPrint")->text();
  // No letter of the title becomes the choice's shortcut, and it reads as written.
  EXPECT_TRUE(QKeySequence::mnemonic(text).isEmpty()) << text.toStdString();
  // Qt reads a single & as a shortcut marker, so the title's & must appear doubled in the caption;
  // collapsing && back gives the title as written.
  EXPECT_EQ(QString(text).replace("&&", "&"), "QuickPrint report [Tom & Jerry]");
}

TEST_F(PrintSelect, ButtonsReturnTheirAction) {
  Memorise(conRTNOTES, "Weekly notes");
  const struct {
    const char* button;
    TfrmPrintSelect::EnumAction action;
    int index;
  } cases[] = {{"cmdCreate", TfrmPrintSelect::conPSCREATE, 0},
               {"cmdDefaults", TfrmPrintSelect::conPSEDIT, -3},
               {"cmdCancel", TfrmPrintSelect::conPSNONE, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    auto form = Open();
    Button(*form, c.button)->click();
    EXPECT_EQ(form->Action(), c.action);
    EXPECT_EQ(form->ReportIndex(), c.index);
    EXPECT_FALSE(form->isVisible());
  }
}

TEST_F(PrintSelect, PrintingAMemorisedReportMakesTheLastReportAvailable) {
  Memorise(conRTNOTES, "Weekly notes");
  auto form = Open();
  EXPECT_FALSE(Radio(*form, "optReportLast")->isEnabled());
  // Printing keeps the chooser open, goes through PrintAndSave once and records the printed report
  // as the last one, which enables its radio.
  Button(*form, "cmdPrint")->click();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(host.PrintAndSaveCalls, 1);
  EXPECT_EQ(host.Recorder.Jobs.size(), 1u);
  ASSERT_NE(host.Last, nullptr);
  EXPECT_EQ(host.Last->Title, "Weekly notes");
  EXPECT_TRUE(Radio(*form, "optReportLast")->isEnabled());

  // The last report printed prints the same report again, as it is.
  Radio(*form, "optReportLast")->click();
  // The last report has index -1; printing it again calls PrintAndSave a second time without
  // replacing the recorded report.
  EXPECT_EQ(form->ReportIndex(), -1);
  TReport* last = host.Last.get();
  Button(*form, "cmdPrint")->click();
  EXPECT_EQ(host.PrintAndSaveCalls, 2);
  EXPECT_EQ(host.Last.get(), last);
  EXPECT_EQ(host.Recorder.Jobs.size(), 2u);
}

TEST_F(PrintSelect, TheSymbolsKeyPrintsWithoutBecomingTheLastReport) {
  auto form = Open();
  // The symbols key prints pages without PrintAndSave, leaves no last report and shows no message.
  Button(*form, "cmdPrint")->click();
  EXPECT_EQ(host.PrintAndSaveCalls, 0);
  ASSERT_EQ(host.Recorder.Jobs.size(), 1u);
  EXPECT_GT(host.PagesPrinted(), 0);
  EXPECT_EQ(host.Last, nullptr);
  EXPECT_FALSE(Radio(*form, "optReportLast")->isEnabled());
  EXPECT_TRUE(messages->Shown.empty());

  // A key that did not reach the printer is reported.
  host.Recorder.FailBegin = true;
  // With the recorder's begin set to fail, the print must show exactly one message,
  // conMsgPrintFailed.
  Button(*form, "cmdPrint")->click();
  EXPECT_EQ(Codes(), std::vector<int>{conMsgPrintFailed});
}

TEST_F(PrintSelect, TheProgramsFactoryMakesTheThreeReportForms) {
  // The factory builds each of the three forms with a null parent; the editor accepts index -3 and
  // reports it back.
  TProgramDialogFactory factory;
  EXPECT_NE(factory.CreatePrintSelect(nullptr), nullptr);
  EXPECT_NE(factory.CreatePrintWizard(nullptr), nullptr);
  auto editor = factory.CreatePrintEditor(nullptr);
  ASSERT_NE(editor, nullptr);
  editor->SetReportIndex(-3);
  EXPECT_EQ(editor->ReportIndex(), -3);
}
