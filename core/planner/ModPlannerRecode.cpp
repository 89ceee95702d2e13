// Giving icon codes new codes everywhere a planner uses them, after icons of
// its set were replaced by others.
#include "ModPlanner.h"
#include "ModReport.h"
#include "ModTrack.h"

namespace {

// The pairs as cell codes, in order.
struct TCodePairs {
  explicit TCodePairs(const std::vector<std::pair<QString, QString>>& pairs) {
    for (const auto& [from, to] : pairs) Pairs.emplace_back(TSymbol(from), TSymbol(to));
  }
  // Every pair in turn, so that a code renamed by one pair is renamed again
  // by a later one.
  TSymbol Apply(TSymbol code) const {
    for (const auto& [from, to] : Pairs)
      if (code == from) code = to;
    return code;
  }
  QString Apply(const QString& code) const { return code.size() > 2 ? code : Apply(TSymbol(code)).ToString(); }
  std::vector<std::pair<TSymbol, TSymbol>> Pairs;
};

}  // namespace

void TPlanner::RecodeIcons(const std::vector<std::pair<QString, QString>>& pairs) {
  if (pairs.empty()) return;
  const TCodePairs codes(pairs);

  for (auto& r : resources_) {
    if (!r->IconCode().isEmpty()) r->SetIconCode(codes.Apply(r->IconCode()));
    for (int s = 0; s < r->ShiftCount(); ++s)
      for (TCell& cell : r->GetShift(s).Cells) cell.Symbol = codes.Apply(cell.Symbol);
  }
  for (TCell& cell : columnSymbols_) cell.Symbol = codes.Apply(cell.Symbol);

  for (auto& t : tracks_) {
    if (!t) continue;
    QStringList tracked;
    for (int i = 0; i < t->SymbolCount(); ++i) {
      const QString code = codes.Apply(t->Symbol(i));
      if (!tracked.contains(code)) tracked.append(code);
    }
    t->ClearSymbols();
    for (const QString& code : tracked) t->AddSymbol(code);
  }
  for (auto& report : reports_) {
    if (!report || report->StatsIconsList().isEmpty()) continue;
    QString list;
    for (int i = 0; i < report->StatsIconsCount(); ++i) list += codes.Apply(report->StatsIconCode(i));
    report->SetStatsIconsList(list);
  }

  UpdateTrackedIcons();
  SetUpTracks();
}
