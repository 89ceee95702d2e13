#pragma once
// The print options of one report: font, orientation, copies, colour and
// whether they become the defaults for every report. The frame holds no
// report: its host writes the values through the properties and reacts to
// the change events.
#include <QFont>
#include <QFrame>
#include <functional>
#include <memory>

#include "ModGlobal.h"

namespace Ui {
class TFrameSelectPrint;
}

class TFrameSelectPrint : public QFrame {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(TFrameSelectPrint* sender)>;
  // Asks the user for a font starting from font; false when cancelled.
  using TFontChooser = std::function<bool(QFont& font, QWidget* parent)>;

  explicit TFrameSelectPrint(QWidget* parent = nullptr);
  ~TFrameSelectPrint() override;

  // The font of the sample; setting it fires no event.
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& font);
  // conPOPORTRAIT checks Portrait, any other value Landscape; fires
  // OnOrientationChanged.
  EnumPrintOrientation Orientation() const { return orientation_; }
  void SetOrientation(EnumPrintOrientation value);
  // The value last set by the host (not a later change with the up-down);
  // setting it fires no event.
  int Copies() const { return copies_; }
  void SetCopies(int value);
  // The number the copies box shows now.
  int CopiesShown() const;
  bool PrintInColour() const { return printInColour_; }
  void SetPrintInColour(bool value);
  // The value last set by the host; the box is read with DefaultChecked.
  bool SetAsDefault() const { return setAsDefault_; }
  void SetSetAsDefault(bool value);
  bool DefaultChecked() const;
  void SetAllProperties(EnumPrintOrientation orientation, int copies, bool printInColour, bool setAsDefault);

  TNotifyEvent OnFontChanged;
  TNotifyEvent OnOrientationChanged;
  TNotifyEvent OnCopiesChanged;
  TNotifyEvent OnPrintInColourChanged;

  // The font dialog (QFontDialog by default); tests install their own.
  static TFontChooser FontChooser;

  void cmdFontClick();
  void cmdPrintSetupClick();

 private:
  void ShowFontSample();
  void optLandscapeClick();
  void optPortraitClick();
  void chkColourClick();
  void txtCopiesChange();
  void Fire(const TNotifyEvent& event) {
    if (event) event(this);
  }

  std::unique_ptr<Ui::TFrameSelectPrint> ui;
  QFont font_;
  EnumPrintOrientation orientation_ = conPONONE;
  int copies_ = 1;
  bool printInColour_ = false;
  bool setAsDefault_ = false;
  bool settingCopies_ = false;
};
