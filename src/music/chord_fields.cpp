/*
 * Splits a byte source into fields, looking ahead with peek and consuming with advance. The number
 * and text readers first pass blanks and empty lines, then collect bytes and take at most one
 * separator, so the next call starts behind it. WholeNumberOf turns a field's text into a bounded
 * integer.
 */
#include "music/chord_fields.h"

#include <algorithm>
#include <cmath>

#include "music/fret_value.h"
#include "core/file_error.h"

namespace fretix {
namespace {

constexpr int kEnd = ByteSource::kEnd;

// Keeps a field's text as the program holds it.
void Keep(std::string& text, int byte) {
  // Callers advance whether or not the byte is kept, so an overlong field is cut short without
  // upsetting the fields behind it.
  if (byte != '\0' && text.size() < kMaxChordFieldText) text += static_cast<char>(byte);
}

}  // namespace

std::size_t ChordFieldReader::lineEndLength() {
  const int c = source_.peek();
  if (c == '\n') return 1;
  if (c == '\r') return source_.peek(1) == '\n' ? 2 : 1;
  return 0;
}

void ChordFieldReader::skipBlanks() {
  while (source_.peek() == ' ') source_.advance();
}

void ChordFieldReader::skipToNextField() {
  while (true) {
    skipBlanks();
    const std::size_t lineEnd = lineEndLength();
    if (lineEnd == 0) return;
    source_.advance(lineEnd);
  }
}

// Takes away the comma or line end behind a field, whatever stands before
// it.
void ChordFieldReader::passSeparator() {
  // Text between a closing quote and the separator is dropped: after "Am"xy, reading goes on
  // behind the comma.
  while (source_.peek() != kEnd && source_.peek() != ',' && lineEndLength() == 0) {
    source_.advance();
  }
  if (source_.peek() == ',') {
    source_.advance();
  } else if (const std::size_t lineEnd = lineEndLength(); lineEnd > 0) {
    source_.advance(lineEnd);
  }
}

std::string ChordFieldReader::readNumberField() {
  skipToNextField();
  if (source_.peek() == kEnd) FailReading();
  std::string number;
  for (int c = source_.peek(); c != kEnd && c != ' ' && c != ',' && lineEndLength() == 0;
       c = source_.peek()) {
    Keep(number, c);
    source_.advance();
  }
  // A blank ends a number, so "5 ,7" takes the comma along with the 5, while "5 7" leaves the 7 as
  // the next field.
  skipBlanks();
  if (source_.peek() == ',') {
    source_.advance();
  } else if (const std::size_t lineEnd = lineEndLength(); lineEnd > 0) {
    source_.advance(lineEnd);
  }
  return number;
}

std::string ChordFieldReader::readTextField() {
  skipToNextField();
  if (source_.peek() == kEnd) FailReading();
  return source_.peek() == '"' ? readQuoted() : readUnquoted();
}

std::string ChordFieldReader::readQuoted() {
  source_.advance();
  std::string text;
  // Commas and line ends inside the quotes are part of the text; a source that ends before the
  // closing quote fails.
  for (int c = source_.peek(); c != '"'; c = source_.peek()) {
    if (c == kEnd) FailReading();
    Keep(text, c);
    source_.advance();
  }
  source_.advance();
  passSeparator();
  return text;
}

std::string ChordFieldReader::readUnquoted() {
  std::string text;
  for (int c = source_.peek(); c != kEnd && c != ',' && lineEndLength() == 0; c = source_.peek()) {
    Keep(text, c);
    source_.advance();
  }
  passSeparator();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

long long WholeNumberOf(const std::string& field, long long low, long long high) {
  // Clamping comes before the cast, which is undefined for a double out of range. Halves round to
  // even by default: 2.5 gives 2.
  const double value = std::nearbyint(FretValue(field));
  if (value <= static_cast<double>(low)) return low;
  if (value >= static_cast<double>(high)) return high;
  return static_cast<long long>(value);
}

}  // namespace fretix
