// The built program running in a pseudo-terminal, its output read by a real
// terminal emulator (libvterm), so that tests see what a user would see.
#pragma once

#include <sys/types.h>
#include <vterm.h>

#include <functional>
#include <string>
#include <string_view>

namespace fretix::e2e {

struct LaunchOptions {
  int rows = 25;
  int cols = 80;
  bool stdinNotTerminal = false;   // standard input from /dev/null
  bool stdoutNotTerminal = false;  // standard output to /dev/null
  const char* argument = nullptr;  // one command-line argument
  const char* folder = nullptr;    // the folder it runs in, instead of the test's
};

// How long a test waits for something the program should do at once.
inline constexpr int kPatienceMs = 3000;

class PtyTerminal {
 public:
  explicit PtyTerminal(const LaunchOptions& options = {});
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Types `bytes` as the terminal would send them.
  void send(std::string_view bytes);
  void signal(int sig);
  // Changes the window size; the kernel tells the program with SIGWINCH.
  void resize(int rows, int cols);
  // Feeds bytes to the emulator as if the program had sent them (to spoil
  // the screen and see the program repaint it).
  void scribble(std::string_view bytes);

  // Reads the program's output until `done` holds or timeoutMs passes;
  // whether it holds.
  bool waitUntil(const std::function<bool()>& done, int timeoutMs = kPatienceMs);
  bool waitForRow(int row, std::string_view prefix, int timeoutMs = kPatienceMs);
  // Until the program has ended and all its output is read.
  bool waitForExit(int timeoutMs = kPatienceMs);
  bool waitForStop(int timeoutMs = kPatienceMs);

  // Row 1 to rows, as UTF-8, every cell (an empty one as a space).
  std::string row(int row) const;
  // The palette index of a cell's foreground (1-based place), or -1 for the
  // terminal's default colour and -2 for a direct RGB colour.
  int foreground(int row, int col) const;
  bool blinking(int row, int col) const;

  bool altScreen() const { return altScreen_; }
  bool cursorVisible() const { return cursorVisible_; }
  // Every byte the program wrote to the terminal, and to its standard error.
  const std::string& output() const { return output_; }
  const std::string& errors() const { return errors_; }

  bool stopped() const { return stopped_; }
  bool exited() const { return exited_; }
  // The exit code, or 128 + the signal that killed it.
  int exitStatus() const { return exitStatus_; }

 private:
  static int onTermProp(VTermProp prop, VTermValue* val, void* user);
  static void onOutput(const char* bytes, size_t len, void* user);
  void start(const LaunchOptions& options);
  void pump(int timeoutMs);
  bool readMaster();
  void readErrors();
  void reap();
  VTermScreenCell cellAt(int row, int col) const;

  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  int master_ = -1;
  int errRead_ = -1;
  pid_t pid_ = -1;
  bool masterOpen_ = false;
  bool exited_ = false;
  bool stopped_ = false;
  int exitStatus_ = -1;
  bool altScreen_ = false;
  bool cursorVisible_ = true;
  std::string output_;
  std::string errors_;
};

}  // namespace fretix::e2e
