#include "chords/chord_maker.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "chords/chord_add.h"
#include "chords/chord_file_folder.h"
#include "chords/chord_list_slots.h"
#include "chords/fingering_insert.h"
#include "core/frame.h"
#include "core/full_screen.h"
#include "core/key_traps.h"
#include "core/screen_layout.h"
#include "core/staves.h"
#include "text/cp437.h"

namespace fretix {
namespace {

// The pointer shows for a while and is gone for a shorter while, so that it
// blinks; either wait ends as soon as a key is pressed.
constexpr int kPointerShownMs = 300;
constexpr int kPointerHiddenMs = 200;
constexpr int kPointerColour = 2;
constexpr int kNameColour = 15;
constexpr int kLastListColumn = 71;  // the frame stands at 72
// What the question for a new chord's name leaves on the message row: the
// chord's notes and the question, and the length hint near the right end.
constexpr int kAddQuestionWidth = 39;
constexpr int kLengthHintFrom = 60;
constexpr int kLengthHintWidth = 17;
constexpr std::string_view kFullMessage = " The chord list is full: remove a chord with [D] first";
constexpr std::string_view kChangedMessage = "The list has changed; nothing done";

constexpr FrameRows kMakerRows = {{
    {1, "[◄],[►],[↑],[↓] - Move                        [D] - Remove Chord"_cp437, 3},
    {9, "[Enter] - Select                    [ESC] - Exit", 3},
    {0, ""},
    {0, ""},
    {0, ""},
    {0, ""},
    {0, ""},
    {0, ""},
    {0, ""},
    {0, ""},
    {0, ""},
    {61, "[Add]"},
}};

struct ChordList {
  int count = 0;  // the records in the database
  int shown = 0;  // the ones the list has room for
  // Where the database was read, and the file the names were read from,
  // held open while the list is up: what it holds is what the list shows,
  // even once another program has put a changed database in its place.
  std::string folder = ".";
  std::unique_ptr<ChordDatabaseReader> drawn;
};

// A name runs on into the next column when it is long, but never into the
// frame; an empty one shows as "M".
void WriteChordName(Program& p, int slot, const std::string& name) {
  const ScreenPlace at = ChordSlotPlace(slot);
  const std::string_view shown = name.empty() ? std::string_view("M") : std::string_view(name);
  p.writeAt(at.row, at.col, kNameColour, shown.substr(0, kLastListColumn - at.col + 1));
}

// The frame, then the names as they are read from the database.
ChordList DrawChordMaker(Program& p) {
  DrawFrame(p, "Chord Maker", "", kMakerRows);
  p.writeAt(13, 68, 3, "A");
  p.screen().setColour(kNameColour);
  ChordList list;
  list.folder = ChordFileFolder(p.state.DefaultChordFolder, kChordDatabaseFile);
  list.drawn = std::make_unique<ChordDatabaseReader>(list.folder);
  list.count = list.drawn->count();
  list.shown = std::clamp(list.count, 0, kChordListRoom);
  for (int slot = 1; slot <= list.shown; ++slot) WriteChordName(p, slot, list.drawn->next().name);
  return list;
}

void SwitchArrowTraps(Program& p, TrapState state) {
  for (const int n : {trap::kUp, trap::kLeft, trap::kRight, trap::kDown}) SwitchTrap(p, n, state);
}

void DrawPointer(Program& p, int slot, bool shown) {
  const ScreenPlace at = ChordSlotPlace(slot);
  p.writeAt(at.row, at.col - 1, shown ? kPointerColour : kNameColour, shown ? "►"_cp437 : " ");
  p.screen().setColour(kNameColour);
}

// One blink of the pointer, then the key that came, if any. The arrow keys
// wait while the pointer shows, so that it is erased where it was drawn;
// their presses move the selection as they come on again.
std::string BlinkPointer(Program& p, FullScreen& screen) {
  const uint64_t since = p.console.pressesSoFar();
  SwitchArrowTraps(p, TrapState::Held);
  const int slot = p.state.ChordPickIndex;
  DrawPointer(p, slot, true);
  p.console.wait(kPointerShownMs, since);
  DrawPointer(p, slot, false);
  SwitchArrowTraps(p, TrapState::On);
  return screen.waitForKey(kPointerHiddenMs, since);
}

// The arrow keys do nothing while the question waits, so that the chord
// removed is the one that was pointed at.
bool ConfirmRemoval(Program& p) {
  SwitchArrowTraps(p, TrapState::Off);
  p.writeAt(kMessageRow, 1, kNameColour, std::string(kCommandTextsWidth, ' '));
  p.writeAt(kMessageRow, 1, "Are You Sure? (y/n)");
  p.screen().endLine();
  std::string key;
  while (key != "y" && key != "n" && key != "\r") key = p.readKey();
  SwitchArrowTraps(p, TrapState::On);
  return key != "n";
}

// The selection goes back to 0 however the screen is left, an error
// included, so that the arrow keys move the editor's cursor again; only a
// chosen chord keeps its slot until it has been written.
class PickInUse {
 public:
  explicit PickInUse(Program& p) : p_(p) {}
  ~PickInUse() {
    if (!keep_) p_.state.ChordPickIndex = 0;
  }
  PickInUse(const PickInUse&) = delete;
  PickInUse& operator=(const PickInUse&) = delete;
  void keep() { keep_ = true; }

