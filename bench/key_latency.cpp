// Key-to-screen time of the running program: from the moment a key is
// written into its pseudo-terminal to the moment the last byte of the change
// it causes has been read back, for a digit, a Right arrow and a Page Down
// (which rebuilds the whole screen), with the bytes each costs.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "key_press.h"

namespace {

using bench::Percentile;
using bench::Press;
using bench::Reply;

void Report(const char* what, const std::vector<Reply>& replies) {
  std::vector<double> times;
  std::vector<long> bytes;
  int silent = 0;
  for (const Reply& r : replies) {
    times.push_back(r.micros);
    bytes.push_back(r.bytes);
    silent += r.bytes == 0;
  }
  std::printf(
      "%-10s n=%zu  median %7.0f us  p10 %6.0f  p90 %6.0f  max %6.0f   bytes median %ld"
      " (min %ld, max %ld)%s\n",
      what, replies.size(), Percentile(times, 0.5), Percentile(times, 0.1), Percentile(times, 0.9),
      Percentile(times, 1.0), Percentile(bytes, 0.5), Percentile(bytes, 0.0),
      Percentile(bytes, 1.0), silent > 0 ? "  (some keys got no reply)" : "");
}

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::max(50, std::atoi(argv[1])) : 60;
  bench::PtyChild c = bench::StartProgram();
  bench::Pump(c, 1000);  // start-up and the keyboard query

  // Digits along the top string (the cursor advances), so that the staff
  // has notes to draw when the pages turn.
  std::vector<Reply> digits;
  for (int i = 0; i < presses && i < 67; ++i) {
    const char key = static_cast<char>('1' + i % 9);
    digits.push_back(Press(c, std::string_view(&key, 1)));
  }
  Press(c, "\x1b[H");  // Home: back to the first note
  std::vector<Reply> rights;
  for (int i = 0; i < presses && i < 67; ++i) rights.push_back(Press(c, "\x1b[C"));
  std::vector<Reply> pageDowns;
  std::vector<Reply> pageUps;
  for (int i = 0; i < presses; ++i) {
    pageDowns.push_back(Press(c, "\x1b[6~"));
    pageUps.push_back(Press(c, "\x1b[5~"));
  }

  Report("digit", digits);
  Report("Right", rights);
  Report("Page Down", pageDowns);
  Report("Page Up", pageUps);
  rusage usage{};
  std::printf("exit status: %d\n", bench::Quit(c, usage));
  return 0;
}
