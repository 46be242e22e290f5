#include "piece/edit_history.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

namespace fretix {
namespace {

void PutLength(std::string& out, std::size_t n) {
  while (n >= 0x80) {
    out += static_cast<char>(0x80 | (n & 0x7F));
    n >>= 7;
  }
  out += static_cast<char>(n);
}

void PutText(std::string& out, std::string_view text) {
  PutLength(out, text.size());
  out += text;
}

void PutName(std::string& out, const PieceName& name) {
  out += static_cast<char>(name.provisional ? 1 : 0);
  PutText(out, name.text);
}

void PutCell(std::string& out, int index, std::string_view before, std::string_view after) {
  out += static_cast<char>(index >> 8);
  out += static_cast<char>(index & 0xFF);
  PutText(out, before);
  PutText(out, after);
}

constexpr char kNameKept = 0;
constexpr char kNameChanged = 1;

// Reads back what PutText, PutName and PutCell wrote, in order.
class ChangeReader {
 public:
  explicit ChangeReader(std::string_view data) : data_(data) {}
  bool nameChanged() { return byte() == kNameChanged; }
  bool done() const { return at_ >= data_.size(); }
  std::string_view rest() const { return data_.substr(at_); }
  int index() {
    const int high = byte();
    return high << 8 | byte();
  }
  std::string_view text() {
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
      const int b = byte();
      n |= static_cast<std::size_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    const std::string_view t = data_.substr(at_, n);
    at_ += n;
    return t;
  }
  PieceName name() {
    const bool provisional = byte() != 0;
    return {std::string(text()), provisional};
  }

