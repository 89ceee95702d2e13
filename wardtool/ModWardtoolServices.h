#pragma once
// The utility's own services, each an interface the windows call: its fixed
// messages (plain text, OK or Yes and No) and the file and folder choosers.
// The program installs the widget versions; tests install recorders.
#include <QString>

namespace Wardtool {

class TMessagePresenter {
 public:
  virtual ~TMessagePresenter() = default;
  // An information message with an OK button.
  virtual void Information(const QString& text) = 0;
  // A failure the administrator must know of, with an OK button.
  virtual void Error(const QString& text) = 0;
  // A confirmation with Yes and No; true for Yes.
  virtual bool Confirm(const QString& text) = 0;
};

struct TFileRequest {
  QString Title;
  QString Filter;       // "Description (*.ext)|*.ext|..." pairs
  QString Folder;       // the folder to start in (may be empty)
  QString DefaultName;  // the file name proposed (may be empty)
  bool MustExist = true;  // false: the folder must exist, the file need not
};

class TChooser {
 public:
  virtual ~TChooser() = default;
  // The chosen file's full path; empty when cancelled.
  virtual QString ChooseFile(const TFileRequest& request) = 0;
  // The folder picker starting at initial; empty when cancelled.
  virtual QString ChooseFolder(const QString& initial) = 0;
};

// The installed services; none installed is a programming error, shown as a
// warning on the debug output, and the call answers No / cancelled.
void SetMessagePresenter(TMessagePresenter* presenter);
void SetChooser(TChooser* chooser);
TMessagePresenter& Messages();
TChooser& Chooser();

// The caption of the utility's messages and windows.
inline const QString UtilityTitle = QStringLiteral("Corvalen 4 Network Administrator's Utility");

}  // namespace Wardtool
