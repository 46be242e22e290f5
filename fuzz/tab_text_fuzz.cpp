// Any bytes as a pasted or imported text tab, laid from any staff and
// column: nothing goes outside the twenty staves or past a staff's end,
// every piece is six rows of one length, what is laid plus what is left out
// is every system whole, laying it twice changes nothing more, and the
// piece written out as text tablature reads back as itself. The text cut
// into blocks anywhere reads as it does in one block.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "block_cuts.h"
#include "formats/tab_text_reader.h"
#include "formats/tab_text_writer.h"

namespace {

using fretix::TabText;

void Require(bool holds) {
  if (!holds) std::abort();
}

bool Same(const TabText& a, const TabText& b) {
  if (a.systems != b.systems || a.staves != b.staves || a.systemsLeftOut != b.systemsLeftOut ||
      a.cellsLeftOut != b.cellsLeftOut || a.pieces.size() != b.pieces.size())
    return false;
  for (std::size_t i = 0; i < a.pieces.size(); ++i) {
    const fretix::TabPiece& p = a.pieces[i];
    const fretix::TabPiece& q = b.pieces[i];
    if (p.staff != q.staff || p.column != q.column || p.rows != q.rows) return false;
  }
  return true;
}

void Check(std::string_view text, int firstStaff, int column) {
  const TabText tab = fretix::ReadTabText(text, firstStaff, column);
  fretix::TabTextReader inBlocks(firstStaff, column);
  fuzz::InBlocks(text, text, [&](std::string_view block) { inBlocks.add(block); });
  Require(Same(inBlocks.finish(), tab));
  Require(tab.staves == static_cast<int>(tab.pieces.size()));
  Require(tab.staves <= fretix::kStaves - firstStaff);
  Require(tab.systemsLeftOut <= tab.systems);
  Require(tab.found() || (tab.pieces.empty() && tab.cellsLeftOut == 0));
  Require(tab.systemsLeftOut == 0 || tab.cellsLeftOut > 0);
  int lastStaff = firstStaff - 1;
  for (const fretix::TabPiece& piece : tab.pieces) {
    Require(piece.staff == lastStaff + 1);  // each on the next staff, none skipped
    lastStaff = piece.staff;
    Require(piece.staff >= 0 && piece.staff < fretix::kStaves);
    Require(piece.column == column);
    Require(piece.width() >= 1 && piece.column + piece.width() <= fretix::kColumns);
    for (const auto& row : piece.rows) Require(row.size() == piece.rows[0].size());
  }
  Require(tab.cellsLeftOut % fretix::kStrings == 0);

  auto once = std::make_unique<fretix::TabDocument>();
  fretix::LayTabText(tab, *once);
  for (const auto& cell : *once) Require(cell.size() <= 1 && cell != "-");
  auto twice = std::make_unique<fretix::TabDocument>(*once);
  fretix::LayTabText(tab, *twice);
  Require(*twice == *once);

  // The piece written out as text tablature reads back as itself.
  auto back = std::make_unique<fretix::TabDocument>();
  fretix::LayTabText(fretix::ReadTabText(fretix::FormatTablatureForOutput(*once)), *back);
  Require(*back == *once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes, 0, 0);
  if (size >= 2) {
    // The first two bytes as where a paste lands.
    Check(bytes.substr(2), data[0] % fretix::kStaves, data[1] % fretix::kColumns);
  }
  return 0;
}
