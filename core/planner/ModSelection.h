#pragma once
// Selection strings: which resources a view, a search, a report or a
// icon track takes. Fields joined by the field divider: the kind
// ("N" by names, "C" by categories), the title ("X" for none), then the body.
// A body by names lists resource names, or is the single field "All". A body
// by categories is one or more groups joined by "AND": a category name, then
// the values it accepts ("[None]" or an empty field for no value, "All" for
// every value).
#include <QString>
#include <QStringList>

class TPlanner;

// Reserved words of the selection grammar.
inline const QString conSelAnd = QStringLiteral("AND");
inline const QString conSelAll = QStringLiteral("All");
inline const QString conSelNone = QStringLiteral("[None]");

// One selection string taken apart.
struct TSelectionParts {
  QString Kind;       // "N" or "C"
  QString Title;      // "X" when none
  QStringList Body;
  bool ByName() const { return Kind == QStringLiteral("N"); }
};

// Splits a selection string on the field divider; a text of fewer than two
// fields gives an empty body.
TSelectionParts SplitSelection(const QString& selection);
QString JoinSelection(const TSelectionParts& parts);

// The long form of a selection: a long form is kept; otherwise kind, "X" and
// the body ("All" for an empty or blank text, else the text with its first
// "[None]" removed).
QString BuildSelection(const QString& text, bool byName);
// The long form of a text known to be a short form (a body): kind, "X" and
// the body by the same rules, never taken for a long form, so a first name
// or a category "N" or "C" stays a name.
QString BuildSelectionFromShort(const QString& body, bool byName);
bool IsCategorySelection(const QString& text);

// The body of a selection by categories split into its groups; the first
// field of each group is the category name.
QList<QStringList> SelectionGroups(const QStringList& body);

// A reserved word of the grammar ("AND", "All", "[None]"), letter case ignored.
bool IsReservedSelectionWord(const QString& text);

// Readable form for reports and dialogs, e.g. [Department=Sales,Admin][Employee type=All].
QString SelectionDescription(const QString& text, int nameCount, const TPlanner& planner);

// Rewrites after a change of a category's or a resource's name. The category
// is matched (letter case ignored) at the head of a group only; values are
// never touched. A resource name is matched ignoring case in selections by
// names; an empty new name removes it.
QString RenameCategoryInSelection(const QString& selection, const QString& oldName, const QString& newName);
QString RenameResourceInSelection(const QString& selection, const QString& oldName, const QString& newName);
