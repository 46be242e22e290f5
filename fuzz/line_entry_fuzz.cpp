// Any typed line: an accepted entry is a piece of what was typed, and a text
// typed again, bare or in quotes, gives the same entry.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/line_entry_parse.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

bool IsPlain(const std::string& text) {
  return text.find_first_of(",\"") == std::string::npos &&
         (text.empty() || (text.front() != ' ' && text.front() != '\t' && text.back() != ' '));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> entry = fretix::ParseLineEntry(typed);
  if (typed.find('"') == std::string_view::npos) {
    Require(entry.has_value() == (typed.find(',') == std::string_view::npos));
  }
  if (!entry) return 0;
  Require(typed.find(*entry) != std::string_view::npos);
  if (entry->find('"') == std::string::npos) {
    Require(fretix::ParseLineEntry('"' + *entry + '"') == entry);
    Require(fretix::ParseLineEntry("  \"" + *entry + "\"  ") == entry);
  }
  if (IsPlain(*entry)) Require(fretix::ParseLineEntry(*entry) == entry);
  return 0;
}
