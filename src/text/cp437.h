// Code page 437: the character set of the PC text screen. Texts in the
// program are written as UTF-8 and turned into code page 437 bytes at compile
// time; the terminal shows each byte as its Unicode glyph.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/utf8.h"

namespace fretix::cp437 {

// The Unicode code point drawn for each byte, control bytes included (they
// show as the PC's glyphs, never as controls).
inline constexpr std::array<char32_t, 256> kGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// The byte whose glyph is `cp`, or -1 where code page 437 has none. Printable
// ASCII maps to itself; control code points have no byte (they are keys, not text).
constexpr int FromUnicode(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  for (int b = 0x7F; b < 256; ++b) {
    if (kGlyphs[b] == cp) return b;
  }
  for (int b = 1; b < 0x20; ++b) {
    if (kGlyphs[b] == cp) return b;
  }
  return -1;
}

// What a conversion to code page 437 does with bytes that are no UTF-8 of
// its form, each byte taken on its own.
enum class NotUtf8 {
  kRefuse,    // the conversion fails
  kDrop,      // the byte is left out
  kKeepByte,  // the byte stays, as the code page byte it is: older text files hold them so
};

// What it does with a character that code page 437 lacks.
enum class Lacking {
  kRefuse,   // the conversion fails
  kDrop,     // the character is left out
  kUnknown,  // a "?" stands for it
};

struct Conversion {
  utf8::Form form;
  NotUtf8 notUtf8;
  Lacking lacking;
};

// Appends the code page 437 bytes of a UTF-8 text to `out`, one a
// character, as `how` says; false where it refuses (`out` then holds what
// came before).
template <typename Out>
constexpr bool AppendCodePage(std::string_view utf8Text, Conversion how, Out& out) {
  for (std::size_t at = 0; at < utf8Text.size();) {
    const utf8::Char c = utf8::Decode(utf8Text.substr(at), how.form);
    if (c.length == 0) {
      if (how.notUtf8 == NotUtf8::kRefuse) return false;
      if (how.notUtf8 == NotUtf8::kKeepByte) out.push_back(utf8Text[at]);
      ++at;
      continue;
    }
    at += c.length;
    const int b = FromUnicode(c.cp);
    if (b >= 0) {
      out.push_back(static_cast<char>(b));
    } else if (how.lacking == Lacking::kRefuse) {
      return false;
    } else if (how.lacking == Lacking::kUnknown) {
      out.push_back('?');
    }
  }
  return true;
}

// The conversion of a text that must be code page 437 whole.
inline constexpr Conversion kWholeOrNothing{utf8::Form::kLoose, NotUtf8::kRefuse, Lacking::kRefuse};

// Appends the UTF-8 form of `cp` to `out`.
template <typename Out>
void EncodeUtf8(char32_t cp, Out& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Appends code page 437 bytes to `out` as the glyphs they show, in UTF-8:
// how a text of the editor's own leaves the program.
template <typename Out>
void AppendGlyphsAsUtf8(std::string_view codePage, Out& out) {
  for (const char c : codePage) EncodeUtf8(kGlyphs[static_cast<unsigned char>(c)], out);
}

// A UTF-8 string literal, usable as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char chars[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
};

// A text converted to code page 437 bytes.
template <std::size_t N>
struct Text {
  std::array<char, N> bytes{};
  std::size_t size = 0;
  constexpr operator std::string_view() const { return {bytes.data(), size}; }
  constexpr void push_back(char c) { bytes[size++] = c; }
  constexpr std::string_view view() const { return {bytes.data(), size}; }
};

// Called only in the constant expression of kText below, where cppcheck
// does not see the call.
template <Utf8Literal S>
// cppcheck-suppress unusedFunction
consteval auto Convert() {
  Text<sizeof(S.chars)> out;
  const std::string_view in(S.chars, sizeof(S.chars) - 1);
  if (!AppendCodePage(in, kWholeOrNothing, out))
    throw "text has a character that code page 437 lacks";
  return out;
}

// The code page 437 bytes of a UTF-8 literal, fixed at compile time.
template <Utf8Literal S>
inline constexpr auto kText = Convert<S>();

}  // namespace fretix::cp437

// "╔══" _cp437 gives a std::string_view of code page 437 bytes.
template <fretix::cp437::Utf8Literal S>
constexpr std::string_view operator""_cp437() {
  return fretix::cp437::kText<S>.view();
}
