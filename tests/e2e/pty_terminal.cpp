#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "text/cp437.h"

extern char** environ;

namespace fretix::e2e {
namespace {

// The environment of the test with TERM set as a modern terminal would, and
// HOME only where the test gives one.
std::vector<std::string> ChildEnvironment(const LaunchOptions& options) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view var(*e);
    if (var.rfind("TERM=", 0) != 0 && var.rfind("HOME=", 0) != 0) env.emplace_back(var);
  }
  env.emplace_back("TERM=xterm-256color");
  if (options.home != nullptr) env.push_back(std::string("HOME=") + options.home);
  return env;
}

void SetNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetAction(int sig, void (*action)(int)) {
  struct sigaction sa {};
  sa.sa_handler = action;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void ExecProgram(const LaunchOptions& options, int errWrite, char* const* envp) {
  // A crash test leaves no core file behind.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (options.fileSizeLimit > 0) {
    const auto most = static_cast<rlim_t>(options.fileSizeLimit);
    const rlimit size{most, most};
    setrlimit(RLIMIT_FSIZE, &size);
  }
  if (options.memoryLimit > 0) {
    const auto most = static_cast<rlim_t>(options.memoryLimit);
    const rlimit space{most, most};
    setrlimit(RLIMIT_AS, &space);
  }
  // As a shell starts a command: every signal at its default and none
  // blocked, whatever the test runner ignores or blocks, so that the
  // program meets each signal only as it handles it itself.
  for (int sig = 1; sig < NSIG; ++sig) SetAction(sig, SIG_DFL);
  sigset_t blocked;
  sigemptyset(&blocked);
  if (options.hangUpBlocked) sigaddset(&blocked, SIGHUP);
  sigprocmask(SIG_SETMASK, &blocked, nullptr);
  if (options.stdinNotTerminal || options.stdoutNotTerminal) {
    const int null = ::open("/dev/null", O_RDWR);
    if (options.stdinNotTerminal) dup2(null, STDIN_FILENO);
    if (options.stdoutNotTerminal) dup2(null, STDOUT_FILENO);
  }
  if (!options.errorsOnTerminal) dup2(errWrite, STDERR_FILENO);
  if (options.folder != nullptr && chdir(options.folder) != 0) _exit(126);
  constexpr uid_t kNobody = 65534;
  const bool root = geteuid() == 0;
  if (options.asNobody && root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
  char name[] = "fretix";
  char* const argv[] = {name, const_cast<char*>(options.argument), nullptr};
  execve(options.program != nullptr ? options.program : FRETIX_BINARY, argv, envp);
  _exit(127);
}

// In the child: what a shell with job control does for a command typed at
// its prompt. The job gets a process group of its own and the terminal (or,
// started with `&`, not the terminal); when it stops, the terminal comes
// back to the shell; `fg` (SIGUSR1 to the shell) gives it to the job again
// and continues it, and SIGUSR2 has the shell take it without a stop; when
// the job ends, so does the shell, in the same way.
[[noreturn]] void RunAsJob(const LaunchOptions& options, int errWrite, char* const* envp) {
  SetAction(SIGTTOU, SIG_IGN);  // taking the terminal back from the background
  SetAction(SIGCHLD, SIG_DFL);  // the job's changes are waited for, not reaped away
  // Waited for one at a time; the job starts with none held back.
  sigset_t told;
  sigemptyset(&told);
  sigaddset(&told, SIGCHLD);
  sigaddset(&told, SIGUSR1);
  sigaddset(&told, SIGUSR2);
  sigprocmask(SIG_BLOCK, &told, nullptr);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    if (!options.inBackground) tcsetpgrp(STDIN_FILENO, getpid());
    SetAction(SIGTTOU, SIG_DFL);
    ExecProgram(options, errWrite, envp);
  }
  setpgid(job, job);
  if (!options.inBackground) tcsetpgrp(STDIN_FILENO, job);
  int status = 0;
  while (true) {
    siginfo_t info{};
    if (sigwaitinfo(&told, &info) < 0) continue;
    if (info.si_signo == SIGUSR1) {
      tcsetpgrp(STDIN_FILENO, job);
      kill(-job, SIGCONT);
      continue;
    }
    if (info.si_signo == SIGUSR2) {
      tcsetpgrp(STDIN_FILENO, getpgrp());
      continue;
    }
    const pid_t changed = waitpid(job, &status, WUNTRACED | WNOHANG);
    if (changed < 0) _exit(127);
    if (changed == 0) continue;
    if (!WIFSTOPPED(status)) break;
    tcsetpgrp(STDIN_FILENO, getpgrp());
  }
  if (WIFSIGNALED(status)) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    SetAction(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

// What a fresh pseudo-terminal's line settings are, to start from known ones.
termios FreshSettings() {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
  termios t{};
  tcgetattr(slave, &t);
  ::close(master);
  ::close(slave);
  return t;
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
  const std::vector<std::string> env = ChildEnvironment(options);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(options.rows);
  ws.ws_col = static_cast<unsigned short>(options.cols);
  initialSettings_ = FreshSettings();
  kittyTerminal_ = options.kittyTerminal;
  pid_ = forkpty(&master_, nullptr, &initialSettings_, &ws);
  if (pid_ < 0) throw std::runtime_error("forkpty");
  if (pid_ == 0) {
    if (options.asJob || options.inBackground) RunAsJob(options, errPipe[1], envp.data());
    ExecProgram(options, errPipe[1], envp.data());
  }
  program_ = options.asJob || options.inBackground ? findProgram() : pid_;
  ::close(errPipe[1]);
  errRead_ = errPipe[0];
  masterOpen_ = true;
  SetNonBlocking(master_);
  SetNonBlocking(errRead_);
}

PtyTerminal::~PtyTerminal() {
  if (program_ > 0 && program_ != pid_ && !exited_) kill(program_, SIGKILL);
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
  if (prop == VTERM_PROP_TITLE && val->string != nullptr) self->title_ = val->string;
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

void PtyTerminal::paste(std::string_view bytes) {
  while (!bytes.empty() && masterOpen_) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pump(1);
    } else if (n < 0 && errno != EINTR) {
      return;
    }
  }
}

void PtyTerminal::bringToForeground() {
  kill(pid_, SIGUSR1);
}

void PtyTerminal::takeForTheShell() {
  kill(pid_, SIGUSR2);
}

void PtyTerminal::hangUp() {
  ::close(master_);
  master_ = -1;
  masterOpen_ = false;
}

void PtyTerminal::signal(int sig) {
  if (program_ < 0) program_ = findProgram();
  kill(program_, sig);
}

// The job that the stand-in shell started, once it runs the program.
pid_t PtyTerminal::findProgram() const {
  const std::string shell = std::to_string(pid_);
  for (int tries = 0; tries < kPatienceMs / 10; ++tries) {
    pid_t child = -1;
    std::ifstream("/proc/" + shell + "/task/" + shell + "/children") >> child;
    std::string name;
    if (child > 0) std::ifstream("/proc/" + std::to_string(child) + "/comm") >> name;
    if (name == "fretix") return child;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("the program did not start");
}

bool PtyTerminal::lineSettingsAsAtStart() const {
  // Asked on the master, Linux answers for the terminal's side.
  termios now{};
  if (tcgetattr(master_, &now) != 0) return false;
  const termios& was = initialSettings_;
  return now.c_iflag == was.c_iflag && now.c_oflag == was.c_oflag && now.c_cflag == was.c_cflag &&
         now.c_lflag == was.c_lflag && std::memcmp(now.c_cc, was.c_cc, sizeof now.c_cc) == 0;
}

void PtyTerminal::setLineSettingsAsAtStart() {
  setLineSettings(initialSettings_);
}

termios PtyTerminal::lineSettings() const {
  termios now{};
  tcgetattr(master_, &now);
  return now;
}

void PtyTerminal::setLineSettings(const termios& settings) {
  tcsetattr(master_, TCSANOW, &settings);
}

namespace {

// A "Field:  1234 kB" line of a process's status, in KiB; -1 without one.
long StatusKiB(pid_t pid, std::string_view field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return -1;
}

}  // namespace

long PtyTerminal::residentKiB() const {
  return StatusKiB(program_ > 0 ? program_ : pid_, "VmRSS:");
}

bool PtyTerminal::limitMemoryGrowth(long moreBytes) {
  const pid_t program = program_ > 0 ? program_ : pid_;
  const long mapped = StatusKiB(program, "VmSize:");
  if (mapped < 0) return false;
  const auto most = static_cast<rlim_t>(mapped * 1024 + moreBytes);
  const rlimit space{most, most};
  return prlimit(program, RLIMIT_AS, &space, nullptr) == 0;
}

void PtyTerminal::resize(int rows, int cols) {
  vterm_set_size(vt_, rows, cols);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ioctl(master_, TIOCSWINSZ, &ws);
}

void PtyTerminal::stallErrors() {
  // Opened afresh through its read end, the pipe gives a write end of its own.
  const std::string path = "/proc/self/fd/" + std::to_string(errRead_);
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("can't write to the error pipe");
  const std::string block(4096, '.');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  while (write(fd, ".", 1) > 0) {
  }
  ::close(fd);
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
  return waitUntil([&] { return stopped(); }, timeoutMs);
}

bool PtyTerminal::stopped() const {
  if (program_ == pid_) return stopped_;
  // A job is the stand-in shell's child, not ours: the kernel tells.
  std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
  std::string pid, name, state;
  stat >> pid >> name >> state;
  return state == "T";
}

bool PtyTerminal::waitForExitUnread(int timeoutMs) {
  const int64_t deadline = NowMs() + timeoutMs;
  while (true) {
    reap();
    if (exited_) return true;
    if (NowMs() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::size_t PtyTerminal::typedUnread() const {
  // Asked on the terminal's side, opened only meanwhile: while it is open
  // the program's end would not show on the master.
  const int slave = ::open(ptsname(master_), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave < 0) return 0;
  int waiting = 0;
  ioctl(slave, FIONREAD, &waiting);
  ::close(slave);
  return static_cast<std::size_t>(waiting);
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
      answerQueries();
      vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // EIO once every descriptor of the other side is closed.
      return n < 0 && errno == EAGAIN;
    }
  }
}

// libvterm answers the device attributes; the kitty protocol's query is
// answered here, ahead of them, as a kitty terminal would.
void PtyTerminal::answerQueries() {
  if (!kittyTerminal_ || answeredKitty_) return;
  if (output_.find("\x1b[?u") == std::string::npos) return;
  answeredKitty_ = true;
  send("\x1b[?0u");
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
    endSignal_ = WTERMSIG(status);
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
      cp437::EncodeUtf8(static_cast<char32_t>(cell.chars[i]), text);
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

int PtyTerminal::background(int row, int col) const {
  const VTermScreenCell cell = cellAt(row, col);
  if (VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) return -1;
  if (!VTERM_COLOR_IS_INDEXED(&cell.bg)) return -2;
  return cell.bg.indexed.idx;
}

bool PtyTerminal::blinking(int row, int col) const {
  return cellAt(row, col).attrs.blink != 0;
}

}  // namespace fretix::e2e
