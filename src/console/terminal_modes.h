// The terminal's modes as open() changes them, and what gives them back: one
// record that ordinary code and the handler of a fatal signal both play, so
// that whatever way the program ends the terminal is left as it was found.
#pragma once

#include <termios.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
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

// Milliseconds of the monotonic clock, by a call that a signal handler may make.
int64_t SignalSafeNowMs() noexcept;

enum class WriteResult {
  Done,     // every byte went
  Blocked,  // the terminal takes no more for now: it is not reading
  Gone,     // the terminal has hung up
};

// Writes what the terminal takes of `bytes` without waiting for it (on a
// non-blocking descriptor) and drops that much from the front. Uses only
// calls that are safe in a signal handler.
WriteResult WriteNow(int fd, std::string_view& bytes) noexcept;

// Whether `fd` takes bytes again before the monotonic clock reaches
// `deadlineMs`. Uses only calls that are safe in a signal handler.
bool WritableBefore(int fd, int64_t deadlineMs) noexcept;

// A descriptor for writing to the terminal that `fd` is open on, one that
// never blocks, so that a terminal that stops reading can't hold the
// program where a signal doesn't reach it. The terminal is opened afresh
// rather than `fd` switched to non-blocking, because `fd` shares its flags
// with the shell. -1 when it can't be opened afresh (a terminal owned by
// another user); `undo` gets the step that closes it.
int OpenOutputWithoutBlocking(int fd, UndoList& undo);

// How to give the terminal back: its line settings from before raw mode, and
// the sequences that switch off each mode switched on since. The record lives
// in fixed storage and is played with write, poll, tcflush and tcsetattr
// alone, so that the handler of a fatal signal can play it as well as
// ordinary code can.
class TerminalRestore {
 public:
  // How long playing waits for a terminal that is slow to read. After that,
  // output still queued for it is dropped so that the record gets through:
  // a program on its way out must not hang on a terminal that stopped.
  static constexpr int kPatienceMs = 250;

  // Where the undo sequences go; a descriptor from OpenOutputWithoutBlocking.
  void setOutput(int fd) { out_ = fd; }
  // Keeps the line settings of terminal `fd` as they are now.
  void saveLineSettings(int fd, const termios& settings) noexcept;
  // Keeps the file status flags of `fd` as they were before a change.
  void saveOutputFlags(int fd, int flags) noexcept;
  // Keeps `off` to be sent before everything kept so far. Keep it before
  // sending the switch itself, so that even a half-sent switch is undone.
  void addUndo(std::string_view off);
  // Sends the sequences, newest first, puts the line settings and the
  // output's flags back and empties the record. Safe to call again, and
  // from a signal handler.
  void play() noexcept;

 private:
  static constexpr std::size_t kBytes = 64;
  static constexpr int kMaxSteps = 8;

  void sendUndos() noexcept;

  int out_ = -1;
  int lineFd_ = -1;
  termios settings_{};
  // Each is set only once what it guards is written, so that a handler that
  // interrupts the program anywhere plays a whole record.
  std::atomic<bool> haveSettings_{false};
  int flagsFd_ = -1;
  int flags_ = 0;
  std::atomic<bool> haveFlags_{false};
  std::atomic<int> steps_{0};
  std::size_t stepEnd_[kMaxSteps]{};  // where each sequence ends in bytes_
  char bytes_[kBytes]{};
};

// Raw input on the terminal `fd`: bytes as typed, no echo, no line editing,
// and Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q arrive as keys rather than acting on
// the process or the output. The settings it found go to `restore`. Throws
// std::runtime_error when `fd` is no terminal.
void EnterRawMode(int fd, TerminalRestore& restore);

// Makes writes to `fd` return rather than wait, with the flags it had going
// to `restore`: for a terminal that could not be opened afresh, while the
// program has it.
void MakeNonBlocking(int fd, TerminalRestore& restore);

}  // namespace fretix
