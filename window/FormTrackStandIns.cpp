/*
 * Two frames built from plain Qt controls for the icon tracking screen. The selection frame is a
 * checkable list: row 0 is the "All" entry, followed by each planner resource name in planner
 * order. LoadCriteria turns a selection string into ticks, ShortCriteria reads the ticks back, and
 * Description turns them into readable text. The print options frame wraps font, size, style,
 * copies, orientation and colour controls, and its getters read straight from those controls. In
 * both frames, loading_ mutes the change callbacks while code writes into the controls, so only
 * user edits reach OnSelectionChanged or OnOptionsChanged.
 */
#include "FormTrackStandIns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ModGlobal.h"
#include "ModPlanner.h"
#include "ModResource.h"
#include "ModSelection.h"

TResourceSelectionStandIn::TResourceSelectionStandIn(const TPlanner* planner, QWidget* parent)
    : QFrame(parent), planner_(planner), list_(new QListWidget(this)) {
  setObjectName(QStringLiteral("fraSelectResources"));
  list_->setObjectName(QStringLiteral("lstResources"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  // Row 0 is the "All" entry, so every loop over resource names starts at 1.
  auto* all = new QListWidgetItem(conSelAll, list_);
  all->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  all->setCheckState(Qt::Unchecked);
  // With no planner, the list holds only the "All" row.
  for (int i = 0; planner_ && i < planner_->ResourceCount(); ++i) {
    auto* item = new QListWidgetItem(planner_->Resource(i)->Name(), list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // itemChanged fires for every tick change, including those made in code; ItemChanged filters
  // those out with loading_.
  connect(list_, &QListWidget::itemChanged, this, [this] { ItemChanged(); });
}

void TResourceSelectionStandIn::LoadCriteria(const QString& criteria) {
  loading_ = true;
  const TSelectionParts parts = SplitSelection(criteria);
  // Any non-empty criteria not made by name is taken as a category selection and kept word for
  // word, and all of its ticks are cleared.
  byCategory_ = !criteria.isEmpty() && !parts.ByName();
  categoryCriteria_ = byCategory_ ? criteria : QString();
  // The selection counts as "All" only when its body is exactly one entry equal to conSelAll,
  // ignoring case.
  const bool all = !byCategory_ && parts.Body.size() == 1 && parts.Body.first().compare(conSelAll, Qt::CaseInsensitive) == 0;
  list_->item(0)->setCheckState(all ? Qt::Checked : Qt::Unchecked);
  for (int i = 1; i < list_->count(); ++i) {
    // Names are matched ignoring case; when "All" is loaded, every name is ticked as well.
    const bool chosen = !byCategory_ && (all || parts.Body.contains(list_->item(i)->text(), Qt::CaseInsensitive));
    list_->item(i)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
  }
  loading_ = false;
}

QString TResourceSelectionStandIn::ShortCriteria() const {
  // A loaded category selection is returned unchanged, whatever the ticks show.
  if (byCategory_) return categoryCriteria_;
  // A ticked "All" wins over any individual ticks.
  if (list_->item(0)->checkState() == Qt::Checked) return conSelAll;
  QStringList names;
  for (int i = 1; i < list_->count(); ++i)
    if (list_->item(i)->checkState() == Qt::Checked) names << list_->item(i)->text();
  // With nothing ticked the result is empty, which Description treats as nothing chosen.
  return names.join(FieldDivider);
}

QString TResourceSelectionStandIn::Description() const {
  const QString shortCriteria = ShortCriteria();
  if (shortCriteria.isEmpty() || !planner_) return QString();
  // A by-name short list is expanded to the long form with BuildSelection; category criteria are
  // already in long form.
  return SelectionDescription(byCategory_ ? shortCriteria : BuildSelection(shortCriteria, true),
                              planner_->ResourceCount(), *planner_);
}

void TResourceSelectionStandIn::ItemChanged() {
  if (loading_) return;
  // Any user tick turns a category selection into a by-name selection and drops the loaded
  // category text.
  byCategory_ = false;
  categoryCriteria_.clear();
  if (OnSelectionChanged) OnSelectionChanged();
}

TPrintOptionsStandIn::TPrintOptionsStandIn(QWidget* parent)
    : QFrame(parent),
      font_(new QFontComboBox(this)),
      size_(new QSpinBox(this)),
      bold_(new QCheckBox(QStringLiteral("Bold"), this)),
      italic_(new QCheckBox(QStringLiteral("Italic"), this)),
      copies_(new QSpinBox(this)),
      orientation_(new QComboBox(this)),
      colour_(new QCheckBox(QStringLiteral("Print in colour"), this)),
      default_(new QCheckBox(QStringLiteral("Set these options as the default for all reports"), this)) {
  setObjectName(QStringLiteral("fraOptionsPrint"));
  default_->setObjectName(QStringLiteral("chkSetAsDefault"));
  copies_->setObjectName(QStringLiteral("txtCopies"));
  // QSpinBox::setValue clamps to these ranges, so SetFont and SetCopies cannot store a size
  // outside 4..72 or copies outside 1..99.
  size_->setRange(4, 72);
  copies_->setRange(1, 99);
  orientation_->addItems({QStringLiteral("Printer default"), QStringLiteral("Portrait"), QStringLiteral("Landscape")});
  auto* layout = new QFormLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addRow(QStringLiteral("Font:"), font_);
  layout->addRow(QStringLiteral("Size:"), size_);
  layout->addRow(bold_, italic_);
  layout->addRow(QStringLiteral("Copies:"), copies_);
  layout->addRow(QStringLiteral("Orientation:"), orientation_);
  layout->addRow(colour_);
  layout->addRow(default_);
  // One handler serves every control except default_, which has no connection, so ticking the
  // default box raises no callback.
  auto changed = [this] {
    if (!loading_ && OnOptionsChanged) OnOptionsChanged();
  };
  connect(font_, &QFontComboBox::currentFontChanged, this, changed);
  connect(size_, &QSpinBox::valueChanged, this, changed);
  connect(bold_, &QCheckBox::toggled, this, changed);
  connect(italic_, &QCheckBox::toggled, this, changed);
  connect(copies_, &QSpinBox::valueChanged, this, changed);
  connect(orientation_, &QComboBox::currentIndexChanged, this, changed);
  connect(colour_, &QCheckBox::toggled, this, changed);
}

QFont TPrintOptionsStandIn::Font() const {
  QFont f = font_->currentFont();
  f.setPointSize(size_->value());
  f.setBold(bold_->isChecked());
  f.setItalic(italic_->isChecked());
  return f;
}

void TPrintOptionsStandIn::SetFont(const QFont& font) {
  loading_ = true;
  font_->setCurrentFont(font);
  // A font with no point size, such as a pixel-sized font reporting -1, falls back to 10 points.
  size_->setValue(font.pointSize() > 0 ? font.pointSize() : 10);
  bold_->setChecked(font.bold());
  italic_->setChecked(font.italic());
  loading_ = false;
}

int TPrintOptionsStandIn::Copies() const { return copies_->value(); }
void TPrintOptionsStandIn::SetCopies(int copies) {
  loading_ = true;
  copies_->setValue(copies);
  loading_ = false;
}
int TPrintOptionsStandIn::Orientation() const { return orientation_->currentIndex(); }
void TPrintOptionsStandIn::SetOrientation(int orientation) {
  loading_ = true;
  // Any value outside 0..2 becomes 0.
  orientation_->setCurrentIndex(orientation >= 0 && orientation <= 2 ? orientation : 0);
  loading_ = false;
}
bool TPrintOptionsStandIn::PrintInColour() const { return colour_->isChecked(); }
void TPrintOptionsStandIn::SetPrintInColour(bool value) {
  loading_ = true;
  colour_->setChecked(value);
  loading_ = false;
}
bool TPrintOptionsStandIn::SetAsDefault() const { return default_->isChecked(); }
void TPrintOptionsStandIn::SetSetAsDefault(bool value) { default_->setChecked(value); }
