// A fault gives the terminal back first, then tries the crash save in a
// process of its own: a save that faults or hangs must neither keep the
// program from ending nor change the signal it ends by.
#include "console/crash_save.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <string_view>

#include "console/restore_steps.h"
#include "console/terminal_restore.h"

namespace fretix {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

void Say(std::string_view text) {
  [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, text.data(), text.size());
}

void SaveThatWorks(void*) {
  Say("[saved]");
}

void SaveThatFaults(void*) {
  raise(SIGSEGV);
  Say("[saved after its own fault]");
}

void SaveThatHangs(void*) {
  while (true) pause();
}

void Raise(int sig) {
  raise(sig);
}

// What a breakpoint left in the code does: SIGTRAP from the instruction
// itself, not from another process.
void Breakpoint(int) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("int3");
#else
  __builtin_debugtrap();
#endif
}

// What a system call that a filter refuses does: SIGSYS from the kernel.
// Only getppid is refused, which nothing else here makes.
void RefusedSystemCall(int) {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_getppid, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{sizeof filter / sizeof filter[0], filter};
  prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program);
  syscall(SYS_getppid);
}

// The program's handlers as on a terminal, the terminal's record playing to
// stderr, then the fault.
[[noreturn]] void Fault(int sig, void (*cause)(int), CrashSaveFunction save, bool forgotten) {
  TerminalRestore restore;
  restore.setOutput(STDERR_FILENO);
  restore.addUndo("[terminal given back]");
  RestoreSteps steps;
  CatchFatalSignals(restore, steps);
  const CrashSaveScope scope(save, nullptr);
  if (forgotten) ForgetCrashSave();
  cause(sig);
  Say("[went on after the fault]");
  _exit(0);
}

TEST(CrashSaveDeathTest, TheTerminalComesFirstAndTheFaultStillEndsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* name;
    int signal;
    void (*cause)(int);
    CrashSaveFunction save;
    bool forgotten;
    const char* stderrHas;
    const char* stderrLacks;
  } cases[] = {
      {"works", SIGSEGV, Raise, SaveThatWorks, false, "[terminal given back][saved]", "went on"},
      {"works", SIGABRT, Raise, SaveThatWorks, false, "[terminal given back][saved]", "went on"},
      {"works", SIGTRAP, Raise, SaveThatWorks, false, "[terminal given back][saved]", "went on"},
      {"works", SIGSYS, Raise, SaveThatWorks, false, "[terminal given back][saved]", "went on"},
      {"a breakpoint", SIGTRAP, Breakpoint, SaveThatWorks, false, "[terminal given back][saved]",
       "went on"},
      {"a refused system call", SIGSYS, RefusedSystemCall, SaveThatWorks, false,
       "[terminal given back][saved]", "went on"},
      {"faults", SIGABRT, Raise, SaveThatFaults, false, "[terminal given back]", "saved after"},
      {"hangs", SIGBUS, Raise, SaveThatHangs, false, "[terminal given back]", "went on"},
      {"forgotten", SIGSEGV, Raise, SaveThatWorks, true, "[terminal given back]", "[saved]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(Fault(c.signal, c.cause, c.save, c.forgotten), ::testing::KilledBySignal(c.signal),
                ::testing::AllOf(HasSubstr(c.stderrHas), Not(HasSubstr(c.stderrLacks))));
  }
}

}  // namespace
}  // namespace fretix
