// Time as the program's waits see it; tests put a fake clock in its place.
#pragma once

#include <chrono>
#include <cstdint>

namespace fretix {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t nowMs() = 0;
};

class SteadyClock : public Clock {
 public:
  int64_t nowMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

}  // namespace fretix
