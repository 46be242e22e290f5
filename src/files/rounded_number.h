// The record numbers of text files: a decimal number, rounded to a whole one.
#pragma once

#include <optional>
#include <string_view>

namespace fretix {

// The whole number nearest to a decimal number such as "12", "-3" or "13.5",
// a half going to the even neighbour; std::nullopt when the text is not a
// decimal number. Numbers far beyond any record number come back as a huge
// value of their sign rather than overflowing.
std::optional<long long> RoundedNumber(std::string_view text);

}  // namespace fretix
