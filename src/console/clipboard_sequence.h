// What puts a text on the terminal's clipboard: the OSC 52 sequence, which
// a terminal that does not take it ignores.
#pragma once

#include <string>
#include <string_view>

namespace fretix {

// ESC ] 52 ; c ; the text in base64, then BEL.
std::string ClipboardSequence(std::string_view text);

}  // namespace fretix
