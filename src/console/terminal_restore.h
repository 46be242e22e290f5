// The record that gives the terminal back as it was found, played alike by
// ordinary code and by the handler of a fatal signal.
#pragma once

#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <string_view>

namespace fretix {

// How to give the terminal back: its line settings from before raw mode, and
// the sequences that switch off each mode switched on since. The record lives
// in fixed storage and is played with write, poll, tcflush, tcsetattr and
// sigprocmask alone, so that the handler of a fatal signal can play it as well as
// ordinary code can.
class TerminalRestore {
 public:
  // How long playing waits for a terminal that is slow to read. After that,
  // output still queued for it is dropped so that the record gets through:
  // a program on its way out must not hang on a terminal that stopped.
  static constexpr int kPatienceMs = 250;

  // `group` is this process's, against which the terminal's foreground is
  // compared.
  explicit TerminalRestore(pid_t group = getpgrp()) noexcept : group_(group) {}

  // Where the undo sequences go; a descriptor from OpenOutputWithoutBlocking.
  void setOutput(int fd) { out_ = fd; }
  // Keeps the line settings of terminal `fd` as they are now.
  void saveLineSettings(int fd, const termios& settings) noexcept;
  // Keeps the file status flags of `fd` as they were before a change.
  void saveOutputFlags(int fd, int flags) noexcept;
  // Keeps `off` to be sent before everything kept so far. Keep it before
  // sending the switch itself, so that even a half-sent switch is undone.
  void addUndo(std::string_view off);
  // Sends the sequences, newest first, puts the line settings (unless
  // another job has the terminal in the foreground) and the output's flags
  // back and empties the record. Never stops the process, even from the
  // background. Safe to call again, and from a signal handler.
  void play() noexcept;

 private:
  static constexpr std::size_t kBytes = 64;
  static constexpr int kMaxSteps = 8;

  void sendUndos() noexcept;

  pid_t group_;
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

}  // namespace fretix
