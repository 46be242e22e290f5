#include "piece/edit_history.h"

#include <cstdint>
#include <string_view>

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

void PutCell(std::string& out, int index, const TabCell& before, const TabCell& after) {
  out += static_cast<char>(index >> 8);
  out += static_cast<char>(index & 0xFF);
  PutText(out, before);
  PutText(out, after);
}

constexpr char kNameKept = 0;
constexpr char kNameChanged = 1;

// Reads back what PutText and PutCell wrote, in order.
class ChangeReader {
 public:
  explicit ChangeReader(std::string_view data) : data_(data) {}
  bool nameChanged() { return byte() == kNameChanged; }
  bool done() const { return at_ >= data_.size(); }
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

 private:
  int byte() { return static_cast<uint8_t>(data_[at_++]); }
  std::string_view data_;
  std::size_t at_ = 0;
};

}  // namespace

std::size_t EditHistory::Change::bytes() const {
  // A short text lives in the string object; a longer one on the heap.
  const std::size_t onHeap = data.capacity() > std::string().capacity() ? data.capacity() + 1 : 0;
  return sizeof(Change) + onHeap;
}

void EditHistory::reset(const TabDocument& piece, const std::string& name) {
  seen_ = piece;
  seenName_ = name;
  changes_.clear();
  done_ = 0;
  bytes_ = 0;
}

bool EditHistory::record(const TabDocument& piece, const std::string& name) {
  std::string cells;
  for (int i = 0; i < kCells; ++i) {
    if (piece[i] == seen_[i]) continue;
    PutCell(cells, i, seen_[i], piece[i]);
    seen_[i] = piece[i];
  }
  if (cells.empty()) {
    seenName_ = name;
    return false;
  }
  Change change;
  if (name == seenName_) {
    change.data += kNameKept;
  } else {
    change.data += kNameChanged;
    PutText(change.data, seenName_);
    PutText(change.data, name);
    seenName_ = name;
  }
  change.data += cells;
  while (changes_.size() > done_) {
    bytes_ -= changes_.back().bytes();
    changes_.pop_back();
  }
  change.data.shrink_to_fit();
  bytes_ += change.bytes();
  changes_.push_back(std::move(change));
  ++done_;
  ++recorded_;
  // The newest change stays even when it alone is over the bound.
  while (changes_.size() > 1 && (changes_.size() > maxChanges_ || bytes_ > maxBytes_)) {
    dropOldest();
  }
  return true;
}

void EditHistory::dropOldest() {
  bytes_ -= changes_.front().bytes();
  changes_.pop_front();
  --done_;
}

std::optional<int> EditHistory::undo(TabDocument& piece, std::string& name) {
  if (done_ == 0) return std::nullopt;
  --done_;
  return apply(changes_[done_], false, piece, name);
}

std::optional<int> EditHistory::redo(TabDocument& piece, std::string& name) {
  if (done_ == changes_.size()) return std::nullopt;
  ++done_;
  return apply(changes_[done_ - 1], true, piece, name);
}

int EditHistory::apply(const Change& change, bool forward, TabDocument& piece, std::string& name) {
  ChangeReader reader(change.data);
  if (reader.nameChanged()) {
    const std::string_view before = reader.text();
    const std::string_view after = reader.text();
    name = forward ? after : before;
    seenName_ = name;
  }
  int first = kCells;
  while (!reader.done()) {
    const int index = reader.index();
    const std::string_view before = reader.text();
    const std::string_view after = reader.text();
    piece[index] = forward ? after : before;
    seen_[index] = piece[index];
    if (index < first) first = index;
  }
  return first;
}

}  // namespace fretix
