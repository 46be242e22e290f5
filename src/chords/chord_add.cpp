#include "chords/chord_add.h"

#include <optional>
#include <string>

#include "chords/column_capture.h"
#include "core/key_traps.h"
#include "core/line_entry.h"
#include "core/screen_layout.h"
#include "music/chord_database.h"
#include "music/stored_fingering.h"

namespace fretix {
namespace {

constexpr std::size_t kLongestName = 5;
constexpr int kLengthHintColumn = 63;
constexpr int kLastTypedColumn = kLengthHintColumn - 1;
constexpr std::size_t kLongestShownNotes = 80 - 11;

// While the name is typed, the editor's keys wait (held) and only Esc acts:
// a press from before does not count, and afterwards Esc waits again as it
// does in the editor.
class EscOnlyWhileNaming {
 public:
  explicit EscOnlyWhileNaming(Program& p) : p_(p) {
    HoldEditorTraps(p_);
    SwitchTrap(p_, trap::kEsc, TrapState::Off);
    ClearEscapeFlag(p_.state);
    SwitchTrap(p_, trap::kEsc, TrapState::On);
  }
  ~EscOnlyWhileNaming() { SwitchTrap(p_, trap::kEsc, TrapState::Held); }
  EscOnlyWhileNaming(const EscOnlyWhileNaming&) = delete;
  EscOnlyWhileNaming& operator=(const EscOnlyWhileNaming&) = delete;

 private:
  Program& p_;
};

std::string ShownNotes(const ColumnCells& cells) {
  std::string shown;
  for (const std::string& cell : cells) shown += cell;
  if (shown.size() > kLongestShownNotes) shown.resize(kLongestShownNotes);
  return shown;
}

std::string AskForName(Program& p, const ColumnCells& cells) {
  const EscOnlyWhileNaming escOnly(p);
  p.writeAt(kMessageRow, 1, " Chord = '" + ShownNotes(cells) + "'");
  p.writeAt(kMessageRow, kLengthHintColumn, "[Length < 6]");
  p.screen().endLine();
  p.writeAt(kMessageRow, 22, "Enter name for chord:");
  std::string name = LineEntry(p, "", kLastTypedColumn);
  if (EscapePressed(p.state)) return {};
  if (name.size() > kLongestName) name.resize(kLongestName);
  return name;
}

}  // namespace

void AddChordFromColumn(Program& p) {
  const std::optional<ColumnCells> cells = CaptureChordFingering(p);
  if (!cells) return;
  const std::string name = AskForName(p, *cells);
  if (name.empty()) {
    SetEscapeFlag(p.state);
    return;
  }
  AppendChordRecord({name, StoredFingering(*cells)});
}

}  // namespace fretix
