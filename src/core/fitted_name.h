// Names shown in a place too narrow for them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fretix {

// `name` as it fits in `room` cells: whole when it fits; otherwise its end,
// which tells one file from another (the extension, the last letters),
// behind a mark where the front was cut.
std::string FittedName(std::string_view name, std::size_t room);

}  // namespace fretix
