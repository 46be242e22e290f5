/*
 * Splits buffered bytes into number and text fields. Every look at a byte goes through peek(),
 * which notes when the bytes run out before end(); the reads then finish with placeholder results
 * that tryRecord throws away. Each field read also takes the separator behind it, so the next read
 * starts at the next field.
 */
#include "formats/field_reader.h"

#include "text/file_error.h"

namespace fretix {
namespace {

constexpr char kEndOfFile = 26;

}  // namespace

void KeepFieldByte(std::string& text, char byte) {
  if (byte != '\0' && byte != 26 && text.size() < kMaxFieldText) text += byte;
}

std::string KeptFieldText(std::string_view raw) {
  std::string text;
  for (const char c : raw) KeepFieldByte(text, c);
  return text;
}

void FieldReader::add(std::string_view block) {
  if (ended_) return;
  // Drops what is already read and restarts pos_ at 0, so an earlier position() or bytesSince()
  // view no longer holds.
  bytes_.erase(0, pos_);
  pos_ = 0;
  const std::size_t stop = block.find(kEndOfFile);
  bytes_.append(block.substr(0, stop));
  if (stop != std::string_view::npos) ended_ = true;
}

std::size_t FieldReader::lineEndLength() {
  const int c = peek();
  // A CR as the last byte given makes peek(1) run out, so the record is retried, not split between
  // CR and LF.
  if (c == '\r' && peek(1) == '\n') return 2;
  if (rule_.loneCrOrLf && (c == '\r' || c == '\n')) return 1;
  return 0;
}

void FieldReader::skipBlanks() {
  while (peek() == ' ') advance();
}

void FieldReader::skipToNextField() {
  skipBlanks();
  if (!rule_.fieldsOnLaterLines) return;
  for (std::size_t lineEnd = lineEndLength(); lineEnd > 0; lineEnd = lineEndLength()) {
    advance(lineEnd);
    skipBlanks();
  }
}

// Takes away the comma or line end behind a field, whatever stands before
// it.
void FieldReader::passSeparator() {
  while (peek() != kEnd && peek() != ',' && lineEndLength() == 0) {
    advance();
  }
  if (peek() == ',') {
    advance();
  } else {
    advance(lineEndLength());
  }
}

// Returns when the bytes ran out, so callers must still return something after it.
void FieldReader::refuse() const {
  if (!starved_) FailReading();
}

bool FieldReader::atEnd() {
  for (int c = peek(); c == ' ' || c == '\r' || c == '\n'; c = peek()) {
    advance();
  }
  return peek() == kEnd;
}

std::string FieldReader::readNumberField() {
  skipToNextField();
  if (peek() == kEnd) {
    refuse();
    return {};
  }
  std::string number;
  for (int c = peek(); c != kEnd && c != ' ' && c != ',' && lineEndLength() == 0; c = peek()) {
    number += static_cast<char>(c);
    advance();
  }
  // Blanks may stand between number and comma, but the comma is optional: in " 12   5" the number
  // is "12" and the text field that follows is "5".
  skipBlanks();
  if (peek() == ',') {
    advance();
  } else {
    advance(lineEndLength());
  }
  return number;
}

std::string FieldReader::readTextField() {
  skipToNextField();
  if (peek() == kEnd) {
    refuse();
    return {};
  }
  return peek() == '"' ? readQuoted() : readUnquoted();
}

// Everything up to the closing quote, line ends included.
std::string FieldReader::readQuoted() {
  advance();
  std::string text;
  // Bytes past the longest text are still read here, so the field ends at its real closing quote.
  for (int c = peek(); c != '"'; c = peek()) {
    if (c == kEnd) {
      refuse();
      return text;
    }
    KeepFieldByte(text, static_cast<char>(c));
    advance();
  }
  advance();
  passSeparator();
  return text;
}

std::string FieldReader::readUnquoted() {
  std::string text;
  for (int c = peek(); c != kEnd && c != ',' && lineEndLength() == 0; c = peek()) {
    KeepFieldByte(text, static_cast<char>(c));
    advance();
  }
  passSeparator();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace fretix
