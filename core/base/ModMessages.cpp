/*
 * Turns an error or prompt request into the caption, icon type, buttons and text of a message box,
 * using a fixed catalogue keyed by message code. Compose looks the request's code up in the sorted
 * catalogue and falls back to a generic entry for unknown codes. It builds the text either by
 * filling the entry's insert marks with the request's Info1 to Info3, or by calling the entry's
 * own composing function when the wording depends on which inserts are present. It then adds the
 * caption, a code prefix for diagnostic or error boxes, and a beep flag. HasEntry and Codes check
 * and list the catalogue, InternalErrorEntry formats a one-line record of a request, and
 * SafeAnswer gives the answer to assume for a button set.
 */
#include "ModMessages.h"

#include <algorithm>
#include <iterator>

// The catalogue texts are written as the pieces they are read in; the three
// inserts are marked by the characters 1, 2 and 3 and filled in one pass, so
// an insert is never scanned again.
#define INFO1 "\x01"
#define INFO2 "\x02"
#define INFO3 "\x03"
// The line break between paragraphs; adjacent string literals join with it at compile time.
#define CRLF "\r\n"

namespace {

// Short aliases that the catalogue rows below use for types and button sets.
constexpr TMsgDlgType mtWarning = TMsgDlgType::Warning;
constexpr TMsgDlgType mtError = TMsgDlgType::Error;
constexpr TMsgDlgType mtInformation = TMsgDlgType::Information;
constexpr TMsgDlgType mtConfirmation = TMsgDlgType::Confirmation;
constexpr TMsgDlgType mtCustom = TMsgDlgType::Custom;
constexpr TMsgDlgButtons mbOK = TMsgDlgButtons::OK;
constexpr TMsgDlgButtons mbYesNo = TMsgDlgButtons::YesNo;
constexpr TMsgDlgButtons mbYesNoCancel = TMsgDlgButtons::YesNoCancel;
constexpr TMsgDlgButtons mbOKCancel = TMsgDlgButtons::OKCancel;

// Code of the fallback entry. HasEntry tests for that entry by its address, not by this code.
constexpr int conDefaultEntry = -1;

using TComposeText = QString (*)(const TError& request, bool started);

// One catalogue row: a code, the box's icon type and buttons, a caption and a text. When Compose
// is set, it builds the text and Text stays null; otherwise Text is filled by Fill.
struct TCatalogueEntry {
  // Rows must stay in ascending order of this code with no duplicates, because Lookup finds them
  // by binary search.
  int Code;
  TMsgDlgType Type;
  TMsgDlgButtons Buttons;
  // Compose puts this inside parentheses after the fixed program-name prefix.
  const char* Caption;
  // A text made only of one mark, as in rows 204, 309 and 315, shows whatever the caller passes in
  // that insert.
  const char* Text;               // pieces with insert marks
  TComposeText Compose = nullptr;  // for texts with a condition
};

// Reads the pieces as Latin-1, so literal text must stay within that range. Characters 1, 2 and 3
// become Info1, Info2 and Info3; an empty Info simply vanishes. "File [\x01]" with Info1 "a.pln"
// gives "File [a.pln]". The reserve covers the full length when each mark appears at most once.
QString Fill(const char* pieces, const TError& r) {
  const QString text = QString::fromLatin1(pieces);
  QString out;
  out.reserve(text.size() + r.Info1.size() + r.Info2.size() + r.Info3.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case 1: out += r.Info1; break;
      case 2: out += r.Info2; break;
      case 3: out += r.Info3; break;
      default: out += c;
    }
  }
  return out;
}

// Used by both codes 9 and 10: code 9 says the file cannot be read and any other code says
// updated. Only this text uses started; before startup has finished, it adds that the program will
// terminate.
QString NetworkUserFileText(const TError& r, bool started) {
  QString text = Fill("The network user file [" INFO1 "] cannot be ", r);
  text += QLatin1String(r.Code == 9 ? "read " : "updated ");
  text += QLatin1String("at the moment. The drive may not be available or "
                        "you may not have permission to access this file. ");
  if (!started) text += QLatin1String(CRLF CRLF "The program will terminate. ");
  text += QLatin1String("See your network administrator if you are unable to resolve this problem.");
  return text;
}

