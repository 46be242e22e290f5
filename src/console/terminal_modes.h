// The terminal's modes as open() changes them, each change kept with the step
// that undoes it, so that whatever way the program ends the terminal is left
// as it was found.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace fretix {

// Undo steps, run newest first. Running them empties the list, so a second
// run (close() and then the destructor) does nothing.
class UndoList {
 public:
  UndoList() = default;
  ~UndoList() { runAll(); }
  UndoList(const UndoList&) = delete;
  UndoList& operator=(const UndoList&) = delete;

  void add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void runAll() noexcept;

 private:
  std::vector<std::function<void()>> steps_;
};

// Sends all of `bytes` to `fd`, riding out short writes and interruptions.
// Every byte that goes to the terminal passes here. False when the terminal
// can't take them (it is gone).
bool WriteAll(int fd, std::string_view bytes);

// Raw input on the terminal `fd`: bytes as typed, no echo, no line editing,
// and Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q arrive as keys rather than acting on
// the process or the output. Throws std::runtime_error when `fd` is no terminal.
void EnterRawMode(int fd, UndoList& undo);

// Sends `on` to the terminal and keeps `off` as its undo step. The step goes
// in first, so that even a half-sent `on` is undone.
void SetMode(int fd, std::string_view on, std::string_view off, UndoList& undo);

}  // namespace fretix
