// Messages on standard error: nothing in a name reaches the terminal as a
// control, and a descriptor that takes nothing never holds the program.
#include "console/standard_error.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace fretix {
namespace {

TEST(EscapedTest, ControlsAndBrokenUtf8AreWrittenOut) {
  const struct {
    const char* what;
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain", "song.ftx", "song.ftx"},
      {"a title sequence", "x\x1b]2;TITLE\x07", "x\\x1b]2;TITLE\\x07"},
      {"a line feed and a tab", "a\nb\tc", "a\\x0ab\\x09c"},
      {"a carriage return", "fake\r", "fake\\x0d"},
      {"DEL", "a\x7f", "a\\x7f"},
      {"C1 CSI as UTF-8",
       "\xC2\x9B"
       "2J",
       "\\xc2\\x9b2J"},
      {"C1 CSI as a raw byte",
       "\x9B"
       "2J",
       "\\x9b2J"},
      {"a backslash", "a\\x1b", "a\\\\x1b"},
      {"accents", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"four bytes", "\xF0\x9F\x8E\xB8", "\xF0\x9F\x8E\xB8"},
      {"no UTF-8", "bad\xFF", "bad\\xff"},
      {"cut short", "\xE2\x82", "\\xe2\\x82"},
      {"overlong", "\xC0\xAF", "\\xc0\\xaf"},
      {"a surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"a zero byte", std::string("a\0b", 3), "a\\x00b"},
      {"right-to-left override",
       "evil\xE2\x80\xAE"
       "ftx.exe",
       "evil\\xe2\\x80\\xaeftx.exe"},
      {"left-to-right embedding, the first", "\xE2\x80\xAA", "\\xe2\\x80\\xaa"},
      {"pop directional formatting", "\xE2\x80\xAC", "\\xe2\\x80\\xac"},
      {"left-to-right isolate, the first", "\xE2\x81\xA6", "\\xe2\\x81\\xa6"},
      {"pop directional isolate, the last", "\xE2\x81\xA9", "\\xe2\\x81\\xa9"},
      {"the neighbours stay", "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
       "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Escaped(c.text), c.shown);
  }
}

// Runs TellOnStandardError on the write end of a pipe whose buffer holds
// `room` bytes at most, in a child, so that a write that blocks shows as a
// child that has not ended. What reached the pipe, or "hung".
std::string ToldThroughAPipeWithRoomFor(int room) {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const int size = fcntl(ends[1], F_SETPIPE_SZ, 4096);
  // Filled while non-blocking, then blocking again as standard error is.
  const int flags = fcntl(ends[1], F_GETFL);
  fcntl(ends[1], F_SETFL, flags | O_NONBLOCK);
  const std::string filler(static_cast<std::size_t>(size - room), '.');
  if (write(ends[1], filler.data(), filler.size()) != static_cast<ssize_t>(filler.size())) {
    return "not filled";
  }
  fcntl(ends[1], F_SETFL, flags);
  const pid_t child = fork();
  if (child == 0) {
    TellOnStandardError({"fretix: first line", "second \x1b line"}, ends[1]);
    _exit(0);
  }
  close(ends[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(child, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ends[0]);
    return "hung";
  }
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
    got.append(buffer, std::size_t(n));
  close(ends[0]);
  return got.substr(filler.size());
}

TEST(TellOnStandardErrorTest, WritesWhatFitsAndNeverWaitsLong) {
  const std::string message = "fretix: first line\nsecond \\x1b line\n";
  EXPECT_EQ(ToldThroughAPipeWithRoomFor(4096), message);
  // A stalled reader: the message is dropped and the program goes on to
  // its end.
  EXPECT_EQ(ToldThroughAPipeWithRoomFor(0), "");
}

}  // namespace
}  // namespace fretix
