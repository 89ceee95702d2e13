/*
 * Checks how TProg::Error composes and presents messages from the Messages catalogue. A table of
 * samples gives, per code, routine and info texts, the exact caption, text, dialogue type and
 * buttons expected. A TMessageRecorder set as presenter keeps each box shown and replays queued
 * answers, so tests can read both what the user would see and what Error returns. Error-type texts
 * carry a numbered prefix, diagnostic mode puts code and routine in its place, codes of zero or
 * below go to ErrorLog instead of being shown, and without a presenter Error answers by itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../common/MessageRecorder.h"
#include "../common/QStringPrinter.h"
#include "ModProg.h"

namespace {

// Paragraph breaks inside message texts are CR LF pairs.
const QString CRLF = "\r\n";

// One expected message: the inputs to Error, the Started flag to set first, and the box that must
// come out.
struct Sample {
  int code;
  QString routine, info1, info2, info3;
  // Chooses between texts: for code 9 the not-started text says the program will terminate, the
  // started one does not.
  bool started;
  QString caption;
  QString text;  // without any prefix
  // The type also decides the numbered prefix (Error only) and the beep (Error and Warning only).
  TMsgDlgType type;
  TMsgDlgButtons buttons;
};

// Info1 appears in square brackets, except code 22, which uses angle brackets and keeps
// markup-like text as given. Code 204 shows info2 whole, with %1 left as it stands, so info texts
// are not scanned for placeholders. Code 309 uses the Custom type and shows info2, line breaks
// included. Code 24 passes non-Latin characters through unchanged.
std::vector<Sample> Samples() {
  using T = TMsgDlgType;
  using B = TMsgDlgButtons;
  // An empty info2 drops the sentence about the other user for codes 21, 25 and 26; code 21 then
  // gives the permission text. A non-empty info3 adds the QuickPrint sentence to 214. Code 414
  // names the view from info2 or says current view. Code 509 has three endings, picked here by the
  // routine and info texts. Code 911 with info1 adds the setup program line. Code 999 has no entry
  // and comes out as the unknown-error warning.
  return {
      {1, "SetIconSet", "/p/icons.kvt", "", "", true, "Symbols toolbar file",
       "The toolbar symbols file specified for this planner, [/p/icons.kvt], cannot be found, is not available or not "
       "readable, or does not contain symbol information. Do you want to search for a toolbar file yourself?" +
           CRLF + CRLF +
           "If you click No, or cannot find a suitable file, the planner will be reset to use the default symbols, so "
           "some symbols may appear as [?].",
       T::Error, B::YesNo},
      {2, "CheckStartupFile", "c:\\plans\\a.kvf", "", "", true, "Open planner",
       "The selected file [c:\\plans\\a.kvf] cannot be found. Please select a different file.", T::Error, B::OK},
      {9, "UpdateNetworkUserFile", "/net/users.kvu", "", "", false, "Network user file",
       "The network user file [/net/users.kvu] cannot be read at the moment. The drive may not be available or you may "
       "not have permission to access this file. " +
           CRLF + CRLF +
           "The program will terminate. See your network administrator if you are unable to resolve this problem.",
       T::Error, B::OK},
      {9, "UpdateNetworkUserFile", "/net/users.kvu", "", "", true, "Network user file",
       "The network user file [/net/users.kvu] cannot be read at the moment. The drive may not be available or you may "
       "not have permission to access this file. See your network administrator if you are unable to resolve this "
       "problem.",
       T::Error, B::OK},
      {10, "UpdateNetworkUserFile", "/net/users.kvu", "", "", true, "Network user file",
       "The network user file [/net/users.kvu] cannot be updated at the moment. The drive may not be available or you "
       "may not have permission to access this file. See your network administrator if you are unable to resolve this "
       "problem.",
       T::Error, B::OK},
      {13, "mnuContactClick", "", "", "", true, "Send mail",
       "The request to send email could not be carried out. You may not have a default email client specified, it may "
       "not be configured correctly or email functionality may not be available at the moment." +
           CRLF + CRLF + "You should ask your IT department for further help.",
       T::Information, B::OK},
      {21, "OpenForEditing", "/p/a.kvf", "ann", "", true, "Open planner for editing",
       "The planner file [/p/a.kvf] cannot be opened for editing at the moment. The user logged on as [ann] already has "
       "the file open for editing. Please try again later.",
       T::Information, B::OK},
      {21, "OpenForEditing", "/p/a.kvf", "", "", true, "Open planner for editing",
       "The planner file [/p/a.kvf] cannot be opened for editing at the moment. You may not have permission to edit "
       "this file. See your network administrator if you are unable to resolve this problem.",
       T::Information, B::OK},
      {22, "mnuSaveAsClick", "/p/<b>x</b>.kvf", "", "", true, "File save as",
       "The file </p/<b>x</b>.kvf> you have chosen to overwrite is set to read only. This may mean that the file is "
       "already open for editing in Corvalen, or it may be a backup copy. Please choose a different file path to save "
       "to.",
       T::Error, B::OK},
      {204, "OKToSaveChanges", "", "The whole text %1 as given", "", true, "File settings",
       "The whole text %1 as given", T::Confirmation, B::OKCancel},
      {214, "SelectDelete", "", "Weekly", "", true, "Delete report",
       "Are you sure you want to delete the report [Weekly]?", T::Confirmation, B::YesNo},
      {214, "SelectDelete", "", "Weekly", "x", true, "Delete report",
       "Are you sure you want to delete the report [Weekly]? This is your current QuickPrint report; if deleted, the "
       "default report will be used instead.",
       T::Confirmation, B::YesNo},
      {215, "actClearExecute", "", " the selected columns", "", true, "Clear columns and rows",
       "You have chosen to clear all icons from the selected columns (but grey cells indicating that a resource is not "
       "available will be unaffected). Are you sure you want to proceed (you can undo this action later)?" +
           CRLF + CRLF +
           "HINT: this action clears entire rows or columns; to clear just the selected area, click No and press the "
           "Delete key.",
       T::Confirmation, B::YesNo},
      {305, "", "", "", "", true, "Icon tracking error",
       "Errors have been detected on one or more symbol tracking files for this planner. The planner symbols list or "
       "resource list may have changed since the file was created.  The errors have been corrected automatically, but "
       "some symbol tracking actions may not behave as you expect or may have been deleted." +
           CRLF + CRLF +
           "You can check your symbol tracking files by selecting <Symbols tracking> from the <Options> menu.",
       T::Error, B::OK},
      {309, "ShowDateMessages", "", "Birthday: Ann" + CRLF + "Start: Bob", "", true, "Today's messages",
       "Birthday: Ann" + CRLF + "Start: Bob", T::Custom, B::OK},
      {314, "FormCreate", "", "", "", true, "Old format planner data",
       "WARNING: this planner file is in an earlier format. If you save this file in the latest format, it will no "
       "longer be readable in earlier versions of Corvalen. You can save in version 3.2 format, but some data will be "
       "lost and the planner may not be the same as before.",
       T::Warning, B::OK},
      {400, "FormCloseQuery", "", "", "", true, "Save planner changes",
       "You have made changes to this planner which have not been saved. Do you want to save the changes?",
       T::Confirmation, B::YesNoCancel},
      {409, "SetUpUpdateable", "/p/a.kvf", "", "", true, "Read-only planner file",
       "The file [/p/a.kvf] is set to read-only. Do you want to change this, so that you can edit this file?",
       T::Confirmation, B::YesNo},
      {414, "cmdMemoriseClick", "", "Sales", "", true, "Save report changes",
       "You have chosen to set this report to use the personal view <Sales>, not the full planner, but you have only "
       "selected some of the resources in the view. Do you want to always print this report using this view?" +
           CRLF + CRLF +
           "If you click Yes, the report will be changed to include all resources in the view. If you click No, the "
           "report will include only the resources you have selected, and your selected view will be ignored. Click "
           "Cancel to review your settings before saving.",
       T::Confirmation, B::YesNoCancel},
      {414, "cmdMemoriseClick", "", "", "", true, "Save report changes",
       "You have chosen to set this report to use the current view, not the full planner, but you have only selected "
       "some of the resources in the view. Do you want to always print this report using the current view?" +
           CRLF + CRLF +
           "If you click Yes, the report will be changed to include all resources in the view. If you click No, the "
           "report will include only the resources you have selected, and your selected view will be ignored. Click "
           "Cancel to review your settings before saving.",
       T::Confirmation, B::YesNoCancel},
      {408, "cmdReminderAddClick", "", "", "", true, "Reminders",
       "There is already a reminder for that date. Do you want to add the new reminder to the existing one?",
       T::Confirmation, B::OKCancel},
      {24, "SavePlanner", "/data/ward.kvf", "\u0141 \u017a", "", true, "Save planner",
       "The planner cannot be saved to [/data/ward.kvf]: it holds characters that a planner file cannot store: "
       "\u0141 \u017a. Please change or remove them (in notes, names or other texts) and save again. Your recent "
       "changes have not been saved.",
       T::Error, B::OK},
      {25, "SetUpUpdateable", "/p/a.kvf", "rita", "", true, "Read-only planner file",
       "The file [/p/a.kvf] could not be changed from read-only: you may not have the rights to change this file. "
           "It belongs to the user [rita]." +
           CRLF + CRLF +
           "The planner has been opened read-only: you can look at it, but not change it. See your network "
           "administrator if you need to edit this file.",
       T::Error, B::OK},
      {25, "SetUpUpdateable", "/p/a.kvf", "", "", true, "Read-only planner file",
       "The file [/p/a.kvf] could not be changed from read-only: you may not have the rights to change this file." +
           CRLF + CRLF +
           "The planner has been opened read-only: you can look at it, but not change it. See your network "
           "administrator if you need to edit this file.",
       T::Error, B::OK},
      {26, "EditLockLost", "/p/a.kvf", "rita", "", true, "Save planner",
       "Another copy of Corvalen has taken the planner [/p/a.kvf] for editing (the user logged on as [rita]), so this "
       "copy no longer saves it: saving here would overwrite the other copy's work. The planner is now read-only in "
       "this window." +
           CRLF + CRLF +
           "Your changes since the last save are still in this window. To keep them, choose <Save as> from the <File> "
           "menu and save the planner under another name.",
       T::Warning, B::OK},
      {26, "EditLockLost", "/p/a.kvf", "", "", true, "Save planner",
       "Another copy of Corvalen has taken the planner [/p/a.kvf] for editing, so this copy no longer saves it: saving "
       "here would overwrite the other copy's work. The planner is now read-only in this window." +
           CRLF + CRLF +
           "Your changes since the last save are still in this window. To keep them, choose <Save as> from the <File> "
           "menu and save the planner under another name.",
       T::Warning, B::OK},
      {506, "PrinterIsOK", "", "", "", true, "Printer error",
       "There is no printer available at the moment. This may be because you do not have a default printer set up, or "
       "the print spooler may not be running, or your usual printer may be disconnected.You will not be able to print "
       "reports until the situation is corrected." +
           CRLF + CRLF + "See your IT advisor if you are unable to resolve this problem.",
       T::Error, B::OK},
      {509, "actSymbolExecute", "", "", "", true, "Not enough memory",
       "There is not enough memory to carry out this action, so it has been stopped. Everything it had changed has "
       "been put back: the planner is as it was before." +
           CRLF + CRLF +
           "Close other programs and try again. You can also keep fewer undo levels: choose <User preferences> from "
           "the <Options> menu and set <Undo levels> on the <Global> tab.",
       T::Error, B::OK},
      {509, "SaveForUndo", "", "refused", "", true, "Not enough memory",
       "There is not enough memory to carry out this action, so it has not been carried out: nothing has been "
       "changed." +
           CRLF + CRLF +
           "Close other programs and try again. You can also keep fewer undo levels: choose <User preferences> from "
           "the <Options> menu and set <Undo levels> on the <Global> tab.",
       T::Error, B::OK},
      {509, "actSymbolExecute", "", "", "1", true, "Not enough memory",
       "There is not enough memory to carry out this action, so it has been stopped. Some of its changes could not "
       "be put back: please check the planner." +
           CRLF + CRLF +
           "Close other programs and try again. You can also keep fewer undo levels: choose <User preferences> from "
           "the <Options> menu and set <Undo levels> on the <Global> tab.",
       T::Error, B::OK},
      {510, "Undo", "/tmp/kv4a.tmp", "", "", true, "Undo",
       "The change cannot be undone at the moment: the undo copy could not be written to the temporary file "
       "[/tmp/kv4a.tmp]. The drive may be full or not available." +
           CRLF + CRLF + "Nothing has been changed and nothing has been lost. When the drive has room again, click "
           "Undo again.",
       T::Error, B::OK},
      {511, "SaveForUndo", "/tmp/kv4a.tmp", "", "", true, "Undo copy",
       "This change has not been made: the undo copy it needs could not be written to the temporary file "
       "[/tmp/kv4a.tmp]. The drive may be full or not available." +
           CRLF + CRLF + "Nothing has been changed and nothing has been lost. When the drive has room again, make the "
           "change again.",
       T::Error, B::OK},
      {512, "SavePlanner", "/data/ward.kvf", "", "", true, "Save planner",
       "There is not enough memory to save [/data/ward.kvf], so the planner has not been saved: the file still "
       "holds what it held before." +
           CRLF + CRLF +
           "Nothing in the planner has been lost: all your changes are still in the planner on the screen. Close "
           "other programs and save again, or save the planner elsewhere with <Save as> from the <File> menu.",
       T::Error, B::OK},
      {900, "CheckVersion", "", "", "", false, "Start Corvalen",
       "Corvalen is already running. Do you want to reactivate the existing copy of the program?" + CRLF + CRLF +
           "Click Yes to show the existing copy, click No to start a second copy of the program.",
       T::Confirmation, B::YesNo},
      {911, "ReadKVKFileOK", "", "", "", true, "Update Corvalen",
       "There is a new version of the Corvalen program to be installed. This process may take several minutes, and "
       "you may need to have administrator's rights. Do you want to install it now?" +
           CRLF + CRLF +
           "If Corvalen does not restart automatically within a few minutes, please ask your network administrator to "
           "run the update manually.",
       T::Confirmation, B::YesNo},
      {911, "ReadKVKFileOK", "/srv/corvalen/kv4setup", "", "", true, "Update Corvalen",
       "There is a new version of the Corvalen program to be installed. This process may take several minutes, and "
       "you may need to have administrator's rights. Do you want to install it now?" +
           CRLF + CRLF + "Setup program: [/srv/corvalen/kv4setup]" + CRLF + CRLF +
           "If Corvalen does not restart automatically within a few minutes, please ask your network administrator to "
           "run the update manually.",
       T::Confirmation, B::YesNo},
      {999, "Anything", "", "", "", true, "Unknown error", "An unknown error has occurred.", T::Warning, B::OK},
  };
}

// Each test gets a fresh TProg and recorder; SetUp hands the recorder to the program before the
// test body runs, so every shown box reaches it.
class MessageRoutine : public ::testing::Test {
 protected:
  void SetUp() override { prog.SetPresenter(recorder); }
  TProg prog;
  // The test keeps its own pointer to read Shown and set Answers after the program has been given
  // the recorder.
  std::shared_ptr<TMessageRecorder> recorder = std::make_shared<TMessageRecorder>();
};

}  // namespace

// The code list must match exactly, in this order; 6 and 999 are gaps.
TEST(MessageCatalogue, HoldsEveryCode) {
  const std::vector<int> expected = {1,   2,   3,   4,   5,   7,   8,   9,   10,  12,  13,  14,  15,  16,  17,  18,
                                     19,  20,  21,  22,  23,  24,  25,  26,  104, 105, 200, 201, 203, 204, 205, 206, 207, 208, 209,
                                     210, 211, 212, 213, 214, 215, 216, 217, 301, 303, 305, 306, 307, 308, 309, 312, 313, 314,
                                     315, 316, 317, 400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412,
                                     413, 414, 415, 416, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 800, 801, 900, 911};
  EXPECT_EQ(Messages::Codes(), expected);
  EXPECT_FALSE(Messages::HasEntry(6));
  EXPECT_FALSE(Messages::HasEntry(999));
  // Composing each code with placeholder inputs must not end in the unknown-error caption and must
  // leave none of the characters 1, 2 and 3 in the text.
  for (int code : expected) {
    const TMessageBox box = Messages::Compose(TError{code, "R", "", "", "", 0}, false, true);
    EXPECT_NE(box.Caption, "Corvalen (Unknown error)") << code;
    EXPECT_FALSE(box.Text.contains(QChar(1)) || box.Text.contains(QChar(2)) || box.Text.contains(QChar(3))) << code;
  }
}

TEST_F(MessageRoutine, EachKindComposesItsExactCaptionAndText) {
  // Started is set and Shown cleared for each sample, so exactly one box must come from each Error
  // call.
  for (const Sample& s : Samples()) {
    prog.Started = s.started;
    recorder->Shown.clear();
    prog.Error(s.code, s.routine, s.info1, s.info2, s.info3);
    ASSERT_EQ(recorder->Shown.size(), 1u) << s.code;
    const TMessageBox& box = recorder->Shown[0];
    // Error-type boxes open with the error number and two CR LF pairs; other types have no prefix.
    const QString prefix =
        s.type == TMsgDlgType::Error ? "Corvalen error number " + QString::number(s.code) + ":" + CRLF + CRLF : "";
    // The caption is the program name followed by the sample caption in brackets.
    EXPECT_EQ(box.Caption, "Corvalen (" + s.caption + ")") << s.code;
    EXPECT_EQ(box.Text, prefix + s.text) << s.code;
    EXPECT_EQ(box.Type, s.type) << s.code;
    EXPECT_EQ(box.Buttons, s.buttons) << s.code;
    // Only error and warning boxes beep.
    EXPECT_EQ(box.Beep, s.type == TMsgDlgType::Error || s.type == TMsgDlgType::Warning) << s.code;
    EXPECT_EQ(box.Routine, s.routine);
  }
}

TEST_F(MessageRoutine, DiagnosticModeNamesCodeAndRoutineForEveryType) {
  // Diagnostic mode puts Error N in [routine] followed by a dash in place of the numbered prefix,
  // and does so for a confirmation such as 409 too.
  prog.DiagnosticMode = true;
  prog.Error(2, "CheckStartupFile", "/p/a.kvf");
  prog.Error(409, "SetUpUpdateable", "/p/a.kvf");
  ASSERT_EQ(recorder->Shown.size(), 2u);
  EXPECT_EQ(recorder->Shown[0].Text,
            "Error 2 in [CheckStartupFile] - The selected file [/p/a.kvf] cannot be found. Please select a different "
            "file.");
  EXPECT_TRUE(recorder->Shown[1].Text.startsWith("Error 409 in [SetUpUpdateable] - The file [/p/a.kvf] is set"));
}

TEST_F(MessageRoutine, TheAnswerIsReturnedAndKept) {
  // The recorder gives out queued answers in order, No, Yes, Cancel; Error returns each one and
  // keeps it in LastError.Result with the code, routine and info texts.
  recorder->Answers = {mrNo, mrYes, mrCancel};
  EXPECT_EQ(prog.Error(409, "SetUpUpdateable", "/p/a.kvf"), mrNo);
  EXPECT_EQ(prog.LastError.Result, mrNo);
  EXPECT_FALSE(recorder->Shown.back().Beep);  // a confirmation does not beep
  EXPECT_EQ(prog.Error(900, "CheckVersion"), mrYes);
  EXPECT_EQ(prog.Error(400, "FormCloseQuery"), mrCancel);
  EXPECT_EQ(prog.LastError.Code, 400);
  EXPECT_EQ(prog.LastError.Routine, "FormCloseQuery");
  // The queue is used up by now, and this OK-only box returns mrOK.
  EXPECT_EQ(prog.Error(2, "CheckStartupFile", "/p/a.kvf"), mrOK);
  EXPECT_EQ(prog.LastError.Info1, "/p/a.kvf");
  // None of these codes is internal, so nothing is logged.
  EXPECT_TRUE(prog.ErrorLog.isEmpty());
}

TEST_F(MessageRoutine, InternalErrorsAreLoggedNotShown) {
  // Code 5 is shown; it is the only box the recorder holds at the end.
  prog.Error(5, "Before");
  // Codes of 0 or below return mrNone and append Internal error in routine to ErrorLog, then the
  // non-empty info texts after commas with info1 in square brackets, each entry ending in two CR
  // LF pairs.
  EXPECT_EQ(prog.Error(0, "ColumnField", "", "", ""), mrNone);
  EXPECT_EQ(prog.ErrorLog, "Internal error in ColumnField\r\n\r\n");
  EXPECT_EQ(prog.Error(-3, "ColumnField", "a", "b", "c"), mrNone);
  EXPECT_EQ(prog.ErrorLog, "Internal error in ColumnField\r\n\r\nInternal error in ColumnField, [a], b, c\r\n\r\n");
  EXPECT_EQ(prog.Error(0, "Cell", "", "7", ""), mrNone);
  EXPECT_TRUE(prog.ErrorLog.endsWith("Internal error in Cell, 7\r\n\r\n"));
  EXPECT_EQ(recorder->Shown.size(), 1u);  // only code 5
  // LastError is still updated for an internal error, with no answer.
  EXPECT_EQ(prog.LastError.Code, 0);
  EXPECT_EQ(prog.LastError.Info2, "7");
  EXPECT_EQ(prog.LastError.Result, mrNone);
}

// With no presenter set Error answers without asking: No for 208, Cancel for 400 and 401, and OK
// for 2.
TEST(MessagesWithoutPresenter, AnswerWithTheSafeButton) {
  TProg prog;
  EXPECT_EQ(prog.Error(208, "mnuImportPersonalSettings"), mrNo);
  EXPECT_EQ(prog.Error(400, "FormCloseQuery"), mrCancel);
  EXPECT_EQ(prog.Error(401, "SetUpOutputVersionOK"), mrCancel);
  EXPECT_EQ(prog.Error(2, "CheckStartupFile"), mrOK);
}
