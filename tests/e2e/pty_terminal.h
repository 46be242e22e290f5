// The built program running in a pseudo-terminal, its output read by a real
// terminal emulator (libvterm), so that tests see what a user would see.
#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace fretix::e2e {

struct LaunchOptions {
  int rows = 25;
  int cols = 80;
  bool stdinNotTerminal = false;   // standard input from /dev/null
  bool stdoutNotTerminal = false;  // standard output to /dev/null
  bool hangUpBlocked = false;      // starts with SIGHUP blocked, so that only the I/O tells
  const char* argument = nullptr;  // one command-line argument
  const char* folder = nullptr;    // the folder it runs in, instead of the test's
  const char* program = nullptr;   // the program file to run, instead of the one built
  // Started as a job by a stand-in for a shell with job control: in a
  // process group of its own that has the terminal, which goes back to the
  // shell while the program is stopped, as with Ctrl-Z at a shell prompt.
  bool asJob = false;
  // The same, but started in the background, as with `&`: the shell keeps
  // the terminal until bringToForeground().
  bool inBackground = false;
  // Answers the kitty keyboard protocol's query, as a kitty terminal does.
  bool kittyTerminal = false;
  // Standard error goes to the terminal too, as from a shell, rather than
  // to a pipe that the test reads (errors() stays empty then).
  bool errorsOnTerminal = false;
  // The program's HOME; without one the variable is not set at all, so that
  // no test writes into the home of whoever runs it.
  const char* home = nullptr;
  // The largest file the program may write, as `ulimit -f` sets it; 0 for none.
  long fileSizeLimit = 0;
  // The most memory (address space, in bytes) the program may map, as
  // `ulimit -v` sets it; 0 for no limit.
  long memoryLimit = 0;
  // Run as the user nobody when the test runs as root, so that a file's
  // permissions refuse it as they refuse any other user.
  bool asNobody = false;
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
  // Types `bytes` all at once, as a paste, reading the program's output
  // meanwhile so that neither side waits for the other.
  void paste(std::string_view bytes);
  // What the shell's `fg` does to a job: gives it the terminal and
  // continues it.
  void bringToForeground();
  // The shell takes the terminal from the job without stopping it (no shell
  // does; it stands for a job caught between a stop and its noticing it).
  void takeForTheShell();
  // Closes the terminal, as when its window is closed.
  void hangUp();
  // Sends `sig` to the program (not to a shell standing in front of it).
  void signal(int sig);
  // Changes the window size; the kernel tells the program with SIGWINCH.
  void resize(int rows, int cols);
  // Fills the pipe that the program's standard error goes to, as a reader
  // that stopped reading would leave it, until the test next reads it.
  void stallErrors();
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
  // Until the program has ended, reading none of its output: for a
  // terminal that has stopped reading.
  bool waitForExitUnread(int timeoutMs = kPatienceMs);
  // Bytes typed that the program has not read yet.
  std::size_t typedUnread() const;

  // Row 1 to rows, as UTF-8, every cell (an empty one as a space).
  std::string row(int row) const;
  // The palette index of a cell's foreground (1-based place), or -1 for the
  // terminal's default colour and -2 for a direct RGB colour.
  int foreground(int row, int col) const;
  // The same for its background; -1 for the terminal's own.
  int background(int row, int col) const;
  bool blinking(int row, int col) const;

  bool altScreen() const { return altScreen_; }
  // The window title the program set through the terminal, if any.
  const std::string& title() const { return title_; }
  bool cursorVisible() const { return cursorVisible_; }
  // Every byte the program wrote to the terminal, and to its standard error.
  const std::string& output() const { return output_; }
  const std::string& errors() const { return errors_; }

  bool stopped() const;
  bool exited() const { return exited_; }
  // The exit code, or 128 + the signal that ended it, as a shell shows it.
  int exitStatus() const { return exitStatus_; }
  // The signal that ended it, or 0 when it exited.
  int endSignal() const { return endSignal_; }
  // Whether the terminal's line settings (what stty shows) are those it
  // had before the program started.
  bool lineSettingsAsAtStart() const;
  // Sets them so, as a shell sets its own when a job stops.
  void setLineSettingsAsAtStart();
  // The terminal's line settings as they are now, and setting them as a
  // program in the foreground would (a shell reading its next command).
  termios lineSettings() const;
  void setLineSettings(const termios& settings);
  // The program's resident memory in KiB, as the kernel counts it.
  long residentKiB() const;
  // Lets the running program map at most `moreBytes` beyond what it maps
  // now, as `prlimit --as` does to a running process; whether that took.
  bool limitMemoryGrowth(long moreBytes);

 private:
  static int onTermProp(VTermProp prop, VTermValue* val, void* user);
  static void onOutput(const char* bytes, size_t len, void* user);
  void start(const LaunchOptions& options);
  pid_t findProgram() const;
  void answerQueries();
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
  pid_t pid_ = -1;      // the child: the program, or the shell in front of it
  pid_t program_ = -1;  // the program itself
  bool masterOpen_ = false;
  bool exited_ = false;
  bool stopped_ = false;
  int exitStatus_ = -1;
  int endSignal_ = 0;
  termios initialSettings_{};
  bool kittyTerminal_ = false;
  bool answeredKitty_ = false;
  bool altScreen_ = false;
  bool cursorVisible_ = true;
  std::string title_;
  std::string output_;
  std::string errors_;
};

}  // namespace fretix::e2e
