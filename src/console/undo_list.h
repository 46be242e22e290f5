// What the program undoes on its way out, whichever way it leaves: the
// steps that each change to the terminal or a descriptor left behind.
#pragma once

#include <functional>
#include <utility>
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

}  // namespace fretix
