/*
 * Reads a typed line as a single entry: blank input gives an empty string, and input that does not
 * form one entry gives nullopt.
 */
#include "formats/line_entry_parse.h"

namespace fretix {
namespace {

// The closing quote may be missing, but only blanks may follow it: "a,b gives a,b, while "a" b is
// refused.
std::optional<std::string> QuotedEntry(std::string_view rest) {
  const std::size_t close = rest.find('"');
  if (close == std::string_view::npos) return std::string(rest);
  if (rest.find_first_not_of(' ', close + 1) != std::string_view::npos) return std::nullopt;
  return std::string(rest.substr(0, close));
}

// Unquoted, a,b is refused; blanks at the end are cut, tabs there stay.
std::optional<std::string> BareEntry(std::string_view text) {
  if (text.find(',') != std::string_view::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

}  // namespace

std::optional<std::string> ParseLineEntry(std::string_view typed) {
  const std::size_t start = typed.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::string();
  const std::string_view text = typed.substr(start);
  return text[0] == '"' ? QuotedEntry(text.substr(1)) : BareEntry(text);
}

}  // namespace fretix
