// What must hold after every key of a random session, whatever was typed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/program.h"
#include "piece/tab_document.h"

namespace fretix::soak {

class SessionChecks {
 public:
  // The first thing that does not hold, or the empty text: the cursor on a
  // string line of a visible staff, the view within the piece, and, while
  // the editor screen is up, the staves on it showing the document's cells.
  std::string brokenRule(const Program& p);

 private:
  void markRunOns(const Program& p);
  std::string staffMismatch(const Program& p) const;

  // Drawing a text longer than one character runs it on over its
  // neighbours, and storing a shorter one or erasing it leaves the rest
  // showing until the editor screen is drawn afresh from the document. So
  // a staff that held such a text at a look (anywhere in the piece: paging
  // typed ahead may bring it up and a note overwrite it before the next
  // look) is checked again only once a full redraw has come after the look
  // that saw it last: looks are counted, and a redraw is known to lie
  // between two looks only.
  bool settled(int staff) const {
    return runOnSeen_[staff] == 0 || redrawSeen_ > runOnSeen_[staff] + 1;
  }
  uint64_t looks_ = 0;
  uint64_t redrawSeen_ = 0;
  std::array<uint64_t, kStaves> runOnSeen_{};  // by staff
  uint64_t drawsSeen_ = 0;
};

}  // namespace fretix::soak
