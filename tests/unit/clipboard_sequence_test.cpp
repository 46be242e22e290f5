// The OSC 52 sequence that puts a copy on the terminal's clipboard: its
// frame, and base64 of every padding and of bytes past ASCII (the expected
// texts come from the base64 command).
#include "console/clipboard_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace fretix {
namespace {

using namespace std::literals;

TEST(ClipboardSequence, FramesTheTextInBase64) {
  const struct {
    std::string_view text;
    std::string_view base64;
  } cases[] = {
      {"", ""},
      {"a", "YQ=="},
      {"ab", "YWI="},
      {"abc", "YWJj"},
      {"abcd", "YWJjZA=="},
      {"\xff", "/w=="},
      {"\x80\xfe", "gP4="},
      {"\xc3\xa9\xfb", "w6n7"},
      {"\0\x01\x1b\x07"sv, "AAEbBw=="},
      {"E +5h7+\nB |---|\n", "RSArNWg3KwpCIHwtLS18Cg=="},
      // Longer than a line of base64 as mail wraps it: one run all the same.
      {"E +0-----------------------------------------------------------+\n",
       "RSArMC0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tKwo="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClipboardSequence(c.text), "\x1b]52;c;" + std::string(c.base64) + "\a")
        << ::testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace fretix
