// What the program tells its user on standard error: names and reasons
// that may hold any byte, on a descriptor that may be the terminal itself,
// stalled, when the program is on its way out.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fretix {

// `text` with everything that could act on a terminal written out instead:
// control characters (C0, DEL, C1, and the bidirectional embeddings,
// overrides and isolates, which turn the line around) and bytes that are no
// UTF-8 as \xHH, a byte each, and the backslash as \\ so that an escape is
// never mistaken for the name itself. Printable UTF-8 stays as it is.
std::string Escaped(std::string_view text);

// How long a message waits for standard error to take it; the rest is
// dropped then, so that a stalled terminal or pipe can't keep the program
// from ending.
inline constexpr int kMessagePatienceMs = 250;

// Writes each line, escaped, with a line feed after it, to `fd` (standard
// error unless a test says otherwise) as one write where it can, waiting
// at most kMessagePatienceMs.
void TellOnStandardError(std::initializer_list<std::string_view> lines, int fd = 2) noexcept;

// The longest line that a signal handler tells, its line feed included.
inline constexpr std::size_t kHandlerMessageLimit = 8192;

// One line made of `pieces`, each escaped, with a line feed after it,
// written as TellOnStandardError writes; async-signal-safe (made in fixed
// storage), for a handler. A line that would be longer than
// kHandlerMessageLimit loses its last pieces.
void TellFromSignalHandler(std::initializer_list<std::string_view> pieces, int fd = 2) noexcept;

}  // namespace fretix