// A non-empty Info2 names the user who holds the file; an empty one switches to the wording about
// permission.
QString OpenForEditingText(const TError& r, bool) {
  QString text = Fill("The planner file [" INFO1 "] cannot be opened for editing " "at the moment. ", r);
  if (!r.Info2.isEmpty())
    text += Fill("The user logged on as [" INFO2 "] already has " "the file open for editing. Please try again later.", r);
  else
    text += QLatin1String("You may not have permission to edit this file. See your network "
                          "administrator if you are unable to resolve this problem.");
  // What was seen of the file, when the caller tells it.
  if (!r.Info3.isEmpty()) text += QLatin1String(CRLF CRLF) + r.Info3;
  return text;
}

// Info2 is the report's name; Info3 only acts as a flag for the extra sentence, and its content is
// never shown.
QString DeleteReportText(const TError& r, bool) {
  QString text = Fill("Are you sure you want to delete the report [" INFO2 "]?", r);
  if (!r.Info3.isEmpty())
    text += QLatin1String(" This is your current QuickPrint report; if deleted, the "
                          "default report will be used instead.");
  return text;
}

// With Info2, the text names that personal view; without it, the text speaks of the current view.
// The closing paragraph about the three buttons is the same in both cases.
QString ReportViewText(const TError& r, bool) {
  QString text;
  if (!r.Info2.isEmpty())
    text = Fill("You have chosen to set this report to use the personal view <" INFO2 ">, not the full planner, "
                "but you have only selected some " "of the resources in the view. Do you want to always print "
                "this report using this view?", r);
  else
    text = QLatin1String("You have chosen to set this report to use the current view, not the full planner, but you "
                         "have only selected some of the resources in the view. Do you want to always print this "
                         "report using the current view?");
  text += QLatin1String(CRLF CRLF "If you click Yes, the report will be changed to include "
                        "all resources in the view. If you click No, the report will "
                        "include only the resources you have selected, and your selected "
                        "view will be ignored. Click Cancel to review your settings " "before saving.");
  return text;
}

// What was seen of the file follows, when the caller tells it.
QString UnreadableFileText(const TError& r, bool) {
  // The file name goes in through Info1 like the plain rows; unlike them, Info3 is added after a
  // blank line.
  QString text = Fill("The selected file [" INFO1 "] is not a " "readable Corvalen file or is corrupted. Please select a different file.", r);
  if (!r.Info3.isEmpty()) text += QLatin1String(CRLF CRLF) + r.Info3;
  return text;
}

// The question names the setup program it would run, when the caller gives it.
QString InstallUpdateText(const TError& r, bool) {
  // Info1 is the setup program's path; its line is left out when Info1 is empty, and the closing
  // paragraph always follows.
  QString text = QLatin1String(
      "There is a new version of the Corvalen program to be installed. This process may take several minutes, and you "
      "may need to have administrator's rights. Do you want to install it now?");
  if (!r.Info1.isEmpty()) text += Fill(CRLF CRLF "Setup program: [" INFO1 "]", r);
  text += QLatin1String(CRLF CRLF "If Corvalen does not restart automatically within a few minutes, please ask your "
                        "network administrator to run the update manually.");
  return text;
}

// The file's read-only attribute stays: the user is told that its rights
// could not be changed, and whose file it is when that is someone else.
QString RightsNotChangedText(const TError& r, bool) {
  QString text = Fill("The file [" INFO1 "] could not be changed from read-only: you may not have the rights to "
                      "change this file.", r);
  // Info2 names the owner; without it, the sentence is left out.
  if (!r.Info2.isEmpty()) text += Fill(" It belongs to the user [" INFO2 "].", r);
  text += QLatin1String(CRLF CRLF "The planner has been opened read-only: you can look at it, but not change it. "
                        "See your network administrator if you need to edit this file.");
  return text;
}

// The planner's lock file was taken by another copy; Info2 that copy's
// user when its lock file names one.
QString EditLockTakenText(const TError& r, bool) {
  QString text = Fill("Another copy of Corvalen has taken the planner [" INFO1 "] for editing", r);
  if (!r.Info2.isEmpty()) text += Fill(" (the user logged on as [" INFO2 "])", r);
  // Starts with a comma, so it reads on from either the planner name or the bracketed user.
  text += QLatin1String(
      ", so this copy no longer saves it: saving here would overwrite the other copy's work. The planner is now "
      "read-only in this window." CRLF CRLF "Your changes since the last save are still in this window. To keep "
      "them, choose <Save as> from the <File> menu and save the planner under another name.");
  return text;
}