 private:
  int byte() { return static_cast<uint8_t>(data_[at_++]); }
  std::string_view data_;
  std::size_t at_ = 0;
};

// A change's names, when it changed the name, and its cells.
struct ChangeParts {
  bool named = false;
  PieceName before;
  PieceName after;
  std::string_view cells;
};

ChangeParts PartsOf(std::string_view data) {
  ChangeParts parts;
  ChangeReader reader(data);
  parts.named = reader.nameChanged();
  if (parts.named) {
    parts.before = reader.name();
    parts.after = reader.name();
  }
  parts.cells = reader.rest();
  return parts;
}

std::string Encoded(const ChangeParts& parts) {
  std::string data;
  if (parts.named) {
    data += kNameChanged;
    PutName(data, parts.before);
    PutName(data, parts.after);
  } else {
    data += kNameKept;
  }
  data += parts.cells;
  data.shrink_to_fit();
  return data;
}

}  // namespace

std::size_t EditHistory::Change::bytes() const {
  // A short text lives in the string object; a longer one on the heap.
  const std::size_t onHeap = data.capacity() > std::string().capacity() ? data.capacity() + 1 : 0;
  return sizeof(Change) + onHeap;
}

void EditHistory::reset(const TabDocument& piece, PieceLog& log) {
  log.takeNotes(notes_);
  releaseLargeNotes();
  log.recount(piece);
  startName_ = log.name();
  name_ = log.name();
  changes_.clear();
  done_ = 0;
  bytes_ = 0;
}

bool EditHistory::close(const TabDocument& piece, PieceLog& log) {
  log.takeNotes(notes_);
  // Laid out as Encoded lays a change that keeps its name, so that the
  // change of a key or two is made in place, mostly within the string.
  std::string data(1, kNameKept);
  for (const PieceLog::Note& note : notes_) {
    const TabCell& after = piece[note.index];
    if (note.before != after) PutCell(data, note.index, note.before, after);
  }
  releaseLargeNotes();
  const bool named = !(log.name() == name_);
  if (data.size() == 1) {
    if (named) rename(log.name());
    forgetUnnamedFiles(log);
    return false;
  }
  if (named) {
    const std::string_view cells = std::string_view(data).substr(1);
    data = Encoded({.named = true, .before = name_, .after = log.name(), .cells = cells});
    name_ = log.name();
  } else {
    data.shrink_to_fit();
  }
  Change change{std::move(data)};
  while (changes_.size() > done_) {
    bytes_ -= changes_.back().bytes();
    changes_.pop_back();
  }
  bytes_ += change.bytes();
  changes_.push_back(std::move(change));
  ++done_;
  ++recorded_;
  // The newest change stays even when it alone is over the bound.
  while (changes_.size() > 1 && (changes_.size() > maxChanges_ || bytes_ > maxBytes_)) {
    dropOldest();
  }
  forgetUnnamedFiles(log);
  return true;
}

// The room for the notes of a key or two is kept from one command to the
// next; that of a load or an erase-all of the whole piece goes with it.
void EditHistory::releaseLargeNotes() {
  if (notes_.capacity() > kNotesKept) notes_ = std::vector<PieceLog::Note>();
}

// The log keeps old texts of cells for each file it holds, so the files that
// no state of the piece stands under any more are let go: seldom, once the
// log holds twice as many as the last time.
void EditHistory::forgetUnnamedFiles(PieceLog& log) {
  if (log.files() <= filesKept_) return;
  std::set<std::string, std::less<>> names = {startName_.text, name_.text};
  for (const Change& change : changes_) {
    const ChangeParts parts = PartsOf(change.data);
    if (!parts.named) continue;
    names.insert(parts.before.text);
    names.insert(parts.after.text);
  }
  log.keepFiles(names);
  filesKept_ = std::max<std::size_t>(8, 2 * log.files());
}

// The state the piece is in takes the name. A provisional name goes from
// every state that has it, as all of them are the piece before its first
// save; any other name goes from this state alone, the one it was saved or
// loaded in.
void EditHistory::rename(const PieceName& name) {
  if (name_.provisional) {
    if (startName_.provisional) startName_ = name;
    for (std::size_t at = 0; at < changes_.size(); ++at) {
      ChangeParts parts = PartsOf(changes_[at].data);
      if (!parts.named || !(parts.before.provisional || parts.after.provisional)) continue;
      if (parts.before.provisional) parts.before = name;
      if (parts.after.provisional) parts.after = name;
      replace(at, Encoded(parts));
    }
  } else {
    if (done_ == 0) {
      startName_ = name;
    } else {
      ChangeParts into = PartsOf(changes_[done_ - 1].data);
      if (!into.named) into.before = name_;
      into.named = true;
      into.after = name;
      replace(done_ - 1, Encoded(into));
    }
    if (done_ < changes_.size()) {
      ChangeParts from = PartsOf(changes_[done_].data);
      if (from.named) {
        from.before = name;
        replace(done_, Encoded(from));
      }
    }
  }
  name_ = name;
}

void EditHistory::replace(std::size_t at, std::string data) {
  bytes_ -= changes_[at].bytes();
  changes_[at].data = std::move(data);
  bytes_ += changes_[at].bytes();
}

void EditHistory::dropOldest() {
  const ChangeParts parts = PartsOf(changes_.front().data);
  if (parts.named) startName_ = parts.after;
  bytes_ -= changes_.front().bytes();
  changes_.pop_front();
  --done_;
}

std::optional<int> EditHistory::undo(TabDocument& piece, PieceLog& log) {
  if (done_ == 0) return std::nullopt;
  --done_;
  return apply(changes_[done_], false, piece, log);
}

std::optional<int> EditHistory::redo(TabDocument& piece, PieceLog& log) {
  if (done_ == changes_.size()) return std::nullopt;
  ++done_;
  return apply(changes_[done_ - 1], true, piece, log);
}

int EditHistory::apply(const Change& change, bool forward, TabDocument& piece, PieceLog& log) {
  ChangeReader reader(change.data);
  if (reader.nameChanged()) {
    PieceName before = reader.name();
    PieceName after = reader.name();
    name_ = forward ? std::move(after) : std::move(before);
  }
  log.setName(name_, piece);
  int first = kCells;
  while (!reader.done()) {
    const int index = reader.index();
    const std::string_view before = reader.text();
    const std::string_view after = reader.text();
    log.restore(piece, index, forward ? after : before);
    if (index < first) first = index;
  }
  return first;
}

}  // namespace fretix
