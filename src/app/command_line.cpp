#include "app/command_line.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/cp437.h"

namespace fretix {
namespace {

// The code point starting at `at`, which moves past it; nullopt for bytes
// that are no UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& at) {
  const auto lead = static_cast<uint8_t>(s[at++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead > 0xF4 || at + static_cast<std::size_t>(extra) > s.size())
    return std::nullopt;
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto b = static_cast<uint8_t>(s[at++]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  return cp;
}

// The name as the editor keeps typed names: one code page 437 byte per
// character. nullopt when it holds a character the editor cannot show.
std::optional<std::string> InCodePage(std::string_view name) {
  std::string out;
  for (std::size_t at = 0; at < name.size();) {
    const std::optional<char32_t> cp = NextCodePoint(name, at);
    const int byte = cp ? cp437::FromUnicode(*cp) : -1;
    if (byte < 0) return std::nullopt;
    out += static_cast<char>(byte);
  }
  return out;
}

CommandLine Refused(std::string problem) {
  CommandLine line;
  line.action = CommandLine::Action::Refuse;
  line.problem = std::move(problem);
  return line;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      line.action = CommandLine::Action::Help;
      return line;
    } else if (!optionsEnded && arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return Refused("unknown option " + std::string(arg));
    } else if (!line.file.empty()) {
      return Refused("one file at a time");
    } else if (arg.empty()) {
      return Refused("an empty file name");
    } else if (auto name = InCodePage(arg)) {
      line.file = *name;
    } else {
      return Refused(std::string(arg) + ": the name holds characters the editor cannot show");
    }
  }
  return line;
}

}  // namespace fretix
