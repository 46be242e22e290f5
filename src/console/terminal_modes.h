// The terminal's modes as open() changes them: raw input and output that
// never waits, each change kept in the record that gives the terminal back.
#pragma once

#include "console/terminal_restore.h"

namespace fretix {

// Raw input on the terminal `fd`: bytes as typed, no echo, no line editing,
// and Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q arrive as keys rather than acting on
// the process or the output. The settings it found go to `restore`. Throws
// std::runtime_error when `fd` is no terminal.
void EnterRawMode(int fd, TerminalRestore& restore);

// Makes writes to `fd` return rather than wait, with the flags it had going
// to `restore`: for a terminal that could not be opened afresh, while the
// program has it.
void MakeNonBlocking(int fd, TerminalRestore& restore);

}  // namespace fretix
