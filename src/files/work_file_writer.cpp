#include <algorithm>

#include "files/text_fields.h"
#include "files/work_file.h"

namespace fretix {
namespace {

constexpr int kTextColumn = 15;

// What of a cell's text a work file can carry: the reader drops zero bytes
// and takes byte 26 for the end of the file.
std::string StorableText(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c != '\0' && c != 26 && kept.size() < kMaxFieldText) kept += c;
  }
  return kept;
}

bool EndsAField(std::string_view text) {
  return text.find(',') != std::string_view::npos || text.find("\r\n") != std::string_view::npos;
}

// Without quotes a text runs to the next comma or line end and loses its
// trailing blanks; leading blanks and a leading double quote are read as
// part of the field's frame.
bool ReadsBackBare(std::string_view text) {
  return !EndsAField(text) && text.front() != ' ' && text.front() != '"' && text.back() != ' ';
}

// A zero byte in front of a text is dropped by the reader, but it starts the
// field, so the text's own leading blanks or double quote are kept.
bool ReadsBackBehindZeroByte(std::string_view text) {
  return !EndsAField(text) && text.back() != ' ';
}

std::string Quoted(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  return '"' + text + '"';
}

// The form of the text field that reads back as the text, or as near to it
// as the format allows.
std::string TextField(std::string text) {
  if (ReadsBackBare(text)) return text;
  if (text.find('"') == std::string::npos) return Quoted(std::move(text));
  if (ReadsBackBehindZeroByte(text)) return '\0' + text;
  return Quoted(std::move(text));
}

void AppendLine(std::string& out, int index, std::string text) {
  const std::string number = std::to_string(index);
  out += ' ';
  out += number;
  out.append(std::max<std::size_t>(1, kTextColumn - 2 - number.size()), ' ');
  out += TextField(std::move(text));
  out += "\r\n";
}

}  // namespace

std::string FormatWorkFile(const TabDocument& document) {
  std::string out;
  for (int i = 0; i < kCells; ++i) {
    const TabCell& cell = document[static_cast<std::size_t>(i)];
    if (cell.empty()) continue;
    std::string text = StorableText(cell);
    if (!text.empty()) AppendLine(out, i, std::move(text));
  }
  return out;
}

}  // namespace fretix
