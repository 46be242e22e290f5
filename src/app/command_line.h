// What the program was asked to do by its command line.
#pragma once

#include <string>

namespace fretix {

struct CommandLine {
  enum class Action { Edit, Help, Version, Refuse };
  Action action = Action::Edit;
  // The work file to open, as code page 437 text; empty for a new piece.
  std::string file;
  // Why the command line was refused.
  std::string problem;
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

inline constexpr const char* kUsage = "usage: fretix [FILE]";
inline constexpr const char* kHelpText =
    "usage: fretix [FILE]\n"
    "A full-screen editor for guitar tablature, in a terminal of at least 80 x 25.\n"
    "FILE is a work file to open (\".ftx\" is added to a name without a dot);\n"
    "a name that does not exist yet starts an empty piece under that name.\n"
    "In the editor, F1 shows the keys.\n"
    "  --help     show this text\n"
    "  --version  show the version\n";
inline constexpr const char* kVersionText = "fretix 2.3\n";

}  // namespace fretix
