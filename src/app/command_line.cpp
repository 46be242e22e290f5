/*
 * Turns the arguments into one CommandLine in a single pass from left to right. Help, version, a
 * file tool or a refusal ends the pass at once, and a file tool takes the rest of the line as its
 * names. A name to edit is converted to code page 437 and the pass goes on, while the names for
 * the tools stay as typed.
 */
#include "app/command_line.h"

#include <optional>
#include <string_view>

#include "text/cp437.h"

namespace fretix {
namespace {

// The name as the editor keeps typed names: one code page 437 byte per
// character. nullopt when it holds a character the editor cannot show.
std::optional<std::string> InCodePage(std::string_view name) {
  std::string out;
  if (!cp437::AppendCodePage(name, cp437::kWholeOrNothing, out)) return std::nullopt;
  return out;
}

// Starts from a fresh CommandLine, so a file name read earlier is dropped.
CommandLine Refused(std::string problem) {
  CommandLine line;
  line.action = CommandLine::Action::Refuse;
  line.problem = std::move(problem);
  return line;
}

// --import TEXT [WORK] and --tab WORK, which take the rest of the line.
CommandLine ReadFileTool(std::string_view option, int argc, const char* const* argv, int at) {
  const int names = argc - at;
  const bool import = option == "--import";
  // Whatever follows the option counts as a name, even "--": "--tab a b" gives 2 names where 1 is
  // the most, and is refused.
  if (names < 1 || names > (import ? 2 : 1)) {
    return Refused(std::string(option) + (import ? " takes TEXT and maybe WORK" : " takes WORK"));
  }
  CommandLine line;
  line.action = import ? CommandLine::Action::Import : CommandLine::Action::PrintTab;
  (import ? line.text : line.work) = argv[at];
  if (import && names == 2) line.work = argv[at + 1];
  if (line.text.empty() && import) return Refused("an empty file name");
  // A WORK left out is fine for --import, but one given as "" is refused, since an empty `work`
  // means that none was named.
  if ((import && names == 2) || !import) {
    if (line.work.empty()) return Refused("an empty file name");
  }
  return line;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && (arg == "--import" || arg == "--tab")) {
      if (!line.file.empty()) return Refused(std::string(arg) + " with a file to edit");
      return ReadFileTool(arg, argc, argv, i + 1);
    } else if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      line.action = CommandLine::Action::Help;
      return line;
    } else if (!optionsEnded && arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not come here: at one byte it is taken as a file name.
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
