// The one UTF-8 decoder in its two forms: the loose one that the program's
// own texts and the files it reads are taken by, and the strict one of the
// keys and of what is told on standard error.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace fretix::testing {
namespace {

using utf8::Form;

TEST(Utf8Test, EachFormTakesWhatItTakes) {
  constexpr char32_t kNone = 0xFFFFFFFF;
  const struct {
    const char* name;
    std::string bytes;
    char32_t loose;  // kNone where no character starts
    char32_t strict;
    std::size_t length;  // of the character, where one starts
  } cases[] = {
      {"ascii", "a", U'a', U'a', 1},
      {"two bytes", "\xC3\xA9", U'\u00E9', U'\u00E9', 2},
      {"three bytes", "\xE2\x82\xAC", U'\u20AC', U'\u20AC', 3},
      {"four bytes", "\xF0\x9F\x8E\xB8", U'\U0001F3B8', U'\U0001F3B8', 4},
      {"the last code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', U'\U0010FFFF', 4},
      {"overlong slash", "\xC0\xAF", U'/', kNone, 2},
      {"overlong three bytes", "\xE0\x80\xAF", U'/', kNone, 3},
      {"overlong four bytes", "\xF0\x80\x80\xAF", U'/', kNone, 4},
      {"surrogate", "\xED\xA0\x80", 0xD800, kNone, 3},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0x110000, kNone, 4},
      {"lead F7", "\xF7\xBF\xBF\xBF", 0x1FFFFF, kNone, 4},
      {"lead F8", "\xF8\x88\x80\x80\x80", kNone, kNone, 0},
      {"stray continuation", "\x80", kNone, kNone, 0},
      {"cut short", "\xE2\x82", kNone, kNone, 0},
      {"broken", "\xE2\x41\x41", kNone, kNone, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Form form : {Form::kLoose, Form::kStrict}) {
      const char32_t expected = form == Form::kLoose ? c.loose : c.strict;
      const utf8::Char got = utf8::Decode(c.bytes, form);
      if (expected == kNone) {
        EXPECT_EQ(got.length, 0u) << (form == Form::kLoose ? "loose" : "strict");
      } else {
        EXPECT_EQ(got.cp, expected);
        EXPECT_EQ(got.length, c.length);
      }
    }
  }
}

// A streaming reader waits for the rest of a sequence only where its lead
// can start a character of the form.
TEST(Utf8Test, WhatALeadByteStarts) {
  const struct {
    unsigned char lead;
    std::size_t loose;
    std::size_t strict;
  } cases[] = {
      {0x00, 1, 1}, {0x7F, 1, 1}, {0x80, 0, 0}, {0xBF, 0, 0}, {0xC0, 2, 0}, {0xC1, 2, 0},
      {0xC2, 2, 2}, {0xDF, 2, 2}, {0xE0, 3, 3}, {0xEF, 3, 3}, {0xF0, 4, 4}, {0xF4, 4, 4},
      {0xF5, 4, 0}, {0xF7, 4, 0}, {0xF8, 0, 0}, {0xFF, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lead));
    EXPECT_EQ(utf8::SequenceLength(c.lead, Form::kLoose), c.loose);
    EXPECT_EQ(utf8::SequenceLength(c.lead, Form::kStrict), c.strict);
  }
}

}  // namespace
}  // namespace fretix::testing
