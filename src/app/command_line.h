// What the program was asked to do by its command line.
#pragma once

#include <string>

namespace fretix {

struct CommandLine {
  enum class Action { Edit, Help, Version, Import, PrintTab, Refuse };
  Action action = Action::Edit;
  // The work file to open, as code page 437 text; empty for a new piece.
  std::string file;
  // --import TEXT [WORK] and --tab WORK: the names as given, for the file
  // system; `work` empty when --import names none.
  std::string text;
  std::string work;
  // Why the command line was refused.
  std::string problem;
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

// The usage, a line each, for standard error.
inline constexpr const char* kUsage = "usage: fretix [FILE]";
inline constexpr const char* kImportUsage = "       fretix --import TEXT [WORK]";
inline constexpr const char* kTabUsage = "       fretix --tab WORK";
inline constexpr const char* kHelpText =
    "usage: fretix [FILE]\n"
    "       fretix --import TEXT [WORK]\n"
    "       fretix --tab WORK\n"
    "A full-screen editor for guitar tablature, in a terminal of at least 80 x 25.\n"
    "FILE is a work file to open (\".ftx\" is added to a name without a dot);\n"
    "a name that does not exist yet starts an empty piece under that name. A\n"
    "text tab is read into the staves, as the work file NAME.ftx beside it.\n"
    "In the editor, F1 shows the keys.\n"
    "  --import TEXT [WORK]  write the text tab TEXT as the new work file WORK\n"
    "                        (TEXT's name with \".ftx\" unless given)\n"
    "  --tab WORK            print the work file WORK as text tablature\n"
    "                        (either adds \".ftx\" to a WORK without a dot)\n"
    "  --                    end the options: what follows is FILE, even a\n"
    "                        name that starts with \"-\"\n"
    "  -h, --help            show this text\n"
    "  --version             show the version\n"
    "Keys for moving music, beyond those that F1 shows:\n"
    "  Shift+Left, Shift+Right, Shift+Home, Shift+End\n"
    "                        select columns of the cursor's staff\n"
    "  Shift+Up, Shift+Down  select whole staves\n"
    "  v                     start or end a selection that the plain cursor keys\n"
    "                        move (for terminals that send no Shift)\n"
    "  Esc                   end the selection\n"
    "  Ctrl-C                copy the selection, or the cursor's column; also to the\n"
    "                        terminal's clipboard, as a text tab\n"
    "  Ctrl-X                cut: copy, then remove\n"
    "  Delete                remove the selection, the rest closing up\n"
    "  Ctrl-V                insert the copy: columns at the cursor, staves before\n"
    "                        its staff, the rest moving on (refused where notes\n"
    "                        would fall off the end)\n"
    "  i                     insert an empty column at the cursor\n"
    "  ], [                  every fret of the selection, or of the whole piece,\n"
    "                        up or down a semitone (harmonics stay; refused where\n"
    "                        a fret would leave 0-24 or find no room)\n"
    "Each is one change for u (undo).\n";
// The version, then the licence in one line (LICENSE holds its text).
inline constexpr const char* kVersionText =
    "fretix 2.3\n"
    "Copyright 2026-2027 the Fretix developers, under the MIT licence (no warranty).\n";

}  // namespace fretix
