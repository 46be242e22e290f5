#include "console/crash_save.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "console/signal_pipe.h"
#include "console/terminal_output.h"

namespace fretix {
namespace {

constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// In the child that makes the crash save: a fault there ends the child
// alone, and nothing in it reaches the terminal's record or the pipe.
[[noreturn]] void SaveInChild(CrashSaveFunction save, void* context) noexcept {
  SignalTargets().restore.store(nullptr);
  SignalTargets().pipeWrite.store(-1);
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

extern "C" void OnFatalSignal(int sig) {
  // The terminal first: whatever becomes of the save below, the user gets
  // the shell back, and the save's message lands on it.
  if (TerminalRestore* restore = SignalTargets().restore.load()) restore->play();
  // Taken away as it is tried, so that it is tried once at most.
  const CrashSaveFunction save = SignalTargets().crashSave.exchange(nullptr);
  if (save != nullptr) RunCrashSave(save, SignalTargets().crashSaveContext.load());
  EndBySignal(sig);
}

extern "C" void OnFaultOrRequest(int sig, siginfo_t* info, void*) {
  // A signal from a process (kill, sigqueue, raise) carries a code of zero
  // or less; the kernel's own, for an instruction, a positive one.
  const bool sent = info != nullptr && info->si_code <= 0;
  if (sent && SignalTargets().pipeWrite.load() >= 0) {
    OnSignal(sig);
    return;
  }
  // What SA_RESETHAND does for the other faults: one more meets the default.
  SetDefaultAction(sig);
  OnFatalSignal(sig);
}

}  // namespace

void CatchFatalSignals(TerminalRestore& restore, RestoreSteps& steps) {
  SignalTargets().restore.store(&restore);
  // Listed first, so undone last: no handler is left that could reach the
  // record once it is forgotten.
  steps.add([] { SignalTargets().restore.store(nullptr); });
  struct sigaction ours {};
  ours.sa_handler = OnFatalSignal;
  // Every other signal waits while the terminal is given back and the save
  // made, so that none cuts them short: a second fault or request sent by
  // another process comes to nothing, as the program ends by the first.
  // (SIGTTOU among them: setting the line from the background would stop
  // the process instead.) A fault of the handler's own still ends it, as
  // the system lets in a fault that an instruction raises.
  sigfillset(&ours.sa_mask);
  ours.sa_flags = SA_RESETHAND;
  for (const int sig : kFatal) CatchSignal(sig, ours, steps);
  // Not reset as they are taken: one sent by a process goes on to the pipe
  // and may come again.
  struct sigaction either = ours;
  either.sa_sigaction = OnFaultOrRequest;
  either.sa_flags = SA_SIGINFO | SA_RESTART;
  for (const int sig : kFaultOrRequest) CatchSignal(sig, either, steps);
}

CrashSaveScope::CrashSaveScope(CrashSaveFunction save, void* context) {
  SignalTargets().crashSaveContext.store(context);
  SignalTargets().crashSave.store(save);
}

CrashSaveScope::~CrashSaveScope() {
  ForgetCrashSave();
}

void ForgetCrashSave() {
  SignalTargets().crashSave.store(nullptr);
}

void HoldSignalsForTheLastSave() noexcept {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
  ForgetCrashSave();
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
