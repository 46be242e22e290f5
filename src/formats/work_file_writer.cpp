#include <algorithm>
#include <charconv>

#include "formats/field_reader.h"
#include "formats/work_file.h"

namespace fretix {
namespace {

constexpr std::size_t kTextColumn = 15;

bool HoldsComma(const std::string& text) {
  return text.find(',') != std::string::npos;
}
bool HoldsLineEnd(const std::string& text) {
  return text.find("\r\n") != std::string::npos;
}
bool StartsAsFrame(const std::string& text) {
  return !text.empty() && (text.front() == ' ' || text.front() == '"');
}

// Without quotes a text runs to the next comma or line end and loses its
// trailing blanks.
bool FitsBare(const std::string& text) {
  return !HoldsComma(text) && !text.empty() && text.back() != ' ';
}

// A text without quotes, kept whole by zero bytes, which the reader drops
// only once it has found where the field ends: one between CR and LF keeps
// a line end inside the text, one in front keeps leading blanks or a
// leading double quote from being taken for the frame of the field.
std::string Bare(const std::string& text) {
  std::string out = StartsAsFrame(text) ? std::string(1, '\0') : std::string();
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') out += '\0';
  }
  return out;
}

std::string Quoted(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  return '"' + text + '"';
}

// The form of the text field that reads back as the text, or as near to it
// as the format allows: as it is where nothing in it could be misread, else
// in quotes, else, for a text holding a double quote, bare with zero bytes.
std::string TextField(std::string text) {
  if (FitsBare(text) && !StartsAsFrame(text) && !HoldsLineEnd(text)) return text;
  if (text.find('"') == std::string::npos) return Quoted(std::move(text));
  if (FitsBare(text)) return Bare(text);
  return Quoted(std::move(text));
}

}  // namespace

std::size_t PutWorkFileHead(int index, char* out) noexcept {
  char* at = out;
  *at++ = ' ';
  // A sign and ten digits at most, which leaves room for the blank behind.
  char* const end = std::to_chars(at, out + kWorkFileHeadRoom, index).ptr;
  const auto digits = static_cast<std::size_t>(end - at);
  at = end;
  const std::size_t blanks = digits + 2 < kTextColumn ? kTextColumn - 2 - digits : 1;
  for (std::size_t i = 0; i < blanks; ++i) *at++ = ' ';
  return static_cast<std::size_t>(at - out);
}

bool IsOwnWorkFileField(std::string_view cell) noexcept {
  if (cell.size() != 1) return false;
  const char c = cell.front();
  // Zero bytes and end of file are left out; a comma, a blank or a double
  // quote alone needs quotes or a zero byte in front.
  return c != '\0' && c != 26 && c != ',' && c != ' ' && c != '"';
}

std::string WorkFileField(std::string_view cell) {
  if (IsOwnWorkFileField(cell)) return std::string(cell);
  std::string text = KeptFieldText(cell);
  return text.empty() ? text : TextField(std::move(text));
}

std::string FormatWorkFile(const TabDocument& document) {
  std::string out;
  for (int i = 0; i < kCells; ++i) {
    const TabCell& cell = document[static_cast<std::size_t>(i)];
    if (cell.empty()) continue;
    const std::string field = WorkFileField(cell);
    if (field.empty()) continue;
    char head[kWorkFileHeadRoom];
    out.append(head, PutWorkFileHead(i, head));
    out += field;
    out += kWorkFileRecordEnd;
  }
  return out;
}

}  // namespace fretix
