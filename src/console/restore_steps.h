// What the program undoes on its way out, whichever way it leaves: the
// steps that each change to the terminal or a descriptor left behind.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace fretix {

// The steps, run newest first. Running them empties the list, so a second
// run (close() and then the destructor) does nothing.
class RestoreSteps {
 public:
  RestoreSteps() = default;
  ~RestoreSteps() { runAll(); }
  RestoreSteps(const RestoreSteps&) = delete;
  RestoreSteps& operator=(const RestoreSteps&) = delete;

  void add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void runAll() noexcept;

 private:
  std::vector<std::function<void()>> steps_;
};

}  // namespace fretix
