// Giving the terminal back when it has stopped reading: the frame it never
// took is dropped, and the terminal gets every undo whole, whatever the
// dropped frame was in the middle of.
#include "console/terminal_restore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace fretix::testing {
namespace {

// A pseudo-terminal whose program side writes without blocking and passes
// bytes through unchanged, as the program's own output is.
struct StalledTerminal {
  int master = -1;
  int slave = -1;

  StalledTerminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
  }
  ~StalledTerminal() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }

  // Writes until the terminal takes no more, also after a pause in which
  // the kernel moves what it holds on towards the reader.
  void fill() const {
    const std::string chunk(4096, 'x');
    for (int round = 0; round < 100; ++round) {
      while (write(slave, chunk.data(), chunk.size()) > 0) {
      }
      usleep(20000);
      if (write(slave, "x", 1) < 0 && errno == EAGAIN) return;
    }
  }

  std::string readAll() const {
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
      got.append(buffer, std::size_t(n));
    return got;
  }
};

TEST(TerminalRestoreTest, AStalledTerminalGetsEveryUndoWholeAfterTheDroppedFrame) {
  StalledTerminal t;
  ASSERT_GE(t.slave, 0);
  // The terminal has read the first two bytes of a three-byte character,
  // then stopped reading while the rest of the frame waits.
  ASSERT_EQ(write(t.slave, "\xe2\x95", 2), 2);
  char taken[2];
  ASSERT_EQ(read(t.master, taken, 2), 2);
  t.fill();

  TerminalRestore restore;
  restore.setOutput(t.slave);
  restore.addUndo("\x1b[?1049l");
  restore.addUndo("\x1b[?7h");
  restore.addUndo("\x1b[?25h");
  restore.play();
  fcntl(t.master, F_SETFL, fcntl(t.master, F_GETFL) | O_NONBLOCK);
  const std::string got = t.readAll();

  // CAN ends a sequence the frame stopped in, the blank a character; both
  // land on the alternate screen, which the last undo leaves.
  const std::size_t cancel = got.rfind('\x18');
  ASSERT_NE(cancel, std::string::npos) << "the stalled frame was never dropped";
  EXPECT_EQ(got.substr(cancel), "\x18 \x1b[?25h\x1b[?7h\x1b[?1049l");
}

}  // namespace
}  // namespace fretix::testing
