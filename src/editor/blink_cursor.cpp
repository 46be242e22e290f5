#include "editor/blink_cursor.h"

#include "core/staves.h"

namespace fretix {
namespace {

constexpr char kBlock = static_cast<char>(219);

// Shows the block at a place and puts back what the staves show there, as
// the document holds it now: a key handler may have changed the cell or
// redrawn the staves while the block stood.
class BlockShown {
 public:
  BlockShown(Program& p, ScreenPlace place) : p_(p), place_(place) {
    p_.writeAt(place_.row, place_.col, 15, std::string_view(&kBlock, 1));
  }
  ~BlockShown() { restore(); }
  void restore() {
    if (restored_) return;
    restored_ = true;
    const ShownChar shown = ShownAt(p_.state, place_);
    p_.writeAt(place_.row, place_.col, shown.colour, std::string_view(&shown.ch, 1));
  }

 private:
  Program& p_;
  ScreenPlace place_;
  bool restored_ = false;
};

}  // namespace

void BlinkCursor(Program& p) {
  // A press during either half ends both, so it is acted on at once.
  const uint64_t since = p.console.pressesSoFar();
  BlockShown block(p, p.state.EditorCursor);
  p.console.wait(kBlinkHalfMs, since);
  block.restore();
  p.console.wait(kBlinkHalfMs, since);
}

}  // namespace fretix
