// A clock that moves only when told, so that waits take no real time and
// scripted keys arrive at scripted moments.
#pragma once

#include <cstdint>

#include "console/clock.h"

namespace fretix {

class FakeClock : public Clock {
 public:
  int64_t nowMs() override { return now_; }
  void advance(int64_t ms) { now_ += ms; }
  void set(int64_t ms) { now_ = ms; }

 private:
  int64_t now_ = 0;
};

}  // namespace fretix
