// Turns the bytes a terminal sends into key presses. Pure: bytes and the
// time go in, key events come out; it never reads anything itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/key_event.h"

namespace fretix {

// The key that an Alt+key was made of, as if typed alone: what an Esc typed
// quickly before a key gives, taken apart again.
KeyEvent WithoutAlt(KeyEvent key);

class InputDecoder {
 public:
  // How long a lone Esc byte waits for the rest of a sequence.
  static constexpr int64_t kEscapeLimitMs = 50;
  // Keys decoded and not yet taken out; past this, new ones are dropped, so
  // that input nobody collects can't fill memory.
  static constexpr std::size_t kMaxQueuedKeys = 8192;
  // A bracketed paste (ESC [ 200 ~ ... ESC [ 201 ~) comes out as one event
  // holding its text, of which this much is kept: a tab of twenty full
  // staves is some 10 kB, and a larger paste must not fill memory.
  static constexpr std::size_t kMaxPasteBytes = std::size_t{1} << 20;
  // A paste whose end marker never comes ends once its bytes stop this long.
  static constexpr int64_t kPasteQuietLimitMs = 1000;
  // Text that comes in one read, a line end in it and more than one line
  // with text, is a paste without markers (GNU screen's own, a terminal
  // without bracketed paste): no one types lines that fast. It ends once
  // its bytes stop this long, so that a paste the read cut up is one.
  static constexpr int64_t kUnmarkedPasteQuietMs = 100;

  // Bytes that arrived at nowMs, read at once.
  void feed(std::string_view bytes, int64_t nowMs);
  // Lets time pass: an Esc (or an unfinished sequence) older than the limit
  // is taken as the Esc key (and what followed it as keys of their own).
  void tick(int64_t nowMs);
  // The moment at which tick() will resolve what is waiting, or -1 when
  // nothing is.
  int64_t deadline() const;

  // Decoded presses, oldest first; the caller takes them out.
  std::deque<KeyEvent>& keys() { return keys_; }

  // Once the terminal speaks the kitty keyboard protocol, the Esc key and
  // Alt with a key come as sequences of their own, so an Esc byte followed by
  // something else is a raw Esc (pasted, or from a terminal that answered
  // the query but did not switch), never Alt. It still waits out the limit
  // for the rest of a sequence.
  void setKittyMode(bool on) { kitty_ = on; }
  // Replies to the start-up queries (kitty flags, device attributes).
  bool sawKittyReply() const { return sawKitty_; }
  bool sawDeviceAttributes() const { return sawAttributes_; }

 private:
  void take(uint8_t byte, int64_t nowMs);
  void takeInPaste(uint8_t byte, int64_t nowMs);
  void keepPasted(std::string_view bytes);
  void endPaste();
  void takeInEscape(uint8_t byte, int64_t nowMs);
  void takeInUtf8(uint8_t byte, int64_t nowMs);
  void takeInMouseReport(uint8_t byte, int64_t nowMs);
  bool inMouseReport() const;
  void startPending(uint8_t byte, int64_t nowMs);
  void clearPending();
  void resolvePending(int64_t nowMs);
  void decodeSequence(std::string_view seq);
  void decodeCsi(std::string_view body, char final);
  void push(const KeyEvent& key) {
    if (keys_.size() < kMaxQueuedKeys) keys_.push_back(key);
  }

  // An escape sequence or UTF-8 character whose end has not come yet.
  std::string pending_;
  int64_t pendingSince_ = -1;
  // The pending sequence grew past any real key's length; what is left of
  // it is skipped up to its final byte.
  bool overflow_ = false;
  std::deque<KeyEvent> keys_;
  // Inside a bracketed paste: the text so far, how much of the end marker
  // has come, and when its last byte came.
  bool pasting_ = false;
  bool unmarked_ = false;  // a paste without markers, known by its shape
  std::string pasted_;
  std::size_t endMatched_ = 0;
  int64_t pastedAtMs_ = -1;
  bool kitty_ = false;
  bool sawKitty_ = false;
  bool sawAttributes_ = false;
};

}  // namespace fretix
