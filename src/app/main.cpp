// Fretix: a full-screen editor for guitar tablature, on the terminal it was
// started from.
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/file_tools.h"
#include "app/main_loop.h"
#include "app/unreadable_file.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/crash_save.h"
#include "console/standard_error.h"
#include "console/terminal_backend.h"
#include "core/program.h"
#include "files/default_extension.h"
#include "files/emergency_save.h"
#include "files/file_names.h"
#include "files/ready_emergency_save.h"
#include "files/starting_file.h"
#include "storage/file_steps.h"
#include "storage/system_calls.h"
#include "storage/write_signals.h"
#include "text/file_error.h"

namespace {

constexpr int kUsageStatus = 2;

void Complain(std::string_view message) {
  fretix::TellOnStandardError({"fretix: " + std::string(message)});
}

// The last of the places the emergency save tries.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home == nullptr ? std::string() : std::string(home);
}

// Unsaved work is written away while the program still holds it; what
// became of it is told once the terminal is back.
struct EmergencyReport {
  std::string saved;
  std::string failure;
};

EmergencyReport SaveUnsavedWork(const fretix::ProgramState& state) {
  try {
    return {fretix::SaveForEmergency(state, HomeFolder()), {}};
  } catch (const std::exception& e) {
    return {{}, e.what()};
  }
}

void Tell(const EmergencyReport& report) {
  if (!report.saved.empty()) {
    Complain("unsaved work saved to " + report.saved);
  } else if (!report.failure.empty()) {
    Complain("unsaved work lost: " + report.failure);
  }
}

// After a fault, in a process of its own (see CrashSaveFunction): the
// unsaved work as the screen last showed it is saved, and told at once,
// the terminal being given back by then.
void SaveAfterFault(void* ready) {
  static_cast<const fretix::ReadyEmergencySave*>(ready)->saveAndTell();
}

// The emergency save made ready each time the screen is shown, for as long
// as the scope lives.
class ReadyBeforeShowing {
 public:
  ReadyBeforeShowing(fretix::Console& console, fretix::ReadyEmergencySave& ready,
                     const fretix::ProgramState& state)
      : console_(console) {
    console.setBeforeShowing([&ready, &state] { ready.update(state); });
  }
  ~ReadyBeforeShowing() { console_.setBeforeShowing({}); }
  ReadyBeforeShowing(const ReadyBeforeShowing&) = delete;
  ReadyBeforeShowing& operator=(const ReadyBeforeShowing&) = delete;

 private:
  fretix::Console& console_;
};

// The backend lives inside the try block, so by the time a handler runs its
// destructor has already given the terminal back, and a message lands on the
// normal screen.
int RunOnTerminal(std::unique_ptr<fretix::ProgramState> first) {
  EmergencyReport report;
  try {
    fretix::SteadyClock clock;
    fretix::TerminalBackend backend(STDIN_FILENO, STDOUT_FILENO);
    backend.open();
    fretix::Console console(backend, clock);
    // The program's state is half a megabyte: on the heap, not the stack.
    const auto held = std::make_unique<fretix::Program>(console);
    fretix::Program& program = *held;
    const auto ready = std::make_unique<fretix::ReadyEmergencySave>(HomeFolder());
    const ReadyBeforeShowing readying(console, *ready, program.state);
    const fretix::CrashSaveScope crashSave(SaveAfterFault, ready.get());
    try {
      fretix::RunProgram(program, std::move(first));
    } catch (...) {
      // A terminating signal, or an error that nothing on the way caught
      // (out of memory among them): either way the program ends, and the
      // work goes with it unless saved now.
      fretix::HoldSignalsForTheLastSave();
      if (fretix::HasUnsavedChanges(program.state)) report = SaveUnsavedWork(program.state);
      throw;
    }
    console.present();
    backend.close();
    return 0;
  } catch (const fretix::TerminationRequested& t) {
    Tell(report);
    fretix::EndBySignal(t.signal);
  } catch (const std::exception& e) {
    Complain(e.what());
    Tell(report);
  } catch (...) {
    Complain("unexpected error");
    Tell(report);
  }
  return 1;
}

