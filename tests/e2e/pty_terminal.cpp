#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <vector>

#include "console/cp437.h"

extern char** environ;

namespace fretix::e2e {
namespace {

// The environment of the test with TERM set as a modern terminal would.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string_view(*e).rfind("TERM=", 0) != 0) env.emplace_back(*e);
  }
  env.emplace_back("TERM=xterm-256color");
  return env;
}

void SetNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void ExecProgram(const LaunchOptions& options, int errWrite, char* const* envp) {
  if (options.stdinNotTerminal || options.stdoutNotTerminal) {
    const int null = ::open("/dev/null", O_RDWR);
    if (options.stdinNotTerminal) dup2(null, STDIN_FILENO);
    if (options.stdoutNotTerminal) dup2(null, STDOUT_FILENO);
  }
  dup2(errWrite, STDERR_FILENO);
  if (options.folder != nullptr && chdir(options.folder) != 0) _exit(126);
  char name[] = "fretix";
  char* const argv[] = {name, const_cast<char*>(options.argument), nullptr};
  execve(FRETIX_BINARY, argv, envp);
  _exit(127);
}

}  // namespace

PtyTerminal::PtyTerminal(const LaunchOptions& options) {
  vt_ = vterm_new(options.rows, options.cols);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &PtyTerminal::onOutput, this);
  screen_ = vterm_obtain_screen(vt_);
  callbacks_.settermprop = &PtyTerminal::onTermProp;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  start(options);
}

void PtyTerminal::start(const LaunchOptions& options) {
  int errPipe[2];
  if (pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const std::vector<std::string> env = ChildEnvironment();
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(options.rows);
  ws.ws_col = static_cast<unsigned short>(options.cols);
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) throw std::runtime_error("forkpty");
  if (pid_ == 0) ExecProgram(options, errPipe[1], envp.data());
  ::close(errPipe[1]);
  errRead_ = errPipe[0];
  masterOpen_ = true;
  SetNonBlocking(master_);
  SetNonBlocking(errRead_);
}

PtyTerminal::~PtyTerminal() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (errRead_ >= 0) ::close(errRead_);
  vterm_free(vt_);
}

int PtyTerminal::onTermProp(VTermProp prop, VTermValue* val, void* user) {
  auto* self = static_cast<PtyTerminal*>(user);
  if (prop == VTERM_PROP_ALTSCREEN) self->altScreen_ = val->boolean;
  if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = val->boolean;
  return 1;
}

void PtyTerminal::onOutput(const char* bytes, size_t len, void* user) {
  // The emulator's answers to the program's queries go back as input.
  auto* self = static_cast<PtyTerminal*>(user);
  self->send(std::string_view(bytes, len));
}

void PtyTerminal::send(std::string_view bytes) {
  while (!bytes.empty() && masterOpen_) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    }
  }
}

void PtyTerminal::signal(int sig) {
  kill(pid_, sig);
}

void PtyTerminal::resize(int rows, int cols) {
  vterm_set_size(vt_, rows, cols);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ioctl(master_, TIOCSWINSZ, &ws);
}

void PtyTerminal::scribble(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

bool PtyTerminal::waitUntil(const std::function<bool()>& done, int timeoutMs) {
  const int64_t deadline = NowMs() + timeoutMs;
  while (!done()) {
    const int64_t left = deadline - NowMs();
    if (left <= 0) return false;
    pump(static_cast<int>(std::min<int64_t>(left, 50)));
  }
  return true;
}

bool PtyTerminal::waitForRow(int row, std::string_view prefix, int timeoutMs) {
  return waitUntil([&] { return this->row(row).rfind(prefix, 0) == 0; }, timeoutMs);
}

bool PtyTerminal::waitForExit(int timeoutMs) {
  return waitUntil([&] { return exited_ && !masterOpen_ && errRead_ < 0; }, timeoutMs);
}

bool PtyTerminal::waitForStop(int timeoutMs) {
  return waitUntil([&] { return stopped_; }, timeoutMs);
}

void PtyTerminal::pump(int timeoutMs) {
  pollfd fds[2];
  nfds_t count = 0;
  if (masterOpen_) fds[count++] = {master_, POLLIN, 0};
  if (errRead_ >= 0) fds[count++] = {errRead_, POLLIN, 0};
  // With nothing left to read, the wait is only for the child to end.
  poll(fds, count, count == 0 ? std::min(timeoutMs, 10) : timeoutMs);
  if (masterOpen_ && !readMaster()) masterOpen_ = false;
  readErrors();
  reap();
}

bool PtyTerminal::readMaster() {
  char buf[8192];
  while (true) {
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n > 0) {
      output_.append(buf, static_cast<std::size_t>(n));
      vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // EIO once every descriptor of the other side is closed.
      return n < 0 && errno == EAGAIN;
    }
  }
}

void PtyTerminal::readErrors() {
  if (errRead_ < 0) return;
  char buf[4096];
  while (true) {
    const ssize_t n = read(errRead_, buf, sizeof buf);
    if (n > 0) {
      errors_.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      if (n == 0) {
        ::close(errRead_);
        errRead_ = -1;
      }
      return;
    }
  }
}

void PtyTerminal::reap() {
  if (exited_) return;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG | WUNTRACED | WCONTINUED) != pid_) return;
  if (WIFEXITED(status)) {
    exited_ = true;
    exitStatus_ = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    exited_ = true;
    exitStatus_ = 128 + WTERMSIG(status);
  } else if (WIFSTOPPED(status)) {
    stopped_ = true;
  } else if (WIFCONTINUED(status)) {
    stopped_ = false;
  }
}

VTermScreenCell PtyTerminal::cellAt(int row, int col) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  return cell;
}

std::string PtyTerminal::row(int row) const {
  int rows = 0;
  int cols = 0;
  vterm_get_size(vt_, &rows, &cols);
  std::string text;
  for (int col = 1; col <= cols; ++col) {
    const VTermScreenCell cell = cellAt(row, col);
    if (cell.chars[0] == 0) {
      text += ' ';
      continue;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
      cp437::encodeUtf8(static_cast<char32_t>(cell.chars[i]), text);
    }
  }
  return text;
}

int PtyTerminal::foreground(int row, int col) const {
  const VTermScreenCell cell = cellAt(row, col);
  if (VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) return -1;
  if (!VTERM_COLOR_IS_INDEXED(&cell.fg)) return -2;
  return cell.fg.indexed.idx;
}

bool PtyTerminal::blinking(int row, int col) const {
  return cellAt(row, col).attrs.blink != 0;
}

}  // namespace fretix::e2e
