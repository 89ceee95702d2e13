/*
 * Holds the installed message presenter and chooser as plain pointers, with a fallback object used
 * while either one is unset. The pointers are not owned, so an installed object must outlive its
 * use. Passing nullptr brings back the fallback, which logs each message through qWarning and
 * answers No or an empty path.
 */
#include "ModWardtoolServices.h"

#include <QtGlobal>

namespace Wardtool {

namespace {

// Answers when nothing is installed: nothing shown, nothing chosen.
class TNone : public TMessagePresenter, public TChooser {
 public:
  void Information(const QString& text) override { qWarning("Message without a presenter: %s", qPrintable(text)); }
  void Error(const QString& text) override { qWarning("Message without a presenter: %s", qPrintable(text)); }
  bool Confirm(const QString& text) override {
    qWarning("Question without a presenter: %s", qPrintable(text));
    return false;
  }
  QString ChooseFile(const TFileRequest&) override { return QString(); }
  QString ChooseFolder(const QString&) override { return QString(); }
};

TNone& None() {
  // One function-local static serves both interfaces and is built on first use.
  static TNone none;
  return none;
}

TMessagePresenter* gPresenter = nullptr;
TChooser* gChooser = nullptr;

}  // namespace

void SetMessagePresenter(TMessagePresenter* presenter) { gPresenter = presenter; }
void SetChooser(TChooser* chooser) { gChooser = chooser; }
TMessagePresenter& Messages() { return gPresenter ? *gPresenter : None(); }
TChooser& Chooser() { return gChooser ? *gChooser : None(); }

}  // namespace Wardtool
