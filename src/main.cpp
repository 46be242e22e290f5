// Fretix: a full-screen editor for guitar tablature, on the terminal it was
// started from.
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "console/clock.h"
#include "console/console.h"
#include "console/terminal_backend.h"
#include "editor/program.h"

namespace {

// The backend lives inside the try block, so by the time a handler runs its
// destructor has already given the terminal back, and a message lands on the
// normal screen.
int RunOnTerminal() {
  try {
    fretix::SteadyClock clock;
    fretix::TerminalBackend backend(STDIN_FILENO, STDOUT_FILENO);
    backend.open();
    fretix::Console console(backend, clock);
    fretix::RunProgram(console);
    console.present();
    backend.close();
    return 0;
  } catch (const fretix::TerminationRequested& t) {
    fretix::EndBySignal(t.signal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fretix: %s\n", e.what());
  } catch (...) {
    std::fputs("fretix: unexpected error\n", stderr);
  }
  return 1;
}

}  // namespace

int main() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("fretix: standard input and output must be a terminal\n", stderr);
    return 1;
  }
  return RunOnTerminal();
}
