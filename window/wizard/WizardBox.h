#pragma once
// The panel that frames wizard-style windows: a white header strip with a
// bold caption and an indented sub-caption, a sunken line under the header and
// another along the bottom edge. It places controls of its host (the page area
// and the wizard buttons) relative to itself and follows the host's size on
// the sides it is anchored to. It holds no planner state: it draws and lays
// out only. Usable from Designer as a widget promoted from QWidget; the host
// sets the dynamic property "Anchors" (15 = all four sides).
#include <QSize>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;

class TWizardBox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(QString SubCaption READ SubCaption WRITE SetSubCaption)
  // The anchored sides as Qt::Edge bits (top 1, left 2, right 4, bottom 8).
  Q_PROPERTY(int Anchors READ AnchorBits WRITE SetAnchorBits)

 public:
  static constexpr int conHeaderHeight = 48;
  // The size SizeTo gives the box.
  static constexpr QSize conDesignSize{580, 320};

  // Where BoundTo places a control.
  enum EnumBoundPosition : int {
    conBTPAGE = 0,        // page area under the header
    conBTCANCEL = 1,      // Cancel button
    conBTBACK = 2,        // Back button
    conBTNEXT = 3,        // Next (Finish, OK) button
    conBTHELP = 4,        // Help button
    conBTPAGEWHOLE = 5,   // page area over the whole box (box hidden)
  };

  explicit TWizardBox(QWidget* parent = nullptr);
  ~TWizardBox() override;

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  QString SubCaption() const { return subCaption_; }
  void SetSubCaption(const QString& subCaption);

  // The sides of the host the box keeps its distance to; left and top at
  // creation. Setting them takes the host's present size as the reference.
  Qt::Edges Anchors() const { return anchors_; }
  void SetAnchors(Qt::Edges anchors);
  int AnchorBits() const { return static_cast<int>(anchors_.toInt()); }
  void SetAnchorBits(int bits) { SetAnchors(Qt::Edges::fromInt(bits)); }

  // Moves and sizes a control of the host relative to the box (positions 0
  // to 5, see EnumBoundPosition); any other position leaves it untouched.
  void BoundTo(QWidget* control, int position);
  // Unless keep, resizes control (the host) so that the box, following it,
  // becomes 580 by 320 pixels.
  void SizeTo(QWidget* control, bool keep);

  // The owned parts, for hosts and tests that look at them.
  QWidget* HeaderPanel() const { return header_; }
  QFrame* UpperLine() const { return upperLine_; }
  QFrame* LowerLine() const { return lowerLine_; }
  QLabel* CaptionLabel() const { return captionLabel_; }
  QLabel* SubCaptionLabel() const { return subCaptionLabel_; }

  // Brings the box up to date with the host's present size. The host's
  // resize events do this; a hidden host gets them only when shown, so
  // BoundTo and SizeTo call it first.
  void FollowHost();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void WatchHost();
  void LayOutParts();

  QString caption_;
  QString subCaption_;
  Qt::Edges anchors_ = Qt::LeftEdge | Qt::TopEdge;
  QWidget* host_ = nullptr;
  QSize hostSize_;
  QWidget* header_ = nullptr;
  QFrame* upperLine_ = nullptr;
  QFrame* lowerLine_ = nullptr;
  QLabel* captionLabel_ = nullptr;
  QLabel* subCaptionLabel_ = nullptr;
};