// A print that failed; with a file, the file and why it was not written
// whole (Info1 the file, Info3 the reason).
QString PrintFailedText(const TError& r, bool) {
  // Info1 and Info3 are each optional and independent, so a reason can appear without a file line.
  // The reason's line follows after a single line break, and the period after it is supplied here.
  QString text = QLatin1String(
      "The report could not be printed: the printer or the file did not take every page. Nothing of this report "
      "counts as printed.");
  if (!r.Info1.isEmpty()) text += Fill(CRLF CRLF "File: [" INFO1 "]", r);
  // The period is added here, so a reason that already ends with one shows two.
  if (!r.Info3.isEmpty()) text += Fill(CRLF "Reason: " INFO3 ".", r);
  text += QLatin1String(CRLF CRLF "Check the printer (or the file's folder) and print the report again.");
  return text;
}

// A command that ran out of memory; Info3 not empty when what it had changed
// could not all be put back.
QString OutOfMemoryText(const TError& r, bool) {
  // Only whether Info2 and Info3 are empty matters; their content is never shown.
  QString text = QLatin1String("There is not enough memory to carry out this action, so it ");
  // Refused before it started (Info2), or stopped part way and put back.
  if (!r.Info2.isEmpty())
    text += QLatin1String("has not been carried out: nothing has been changed.");
  else
    text += QLatin1String(r.Info3.isEmpty()
                              ? "has been stopped. Everything it had changed has been put back: the planner is as it "
                                "was before."
                              : "has been stopped. Some of its changes could not be put back: please check the planner.");
  // The advice paragraph is added in all three cases.
  text += QLatin1String(CRLF CRLF "Close other programs and try again. You can also keep fewer undo levels: choose "
                        "<User preferences> from the <Options> menu and set <Undo levels> on the <Global> tab.");
  return text;
}

