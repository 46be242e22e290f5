// One key written into a program's pseudo-terminal and the reply it brings:
// how long until the last byte of the change it causes has been read back,
// and how many bytes that change took.
//
// Everything the program sends right after a key belongs to that key: the
// reply ends when the program has been quiet for a while (long before
// Fretix's next cursor blink).
#pragma once

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

#include "pty_child.h"

namespace bench {

inline constexpr int kQuietMs = 25;
inline constexpr int kReplyLimitMs = 300;

struct Reply {
  double micros = 0;
  long bytes = 0;
};

inline Reply Press(PtyChild& c, std::string_view key) {
  ReadAvailable(c);  // anything left over from before
  const auto sent = Clock::now();
  Send(c, key);
  auto last = sent;
  Reply r;
  while (true) {
    const bool any = WaitForOutput(c, r.bytes == 0 ? kReplyLimitMs : kQuietMs);
    if (!any) break;
    const long n = ReadAvailable(c);
    if (n <= 0) break;
    r.bytes += n;
    last = Clock::now();
  }
  r.micros = std::chrono::duration<double, std::micro>(last - sent).count();
  return r;
}

template <typename T>
T Percentile(std::vector<T> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

inline std::vector<double> TimesOf(const std::vector<Reply>& replies) {
  std::vector<double> out;
  for (const Reply& r : replies) out.push_back(r.micros);
  return out;
}

inline std::vector<long> BytesOf(const std::vector<Reply>& replies) {
  std::vector<long> out;
  for (const Reply& r : replies) out.push_back(r.bytes);
  return out;
}

}  // namespace bench