 private:
  Program& p_;
  bool keep_ = false;
};

// Whether the chord in slot `pick` as the list shows it is where the
// database as it is now has it: another program may have changed the
// database since the list was drawn, and the chord now at that place is
// then not the one the user chose.
bool StillListed(Program& p, int pick, const ChordRecord& shown) {
  return ChordRecordIs(pick, shown,
                       ChordFileFolder(p.state.DefaultChordFolder, kChordDatabaseFile));
}

// Removes the chord in slot `chosen` as the list shows it, or nothing when
// the database no longer has it there; whether it was removed.
bool RemoveListedChord(ChordList& list, int chosen) {
  const ChordRecord shown = list.drawn->recordAt(chosen);
  // The list's file is given up before the database is replaced.
  list.drawn.reset();
  return RemoveShownChordRecord(chosen, shown, ".", list.folder);
}

void ShowListChanged(Program& p) {
  p.writeAt(kMessageRow, 1, kNameColour, std::string(kCommandTextsWidth, ' '));
  p.writeAt(kMessageRow, 1, kChangedMessage);
}

// The list until a chord or [Add] is chosen, or Esc. A chord that the
// database no longer has where the list shows it is neither removed nor
// chosen: the list is drawn anew from the database, and says why until a
// key.
ChordMakerOutcome ChooseChord(Program& p, FullScreen& screen, PickInUse& pickInUse) {
  int& pick = p.state.ChordPickIndex;
  ChordList list;
  bool changed = false;
  while (true) {
    screen.show([&p, &list] { list = DrawChordMaker(p); });
    // The reason stays until the next press, an arrow key's included.
    const uint64_t toldAfter = p.console.pressesSoFar();
    if (changed) ShowListChanged(p);
    pick = 1;
    bool redraw = false;
    while (!redraw) {
      pick = SettleChordPick(pick, list.shown);
      const std::string key = BlinkPointer(p, screen);
      if (screen.escaped()) return {};
      if (changed && p.console.pressesSoFar() != toldAfter) {
        p.writeAt(kMessageRow, 1, kNameColour, std::string(kChangedMessage.size(), ' '));
        changed = false;
      }
      if (key.empty()) continue;
      pick = SettleChordPick(pick, list.shown);
      if (key == "d" && list.count > 1 && IsChordSlot(pick, list.shown)) {
        const int chosen = pick;
        if (!ConfirmRemoval(p)) return {};
        changed = !RemoveListedChord(list, chosen);
        redraw = true;
      } else if (key == "\r" && IsChordSlot(pick, list.shown)) {
        ChordMakerOutcome chosen{ChordMakerOutcome::ChordChosen, list.drawn->recordAt(pick)};
        if (!StillListed(p, pick, chosen.chord)) {
          changed = redraw = true;
          continue;
        }
        pickInUse.keep();
        return chosen;
      } else if (key == "\r" && pick == kAddEntrySlot) {
        if (list.count < kChordListRoom) return {ChordMakerOutcome::AddChosen, {}};
        p.writeAt(kMessageRow, 1, kNameColour, kFullMessage);
      }
    }
  }
}

}  // namespace

// The selection is given up before the editor comes back, unless a chord
// was chosen, so that cursor keys pressed meanwhile move the cursor.
ChordMakerOutcome RunChordMaker(Program& p) {
  FullScreen screen(p, {trap::kF1, trap::kF2}, {trap::kUp, trap::kLeft, trap::kRight, trap::kDown});
  ChordMakerOutcome outcome;
  {
    PickInUse pickInUse(p);
    outcome = ChooseChord(p, screen, pickInUse);
  }
  screen.close();
  return outcome;
}

void ChordMakerCommand(Program& p) {
  const ChordMakerOutcome outcome = RunChordMaker(p);
  if (outcome.kind == ChordMakerOutcome::Cancelled) return;
  if (outcome.kind == ChordMakerOutcome::ChordChosen) {
    InsertChordFingering(p, outcome.chord.fingering, CursorStaff(p.state));
  } else {
    AddChordFromColumn(p);
  }
  p.writeAt(kMessageRow, 1, 15, std::string(kAddQuestionWidth, ' '));
  p.writeAt(kMessageRow, kLengthHintFrom, std::string(kLengthHintWidth, ' '));
  p.state.ChordPickIndex = 0;
}

}  // namespace fretix
