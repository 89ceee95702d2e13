// Views built from selection strings, stored selections kept in step with
// the planner, and the personal views.
#include <QSet>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModSelection.h"

namespace {

bool ContainsIgnoringCase(const QStringList& list, const QString& text) {
  for (const QString& s : list)
    if (s.compare(text, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

// Which resources a body by categories selects, by master index.
static std::vector<bool> SelectByCategories(const TPlanner& p, const QStringList& body) {
  // A group's category index and a flag per value it accepts.
  struct Group {
    int category;
    std::vector<bool> accepted;
  };
  std::vector<Group> groups;
  for (const QStringList& fields : SelectionGroups(body)) {
    Group g;
    g.category = p.CategoryIndexByDesc(fields[0]);
    const int count = p.GetCategoryValueCount(g.category);
    // At least one slot, so value 0 can be accepted even for a category with no values or an
    // unknown one.
    g.accepted.assign(std::max(count, 1), false);
    for (qsizetype i = 1; i < fields.size(); ++i) {
      const QString& f = fields[i];
      // A blank field or the none marker accepts value 0.
      if (Trim(f).isEmpty() || f == conSelNone) {
        g.accepted[0] = true;
      } else if (f == conSelAll) {
        for (int v = 0; v < count; ++v) g.accepted[v] = true;
      } else {
        const int v = p.CategoryValueIndex(g.category, f);
        // Values the category does not know are ignored.
        if (v >= 0) g.accepted[v] = true;
      }
    }
    groups.push_back(std::move(g));
  }
  // Each resource starts selected and must pass every group, so groups combine as AND.
  std::vector<bool> selected(p.ResourceCount(), true);
  for (int i = 0; i < p.ResourceCount(); ++i) {
    const TResource* r = p.Resource(i);
    for (const Group& g : groups) {
      // An unknown category or a negative value counts as value 0.
      int v = g.category < 0 ? 0 : r->GetCategoryValue(g.category);
      if (v < 0) v = 0;
      // A value past the group's slots or not accepted drops the resource, e.g. a group accepting
      // only value 2 drops a resource with value 1.
      if (v >= static_cast<int>(g.accepted.size()) || !g.accepted[v]) {
        selected[i] = false;
        break;
      }
    }
  }
  return selected;
}

void TPlanner::CreateViewFullPlanner() {
  viewRows_.resize(ResourceCount());
  for (int i = 0; i < ResourceCount(); ++i) {
    resources_[i]->SetIsInView(true);
    viewRows_[i] = i;
  }
  resourceCountInView_ = ResourceCount();
  // An empty selection stands for the full planner.
  viewSelection_.clear();
  SetUpMaxColAndRow();
}

void TPlanner::CreateView(const QString& selectionText) {
  // The copy matters because selectionText may refer to viewSelection_, which
  // CreateViewFullPlanner clears.
  const QString selection = selectionText;  // may be ViewSelection itself, cleared below
  CreateViewFullPlanner();
  // An empty selection, or the by-name all selection, leaves the full view in place.
  if (selection.isEmpty() || selection == BuildSelection(conSelAll, true)) return;
  viewSelection_ = selection;
  const TSelectionParts parts = SplitSelection(selection);
  std::vector<bool> selected(ResourceCount(), true);
  if (parts.ByName()) {
    if (!(parts.Body.size() == 1 && parts.Body[0] == conSelAll)) {
      // One set of the named resources, letter case folded: a selection of
      // every name of a large planner stays linear.
      QSet<QString> names;
      names.reserve(parts.Body.size());
      for (const QString& f : parts.Body) names.insert(CaseFolded(f));
      // Body names matching no resource select nothing, without error.
      for (int i = 0; i < ResourceCount(); ++i) selected[i] = names.contains(CaseFolded(resources_[i]->Name()));
    }
  } else {
    selected = SelectByCategories(*this, parts.Body);
  }
  // View rows are rebuilt in master order, whatever order the selection named them in.
  viewRows_.clear();
  for (int i = 0; i < ResourceCount(); ++i) {
    resources_[i]->SetIsInView(selected[i]);
    if (selected[i]) viewRows_.push_back(i);
  }
  resourceCountInView_ = static_cast<int>(viewRows_.size());
  SetUpMaxColAndRow();
}

void TPlanner::RefreshView() { CreateView(viewSelection_); }

// Unlike CreateView, named resources are returned as written, without checking that they exist.
void TPlanner::CreateViewResourceList(const QString& selection, QStringList& names) const {
  names.clear();
  if (selection.isEmpty()) return;
  const TSelectionParts parts = SplitSelection(selection);
  if (parts.ByName()) {
    if (parts.Body.size() == 1 && parts.Body[0] == conSelAll) {
      for (const auto& r : resources_) names.append(r->Name());
    } else {
      names = parts.Body;
    }
    return;
  }
  const std::vector<bool> selected = SelectByCategories(*this, parts.Body);
  for (int i = 0; i < ResourceCount(); ++i)
    if (selected[i]) names.append(resources_[i]->Name());
}

bool TPlanner::IsCurrentSelection(const QString& selection) const { return selection == viewSelection_; }

bool TPlanner::IsCategoryInView(int k, const QString& selection) const {
  // An empty selection means the current view's.
  const QString text = selection.isEmpty() ? viewSelection_ : selection;
  if (k < 0 || k >= CategoryCount() || !IsCategorySelection(text)) return false;
  const QString& name = categoryNames_[k];
  QStringList fields = SplitSelection(text).Body;
  // The name counts only as a group's first field. Otherwise everything up to the first AND marker
  // is dropped and the search repeats, e.g. fields [Dept, Sales, AND, Grade, A] for Grade are cut
  // to [Grade, A], which matches at 0.
  for (;;) {
    qsizetype at = -1;
    for (qsizetype i = 0; i < fields.size(); ++i)
      if (fields[i].compare(name, Qt::CaseInsensitive) == 0) {
        at = i;
        break;
      }
    if (at < 0) return false;
    if (at == 0) return true;
    const qsizetype andAt = fields.indexOf(conSelAnd);
    if (andAt < 0) return false;
    fields = fields.mid(andAt + 1);
  }
}

// Rewrites list in place, dropping what no longer matches the planner; returns false when anything
// was dropped.
bool TPlanner::CheckSelections(QStringList& list) const {
  bool clean = true;
  QStringList result;
  // The resources' names, letter case folded, gathered when first needed:
  // a selection may name many of many resources.
  QSet<QString> names;
  bool haveNames = false;
  // The set is built on the first call only, so lists without name selections never build it.
  const auto isName = [this, &names, &haveNames](const QString& f) {
    if (!haveNames) {
      names.reserve(static_cast<qsizetype>(resources_.size()));
      for (const auto& r : resources_) names.insert(CaseFolded(r->Name()));
      haveNames = true;
    }
    return names.contains(CaseFolded(f));
  };
  for (const QString& selection : list) {
    TSelectionParts p = SplitSelection(selection);
    // A selection whose body is empty is dropped.
    if (p.Body.join(QString()).isEmpty()) {
      clean = false;
      continue;
    }
    QStringList body;
    if (p.ByName()) {
      if (p.Body.size() == 1 && p.Body[0] == conSelAll) {
        body = p.Body;
      } else {
        for (QString f : p.Body) {
          // A parenthesised field that is not a name becomes its inner text when that is a value
          // of the first category; if still not a name, it is dropped.
          if (!isName(f) && f.size() > 2 && f.startsWith(u'(') && f.endsWith(u')')) {
            // "(value)": a value of the first category standing for a name.
            const QString inner = f.mid(1, f.size() - 2);
            if (GetCategoryValues(0).contains(inner)) f = inner;
            if (!isName(f)) {
              clean = false;
              continue;
            }
          }
          // Repeated names, ignoring case, keep only the first.
          if (ContainsIgnoringCase(body, f)) {
            clean = false;
            continue;
          }
          body.append(f);
        }
      }
    } else {
      for (const QStringList& group : SelectionGroups(p.Body)) {
        const int k = CategoryIndexByDesc(group[0]);
        // A group of an unknown category is dropped with all its values.
        if (k < 0) {
          clean = false;
          continue;
        }
        // The AND marker is written only between kept groups.
        if (!body.isEmpty()) body.append(conSelAnd);
        body.append(group[0]);
        for (qsizetype i = 1; i < group.size(); ++i) {
          const QString& f = group[i];
          // Only all, none and values the category knows are kept.
          if (f == conSelAll || f == conSelNone || CategoryValueIndex(k, f) >= 0)
            body.append(f);
          else
            clean = false;
        }
      }
    }
    // A selection left with nothing after cleaning is dropped entirely.
    if (body.join(QString()).isEmpty()) {
      clean = false;
      continue;
    }
    p.Body = body;
    result.append(JoinSelection(p));
  }
  list = result;
  return clean;
}

void TPlanner::UpdateSelectionsForCategoryChange(const QString& oldName, const QString& newName) {
  // The renamed category is carried into the current selection, the personal views, and the report
  // and track selections.
  const auto rewrite = [&](const QString& s) { return RenameCategoryInSelection(s, oldName, newName); };
  viewSelection_ = rewrite(viewSelection_);
  for (int i = 0; i < PersonalViewCount(); ++i) {
    const QString changed = rewrite(personalViews_[i]);
    // Only changed personal views are rewritten, and that stores them in the user settings too.
    if (changed != personalViews_[i]) ChangePersonalView(i, changed);
  }
  RewriteReportAndTrackSelections(rewrite);
}

void TPlanner::UpdateStoredNameData(const QString& oldName, const QString& newName) {
  // The same for a resource name; DeleteResource passes an empty new name.
  const auto rewrite = [&](const QString& s) { return RenameResourceInSelection(s, oldName, newName); };
  viewSelection_ = rewrite(viewSelection_);
  for (int i = 0; i < PersonalViewCount(); ++i) {
    const QString changed = rewrite(personalViews_[i]);
    if (changed != personalViews_[i]) ChangePersonalView(i, changed);
  }
  RewriteReportAndTrackSelections(rewrite);
}

bool TPlanner::CurrentViewIsPersonalView() const {
  // Personal view k is shown with index k+1 (see CreateViewDefault), so indices 2 to count+1 are
  // personal views.
  return PersonalViewCount() > 0 && currentViewIndex_ >= 2 && currentViewIndex_ <= PersonalViewCount() + 1;
}

void TPlanner::CreateViewDefault() {
  const int k = defaultViewIndex_;
  // defaultViewIndex_ counts personal views from 1; 0 or a number past the list gives the full
  // planner.
  if (k > 0 && k <= PersonalViewCount()) {
    CreateView(personalViews_[k - 1]);
    currentViewIndex_ = k + 1;
  } else {
    CreateViewFullPlanner();
    currentViewIndex_ = 0;
  }
}

void TPlanner::AddPersonalView(const QString& selection) {
  personalViews_.append(selection);
  // Stored under its 1-based number, the new count; nothing is stored for the temporary file.
  if (!filePath_.isEmpty() && !IsTempFile()) PlannerEnvironment().SetView(filePath_, PersonalViewCount(), selection);
}

void TPlanner::ChangePersonalView(int i, const QString& selection) {
  if (i < 0 || i >= PersonalViewCount()) return;
  personalViews_[i] = selection;
  if (!filePath_.isEmpty()) PlannerEnvironment().SetView(filePath_, i + 1, selection);
}

void TPlanner::DeletePersonalView(int i) {
  if (personalViews_.isEmpty() || i < 0) return;
  // An index past the end removes the last view.
  const int at = std::min(i, PersonalViewCount() - 1);
  personalViews_.removeAt(at);
  const int before = defaultViewIndex_;
  // The default follows its view, e.g. default 3 with view 0 deleted becomes 2; deleting the
  // default itself resets it to none.
  if (defaultViewIndex_ == at + 1)
    defaultViewIndex_ = 0;
  else if (defaultViewIndex_ > at + 1)
    --defaultViewIndex_;  // the same view stays the default
  // All views are stored again because the numbers after the deleted one have moved.
  SavePersonalViews();
  if (defaultViewIndex_ != before && !filePath_.isEmpty())
    PlannerEnvironment().SetDefaultView(filePath_, defaultViewIndex_);
}

QString TPlanner::PersonalView(int i) const {
  if (i < 0 || i >= PersonalViewCount()) {
    PlannerEnvironment().Error(0, QStringLiteral("PersonalView: invalid index"), QString(), QString::number(i));
    return QString();
  }
  return personalViews_[i];
}

QString TPlanner::PersonalViewTitle(int i) const {
  if (i < 0 || i >= PersonalViewCount()) {
    PlannerEnvironment().Error(0, QStringLiteral("PersonalView: invalid index"), QString(), QString::number(i));
    // CommentMarker is the same no-view answer GetView gives.
    return CommentMarker;
  }
  return SplitSelection(personalViews_[i]).Title;
}

void TPlanner::ChangePersonalViewDefault(int n) {
  // 0 selects no default; 1 to count picks a personal view; anything else is reported and reset to
  // 0.
  if (n >= 0 && n <= PersonalViewCount()) {
    defaultViewIndex_ = n;
  } else {
    defaultViewIndex_ = 0;
    PlannerEnvironment().Error(0, QStringLiteral("ChangePersonalViewDefault"), QString(), QString::number(n));
  }
  if (!filePath_.isEmpty()) PlannerEnvironment().SetDefaultView(filePath_, defaultViewIndex_);
}

QString TPlanner::DefaultPersonalView() const {
  if (defaultViewIndex_ < 1 || defaultViewIndex_ > PersonalViewCount()) {
    PlannerEnvironment().Error(0, QStringLiteral("DefaultPersonalView"));
    return QString();
  }
  return personalViews_[defaultViewIndex_ - 1];
}

void TPlanner::SavePersonalViews(const QString& path) const {
  // An empty path stores under the planner's own file; nothing is stored when that is empty too.
  const QString target = path.isEmpty() ? filePath_ : path;
  if (target.isEmpty()) return;
  TPlannerEnvironment& env = PlannerEnvironment();
  // Clearing first removes numbers past the current count before 1..count are written.
  env.ClearViews(target);
  for (int i = 0; i < PersonalViewCount(); ++i) env.SetView(target, i + 1, personalViews_[i]);
}
