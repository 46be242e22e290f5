// The one UTF-8 decoder of the program. Where the bytes come from decides
// how strictly they are read: the program's own texts and the files it reads
// loosely, as older writers wrote them; the keys a terminal sends and the
// names told on standard error only as a UTF-8 writer sends them, so that no
// overlong form smuggles in a character that the shortest one would not.
#pragma once

#include <cstddef>
#include <string_view>

namespace fretix::utf8 {

enum class Form {
  // Any lead byte up to 0xF7, overlong forms and surrogates taken as they
  // decode.
  kLoose,
  // Well-formed UTF-8 only: shortest forms, no surrogates, nothing past
  // U+10FFFF.
  kStrict,
};

// A byte that goes on a sequence: one that starts none.
constexpr bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// How many bytes the sequence that `lead` starts holds in the form: 1 for
// ASCII, 0 for a byte that starts none (a continuation byte, and in the
// strict form 0xC0, 0xC1 and 0xF5 up, which start only overlong or
// out-of-range forms).
constexpr std::size_t SequenceLength(unsigned char lead, Form form) {
  if (lead < 0x80) return 1;
  const bool strict = form == Form::kStrict;
  if (lead >= (strict ? 0xC2 : 0xC0) && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= (strict ? 0xF4 : 0xF7)) return 4;
  return 0;
}

// A character decoded: its code point and how many bytes it took; a length
// of 0 where no character of the form starts (a byte that starts none, a
// sequence broken or cut short, and in the strict form an overlong one, a
// surrogate or one past U+10FFFF).
struct Char {
  char32_t cp = 0;
  std::size_t length = 0;
};

// The character at the start of `s`, which is not empty.
constexpr Char Decode(std::string_view s, Form form) {
  const auto lead = static_cast<unsigned char>(s[0]);
  const std::size_t length = SequenceLength(lead, form);
  if (length == 0 || s.size() < length) return {};
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[k]);
    if (!IsContinuation(next)) return {};
    cp = (cp << 6) | (next & 0x3F);
  }
  if (form == Form::kStrict) {
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (cp < kShortest[length] || surrogate || cp > 0x10FFFF) return {};
  }
  return {cp, length};
}

}  // namespace fretix::utf8