// clang-format off
const TCatalogueEntry Catalogue[] = {
    {1, mtError, mbYesNo, "Symbols toolbar file",
     "The toolbar symbols file specified for this planner, [" INFO1 "], cannot be found, " "is not available or not readable, or does not contain symbol information. " "Do you want to search for a toolbar file yourself?" CRLF CRLF "If you click No, or cannot find a suitable file, the planner " "will be reset to use the default symbols, so some symbols " "may appear as [?]."},
    {2, mtError, mbOK, "Open planner",
     "The selected file [" INFO1 "] cannot be found. " "Please select a different file."},
    {3, mtError, mbOK, "Open planner",
     "The selected file [" INFO1 "] is not a " "recognisable Corvalen file. Please select a different file."},
    {4, mtError, mbOK, "Open planner",
     "An unspecified error has occurred while opening [" INFO1 "]. The file may not be a recognisable planner file, may be " "corrupted, cannot be opened or is not accessible. " "Please select a different file."},
    {5, mtError, mbOK, "Open planner", nullptr, &UnreadableFileText},
    {7, mtError, mbOK, "Save planner",
     "An error has occurred while saving [" INFO1 "]. The drive may not be available at the moment. " "Your recent changes have not been saved."},
    {8, mtError, mbOK, "Copy resources",
     "An error has occurred while copying resources from [" INFO1 "]. The drive may not be available at the moment, " "or the file may not be a Corvalen file or may be corrupted. " "Please select a different file."},
    {9, mtError, mbOK, "Network user file", nullptr, &NetworkUserFileText},
    {10, mtError, mbOK, "Network user file", nullptr, &NetworkUserFileText},
    {12, mtError, mbOK, "Startup planner",
     "The selected startup file [" INFO1 "] is missing, or is not a " "recognisable Corvalen file, or is not accessible. " "Click OK to browse for another file, " "create a new planner or view a sample file."},
    {13, mtInformation, mbOK, "Send mail",
     "The request to send email could not be carried out. You may not have a default email client specified, it may not be configured correctly or email functionality may not be available at the moment." CRLF CRLF "You should ask your IT department for further help."},
    {14, mtError, mbOK, "Export personal settings",
     "Your personal settings could not be exported to the selected file path [" INFO1 "]. The drive may be unavailable. " "Please try again later."},
    {15, mtError, mbOK, "Update registry",
     "An error was encountered writing data to the Windows registry. You may need to have administrators rights or there may be a problem with your registry. Contact your network administrator if you are unable to resolve this problem."},
    {16, mtError, mbOK, "Planner backup",
     "An error has occurred while backing up [" INFO1 "]. The drive may not be available at the moment."},
    {17, mtError, mbOK, "Restore planner",
     "An error has occurred while restoring [" INFO1 "]. The file may not be a recognisable planner file, may be " "corrupted, cannot be opened or is not accessible. " "Please select a different file."},
    {18, mtError, mbOK, "Toolbar file save",
     "An error was encountered while saving the toolbar symbols data file [" INFO1 "]. The path specified may not be available, or you may not " "have permission to save to this location. The toolbar data has not been saved."},
    {19, mtError, mbOK, "Symbols toolbar file",
     "The toolbar symbols file you selected, [" INFO1 "], cannot be found, " "is not available or not readable, or does not contain symbol information. " "Please select a different file."},
    {20, mtError, mbOK, "Custom icon file",
     "The selected custom icon bitmap file [" INFO1 "] is not a " "valid bitmap file, is not available or cannot be found. Please select a " "different file."},
    {21, mtInformation, mbOK, "Open planner for editing", nullptr, &OpenForEditingText},
    {22, mtError, mbOK, "File save as",
     "The file <" INFO1 "> you have chosen to overwrite " "is set to read only. This may mean that the file is already open " "for editing in Corvalen, or it may be a backup copy. " "Please choose a different file path to save to."},
    {23, mtInformation, mbOK, "Update Corvalen",
     "There is a new version of Corvalen available, but it cannot be installed because the setup file cannot be found. Please ask your network administrator to run the update manually."},
    {24, mtError, mbOK, "Save planner",
     "The planner cannot be saved to [" INFO1 "]: it holds characters that a planner file cannot store: " INFO2 ". " "Please change or remove them (in notes, names or other texts) and save again. " "Your recent changes have not been saved."},
    {25, mtError, mbOK, "Read-only planner file", nullptr, &RightsNotChangedText},
    {26, mtWarning, mbOK, "Save planner", nullptr, &EditLockTakenText},
    {104, mtError, mbOK, "Custom icon file",
     "The icon cannot be added to the toolbar as the selected custom icon bitmap file [" INFO1 "] contains " "a bitmap of the wrong size. The image must be exactly 20x20 pixels. " " Please select a different file."},
    {105, mtError, mbOK, "Print sample pages",
     "Your response could not be converted to valid page numbers and/or ranges. No pages have been printed."},
    {200, mtConfirmation, mbYesNo, "Delete category",
     "Are you sure you want to delete this category? If you click Yes, this category will be completely removed from the planner. " CRLF CRLF "If you want to show that this category does not apply to this resource, click No, and select the blank option from the list."},
    {201, mtConfirmation, mbYesNo, "Delete resource",
     "Are you sure you want to delete the resource [" INFO2 "], together with all data " "and notes? If you click Yes, this resource will be completely " "removed from the planner." CRLF CRLF "HINT: If you want to clear all symbol data for this resource, " "click No and use the Clear Row option " "on the Edit menu. If you want to show this resource is not available, " "click No and select Change Resource from the Edit menu and " "change the start and finish dates." CRLF CRLF "Click Yes to delete this resource and all its data."},
    {203, mtConfirmation, mbYesNo, "Delete personal view",
     "Are you sure you want to delete this personal view? This action cannot be undone."},
    {204, mtConfirmation, mbOKCancel, "File settings",
     INFO2},
    {205, mtConfirmation, mbYesNo, "Send mail to all",
     "This action will send mail to " INFO2 " people. Are you sure " "you want to proceed?"},
    {206, mtConfirmation, mbYesNo, "Overwrite existing symbols",
     "This action will overwrite existing symbols on the planner. Do you want to proceed?" CRLF CRLF "This warning message is optional. You can turn it off by selecting <User preferences> from the Options menu, and selecting the Global tab."},
    {207, mtConfirmation, mbYesNo, "Delete symbol tracking file",
     "Are you sure you want to delete the symbol tracking data [" INFO2 "]?"},
    {208, mtConfirmation, mbYesNo, "Import personal settings",
     "Importing a personal settings file will overwrite all your existing personal settings, including default file, printing preferences, recent files list and display colours; all your current personal views for all files will be deleted. Are you sure you want to proceed?"},
    {209, mtConfirmation, mbYesNo, "Restore planner",
     "This action will overwrite all data on the current planner. Once the planner has been saved or AutoSaved, it cannot be undone. Are you sure you want to proceed?"},
    {210, mtConfirmation, mbYesNoCancel, "Overwrite existing toolbar",
     "This action will replace the existing set of planner icons with the modified set shown. Are you sure you want to proceed?"},
    {211, mtConfirmation, mbYesNo, "Delete reminder",
     "Are you sure you want to delete this reminder?"},
    {212, mtConfirmation, mbYesNo, "Delete reminder",
     "Are you sure you want to delete this reminder? This action cannot be undone."},
    {213, mtConfirmation, mbYesNoCancel, "Overwrite existing toolbar and save changes",
     "You are replacing one or more icons, and saving the changes to a separate toolbar file. The planner file must be updated and saved at the same time to make sure the two files show the same icons. YOU WILL NOT BE ABLE TO UNDO THIS ACTION. Are you sure you want to proceed?" CRLF CRLF "Click Yes to save changes to both the toolbar and planner files." CRLF "Click No to close this dialog without saving any changes." CRLF "Click Cancel continue to work with this dialog before saving."},
    {214, mtConfirmation, mbYesNo, "Delete report", nullptr, &DeleteReportText},
    {215, mtConfirmation, mbYesNo, "Clear columns and rows",
     "You have chosen to clear all icons from" INFO2 " (but grey cells indicating that a resource is not available will be " "unaffected). Are you sure you want to proceed (you can undo this action later)?" CRLF CRLF "HINT: this action clears entire rows or columns; to clear " "just the selected area, click No and press the Delete key."},
    {216, mtError, mbOK, "Category name",
     "The name [" INFO2 "] cannot be used for a category: another category already has it, or it is a word " "that selections use (AND, All, [None]). Please enter a different name."},
    {217, mtWarning, mbOK, "Save personal view",
     "This planner already has 99 personal views, the most it can keep. Please delete a personal view you no " "longer need before saving a new one."},
    {301, mtInformation, mbOK, "Read notes",
     "There are no notes on this planner to read. Add a note by double-clicking a cell."},
    {303, mtInformation, mbOK, "Send mail",
     "No mail can be sent because there are no resources in this view with email addresses. Double-click a resource to add an email address."},
    {305, mtError, mbOK, "Icon tracking error",
     "Errors have been detected on one or more symbol tracking files for this planner. The planner symbols list or resource list may have changed since the file was created.  The errors have been corrected automatically, but some symbol tracking actions may not behave as you expect or may have been deleted." CRLF CRLF "You can check your symbol tracking files by selecting <Symbols tracking> from the <Options> menu."},
    {306, mtInformation, mbOK, "Export personal settings",
     "Your personal settings have been saved to the file [" INFO1 "]. To use this data on a different machine, start Corvalen and " "from the menu select <File> then <Export/Import> then " "<Import personal settings>."},
    {307, mtInformation, mbOK, "Export toolbar icons",
     "The toolbar icons have been saved to the file [" INFO1 "]. To use this toolbar on a different planner, " "open the required planner, then " "from the menu select <File> then <Export/Import> then " "<Import toolbar>."},
    {308, mtInformation, mbOK, "Import toolbar",
     "There were " INFO2 " icons on the previous toolbar " "which were in use on the planner or being tracked, " "and which were not on the imported toolbar. " "These icons have been retained on the new toolbar, which will " "be saved with the planner data." CRLF CRLF "To save the modified toolbar as an external file, select " "<Edit planner icons list> from the Edit menu."},
    {309, mtCustom, mbOK, "Today's messages",
     INFO2},
    {312, mtWarning, mbOK, "Errors in planner data",
     "Errors have been detected in the memorised reports and/or personal views for this planner. You may have recently moved the planner and lost the personal views associated with it, or another user may have changed the categories or resource names used for the selection of your personal views. The errors have been corrected automatically, but some of your memorised reports and personal views may not behave as you expect, or some personal views may have been deleted." CRLF CRLF "You can check your personal views by selecting <Edit personal views> from the <Views> menu. You can check your memorised reports by selecting <Print> from the <File> menu."},
    {313, mtWarning, mbOK, "Old format planner data",
     "This planner file is in an earlier format. Some changes have been made to the planner data to conform to the requirements of the current version. Blank or duplicate resource names are no longer allowed, and have been amended. In addition, any errors in the memorised reports and/or personal views for this planner have been corrected, but they may not behave as you expect." CRLF CRLF "WARNING: if you save this file in the latest format, it will no longer be readable in earlier versions of Corvalen. You can save in version 3.2 format, but some data may be lost and the planner will NOT be the same as before."},
    {314, mtWarning, mbOK, "Old format planner data",
     "WARNING: this planner file is in an earlier format. If you save this file in the latest format, it will no longer be readable in earlier versions of Corvalen. You can save in version 3.2 format, but some data will be lost and the planner may not be the same as before."},
    {315, mtCustom, mbOK, "Invalid reports",
     INFO2},
    {316, mtInformation, mbOK, "Invalid report",
     "This report currently has invalid dates following a change to the planner date range. The <Dates> tab suggests a new date range, within the current planner dates. When you are satisfied with the new report dates, click the <Memorise> button to save your changes."},
    {317, mtInformation, mbOK, "Corvalen updated",
     "The update to Corvalen has been successfully completed. Thank you for waiting. Click OK to start Corvalen."},
    {400, mtConfirmation, mbYesNoCancel, "Save planner changes",
     "You have made changes to this planner which have not been saved. Do you want to save the changes?"},
    {401, mtConfirmation, mbOKCancel, "Save planner changes",
     "The data in this planner is in an old format. Do you want to convert the planner to the current format?"},
    {402, mtConfirmation, mbYesNoCancel, "Save planner changes",
     "The data in this planner is in the format of version " INFO2 ". Do you want to convert the " "planner to the current format?" CRLF CRLF "WARNING: converting to a later format will make this " "planner unreadable to your colleagues who have an earlier version " "of Corvalen. You should check with your network administrator " "before converting shared files. The planner may be saved in the " "existing format, although it is possible that some data will be lost." CRLF CRLF "Click Yes to convert the planner, click No to retain the existing " "format, click Cancel if you do not want to save the planner at this time."},
    {403, mtConfirmation, mbYesNoCancel, "Save track file changes",
     "You have made changes to this symbol tracking data set which have not been saved. Do you want to save the changes?"},
    {404, mtConfirmation, mbYesNoCancel, "Default planner file",
     "Would you like this file to be your default planner file, so that Corvalen will automatically open this file in future (you will be able to change your default file later if you wish)?"},
    {405, mtConfirmation, mbYesNo, "Save personal view",
     "You already have a personal view with this name. Do you want to overwrite the existing personal view?"},
    {406, mtConfirmation, mbYesNo, "Icon editing",
     "The selected icon either is in use on the current planner, or is being tracked for statistics. Do you want to remove it anyway?" CRLF CRLF "If you click Yes, you will not be able to use the modified toolbar on the current planner, but you will still be able to export it for use in other planners." CRLF CRLF "If you are sure you want to remove this icon from the current planner toolbar, click No and return to the main screen. You will need to clear all uses of the icon on the planner and remove it from all tracking data. To check tracked icons, select <Icon tracking> on the <Options> menu. When you have done this, you will be able to remove the icon and update the current planner toolbar."},
    {407, mtConfirmation, mbYesNoCancel, "Import toolbar",
     "There is/are " INFO2 " icon(s) currently in use on the planner " "which are missing from the imported toolbar. Do you want to retain missing icons?" CRLF CRLF "If you click No, you will not be able to use the imported toolbar on the " "current planner, but you will still be able to export it for use in " "other planners."},
    {408, mtConfirmation, mbOKCancel, "Reminders",
     "There is already a reminder for that date. Do you want to add the new reminder to the existing one?"},
    {409, mtConfirmation, mbYesNo, "Read-only planner file",
     "The file [" INFO1 "] is set to read-only. Do you want to " "change this, so that you can edit this file?"},
    {410, mtConfirmation, mbYesNo, "User already logged on",
     "A user with the name [" INFO2 "] is already logged on " "to Corvalen. This may be because there was an " "abnormal termination (the program crashed or " "closed unexpectedly) the last time you used it, " "or there may be another user with that name on your network. " "Do you want to register as a new Corvalen user (recommended)? " "Click Yes to register as a new user, " "click No to reactivate the existing user details." CRLF CRLF "WARNING: you should only click No if you definitely " "had an abnormal termination. If you are not sure, click Yes."},
    {411, mtConfirmation, mbYesNo, "New report title",
     "A report with the name [" INFO2 "] already exists. " "Do you want to overwrite it?"},
    {412, mtConfirmation, mbYesNo, "Icon tracking constraints exceeded",
     "Note: the selected icon is being tracked and should normally only be added to the planner within the specified date range, resources and allowed limits; some of the selected cells are outside these limits, or would put existing icons outside the limits. Are you sure you want to proceed?" CRLF CRLF "To check the limits for this icon, or refuse further additions outside these limits, select <Icon tracking> from the Options menu, then select [" INFO3 "]." CRLF CRLF "Click Yes to add this icon to the selected area of the planner anyway, " "click No to cancel this action."},
    {413, mtConfirmation, mbYesNoCancel, "Save report changes",
     "You have made changes to this report which have not been saved. Do you want to save the changes?"},
    {414, mtConfirmation, mbYesNoCancel, "Save report changes", nullptr, &ReportViewText},
    {415, mtConfirmation, mbYesNo, "Copy resources",
     "Do you want to copy the categories and category values as well, and overwrite any categories you have already set up?"},
    {416, mtConfirmation, mbYesNo, "Restore planner",
     "AutoSave has been switched off to enable you to verify that the restored file is correct; when AutoSave is switched back on, the original file will be overwritten and the data on it lost. Do you want to switch AutoSave back on now?" CRLF CRLF "You can change the AutoSave settings on the <Global> tab of the <User preferences> selected from the <Options> menu."},
    {502, mtError, mbOK, "Icon tracking constraints exceeded",
     "The selected icon is being tracked and may only be added to the planner within the specified date range, resources and allowed limits; some of the selected cells are outside these limits, or would put existing icons outside the limits. The requested changes cannot be carried out." CRLF CRLF "You can change the limits for this icon, or accept future additions outside the limits, by selecting <Icon tracking> from the Options menu, then selecting [" INFO3 "]."},
    {503, mtError, mbOK, "Icon editing",
     "You cannot add any more icons to this toolbar: the limit has already been reached. You will need to delete some icons before adding more."},
    {504, mtError, mbOK, "Save toolbar file",
     "The selected file path, [" INFO1 "], is the " "current planner toolbar file location, which cannot be overwritten. " "Please choose a different path."},
    {505, mtError, mbOK, "Reminders",
     "The date of the reminder is outside the range of the planner."},
    {506, mtError, mbOK, "Printer error",
     "There is no printer available at the moment. This may be because you do not have a default printer set up, or the print spooler may not be running, or your usual printer may be disconnected.You will not be able to print reports until the situation is corrected." CRLF CRLF "See your IT advisor if you are unable to resolve this problem."},
    {507, mtError, mbOK, "New report title",
     "The report with the name [" INFO2 "] is the default " "report, which cannot be modified, deleted or overwritten. Please " "choose a different name for your new report."},
    {508, mtError, mbOK, "Printer error", nullptr, &PrintFailedText},
    {509, mtError, mbOK, "Not enough memory", nullptr, &OutOfMemoryText},
    {510, mtError, mbOK, "Undo",
     "The change cannot be undone at the moment: the undo copy could not be written to the temporary file [" INFO1 "]. The drive may be full or not available." CRLF CRLF "Nothing has been changed and nothing has been lost. When the drive has room again, click Undo again."},
    {511, mtError, mbOK, "Undo copy",
     "This change has not been made: the undo copy it needs could not be written to the temporary file [" INFO1 "]. The drive may be full or not available." CRLF CRLF "Nothing has been changed and nothing has been lost. When the drive has room again, make the change again."},
    {512, mtError, mbOK, "Save planner",
     "There is not enough memory to save [" INFO1 "], so the planner has not been saved: the file still holds what it held before." CRLF CRLF "Nothing in the planner has been lost: all your changes are still in the planner on the screen. Close other programs and save again, or save the planner elsewhere with <Save as> from the <File> menu."},
    {800, mtConfirmation, mbYesNo, "DEBUG ONLY: Adjust planner dates",
     "This will adjust the date on this planner to the current date; you will need to save manually to keep this change (press F9 to save without comments). Are you sure?"},
    {801, mtConfirmation, mbYesNo, "DEBUG ONLY: Save without comments",
     "This will save this planner without comments for shipping purposes. Are you sure?"},
    {900, mtConfirmation, mbYesNo, "Start Corvalen",
     "Corvalen is already running. Do you want to reactivate the existing copy of the program?" CRLF CRLF "Click Yes to show the existing copy, click No to start a second copy of the program."},
    {911, mtConfirmation, mbYesNo, "Update Corvalen", nullptr, &InstallUpdateText},
};