// The file that a name from the command line was looked for under, its
// extension added, as a message tells it.
std::string LookedFor(const std::string& file) {
  return fretix::FileSystemPath(fretix::AddDefaultExtension(file, fretix::WorkFileKind::WorkFile));
}

std::unique_ptr<fretix::ProgramState> OpenedPiece(const std::string& file) {
  try {
    std::string imported;
    std::unique_ptr<fretix::ProgramState> state = fretix::StartingState(file, &imported);
    if (!imported.empty()) {
      Complain(fretix::FileSystemPath(file) + ": read as a text tab: " + imported);
    }
    return state;
  } catch (const fretix::FileError&) {
    const std::string path = LookedFor(file);
    const std::string why = fretix::WhyNotReadable(path);
    Complain(path + ": " + (why.empty() ? "neither a work file nor a six-string tab" : why));
    return nullptr;
  } catch (const std::bad_alloc&) {
    Complain(LookedFor(file) + ": needs more memory than there is");
    return nullptr;
  }
}

// Every byte reaches standard output or the run fails, with the reason.
bool PrintedWhole(std::string_view bytes) {
  if (fretix::WriteAll(STDOUT_FILENO, bytes, fretix::kSystemCalls)) return true;
  Complain(std::string("standard output: ") + std::strerror(errno));
  return false;
}

int Finish(const fretix::ToolResult& result) {
  const bool printed = PrintedWhole(result.output);
  if (!result.report.empty()) fretix::TellOnStandardError({result.report});
  return printed ? result.status : 1;
}

// A tool tells what it could not do itself; anything else thrown out of it
// still ends the run with a message rather than an abort.
template <typename Tool>
int RunTool(const Tool& tool) {
  try {
    return Finish(tool());
  } catch (const std::exception& e) {
    Complain(e.what());
  }
  return 1;
}

// A move of the whole piece takes and gives back blocks of a quarter
// megabyte (the piece laid out afresh, the copy, the history's notes). Kept
// in the heap, rather than mapped and unmapped each time, they cost no page
// faults the next time; the room stays within a few megabytes.
void KeepLargeBlocksInTheHeap() {
  constexpr int kLargeBlock = 4 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlock);
}

}  // namespace

int main(int argc, char** argv) {
  fretix::LetWritesFail();
  const fretix::CommandLine line = fretix::ReadCommandLine(argc, argv);
  switch (line.action) {
    case fretix::CommandLine::Action::Help:
      return PrintedWhole(fretix::kHelpText) ? 0 : 1;
    case fretix::CommandLine::Action::Version:
      return PrintedWhole(fretix::kVersionText) ? 0 : 1;
    case fretix::CommandLine::Action::Import:
      return RunTool([&] { return fretix::ImportTextTab(line.text, line.work); });
    case fretix::CommandLine::Action::PrintTab:
      return RunTool([&] { return fretix::PrintTextTab(line.work); });
    case fretix::CommandLine::Action::Refuse:
      fretix::TellOnStandardError(
          {"fretix: " + line.problem, fretix::kUsage, fretix::kImportUsage, fretix::kTabUsage});
      return kUsageStatus;
    case fretix::CommandLine::Action::Edit:
      break;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    Complain("standard input and output must be a terminal");
    return 1;
  }
  KeepLargeBlocksInTheHeap();
  std::unique_ptr<fretix::ProgramState> first;
  if (!line.file.empty()) {
    first = OpenedPiece(line.file);
    if (!first) return 1;
  } else {
    first = std::make_unique<fretix::ProgramState>();
  }
  first->DefaultChordFolder = fretix::RunningProgramDataFolder();
  return RunOnTerminal(std::move(first));
}
