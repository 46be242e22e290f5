/*
 * Encodes a text as base64 and wraps it in the escape sequence, appending to a single string.
 */
#include "console/clipboard_sequence.h"

#include <cstdint>

namespace fretix {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void AppendBase64(std::string_view bytes, std::string& out) {
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Through uint8_t first, as a signed char of 0x80 or more would spread its sign over the other
    // bytes.
    const uint32_t v = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16 |
                       static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8 |
                       static_cast<uint8_t>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 0) return;
  // One byte left gives two letters and "==", two give three letters and "=": "A" alone becomes
  // "QQ==".
  uint32_t v = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
  if (rest == 2) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
  out += kAlphabet[(v >> 18) & 63];
  out += kAlphabet[(v >> 12) & 63];
  out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
  out += '=';
}

}  // namespace

std::string ClipboardSequence(std::string_view text) {
  std::string out = "\x1b]52;c;";
  // Rounds up to whole groups, plus one for the BEL: 4 bytes need 8 letters.
  out.reserve(out.size() + (text.size() + 2) / 3 * 4 + 1);
  AppendBase64(text, out);
  out += '\a';
  return out;
}

}  // namespace fretix
