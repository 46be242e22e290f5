#include "editor/blink_cursor.h"

namespace fretix {
namespace {

constexpr char kBlock = static_cast<char>(219);

// Puts the character back where the block stood, unless the screen has been
// redrawn meanwhile (a paging key during the blink): then the place already
// shows what the document holds, and the old character would be stale.
class BlockShown {
 public:
  BlockShown(Program& p, ScreenPlace place)
      : p_(p),
        place_(place),
        under_(static_cast<char>(p.screen().charAt(place.row, place.col))),
        draws_(p.screenDraws) {
    p_.writeAt(place_.row, place_.col, 15, std::string_view(&kBlock, 1));
  }
  ~BlockShown() { restore(); }
  void restore() {
    if (restored_) return;
    restored_ = true;
    if (p_.screenDraws != draws_) return;
    p_.writeAt(place_.row, place_.col, under_ == '-' ? 15 : 14, std::string_view(&under_, 1));
  }

 private:
  Program& p_;
  ScreenPlace place_;
  char under_;
  uint64_t draws_;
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
