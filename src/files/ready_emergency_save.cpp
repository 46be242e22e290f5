/*
 * Prepares the emergency save in ordinary code and writes it from a signal handler. update builds
 * the version that ready_ does not name, reusing unchanged lines where the log allows it, and then
 * switches ready_ over; saveAndTell loads ready_ once and works from that version alone. The
 * strings that the ready version reads must therefore stay untouched while the other version is
 * made.
 */
#include "files/ready_emergency_save.h"

#include <climits>
#include <cstring>

#include "console/standard_error.h"
#include "files/emergency_save.h"
#include "files/work_file_lines.h"

namespace fretix {

static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");

void ReadyEmergencySave::update(const ProgramState& state) noexcept {
  const int ready = ready_.load();
  const bool unsaved = HasUnsavedChanges(state);
  if (ready >= 0 && versions_[ready].unsaved == unsaved &&
      versions_[ready].namesFor == state.CurrentFileName &&
      versions_[ready].madeAt == state.Log.generation()) {
    return;
  }
  try {
    make(state, unsaved);
  } catch (...) {
    // The version made before still stands for the handler.
  }
}

void ReadyEmergencySave::make(const ProgramState& state, bool unsaved) {
  const int ready = ready_.load();
  const int spare = ready == 0 ? 1 : 0;
  Version& made = versions_[spare];
  // Each version carries its own names, made again only when the file name differs from the one
  // they were made for.
  if (made.namesFor != state.CurrentFileName || made.names.empty()) {
    made.names = EmergencySaveNames(state, home_);
    made.namesFor = state.CurrentFileName;
  }
  // Without a ready version or a usable log, every line is built from the document instead.
  if (!patchLines(state, ready, made)) {
    for (int line = 0; line < kStringLines; ++line) {
      // The string that the ready version does not read.
      const uint8_t free = ready >= 0 ? 1 - versions_[ready].slot[line] : 0;
      MakeLineRecords(state.Document, line, lines_[line][free]);
      made.slot[line] = free;
    }
  }
  made.unsaved = unsaved;
  made.madeAt = state.Log.generation();
  // Stored last: a handler that interrupts anything above still finds the previous version whole.
  ready_.store(spare);
}

bool ReadyEmergencySave::patchLines(const ProgramState& state, int ready, Version& made) {
  if (ready < 0) return false;
  std::array<uint16_t, PieceLog::kRecentWrites> cells{};
  std::size_t count = 0;
  const Version& shown = versions_[ready];
  const bool known = state.Log.cellsWrittenSince(
      shown.madeAt, [&](int cell) { cells[count++] = static_cast<uint16_t>(cell); });
  if (!known) return false;
  made.slot = shown.slot;
  for (std::size_t k = 0; k < count; ++k) {
    const int line = cells[k] / kColumns;
    // If the ready version reads string 0, the first cell of a line copies it to string 1 and sets
    // the slot to 1; a second cell of that line finds the slots different and skips the copy,
    // which would undo the first change.
    if (made.slot[line] == shown.slot[line]) {
      // The line's first write: into the string that the ready version
      // does not read, from the one it does.
      const uint8_t free = 1 - shown.slot[line];
      lines_[line][free] = lines_[line][shown.slot[line]];
      made.slot[line] = free;
    }
    SetLineRecord(lines_[line][made.slot[line]], cells[k] % kColumns, state.Document[cells[k]]);
  }
  return true;
}

void ReadyEmergencySave::saveAndTell() const noexcept {
  const int ready = ready_.load();
  if (ready < 0 || !versions_[ready].unsaved) return;
  const Version& version = versions_[ready];
  // Only pointers are gathered here, so no string is copied and nothing is allocated.
  LineRecordsBytes::Lines lines{};
  for (int line = 0; line < kStringLines; ++line) lines[line] = &lines_[line][version.slot[line]];
  LineRecordsBytes bytes(lines);
  char written[PATH_MAX];
  const int why = WriteEmergencySave(version.names, bytes, written, sizeof written);
  if (why == 0) {
    TellFromSignalHandler({"fretix: unsaved work saved to ", written});
  } else {
    const char* reason = strerrordesc_np(why);
    TellFromSignalHandler({"fretix: unsaved work lost: no file could be written for it (",
                           reason != nullptr ? reason : "unknown error", ")"});
  }
}

}  // namespace fretix
