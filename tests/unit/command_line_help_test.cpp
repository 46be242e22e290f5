// The usage text of --help against the command line the program reads:
// every option it takes has a line of the help, and the help names none
// that it refuses; and against the terminal it is read in.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace fretix {
namespace {

// The options that the help's option lines name: each such line starts
// with two blanks and a dash, its names separated by ", ", each name the
// first word (what follows, such as TEXT, is the option's argument).
std::set<std::string> OptionsNamedInHelp() {
  std::set<std::string> named;
  std::istringstream help(kHelpText);
  std::string line;
  while (std::getline(help, line)) {
    if (line.rfind("  -", 0) != 0) continue;
    const std::string column = line.substr(2, line.find("  ", 2) - 2);
    std::size_t at = 0;
    while (at != std::string::npos) {
      const std::size_t comma = column.find(", ", at);
      const std::string item = column.substr(at, comma == std::string::npos ? comma : comma - at);
      named.insert(item.substr(0, item.find(' ')));
      at = comma == std::string::npos ? comma : comma + 2;
    }
  }
  return named;
}

TEST(HelpText, NamesEveryOptionTheCommandLineTakesAndNoOther) {
  // Each option with what it needs behind it to be taken.
  const std::vector<std::vector<const char*>> taken = {
      {"-h"}, {"--help"}, {"--version"}, {"--import", "riff.txt"}, {"--tab", "riff"}, {"--", "-x"},
  };
  std::set<std::string> options;
  for (const auto& args : taken) {
    SCOPED_TRACE(args[0]);
    std::vector<const char*> argv = {"fretix"};
    argv.insert(argv.end(), args.begin(), args.end());
    const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_NE(line.action, CommandLine::Action::Refuse) << line.problem;
    options.insert(args[0]);
  }
  EXPECT_EQ(OptionsNamedInHelp(), options);
}

// The help is read in the terminal the editor needs, 80 columns at least: a
// longer line would break in the middle of a word there.
TEST(HelpText, FitsEightyColumns) {
  std::istringstream help(kHelpText);
  std::string line;
  while (std::getline(help, line)) EXPECT_LE(line.size(), 80U) << line;
}

}  // namespace
}  // namespace fretix
