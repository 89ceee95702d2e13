#pragma once
// Helpers shared by the icon tracking units; not part of their interface.
#include <QChar>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ModGlobal.h"
#include "ModTrack.h"

namespace corvtrack {

// Logs an internal error (code 0) with the routine's name; never shown.
void InternalError(const QString& routine);

// A cell's status: outside the track's columns, resource not tracked,
// legal for statistics, over an overall total, over the allowance at the
// cell's column, else legal. allowanceAt gives that allowance and is asked
// only when needed.
template <typename AllowanceFn>
std::uint8_t CellStatus(const TTrackData& e, bool isStatistics, EnumTrackApplyBy applyBy, float allowance,
                        int startCol, int endCol, int column, int usesBefore, int shifts, AllowanceFn allowanceAt) {
  if (column < startCol || column > endCol) return TTrack::conStatusOutside;
  if (!e.IsTracked) return TTrack::conStatusNotTracked;
  if (isStatistics) return TTrack::conStatusLegal;
  const float days = static_cast<float>(usesBefore + 1) / static_cast<float>(shifts);
  if (applyBy == conTRACKBYTOTAL && days > allowance) return TTrack::conStatusOver;
  if (allowanceAt() < days) return TTrack::conStatusOver;
  return TTrack::conStatusLegal;
}

// Tells whether a cell's code is one the track follows, as
// TTrack::CodeIsTracked does (letter case ignored), without building texts:
// a cell's two characters are compared as one number with the letter-case
// variants of the tracked codes; only characters outside ASCII are folded.
class TTrackedCodes {
 public:
  explicit TTrackedCodes(const TTrack& track) {
    for (int i = 0; i < track.SymbolCount(); ++i) {
      const QString code = track.Symbol(i);
      if (code.size() > 2) continue;  // no cell holds more than two characters
      const TSymbol sym(code);
      folded_.push_back(Fold(sym.First(), sym.Second()));
      for (char16_t a : Variants(sym.First()))
        for (char16_t b : Variants(sym.Second())) {
          const std::uint32_t k = Key(a, b);
          if (std::find(keys_.begin(), keys_.end(), k) == keys_.end()) keys_.push_back(k);
        }
    }
  }
  bool Any() const { return !folded_.empty(); }
  // A cell's code as one number.
  static std::uint32_t KeyOf(const TSymbol& symbol) { return Key(symbol.First(), symbol.Second()); }
  bool Contains(const TSymbol& symbol) const {
    const char16_t a = symbol.First(), b = symbol.Second();
    const std::uint32_t k = Key(a, b);
    for (const std::uint32_t key : keys_)
      if (key == k) return true;
    if (a < 128 && b < 128) return false;
    const std::uint32_t f = Fold(a, b);
    for (const std::uint32_t key : folded_)
      if (key == f) return true;
    return false;
  }

 private:
  static std::uint32_t Key(char16_t a, char16_t b) { return (std::uint32_t(a) << 16) | b; }
  static char16_t FoldChar(char16_t c) {
    if (c < 128) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    return QChar(c).toCaseFolded().unicode();
  }
  static std::uint32_t Fold(char16_t a, char16_t b) { return Key(FoldChar(a), FoldChar(b)); }
  static std::vector<char16_t> Variants(char16_t c) {
    if (c >= u'a' && c <= u'z') return {c, static_cast<char16_t>(c - 32)};
    if (c >= u'A' && c <= u'Z') return {c, static_cast<char16_t>(c + 32)};
    return {c};
  }
  std::vector<std::uint32_t> keys_;    // exact keys, ASCII letter case both ways
  std::vector<std::uint32_t> folded_;  // folded keys, for characters past ASCII
};

}  // namespace corvtrack
