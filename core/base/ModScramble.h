#pragma once
// The system's reversible text scrambler, and the helpers that hide a short
// value among random filler before scrambling it and pick it out again.
// Planner files keep their start and end dates this way, network user files
// every entry; the planner program and the utility must scramble alike.
//
// Only characters 32..126 and 192..224 take part (128 symbols); every other
// character keeps its place and value. Positions count from 1.
// This unit depends on Qt Core only: the utility compiles it too.
#include <QString>

// Scrambles the text; applied to its own result it gives the text back. The
// length never changes, and characters taking part stay within them.
QString ScrambleText(const QString& text);

// The text with random filler ("!" to "}") around it so that it starts at the
// position and the whole is total characters long; a text too long for that
// gets no filler after it and is never cut.
QString PadText(const QString& text, int total, int position);

// At most length characters of the text from the position; empty when the
// position lies beyond the end.
QString ExtractField(const QString& text, int length, int position);

// The text padded and scrambled, ready to be written. A blank or empty text
// gives the empty text. A leading blank of the result is stored as "*".
QString EncodeText(int total, int position, const QString& text);

// The value picked out of a scrambled field (length characters from the
// position); an empty or blank field gives the empty text.
QString DecodeText(int length, int position, const QString& field);

// The 8 characters "yyyymmdd" of a date field: a field of exactly 8
// characters is a plain date, anything else a scrambled field of 23 with the
// date at position 11.
QString DecodeDateField(const QString& field);

// The layout of a scrambled date field.
inline constexpr int conDateFieldLength = 23;
inline constexpr int conDateFieldPosition = 11;
