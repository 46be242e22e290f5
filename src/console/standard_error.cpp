#include "console/standard_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "console/terminal_output.h"
#include "text/utf8.h"

namespace fretix {
namespace {

// The embeddings, overrides and isolates of bidirectional text: printed,
// they turn the rest of the line around, so that a name shows as another.
bool IsBidiControl(char32_t cp) {
  return (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

// The length of the well-formed UTF-8 sequence at the start of `s` that
// stands for a character other than a control, or 0.
std::size_t PrintableSequence(std::string_view s) {
  const utf8::Char c = utf8::Decode(s, utf8::Form::kStrict);
  const bool control = c.cp < 0x20 || c.cp == 0x7F || (c.cp >= 0x80 && c.cp <= 0x9F);
  return control || IsBidiControl(c.cp) ? 0 : c.length;
}

// Hands `text`, escaped, to `put` piece by piece (each a string_view).
template <class Put>
void EscapeTo(std::string_view text, Put&& put) {
  constexpr char kDigits[] = "0123456789abcdef";
  while (!text.empty()) {
    std::size_t length = PrintableSequence(text);
    if (text[0] == '\\') {
      put(std::string_view("\\\\"));
      length = 1;
    } else if (length == 0) {
      const auto byte = static_cast<unsigned char>(text[0]);
      const char hex[] = {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
      put(std::string_view(hex, sizeof hex));
      length = 1;
    } else {
      put(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
}

// Writes what `fd` takes of `bytes` until `deadlineMs`, on a descriptor
// that does not block.
void WriteUntil(int fd, std::string_view bytes, int64_t deadlineMs) noexcept {
  while (true) {
    const WriteResult r = WriteNow(fd, bytes);
    if (r != WriteResult::Blocked || !WritableBefore(fd, deadlineMs)) return;
  }
}

// A pipe or a terminal is opened afresh so that only this write is
// non-blocking, not the descriptor shared with the shell; one that can't be
// opened afresh (a socket) is switched for the moment. A file or a disk
// never stalls for good and, opened afresh, would be written from its start.
void WriteBounded(int fd, std::string_view bytes) noexcept {
  const int64_t deadline = SignalSafeNowMs() + kMessagePatienceMs;
  // Told from the background too, a job killed there included.
  const TerminalStopsHeld held;
  struct stat st {};
  if (fstat(fd, &st) != 0) return;
  if (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)) {
    WriteNow(fd, bytes);
    return;
  }
  char path[32] = "/proc/self/fd/";
  char digits[12];
  std::size_t count = 0;
  for (unsigned n = static_cast<unsigned>(fd); count == 0 || n > 0; n /= 10) {
    digits[count++] = static_cast<char>('0' + n % 10);
  }
  std::size_t at = std::strlen(path);
  while (count > 0) path[at++] = digits[--count];
  path[at] = '\0';
  const int fresh = ::open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fresh >= 0) {
    WriteUntil(fresh, bytes, deadline);
    ::close(fresh);
    return;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return;
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  WriteUntil(fd, bytes, deadline);
  fcntl(fd, F_SETFL, flags);
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  EscapeTo(text, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

void TellOnStandardError(std::initializer_list<std::string_view> lines, int fd) noexcept {
  try {
    std::string message;
    for (const std::string_view line : lines) message += Escaped(line) + "\n";
    WriteBounded(fd, message);
  } catch (...) {
    // Out of memory on the way out: the message is what goes.
  }
}

void TellFromSignalHandler(std::initializer_list<std::string_view> pieces, int fd) noexcept {
  char message[kHandlerMessageLimit];
  std::size_t length = 0;
  bool whole = true;
  const auto put = [&](std::string_view piece) {
    if (!whole || piece.size() > sizeof message - 1 - length) {
      whole = false;
      return;
    }
    std::memcpy(message + length, piece.data(), piece.size());
    length += piece.size();
  };
  for (const std::string_view piece : pieces) EscapeTo(piece, put);
  message[length++] = '\n';
  WriteBounded(fd, std::string_view(message, length));
}

}  // namespace fretix