// Returned by Lookup for any code not in the catalogue. It has no Compose, so its text goes
// through Fill. Its warning type gives a beep but no error-number prefix.
const TCatalogueEntry DefaultEntry =
{conDefaultEntry, mtWarning, mbOK, "Unknown error",
 "An unknown error has occurred."};
// clang-format on

const TCatalogueEntry& Lookup(int code) {
  // The catalogue must be sorted by code for this search. For code 6, lower_bound stops at row 7;
  // the codes differ, so the default entry is returned. With duplicate codes, the first row would
  // be the one found.
  const auto it = std::lower_bound(std::begin(Catalogue), std::end(Catalogue), code,
                                   [](const TCatalogueEntry& e, int c) { return e.Code < c; });
  // Checking the code after lower_bound is what separates a hit from the next larger row.
  if (it != std::end(Catalogue) && it->Code == code) return *it;
  return DefaultEntry;
}

}  // namespace

#undef INFO1
#undef INFO2
#undef INFO3
#undef CRLF

namespace Messages {

// Compares addresses, so it is true only for codes in the catalogue; -1 gives false even though it
// is the default entry's code.
bool HasEntry(int code) { return &Lookup(code) != &DefaultEntry; }

// Codes come in catalogue order, which is ascending.
std::vector<int> Codes() {
  std::vector<int> codes;
  for (const auto& e : Catalogue) codes.push_back(e.Code);
  return codes;
}

// For an unknown code, box.Code and box.Routine still hold the request's values while everything
// else comes from the default entry.
TMessageBox Compose(const TError& request, bool diagnosticMode, bool started) {
  const TCatalogueEntry& entry = Lookup(request.Code);
  TMessageBox box;
  box.Code = request.Code;
  box.Routine = request.Routine;
  box.Type = entry.Type;
  box.Buttons = entry.Buttons;
  // A row captioned "Open planner" gives that caption inside parentheses after the program-name
  // prefix.
  box.Caption = QStringLiteral("Corvalen (") + QLatin1String(entry.Caption) + QLatin1Char(')');
  // A row with Compose never has its Text read, which is why those rows can leave it null.
  const QString text = entry.Compose ? entry.Compose(request, started) : Fill(entry.Text, request);
  const QString code = QString::number(request.Code);
  // Diagnostic mode takes precedence over the error prefix and names the code and routine, for
  // example "Error 7 in [Save] - " followed by the text. Outside it, only error-type boxes carry
  // the code number, followed by a blank line.
  if (diagnosticMode)
    box.Text = QStringLiteral("Error ") + code + QStringLiteral(" in [") + request.Routine + QStringLiteral("] - ") + text;
  else if (entry.Type == TMsgDlgType::Error)
    box.Text = QStringLiteral("Corvalen error number ") + code + QStringLiteral(":\r\n\r\n") + text;
  else
    box.Text = text;
  // Error and warning boxes beep, including the default entry for unknown codes; information,
  // confirmation and custom ones do not.
  box.Beep = entry.Type == TMsgDlgType::Error || entry.Type == TMsgDlgType::Warning;
  return box;
}

// Builds a one-line record: routine "Save" with only Info1 "x" set gives "Internal error in Save,
// [x]". Each empty Info is left out together with its comma, and only Info1 is bracketed.
QString InternalErrorEntry(const TError& request) {
  QString entry = QStringLiteral("Internal error in ") + request.Routine;
  if (!request.Info1.isEmpty()) entry += QStringLiteral(", [") + request.Info1 + QLatin1Char(']');
  if (!request.Info2.isEmpty()) entry += QStringLiteral(", ") + request.Info2;
  if (!request.Info3.isEmpty()) entry += QStringLiteral(", ") + request.Info3;
  return entry;
}

// For a button set that has Cancel, the answer is Cancel; for Yes and No, it is No; for OK alone,
// it is OK. A value outside the four listed also falls through to OK.
int SafeAnswer(TMsgDlgButtons buttons) {
  switch (buttons) {
    case TMsgDlgButtons::YesNoCancel:
    case TMsgDlgButtons::OKCancel: return mrCancel;
    case TMsgDlgButtons::YesNo: return mrNo;
    case TMsgDlgButtons::OK: break;
  }
  return mrOK;
}

}  // namespace Messages
