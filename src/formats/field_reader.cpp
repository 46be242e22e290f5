#include "formats/field_reader.h"

#include "storage/file_error.h"

namespace fretix {
namespace {

constexpr int kEnd = ByteSource::kEnd;

}  // namespace

void KeepFieldByte(std::string& text, char byte) {
  if (byte != '\0' && byte != 26 && text.size() < kMaxFieldText) text += byte;
}

std::string KeptFieldText(std::string_view raw) {
  std::string text;
  for (const char c : raw) KeepFieldByte(text, c);
  return text;
}

std::size_t FieldReader::lineEndLength() {
  const int c = source_.peek();
  if (c == '\r' && source_.peek(1) == '\n') return 2;
  if (rule_.loneCrOrLf && (c == '\r' || c == '\n')) return 1;
  return 0;
}

void FieldReader::skipBlanks() {
  while (source_.peek() == ' ') source_.advance();
}

void FieldReader::skipToNextField() {
  skipBlanks();
  if (!rule_.fieldsOnLaterLines) return;
  for (std::size_t lineEnd = lineEndLength(); lineEnd > 0; lineEnd = lineEndLength()) {
    source_.advance(lineEnd);
    skipBlanks();
  }
}

// Takes away the comma or line end behind a field, whatever stands before
// it.
void FieldReader::passSeparator() {
  while (source_.peek() != kEnd && source_.peek() != ',' && lineEndLength() == 0) {
    source_.advance();
  }
  if (source_.peek() == ',') {
    source_.advance();
  } else {
    source_.advance(lineEndLength());
  }
}

bool FieldReader::atEnd() {
  for (int c = source_.peek(); c == ' ' || c == '\r' || c == '\n'; c = source_.peek()) {
    source_.advance();
  }
  return source_.peek() == kEnd;
}

std::string FieldReader::readNumberField() {
  skipToNextField();
  if (source_.peek() == kEnd) FailReading();
  std::string number;
  for (int c = source_.peek(); c != kEnd && c != ' ' && c != ',' && lineEndLength() == 0;
       c = source_.peek()) {
    number += static_cast<char>(c);
    source_.advance();
  }
  skipBlanks();
  if (source_.peek() == ',') {
    source_.advance();
  } else {
    source_.advance(lineEndLength());
  }
  return number;
}

std::string FieldReader::readTextField() {
  skipToNextField();
  if (source_.peek() == kEnd) FailReading();
  return source_.peek() == '"' ? readQuoted() : readUnquoted();
}

// Everything up to the closing quote, line ends included.
std::string FieldReader::readQuoted() {
  source_.advance();
  std::string text;
  for (int c = source_.peek(); c != '"'; c = source_.peek()) {
    if (c == kEnd) FailReading();
    KeepFieldByte(text, static_cast<char>(c));
    source_.advance();
  }
  source_.advance();
  passSeparator();
  return text;
}

std::string FieldReader::readUnquoted() {
  std::string text;
  for (int c = source_.peek(); c != kEnd && c != ',' && lineEndLength() == 0; c = source_.peek()) {
    KeepFieldByte(text, static_cast<char>(c));
    source_.advance();
  }
  passSeparator();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace fretix
