#include "files/text_fields.h"

#include "core/file_error.h"

namespace fretix {
namespace {

constexpr char kEndOfFile = 26;

// A field's text as the program keeps it: zero bytes are dropped (old files
// hold them behind key codes) and the text is cut to its longest length.
std::string KeptText(std::string_view raw) {
  std::string text;
  for (const char c : raw) {
    if (c != '\0' && text.size() < kMaxFieldText) text += c;
  }
  return text;
}

}  // namespace

FieldReader::FieldReader(std::string_view bytes)
    : bytes_(bytes.substr(0, bytes.find(kEndOfFile))) {}

bool FieldReader::atLineEnd() const {
  return pos_ + 1 < bytes_.size() && bytes_[pos_] == '\r' && bytes_[pos_ + 1] == '\n';
}

void FieldReader::skipBlanks() {
  while (pos_ < bytes_.size() && bytes_[pos_] == ' ') ++pos_;
}

void FieldReader::skipPastSeparator() {
  while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !atLineEnd()) ++pos_;
  if (pos_ < bytes_.size()) pos_ += bytes_[pos_] == ',' ? 1 : 2;
}

bool FieldReader::atEnd() {
  while (pos_ < bytes_.size() &&
         (bytes_[pos_] == ' ' || bytes_[pos_] == '\r' || bytes_[pos_] == '\n')) {
    ++pos_;
  }
  return pos_ == bytes_.size();
}

std::string FieldReader::readNumberField() {
  skipBlanks();
  const std::size_t start = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != ' ' && bytes_[pos_] != ',' && !atLineEnd()) ++pos_;
  std::string number(bytes_.substr(start, pos_ - start));
  skipBlanks();
  if (pos_ < bytes_.size() && bytes_[pos_] == ',') {
    ++pos_;
  } else if (atLineEnd()) {
    pos_ += 2;
  }
  return number;
}

std::string FieldReader::readTextField() {
  skipBlanks();
  if (pos_ == bytes_.size()) FailReading();
  return bytes_[pos_] == '"' ? readQuoted() : readUnquoted();
}

// Everything up to the closing quote, line ends included; whatever stands
// between the closing quote and the end of the field is passed over rather
// than taken for the next record.
std::string FieldReader::readQuoted() {
  const std::size_t close = bytes_.find('"', pos_ + 1);
  if (close == std::string_view::npos) FailReading();
  std::string text = KeptText(bytes_.substr(pos_ + 1, close - pos_ - 1));
  pos_ = close + 1;
  skipPastSeparator();
  return text;
}

std::string FieldReader::readUnquoted() {
  const std::size_t start = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !atLineEnd()) ++pos_;
  std::string text = KeptText(bytes_.substr(start, pos_ - start));
  skipPastSeparator();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace fretix
