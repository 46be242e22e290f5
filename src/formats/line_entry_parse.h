// Taking apart what the user typed at a prompt: the one-line entry reads a
// plain text up to a comma, or a text in double quotes that may hold commas.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fretix {

// The entered text: leading blanks and tabs dropped; a text in double quotes
// is taken up to the closing quote (or the end, when none comes), any other
// text without its trailing blanks. std::nullopt for an entry the prompt
// refuses with "Redo from start": a comma outside quotes, or anything but
// blanks behind the closing quote.
std::optional<std::string> ParseLineEntry(std::string_view typed);

}  // namespace fretix
