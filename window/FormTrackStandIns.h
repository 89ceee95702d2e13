#pragma once
// Stand-ins for two frames the icon tracking screen hosts that are built by
// other work: the resource selection frame and the print options frame. Each
// offers the properties the screen reads and writes, with plain controls, so
// the screen is usable until the real frame replaces it.
#include <QFont>
#include <QFrame>
#include <functional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QListWidget;
class QSpinBox;
class TPlanner;

// Resource selection stand-in: "All" or resources chosen by name from a
// list of ticks. A selection by category is kept as it was loaded.
class TResourceSelectionStandIn : public QFrame {
  Q_OBJECT
 public:
  TResourceSelectionStandIn(const TPlanner* planner, QWidget* parent);
  // Shows a selection (long form); the frame's own events stay silent.
  void LoadCriteria(const QString& criteria);
  // The chosen resources as a short list ("All", or names joined by the
  // divider), or the loaded category selection unchanged.
  QString ShortCriteria() const;
  bool IsByCategory() const { return byCategory_; }
  // The readable description; empty when nothing is chosen.
  QString Description() const;
  // "Show all on planner" is offered (kept for the real frame).
  void SetShowAllOnPlanner(bool) {}
  std::function<void()> OnSelectionChanged;
  QListWidget* List() const { return list_; }

 private:
  void ItemChanged();
  const TPlanner* planner_;
  QListWidget* list_;
  bool byCategory_ = false;
  QString categoryCriteria_;
  bool loading_ = false;
};

// Print options stand-in: font, size, bold, italic, copies, orientation,
// colour and "Set these options as the default for all reports".
class TPrintOptionsStandIn : public QFrame {
  Q_OBJECT
 public:
  explicit TPrintOptionsStandIn(QWidget* parent);
  QFont Font() const;
  void SetFont(const QFont& font);
  int Copies() const;
  void SetCopies(int copies);
  // 0 none, 1 portrait, 2 landscape.
  int Orientation() const;
  void SetOrientation(int orientation);
  bool PrintInColour() const;
  void SetPrintInColour(bool value);
  bool SetAsDefault() const;
  void SetSetAsDefault(bool value);
  std::function<void()> OnOptionsChanged;

 private:
  QFontComboBox* font_;
  QSpinBox* size_;
  QCheckBox* bold_;
  QCheckBox* italic_;
  QSpinBox* copies_;
  QComboBox* orientation_;
  QCheckBox* colour_;
  QCheckBox* default_;
  bool loading_ = false;
};
