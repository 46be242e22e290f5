// The key decoder under any bytes at any pace. The input is a list of
// steps; the low two bits of a step's first byte choose it:
//   0  feed the next (byte >> 2) + 1 bytes at the present time
//   1  let (byte >> 2) milliseconds pass and tick
//   2  switch the kitty protocol on or off (bit 2)
//   3  take the decoded keys out
// Whatever comes in, every key must be one the PC keyboard has or a paste
// within its bound, nothing may wait past its deadline, and once the input
// ends and the limit has passed nothing may be held back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/input_decoder.h"
#include "console/key_event.h"

namespace {

using fretix::InputDecoder;
using fretix::KeyEvent;

bool InRange(uint8_t v, uint8_t first, uint8_t last) {
  return v >= first && v <= last;
}

// The separate cursor block: Home, Up, PgUp, Left, Right, End, Down, PgDn,
// Insert, Delete.
bool IsCursorBlockScan(uint8_t s) {
  return InRange(s, 71, 73) || s == 75 || s == 77 || InRange(s, 79, 83);
}

// Every key the decoder may hand on, as the PC's scan codes have it.
bool InScanCodeTable(const KeyEvent& k) {
  if (k.extended) return k.ch == 0 && IsCursorBlockScan(k.scan);
  if (k.ch != 0) {
    // A character, alone or with the key of its own that Esc, Backspace,
    // Tab and Enter have.
    return k.scan == 0 || k.scan == 1 || k.scan == 14 || k.scan == 15 || k.scan == 28;
  }
  const uint8_t s = k.scan;
  return s == 1 || s == 3 || s == 14 || s == 15 || s == 28  // Esc, Ctrl+2, BS, Tab, Enter
         || InRange(s, 16, 25) || InRange(s, 30, 38) || InRange(s, 44, 50)  // letters
         || InRange(s, 59, 68) || s == 133 || s == 134                      // F1-F10, F11, F12
         || IsCursorBlockScan(s) || s == 76                                 // numeric keypad
         || InRange(s, 120, 129);                                           // Alt+digits
}

void Check(bool ok) {
  if (!ok) std::abort();
}

void TakeKeys(InputDecoder& d) {
  Check(d.keys().size() <= InputDecoder::kMaxQueuedKeys);
  for (const KeyEvent& k : d.keys()) {
    if (k.paste) {
      Check(k.ch == 0 && k.scan == 0 && k.text.size() <= InputDecoder::kMaxPasteBytes);
      continue;
    }
    Check(k.text.empty());
    Check(InScanCodeTable(k));
    const std::size_t length = fretix::KeyCodeText(k).size();
    Check(length == (k.ch != 0 ? 1u : 2u));
  }
  d.keys().clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  InputDecoder d;
  int64_t now = 0;
  std::size_t i = 0;
  while (i < size) {
    const uint8_t step = data[i++];
    const int arg = step >> 2;
    switch (step & 3) {
      case 0: {
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(arg) + 1, size - i);
        d.feed(std::string_view(reinterpret_cast<const char*>(data + i), n), now);
        i += n;
        break;
      }
      case 1:
        now += arg;
        d.tick(now);
        Check(d.deadline() == -1 || d.deadline() > now);
        break;
      case 2:
        d.setKittyMode((arg & 1) != 0);
        break;
      default:
        TakeKeys(d);
        break;
    }
    Check(d.keys().size() <= InputDecoder::kMaxQueuedKeys);
  }
  // Once the limits have passed, nothing may be held back: a letter typed
  // now comes out as itself, joined to nothing that came before.
  now += std::max(InputDecoder::kEscapeLimitMs, InputDecoder::kPasteQuietLimitMs);
  d.tick(now);
  Check(d.deadline() == -1);
  TakeKeys(d);
  d.feed("z", now);
  Check(d.keys().size() == 1 && d.keys().front() == fretix::CharKey('z'));
  Check(d.deadline() == -1);
  return 0;
}
