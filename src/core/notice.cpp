/*
 * Shows one message, waits for a key and blanks the message again.
 */
#include "core/notice.h"

#include <string>

#include "core/screen_layout.h"

namespace fretix {

constexpr int kNoticeColour = 14;

void ShowUntilKey(Program& p, std::string_view text) {
  // Cut to 62 characters, the message stays clear of a hint at column 70.
  text = text.substr(0, kCommandTextsWidth);
  p.writeAt(kMessageRow, 1, kNoticeColour, text);
  p.screen().setColour(15);
  p.readKey();
  p.writeAt(kMessageRow, 1, std::string(text.size(), ' '));
}

}  // namespace fretix
