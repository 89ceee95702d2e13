// Main window: the statistics commands (the icon tracking screen with its
// presets from the grid and names menus) and the icon track items.
#include <QAction>
#include <QRect>
#include <QTableView>
#include <algorithm>
#include <vector>

#include "FormCorvalen.h"
#include "ModPlanner.h"
#include "ModResource.h"

// Collects each distinct symbol code in the selection rectangle and returns them sorted. The
// rectangle is first clamped to the view's rows (resources times shifts) and to its day columns.
// If the clamped top lies below the clamped bottom, no row is read and the list is empty.
QStringList SelectedIconCodes(TPlanner& planner, const QRect& area) {
  // One flag per code met: a code is two 16-bit characters, and nearly all
  // codes are two Latin-1 characters, whose flags sit in a flat table.
  std::vector<unsigned char> seenLatin(1 << 16, 0);
  std::vector<quint32> others;
  // At least one shift, so a planner reporting none still has one row per resource. With 5
  // resources and 2 shifts there are 10 rows, and a selection reaching row 14 stops at row 9.
  const int shifts = std::max(1, planner.Shifts());
  const int resourceRows = planner.ResourceCountInView() * shifts;
  const int top = std::max(0, area.top());
  const int bottom = std::min(area.bottom(), resourceRows - 1);
  const int left = std::max(0, area.left());
  for (int row = top; row <= bottom; ++row) {
    // A row with no cell at the left column adds nothing.
    const TCell* first = std::as_const(planner).ViewCell(row, left);
    if (!first) continue;
    // The cells of one row lie side by side, as far as the last column.
    int right = std::min(area.right(), planner.DayColumnCount() - 1);
    while (right >= left && !std::as_const(planner).ViewCell(row, right)) --right;
    for (int c = 0; c <= right - left; ++c) {
      const TSymbol& s = first[c].Symbol;
      if (s.First() < 256 && s.Second() < 256) {
        // The two characters form one index, first times 256 plus second. 'A' (65) with 'B' (66)
        // gives 16706.
        seenLatin[(s.First() << 8) | s.Second()] = 1;
      } else {
        // Any other code is packed into 32 bits and added only if not yet listed. The linear
        // search is short because such codes are rare.
        const quint32 key = (quint32(s.First()) << 16) | s.Second();
        if (std::find(others.begin(), others.end(), key) == others.end()) others.push_back(key);
      }
    }
  }
  QStringList codes;
  // The flat table is read back in index order and each set flag is turned into its code again;
  // the packed codes follow.
  for (int key = 0; key < (1 << 16); ++key)
    if (seenLatin[key]) codes.append(TSymbol(char16_t(key >> 8), char16_t(key & 0xFF)).ToString());
  for (quint32 key : others) codes.append(TSymbol(char16_t(key >> 16), char16_t(key & 0xFFFF)).ToString());
  // Both groups are sorted together, so the table's order does not carry through.
  std::sort(codes.begin(), codes.end());
  // The two-space code is dropped only beside other codes, so a selection of blank cells still
  // yields one entry.
  if (codes.size() > 1) codes.removeAll(QStringLiteral("  "));
  return codes;
}

// Grid rows map to view resources by dividing by the shift count. With 3 shifts, rows 4 to 8 give
// resources 1 and 2. Resources the planner cannot find are left out.
QStringList SelectedResourceNames(const TPlanner& planner, int topRow, int bottomRow) {
  QStringList names;
  const int shifts = std::max(1, planner.Shifts());
  const int first = std::max(0, topRow / shifts);
  const int last = std::min(planner.ResourceCountInView() - 1, bottomRow / shifts);
  for (int v = first; v <= last; ++v)
    if (const TResource* r = planner.Resource(planner.MasterIndex(v))) names.append(r->Name());
  return names;
}

// Presets the tracking screen from one source, in this order: icons, resources, then a column
// range. For the first two the other filter is "All" and the range is every day column. With
// nothing given, the screen keeps its own settings.
void TfrmCorvalen::ShowStatistics(const QString& icons, const QString& resources, int endCol, int startCol) {
  if (!planner_) return;
  std::unique_ptr<TTrackDialog> screen = dialogs_->CreateTrack(this);
  if (!screen) return;
  screen->SetShowingStats(true);
  const int lastColumn = planner_->DayColumnCount() - 1;
  const QString all = QStringLiteral("All");
  if (!icons.isEmpty()) {
    screen->SetStatsIcon(icons);
    screen->SetStatsResource(all);
    screen->SetStatsStartCol(0);
    screen->SetStatsEndCol(lastColumn);
  } else if (!resources.isEmpty()) {
    screen->SetStatsResource(resources);
    screen->SetStatsIcon(all);
    screen->SetStatsStartCol(0);
    screen->SetStatsEndCol(lastColumn);
  } else if (startCol != -1 || endCol != -1) {
    if (startCol != -1) screen->SetStatsStartCol(startCol);
    if (endCol != -1) screen->SetStatsEndCol(endCol);
    screen->SetStatsIcon(all);
    screen->SetStatsResource(all);
  }
  screen->Run();
}

void TfrmCorvalen::OptionsStatisticsExecute(int tag) {
  if (tag == 0) {
    ShowStatistics(QString(), QString(), -1, -1);
    return;
  }
  // A new icon track (Tag 6) or a saved one; track names may change.
  std::unique_ptr<TTrackDialog> screen = dialogs_->CreateTrack(this);
  if (!screen) return;
  // Tag 6 gives track index -1 and tag 7 gives track 0.
  screen->SetTrackIndex(tag - 7);
  screen->Run();
  // The screen is freed before the menu is rebuilt from the planner's tracks.
  screen.reset();
  SetUpMenu();
}

void TfrmCorvalen::popGridStatsByIconClick() {
  if (!planner_) return;
  const QStringList codes = SelectedIconCodes(*planner_, GridSelection());
  if (codes.isEmpty()) return;
  ShowStatistics(codes.join(FieldDivider), QString(), -1, -1);
}

void TfrmCorvalen::popGridStatsByDateClick() {
  const QRect area = GridSelection();
  // The end column goes first, matching the order of ShowStatistics' parameters.
  ShowStatistics(QString(), QString(), area.right(), area.left());
}

void TfrmCorvalen::popGridStatsByResourceClick() {
  if (!planner_) return;
  const QRect area = GridSelection();
  const QStringList names = SelectedResourceNames(*planner_, area.top(), area.bottom());
  if (names.isEmpty()) return;
  ShowStatistics(QString(), names.join(FieldDivider), -1, -1);
}

void TfrmCorvalen::popStatsByResourceClick() {
  if (!planner_) return;
  const int row = gridLeft_->currentIndex().row();
  // The names column row is multiplied by the shift count to give the grid row, which
  // SelectedResourceNames divides back: row 3 with 2 shifts gives 6, then 3 again. With no current
  // row, row -1 gives an empty list and no screen.
  const QStringList names = SelectedResourceNames(*planner_, row * planner_->Shifts(), row * planner_->Shifts());
  if (names.isEmpty()) return;
  ShowStatistics(QString(), names.first(), -1, -1);
}
