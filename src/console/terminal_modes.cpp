/*
 * Changes line settings and descriptor flags, reading the old state and handing it to the restore
 * record before each change.
 */
#include "console/terminal_modes.h"

#include <fcntl.h>
#include <termios.h>

#include <stdexcept>

namespace fretix {

void EnterRawMode(int fd, TerminalRestore& restore) {
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) throw std::runtime_error("the input is not a terminal");
  termios raw = saved;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  // Output processing can go: the renderer positions the cursor itself and
  // never sends a line feed.
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // With ICANON off, these two rule read() on a blocking descriptor: it waits for one byte, with
  // no timer.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Saved before the switch, so that a signal handler running between the two calls already has
  // settings to give back.
  restore.saveLineSettings(fd, saved);
  if (tcsetattr(fd, TCSANOW, &raw) != 0) {
    throw std::runtime_error("can't put the terminal in raw mode");
  }
}

void MakeNonBlocking(int fd, TerminalRestore& restore) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) throw std::runtime_error("the output is not a terminal");
  restore.saveOutputFlags(fd, flags);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

}  // namespace fretix
