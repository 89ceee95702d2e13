#include "ModScramble.h"

#include <QRandomGenerator>

namespace {

// The key generator: 15 bits of state, restarted for every text. These three
// numbers are part of every file the system has scrambled; never change them.
// (The first key is 124, so a single digit never scrambles to a blank.)
constexpr unsigned kSeed = 7919;
constexpr unsigned kMultiplier = 20077;
constexpr unsigned kIncrement = 12345;
constexpr unsigned kStateMask = 0x7FFF;

// Symbol 0..127 of a character, or -1 when it takes no part.
int SymbolOf(char16_t c) {
  if (c >= 32 && c <= 126) return c - 32;
  if (c >= 192 && c <= 224) return c - 97;
  return -1;
}

char16_t CharOf(int symbol) { return static_cast<char16_t>(symbol <= 94 ? symbol + 32 : symbol + 97); }

// Nothing but blanks and control characters.
bool IsBlank(const QString& text) {
  for (QChar c : text)
    if (c.unicode() > 32) return false;
  return true;
}

QString Filler(int count) {
  QString out;
  if (count <= 0) return out;
  out.resize(count);
  for (int i = 0; i < count; ++i) out[i] = QChar(static_cast<char16_t>(33 + QRandomGenerator::global()->bounded(93)));
  return out;
}

}  // namespace

QString ScrambleText(const QString& text) {
  QString out = text;
  unsigned state = kSeed;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const int s = SymbolOf(out[i].unicode());
    if (s < 0) continue;
    state = (state * kMultiplier + kIncrement) & kStateMask;
    out[i] = QChar(CharOf(s ^ static_cast<int>(state & 0x7F)));
  }
  return out;
}

QString PadText(const QString& text, int total, int position) {
  const int before = position > 1 ? position - 1 : 0;
  const qsizetype after = static_cast<qsizetype>(total) - before - text.size();
  return Filler(before) + text + Filler(after > 0 ? static_cast<int>(after) : 0);
}

QString ExtractField(const QString& text, int length, int position) {
  if (length <= 0) return QString();
  const qsizetype from = position > 1 ? position - 1 : 0;
  if (from >= text.size()) return QString();
  return text.mid(from, length);
}

QString EncodeText(int total, int position, const QString& text) {
  if (IsBlank(text)) return QString();
  QString out = ScrambleText(PadText(text, total, position));
  if (!out.isEmpty() && out[0] == QLatin1Char(' ')) out[0] = QLatin1Char('*');
  return out;
}

QString DecodeText(int length, int position, const QString& field) {
  if (IsBlank(field)) return QString();
  return ExtractField(ScrambleText(field), length, position);
}

QString DecodeDateField(const QString& field) {
  if (field.size() == 8) return field;
  return DecodeText(8, conDateFieldPosition, field);
}
