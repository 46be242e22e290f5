#include "console/terminal_signals.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <stdexcept>

namespace fretix {
namespace {

// What the handlers reach. A signal handler can see nothing but globals, so
// this is the program's only one.
struct HandlerTargets {
  std::atomic<int> pipeWrite{-1};
  std::atomic<TerminalRestore*> restore{nullptr};
  std::atomic<CrashSaveFunction> crashSave{nullptr};
  std::atomic<void*> crashSaveContext{nullptr};
};
HandlerTargets gTargets;

static_assert(std::atomic<TerminalRestore*>::is_always_lock_free &&
                  std::atomic<CrashSaveFunction>::is_always_lock_free &&
                  std::atomic<void*>::is_always_lock_free,
              "read by signal handlers");

constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Faults when the program's own code raised them (a breakpoint, a refused
// system call), requests to end when another process sent them.
constexpr int kFaultOrRequest[] = {SIGTRAP, SIGSYS};

// Those of the signals that ask the program to end that have names; the
// real-time ones are numbered from SIGRTMIN, which the C library fixes
// only at run time.
constexpr int kEndingByName[] = {SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM,
                                 SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR,  SIGSTKFLT, SIGIO};

void SetDefaultAction(int sig) noexcept {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(sig, &standard, nullptr);
}

// In the child that makes the crash save: a fault there ends the child
// alone, and nothing in it reaches the terminal's record or the pipe.
[[noreturn]] void SaveInChild(CrashSaveFunction save, void* context) noexcept {
  gTargets.restore.store(nullptr);
  gTargets.pipeWrite.store(-1);
  sigset_t fatal;
  sigemptyset(&fatal);
  for (const int sig : kFatal) {
    SetDefaultAction(sig);
    sigaddset(&fatal, sig);
  }
  for (const int sig : kFaultOrRequest) {
    SetDefaultAction(sig);
    sigaddset(&fatal, sig);
  }
  sigprocmask(SIG_UNBLOCK, &fatal, nullptr);
  save(context);
  _exit(0);
}

// Runs the crash save in a process of its own and waits for it a bounded
// time. _Fork rather than fork: it runs no fork handlers, which would take
// locks that the fault may have left held.
void RunCrashSave(CrashSaveFunction save, void* context) noexcept {
  const pid_t child = _Fork();
  if (child < 0) return;
  if (child == 0) SaveInChild(save, context);
  const int64_t deadline = SignalSafeNowMs() + kCrashSaveLimitMs;
  while (true) {
    const pid_t done = waitpid(child, nullptr, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) return;
    if (SignalSafeNowMs() >= deadline) break;
    const timespec pause{0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
  kill(child, SIGKILL);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

extern "C" void OnSignal(int sig) {
  const int savedErrno = errno;
  const int fd = gTargets.pipeWrite.load();
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(sig);
    // A full pipe drops the byte: plenty of them are waiting already.
    [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
  }
  errno = savedErrno;
}

extern "C" void OnFatalSignal(int sig) {
  // The terminal first: whatever becomes of the save below, the user gets
  // the shell back, and the save's message lands on it.
  if (TerminalRestore* restore = gTargets.restore.load()) restore->play();
  // Taken away as it is tried, so that it is tried once at most.
  const CrashSaveFunction save = gTargets.crashSave.exchange(nullptr);
  if (save != nullptr) RunCrashSave(save, gTargets.crashSaveContext.load());
  EndBySignal(sig);
}

extern "C" void OnFaultOrRequest(int sig, siginfo_t* info, void*) {
  // A signal from a process (kill, sigqueue, raise) carries a code of zero
  // or less; the kernel's own, for an instruction, a positive one.
  const bool sent = info != nullptr && info->si_code <= 0;
  if (sent && gTargets.pipeWrite.load() >= 0) {
    OnSignal(sig);
    return;
  }
  // What SA_RESETHAND does for the other faults: one more meets the default.
  SetDefaultAction(sig);
  OnFatalSignal(sig);
}

// What the pipe tells the program of, besides the signals that ask it to end.
constexpr int kOfTheTerminal[] = {SIGTSTP, SIGCONT, SIGWINCH};

void CatchSignal(int sig, const struct sigaction& ours, UndoList& undo) {
  struct sigaction old {};
  if (sigaction(sig, &ours, &old) != 0) throw std::runtime_error("can't install a signal handler");
  undo.add([sig, old] { sigaction(sig, &old, nullptr); });
}

}  // namespace

bool IsTermination(int sig) {
  for (const int ending : kEndingByName) {
    if (sig == ending) return true;
  }
  for (const int either : kFaultOrRequest) {
    if (sig == either) return true;
  }
  return sig >= SIGRTMIN && sig <= SIGRTMAX;
}

void SignalPipe::install(UndoList& undo) {
  if (gTargets.pipeWrite.load() >= 0) throw std::runtime_error("the terminal is already open");
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("can't make a pipe");
  read_ = ends[0];
  gTargets.pipeWrite.store(ends[1]);
  // Listed first, so undone last: the handlers are gone before the pipe closes.
  undo.add([this, write = ends[1]] {
    gTargets.pipeWrite.store(-1);
    ::close(write);
    ::close(read_);
    read_ = -1;
  });
  struct sigaction ours {};
  ours.sa_handler = OnSignal;
  sigemptyset(&ours.sa_mask);
  // Restarted calls keep file reading elsewhere in the program from failing
  // with EINTR; poll() is never restarted, so the key wait still wakes.
  ours.sa_flags = SA_RESTART;
  for (const int sig : kOfTheTerminal) CatchSignal(sig, ours, undo);
  for (const int sig : kEndingByName) CatchSignal(sig, ours, undo);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) CatchSignal(sig, ours, undo);
}

std::vector<int> SignalPipe::drain() {
  std::vector<int> sigs;
  if (read_ < 0) return sigs;
  unsigned char buf[64];
  while (true) {
    const ssize_t n = read(read_, buf, sizeof buf);
    if (n > 0) {
      sigs.insert(sigs.end(), buf, buf + n);
    } else if (!(n < 0 && errno == EINTR)) {
      return sigs;
    }
  }
}

void SignalPipe::stopSelf() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &standard, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

void CatchFatalSignals(TerminalRestore& restore, UndoList& undo) {
  gTargets.restore.store(&restore);
  // Listed first, so undone last: no handler is left that could reach the
  // record once it is forgotten.
  undo.add([] { gTargets.restore.store(nullptr); });
  struct sigaction ours {};
  ours.sa_handler = OnFatalSignal;
  sigemptyset(&ours.sa_mask);
  // Setting the line from the background would stop the process instead.
  sigaddset(&ours.sa_mask, SIGTTOU);
  // A second fault of the same kind, while the terminal is given back,
  // meets the default action at once rather than waiting behind this one.
  ours.sa_flags = SA_NODEFER | SA_RESETHAND;
  for (const int sig : kFatal) CatchSignal(sig, ours, undo);
  // Not reset as they are taken: one sent by a process goes on to the pipe
  // and may come again.
  struct sigaction either = ours;
  either.sa_sigaction = OnFaultOrRequest;
  either.sa_flags = SA_SIGINFO | SA_NODEFER | SA_RESTART;
  for (const int sig : kFaultOrRequest) CatchSignal(sig, either, undo);
}

CrashSaveScope::CrashSaveScope(CrashSaveFunction save, void* context) {
  gTargets.crashSaveContext.store(context);
  gTargets.crashSave.store(save);
}

CrashSaveScope::~CrashSaveScope() {
  ForgetCrashSave();
}

void ForgetCrashSave() {
  gTargets.crashSave.store(nullptr);
}

void EndBySignal(int sig) {
  SetDefaultAction(sig);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  // Only a signal whose default is not to end the program gets here.
  _exit(128 + sig);
}

}  // namespace fretix
