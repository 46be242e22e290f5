// The terminal backend on one side of a pseudo-terminal, the test playing
// the terminal on the other: what it sends, what it makes of what comes
// back, and how it deals with signals.
#include "console/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fretix {
namespace {

// Answers to the start-up queries, as terminals give them.
constexpr std::string_view kDeviceAttributes = "\x1b[?62;22c";
constexpr std::string_view kKittyFlags = "\x1b[?0u";

class Pty {
 public:
  Pty() {
    winsize ws{};
    ws.ws_row = Screen::kRows;
    ws.ws_col = Screen::kCols;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Answers written before the backend starts must wait for it as bytes,
    // not as an unfinished line echoed back; the rest stays as a fresh
    // terminal has it (signals, flow control, CR to NL all on).
    termios t{};
    tcgetattr(slave_, &t);
    t.c_lflag &= ~(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(slave_, TCSANOW, &t);
  }
  ~Pty() {
    ::close(master_);
    ::close(slave_);
  }

  int slave() const { return slave_; }
  void type(std::string_view bytes) const {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What the backend has sent since the last call; its writes are done by
  // the time it returns, so nothing needs waiting for.
  std::string sent() const {
    std::string out;
    char buf[8192];
    ssize_t n;
    while ((n = read(master_, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    return out;
  }
  void setSize(int rows, int cols) const {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  termios modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// Whether `parts` appear in `bytes` in this order.
bool InOrder(const std::string& bytes, std::initializer_list<std::string_view> parts) {
  std::size_t at = 0;
  for (const std::string_view part : parts) {
    at = bytes.find(part, at);
    if (at == std::string::npos) return false;
    at += part.size();
  }
  return true;
}

std::vector<uint8_t> Chars(const std::deque<KeyEvent>& keys) {
  std::vector<uint8_t> chars;
  for (const KeyEvent& key : keys) chars.push_back(key.ch);
  return chars;
}

Screen Sample(std::string_view text = "Sample") {
  Screen s;
  s.locate(3, 10);
  s.setColour(14);
  s.write(text);
  return s;
}

// The looks at which group has the terminal in the foreground, each a
// system call between a key and its echo.
int foregroundLooks = 0;

pid_t CountedLook(int fd) {
  ++foregroundLooks;
  return tcgetpgrp(fd);
}

class TerminalBackendTest : public ::testing::Test {
 protected:
  // Opens with the terminal's answers waiting, as if it had replied at once.
  void openWith(std::string_view answers, ForegroundQuery askForeground = tcgetpgrp) {
    pty.type(answers);
    backend.emplace(pty.slave(), pty.slave(), askForeground);
    backend->open();
  }
  void TearDown() override { backend.reset(); }

  Pty pty;
  std::optional<TerminalBackend> backend;
};

TEST_F(TerminalBackendTest, OpenSetsModesAndCloseUndoesThem) {
  const termios before = pty.modes();
  openWith(kDeviceAttributes);
  EXPECT_TRUE(InOrder(pty.sent(), {"\x1b[?1049h", "\x1b[?7l", "\x1b[?25l", "\x1b[?u\x1b[c"}));
  const termios raw = pty.modes();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL | ISTRIP), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  EXPECT_EQ(raw.c_cc[VMIN], 1);

  backend->close();
  EXPECT_TRUE(InOrder(pty.sent(), {"\x1b[?25h", "\x1b[?7h", "\x1b[?1049l"}));
  EXPECT_TRUE(SameModes(pty.modes(), before));
  backend->close();
  EXPECT_EQ(pty.sent(), "");
}

TEST_F(TerminalBackendTest, DestructorRestoresLikeClose) {
  const termios before = pty.modes();
  openWith(kDeviceAttributes);
  pty.sent();
  backend.reset();
  EXPECT_TRUE(InOrder(pty.sent(), {"\x1b[?25h", "\x1b[?7h", "\x1b[?1049l"}));
  EXPECT_TRUE(SameModes(pty.modes(), before));
}

TEST_F(TerminalBackendTest, KittyFlagsArePushedOnlyWhenTheTerminalAnswers) {
  struct Case {
    const char* terminal;
    std::string answers;
    bool kitty;
  } const cases[] = {
      {"kitty protocol", std::string(kKittyFlags) + std::string(kDeviceAttributes), true},
      {"no kitty protocol", std::string(kDeviceAttributes), false},
      {"answers nothing", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal);
    openWith(c.answers);
    EXPECT_EQ(pty.sent().find("\x1b[>1u") != std::string::npos, c.kitty);
    backend->close();
    const std::string restore = pty.sent();
    if (c.kitty) {
      EXPECT_TRUE(InOrder(restore, {"\x1b[<u", "\x1b[?1049l"}));
    } else {
      EXPECT_EQ(restore.find("\x1b[<u"), std::string::npos);
    }
    backend.reset();
  }
}

TEST_F(TerminalBackendTest, KeysTypedDuringTheQueryAreKept) {
  openWith("a" + std::string(kDeviceAttributes) + "b");
  std::deque<KeyEvent> keys;
  backend->takeKeys(0, keys);
  EXPECT_EQ(Chars(keys), (std::vector<uint8_t>{'a', 'b'}));
}

TEST_F(TerminalBackendTest, ControlKeysArriveAsBytes) {
  openWith(kDeviceAttributes);
  // Ctrl-C, Ctrl-Z, Ctrl-S, Ctrl-Q, Ctrl-\ and Enter: with the line
  // discipline's handling on, each would be eaten or changed.
  pty.type("\x03\x1a\x13\x11\x1c\r");
  std::deque<KeyEvent> keys;
  for (int i = 0; i < 10 && keys.size() < 6; ++i) backend->takeKeys(1000, keys);
  EXPECT_EQ(Chars(keys), (std::vector<uint8_t>{3, 26, 19, 17, 28, 13}));
}

TEST_F(TerminalBackendTest, TakeKeysWithoutTimeDoesNotWait) {
  openWith(kDeviceAttributes);
  std::deque<KeyEvent> keys;
  backend->takeKeys(0, keys);
  EXPECT_TRUE(keys.empty());
  pty.type("x");
  backend->takeKeys(-1, keys);
  EXPECT_EQ(Chars(keys), (std::vector<uint8_t>{'x'}));
}

TEST_F(TerminalBackendTest, LoneEscapeIsResolvedWithoutFurtherInput) {
  openWith(kDeviceAttributes);
  pty.type("\x1b");
  std::deque<KeyEvent> keys;
  // Without a wake-up at the decoder's deadline this would wait forever.
  for (int i = 0; i < 100 && keys.empty(); ++i) backend->takeKeys(-1, keys);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys.front().ch, 27);
}

TEST_F(TerminalBackendTest, TerminationSignalsEndTheWait) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    struct sigaction before {};
    sigaction(sig, nullptr, &before);
    openWith(kDeviceAttributes);
    raise(sig);
    std::deque<KeyEvent> keys;
    try {
      backend->takeKeys(-1, keys);
      ADD_FAILURE() << "takeKeys returned";
    } catch (const TerminationRequested& t) {
      EXPECT_EQ(t.signal, sig);
    }
    backend.reset();
    struct sigaction after {};
    sigaction(sig, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
  }
}

TEST_F(TerminalBackendTest, PresentSendsOnlyWhatChanged) {
  openWith(kDeviceAttributes);
  pty.sent();
  backend->present(Sample());
  EXPECT_NE(pty.sent().find("Sample"), std::string::npos);
  backend->present(Sample());
  EXPECT_EQ(pty.sent(), "");
}

TEST_F(TerminalBackendTest, ContinueRepaintsTheLastScreen) {
  openWith(kDeviceAttributes);
  backend->present(Sample());
  pty.sent();
  raise(SIGCONT);
  std::deque<KeyEvent> keys;
  backend->takeKeys(1000, keys);
  EXPECT_TRUE(InOrder(pty.sent(), {"\x1b[2J", "Sample"}));
}

TEST_F(TerminalBackendTest, AKeyReadNeedsNoLookAtTheForegroundAndOtherFramesOneAWakeUp) {
  openWith(kDeviceAttributes, CountedLook);
  backend->present(Sample());
  pty.sent();
  struct Cycle {
    const char* what;
    const char* typed;  // before the wait, if anything
    int frames;         // presented after it
    int signal;         // raised between the wait and the frames, if any
    int looks;
  };
  // A read that succeeds was made in the foreground; each wake-up after
  // the first finds the read or look of the one before, which no longer
  // stands. The signal last: the next wait deals with it.
  const Cycle cycles[] = {
      {"a key and its frame", "5", 1, 0, 0},
      {"a frame of the timer", nullptr, 1, 0, 1},
      {"a key and two frames", "6", 2, 0, 0},
      {"a key, a signal, its frame", "7", 1, SIGCONT, 1},
  };
  char letter = 'A';  // each frame differs from the last in every cell it writes
  std::deque<KeyEvent> keys;
  for (const Cycle& c : cycles) {
    SCOPED_TRACE(c.what);
    foregroundLooks = 0;
    keys.clear();
    if (c.typed != nullptr) pty.type(c.typed);
    backend->takeKeys(c.typed != nullptr ? 1000 : 1, keys);
    EXPECT_EQ(keys.size(), c.typed != nullptr ? 1u : 0u);
    if (c.signal != 0) raise(c.signal);
    for (int i = 0; i < c.frames; ++i) {
      const std::string text(6, letter++);
      backend->present(Sample(text));
      EXPECT_NE(pty.sent().find(text), std::string::npos);
    }
    EXPECT_EQ(foregroundLooks, c.looks);
  }
}

TEST_F(TerminalBackendTest, SmallTerminalShowsMessageAndDropsKeys) {
  openWith(kDeviceAttributes);
  backend->present(Sample());
  pty.sent();
  std::deque<KeyEvent> keys;

  pty.setSize(20, 60);
  raise(SIGWINCH);
  backend->takeKeys(1000, keys);
  const std::string small = pty.sent();
  EXPECT_NE(small.find("60 x 20"), std::string::npos) << small;
  EXPECT_EQ(small.find("Sample"), std::string::npos);

  pty.type("k");
  for (int i = 0; i < 3; ++i) backend->takeKeys(100, keys);
  EXPECT_TRUE(keys.empty());

  pty.setSize(25, 80);
  raise(SIGWINCH);
  backend->takeKeys(1000, keys);
  EXPECT_TRUE(InOrder(pty.sent(), {"\x1b[2J", "Sample"}));
  pty.type("k");
  backend->takeKeys(1000, keys);
  EXPECT_EQ(Chars(keys), (std::vector<uint8_t>{'k'}));
}

TEST(TerminalBackendOpen, RefusesAnInputThatIsNoTerminal) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  {
    TerminalBackend backend(ends[0], ends[1]);
    EXPECT_THROW(backend.open(), std::runtime_error);
  }
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST(TerminalBackendOpen, OnlyOneTerminalAtATime) {
  Pty first;
  Pty second;
  first.type(kDeviceAttributes);
  TerminalBackend a(first.slave(), first.slave());
  a.open();
  TerminalBackend b(second.slave(), second.slave());
  EXPECT_THROW(b.open(), std::runtime_error);
}

}  // namespace
}  // namespace fretix
