#include "console/input_decoder.h"

#include <array>
#include <optional>

#include "text/cp437.h"
#include "text/utf8.h"

namespace fretix {
namespace {

constexpr uint8_t kEscByte = 0x1B;
constexpr int kPasteStart = 200;
constexpr std::string_view kPasteEnd = "\x1b[201~";
// No key the terminal sends comes near this; anything longer is noise.
constexpr std::size_t kMaxSequence = 32;

// The kitty keyboard protocol's codes for the numeric keypad.
constexpr int kKittyKeypadZero = 57399;
constexpr int kKittyKeypadEnter = 57414;
constexpr int kKittyKeypadLeft = 57417;
constexpr int kKittyKeypadBegin = 57427;
constexpr int kPrivateUseFirst = 0xE000;
constexpr int kPrivateUseLast = 0xF8FF;

// Alt+1 .. Alt+9, Alt+0 on the PC.
constexpr uint8_t kAltDigitFirst = 120;
constexpr uint8_t kCtrlSpaceScan = 3;  // the 2 key: Ctrl+2 and Ctrl+Space give a zero byte

bool IsLetter(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsUpper(uint8_t c) {
  return c >= 'A' && c <= 'Z';
}
bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}
uint8_t ToLower(uint8_t c) {
  return IsUpper(c) ? static_cast<uint8_t>(c - 'A' + 'a') : c;
}
uint8_t ToUpper(uint8_t c) {
  return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

// The three letter rows of the PC keyboard and the scan code each starts at.
constexpr std::string_view kLetterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr uint8_t kLetterRowScans[] = {16, 30, 44};

uint8_t LetterScan(uint8_t c) {
  const uint8_t lower = ToLower(c);
  for (int r = 0; r < 3; ++r) {
    const std::size_t at = kLetterRows[r].find(static_cast<char>(lower));
    if (at != std::string_view::npos) return static_cast<uint8_t>(kLetterRowScans[r] + at);
  }
  return 0;
}

// The lower-case letter of a letter key's scan code, or 0.
uint8_t LetterOfScan(uint8_t scanCode) {
  for (int r = 0; r < 3; ++r) {
    const int at = scanCode - kLetterRowScans[r];
    if (at >= 0 && at < static_cast<int>(kLetterRows[r].size())) {
      return static_cast<uint8_t>(kLetterRows[r][static_cast<std::size_t>(at)]);
    }
  }
  return 0;
}

struct Mods {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// xterm and kitty send 1 + a bit set; only Shift, Alt and Ctrl mean anything
// here (Meta, Super and the lock keys are left out).
Mods ModsFromParam(int param) {
  const int bits = param > 1 ? param - 1 : 0;
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

KeyEvent WithMods(KeyEvent key, Mods m) {
  key.shift = key.shift || m.shift;
  key.alt = key.alt || m.alt;
  key.ctrl = key.ctrl || m.ctrl;
  return key;
}

KeyEvent KeypadKey(uint8_t scanCode) {
  KeyEvent k;
  k.scan = scanCode;
  return k;
}

KeyEvent ShiftTab() {
  KeyEvent k;
  k.scan = scan::kTab;
  k.shift = true;
  return k;
}

// The key a single byte below 0x80 stands for when it comes on its own.
KeyEvent PlainKey(uint8_t b) {
  if (b == 0) {
    KeyEvent k;
    k.scan = kCtrlSpaceScan;
    k.ctrl = true;
    return k;
  }
  if (b == 127) return CharKey(8);  // most terminals send DEL for Backspace
  if (b == 8 || b == 9 || b == 10 || b == 13 || b == kEscByte || b >= 32) return CharKey(b);
  KeyEvent k = CharKey(b);  // the rest of C0 only comes from Ctrl combinations
  k.ctrl = true;
  return k;
}

// The same key with Alt held, coded as the PC codes it: letters and digits
// lose their character and keep only the key; so do keys with a scan code
// of their own (Enter, Backspace, Esc), except Tab, which the PC gives a
// code that the bare key number would confuse with Shift+Tab.
KeyEvent WithAlt(KeyEvent k) {
  k.alt = true;
  const uint8_t c = k.ch;
  if (IsLetter(c)) {
    k.shift = k.shift || IsUpper(c);
    k.scan = LetterScan(c);
    k.ch = 0;
  } else if (k.ctrl && c >= 1 && c <= 26 && k.scan == 0) {
    k.scan = LetterScan(static_cast<uint8_t>('a' + c - 1));
    k.ch = 0;
  } else if (IsDigit(c)) {
    k.scan = c == '0' ? static_cast<uint8_t>(kAltDigitFirst + 9)
                      : static_cast<uint8_t>(kAltDigitFirst + c - '1');
    k.ch = 0;
  } else if (k.scan != 0 && k.scan != scan::kTab) {
    k.ch = 0;
  }
  return k;
}

// An Esc and a key typed quickly after it: the Alt+key a terminal without
// the kitty protocol sends so, marked as made that way.
KeyEvent EscapedKey(uint8_t byte) {
  KeyEvent k = WithAlt(PlainKey(byte));
  k.escaped = true;
  return k;
}

// Ctrl with a printable key, as a terminal without the kitty protocol would
// have sent it: the C0 byte where there is one.
KeyEvent WithCtrl(KeyEvent k) {
  k.ctrl = true;
  const uint8_t c = k.ch;
  if (IsLetter(c)) {
    k.ch = static_cast<uint8_t>(ToLower(c) & 0x1F);
  } else if (c == ' ' || c == '2' || c == '@') {
    k.ch = 0;
    k.scan = kCtrlSpaceScan;
  } else if (c == '[' || c == '\\' || c == ']') {
    k.ch = static_cast<uint8_t>(c & 0x1F);
  } else if (c == '6' || c == '^') {
    k.ch = 30;
  } else if (c == '-' || c == '_') {
    k.ch = 31;
  }
  return k;
}

// Parameters of a CSI or SS3 sequence: fields split by ';', each with
// sub-values split by ':'. Missing values are -1.
struct Params {
  static constexpr int kFields = 4;
  static constexpr int kSubs = 4;
  char marker = 0;  // a leading '?', '>', '<' or '='
  int fields = 0;   // how many fields came, even past kFields
  std::array<std::array<int, kSubs>, kFields> value{};
  bool valid = true;

  int get(int field, int sub, int fallback) const {
    if (field >= fields || field >= kFields) return fallback;
    const int v = value[field][sub];
    return v < 0 ? fallback : v;
  }
};

Params ParseParams(std::string_view body) {
  Params p;
  for (auto& field : p.value) field.fill(-1);
  std::size_t i = 0;
  if (!body.empty() && body[0] >= '<' && body[0] <= '?') p.marker = body[i++];
  if (i == body.size()) return p;
  p.fields = 1;
  int sub = 0;
  for (; i < body.size(); ++i) {
    const char c = body[i];
    if (c == ';') {
      ++p.fields;
      sub = 0;
    } else if (c == ':') {
      ++sub;
    } else if (IsDigit(static_cast<uint8_t>(c))) {
      if (p.fields > Params::kFields || sub >= Params::kSubs) continue;
      int& v = p.value[p.fields - 1][sub];
      // Clamped: a value this large matches no key, and must not overflow.
      v = v < 0 ? 0 : v;
      if (v < 10'000'000) v = v * 10 + (c - '0');
    } else {
      p.valid = false;  // a marker in the middle, or an intermediate byte
    }
  }
  return p;
}

// Lines of text as a paste brings them: printable bytes, tabs and line ends
// only, and text on more than one line. A key and a key held down (Enter's
// repeat among them) are never this.
bool IsLinesOfText(std::string_view bytes) {
  int lines = 0;
  bool text = false;
  for (const char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte == '\r' || byte == '\n') {
      lines += text ? 1 : 0;
      text = false;
    } else if (byte < 0x20 || byte == 0x7F) {
      if (byte != '\t') return false;
    } else if (byte != ' ') {
      text = true;
    }
  }
  lines += text ? 1 : 0;
  return lines > 1;
}

// Keys whose CSI or SS3 form ends in a letter (the "1;m" forms).
std::optional<KeyEvent> LetterKey(char final) {
  switch (final) {
    case 'A':
      return ExtendedKey(scan::kUp);
    case 'B':
      return ExtendedKey(scan::kDown);
    case 'C':
      return ExtendedKey(scan::kRight);
    case 'D':
      return ExtendedKey(scan::kLeft);
    case 'H':
      return ExtendedKey(scan::kHome);
    case 'F':
      return ExtendedKey(scan::kEnd);
    case 'E':
      return KeypadKey(scan::kCentre);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(final - 'P' + 1);
    default:
      return std::nullopt;
  }
}

// Keys of the "CSI n ~" form, by n.
std::optional<KeyEvent> TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return ExtendedKey(scan::kHome);
    case 2:
      return ExtendedKey(scan::kInsert);
    case 3:
      return ExtendedKey(scan::kDelete);
    case 4:
    case 8:
      return ExtendedKey(scan::kEnd);
    case 5:
      return ExtendedKey(scan::kPageUp);
    case 6:
      return ExtendedKey(scan::kPageDown);
    case 23:
      return FunctionKey(11);
    case 24:
      return FunctionKey(12);
    default:
      break;
  }
  if (n >= 11 && n <= 15) return FunctionKey(n - 10);
  if (n >= 17 && n <= 21) return FunctionKey(n - 11);
  return std::nullopt;
}

// The numeric keypad in application mode (SS3 followed by a letter).
std::optional<KeyEvent> ApplicationKeypadKey(char final) {
  if (final >= 'p' && final <= 'y') return CharKey(static_cast<uint8_t>('0' + final - 'p'));
  switch (final) {
    case 'M':
      return CharKey(13);
    case 'X':
      return CharKey('=');
    case 'j':
      return CharKey('*');
    case 'k':
      return CharKey('+');
    case 'l':
      return CharKey(',');
    case 'm':
      return CharKey('-');
    case 'n':
      return CharKey('.');
    case 'o':
      return CharKey('/');
    default:
      return std::nullopt;
  }
}

// A printable key reported by its code point, before the modifiers.
std::optional<KeyEvent> TextKey(int code, int shifted, Mods m) {
  if (m.shift && shifted > 0) {
    code = shifted;
  } else if (m.shift && code < 128) {
    code = ToUpper(static_cast<uint8_t>(code));
  }
  const int ch = code < 128 ? code : cp437::FromUnicode(static_cast<char32_t>(code));
  if (ch < 32 || ch == 127) return std::nullopt;
  KeyEvent k = CharKey(static_cast<uint8_t>(ch));
  k.shift = m.shift;
  if (ch >= 128) return WithMods(k, m);  // no PC codes for these beyond the flags
  if (m.ctrl) k = WithCtrl(k);
  if (m.alt) k = WithAlt(k);
  return k;
}

// Enter, Tab, Backspace and Esc when the kitty protocol reports them.
KeyEvent EditingKey(uint8_t ch, Mods m) {
  if (ch == 9 && m.shift && !m.ctrl && !m.alt) return ShiftTab();
  KeyEvent k = CharKey(ch);
  k.shift = m.shift;
  k.ctrl = m.ctrl;
  if (m.ctrl && ch == 13) k.ch = 10;
  if (m.ctrl && ch == 8) k.ch = 127;
  if (m.alt) k = WithAlt(k);
  return k;
}

// A key of the kitty protocol's "CSI code u" form.
std::optional<KeyEvent> KittyKey(int code, int shifted, Mods m) {
  switch (code) {
    case 27:
      return EditingKey(27, m);
    case 13:
    case kKittyKeypadEnter:
      return EditingKey(13, m);
    case 9:
      return EditingKey(9, m);
    case 127:
      return EditingKey(8, m);
    default:
      break;
  }
  if (code >= kKittyKeypadZero && code < kKittyKeypadEnter + 3) {
    constexpr std::string_view keypadText = "0123456789./*-+\r=,";
    return WithMods(CharKey(static_cast<uint8_t>(keypadText[code - kKittyKeypadZero])), m);
  }
  if (code >= kKittyKeypadLeft && code <= kKittyKeypadBegin) {
    // Same keys as the cursor block, but not extended: a keypad arrow is not
    // the cursor block's arrow.
    constexpr uint8_t keypadScan[] = {scan::kLeft,   scan::kRight,    scan::kUp,    scan::kDown,
                                      scan::kPageUp, scan::kPageDown, scan::kHome,  scan::kEnd,
                                      scan::kInsert, scan::kDelete,   scan::kCentre};
    return WithMods(KeypadKey(keypadScan[code - kKittyKeypadLeft]), m);
  }
  if (code < 32 || (code >= kPrivateUseFirst && code <= kPrivateUseLast)) return std::nullopt;
  return TextKey(code, shifted, m);
}

// The event sub-value after the modifiers: 1 press, 2 repeat, 3 release.
bool IsPressOrRepeat(const Params& p) {
  const int event = p.get(1, 1, 1);
  return event == 1 || event == 2;
}

// Keys come as a UTF-8 writer sends them: an overlong form is no character
// (and would smuggle in one that is); bytes that are none are dropped, and
// so are characters the code page lacks.
constexpr cp437::Conversion kAsKeys{utf8::Form::kStrict, cp437::NotUtf8::kDrop,
                                    cp437::Lacking::kDrop};

// Bytes in the UTF-8 sequence that `lead` starts, or 0 when it starts none.
std::size_t Utf8Length(uint8_t lead) {
  return utf8::SequenceLength(lead, kAsKeys.form);
}

}  // namespace

KeyEvent WithoutAlt(KeyEvent k) {
  k.alt = false;
  k.escaped = false;
  if (k.ch != 0 || k.ctrl) return k;
  if (const uint8_t letter = LetterOfScan(k.scan); letter != 0) {
    const uint8_t ch = k.shift ? ToUpper(letter) : letter;
    return CharKey(ch);
  }
  if (k.scan >= kAltDigitFirst && k.scan < kAltDigitFirst + 10) {
    return CharKey(
        k.scan == kAltDigitFirst + 9 ? '0' : static_cast<uint8_t>('1' + k.scan - kAltDigitFirst));
  }
  for (const uint8_t ch : {uint8_t{13}, uint8_t{8}, uint8_t{27}}) {
    if (k.scan == CharKey(ch).scan && !k.extended) return CharKey(ch);
  }
  return k;
}

void InputDecoder::feed(std::string_view bytes, int64_t nowMs) {
  // What waited past the limit is settled before the new bytes, exactly as
  // if tick() had come in between.
  tick(nowMs);
  if (!pasting_ && pending_.empty() && !overflow_ && IsLinesOfText(bytes)) {
    pasting_ = true;
    unmarked_ = true;
  }
  for (const char c : bytes) take(static_cast<uint8_t>(c), nowMs);
}

void InputDecoder::tick(int64_t nowMs) {
  const int64_t due = deadline();
  if (due < 0 || nowMs < due) return;
  if (pasting_) {
    endPaste();
  } else {
    resolvePending(nowMs);
  }
}

int64_t InputDecoder::deadline() const {
  if (pasting_) return pastedAtMs_ + (unmarked_ ? kUnmarkedPasteQuietMs : kPasteQuietLimitMs);
  if (pending_.empty() && !overflow_) return -1;
  return pendingSince_ + kEscapeLimitMs;
}

// The text is taken byte for byte, whatever it holds, until the end marker.
void InputDecoder::takeInPaste(uint8_t byte, int64_t nowMs) {
  pastedAtMs_ = nowMs;
  if (byte == static_cast<uint8_t>(kPasteEnd[endMatched_])) {
    if (++endMatched_ == kPasteEnd.size()) {
      endMatched_ = 0;
      endPaste();
    }
    return;
  }
  // What looked like the start of the end marker was text after all.
  keepPasted(kPasteEnd.substr(0, endMatched_));
  endMatched_ = 0;
  if (byte == kEscByte) {
    endMatched_ = 1;
  } else {
    keepPasted(std::string_view(reinterpret_cast<const char*>(&byte), 1));
  }
}

void InputDecoder::keepPasted(std::string_view bytes) {
  const std::size_t room = kMaxPasteBytes - pasted_.size();
  pasted_.append(bytes.substr(0, room));
}

void InputDecoder::endPaste() {
  keepPasted(kPasteEnd.substr(0, endMatched_));
  endMatched_ = 0;
  pasting_ = false;
  unmarked_ = false;
  push(PasteEvent(std::move(pasted_)));
  pasted_.clear();
  pastedAtMs_ = -1;
}

void InputDecoder::startPending(uint8_t byte, int64_t nowMs) {
  pending_.assign(1, static_cast<char>(byte));
  pendingSince_ = nowMs;
}

void InputDecoder::clearPending() {
  pending_.clear();
  pendingSince_ = -1;
  overflow_ = false;
}

void InputDecoder::resolvePending(int64_t nowMs) {
  const std::string waited = pending_;
  const bool wasOverflow = overflow_;
  const bool wasMouseReport = inMouseReport();
  clearPending();
  if (wasOverflow || wasMouseReport || waited.empty()) return;
  if (static_cast<uint8_t>(waited[0]) != kEscByte) return;  // a UTF-8 character cut short
  if (waited.size() == 2 && !kitty_) {
    // Alt+[ and Alt+Shift+O send what starts a sequence; nothing followed.
    push(EscapedKey(static_cast<uint8_t>(waited[1])));
    return;
  }
  push(CharKey(kEscByte));
  for (std::size_t i = 1; i < waited.size(); ++i) take(static_cast<uint8_t>(waited[i]), nowMs);
}

void InputDecoder::take(uint8_t byte, int64_t nowMs) {
  if (pasting_) {
    takeInPaste(byte, nowMs);
    return;
  }
  if (pending_.empty() && !overflow_) {
    if (byte == kEscByte) {
      startPending(byte, nowMs);
    } else if (byte >= 0x80) {
      // A stray continuation byte or an impossible lead is dropped.
      if (Utf8Length(byte) != 0) startPending(byte, nowMs);
    } else {
      push(PlainKey(byte));
    }
    return;
  }
  if (inMouseReport()) {
    takeInMouseReport(byte, nowMs);
  } else if (overflow_ || static_cast<uint8_t>(pending_[0]) == kEscByte) {
    takeInEscape(byte, nowMs);
  } else {
    takeInUtf8(byte, nowMs);
  }
}

void InputDecoder::takeInUtf8(uint8_t byte, int64_t nowMs) {
  if (!utf8::IsContinuation(byte)) {
    clearPending();  // the character was cut short; the new byte starts afresh
    take(byte, nowMs);
    return;
  }
  pending_.push_back(static_cast<char>(byte));
  const std::size_t length = Utf8Length(static_cast<uint8_t>(pending_[0]));
  if (pending_.size() < length) return;
  std::string typed;
  cp437::AppendCodePage(pending_, kAsKeys, typed);
  clearPending();
  if (typed.size() != 1) return;
  // Glyphs that share a byte with a control character (the faces, the
  // arrows, the house) would arrive as control keys, so they are dropped.
  const auto b = static_cast<uint8_t>(typed[0]);
  if (b >= 0x20 && b != 0x7F) push(CharKey(b));
}

// An X10 mouse report, ESC [ M and three bytes of button and place, comes
// from a mouse mode that an earlier program left on; the program never asks
// for one, so the whole report goes, however its bytes would read as keys.
bool InputDecoder::inMouseReport() const {
  return !overflow_ && pending_.size() >= 3 && pending_[1] == '[' && pending_[2] == 'M';
}

void InputDecoder::takeInMouseReport(uint8_t byte, int64_t nowMs) {
  constexpr std::size_t kReportLength = 6;
  if (byte < 0x20) {
    // Report bytes are 32 and up: this was no report after all.
    clearPending();
    take(byte, nowMs);
    return;
  }
  pending_.push_back(static_cast<char>(byte));
  if (pending_.size() == kReportLength) clearPending();
}

void InputDecoder::takeInEscape(uint8_t byte, int64_t nowMs) {
  const bool isFinal = byte >= 0x40 && byte <= 0x7E;
  const bool isParam = byte >= 0x20 && byte <= 0x3F;
  if (overflow_) {
    // Skipping the rest of a sequence too long to be a key.
    if (isFinal) {
      clearPending();
    } else if (!isParam) {
      clearPending();
      take(byte, nowMs);
    }
    return;
  }
  if (pending_.size() == 1) {
    if (byte == kEscByte) {
      push(CharKey(kEscByte));
      pendingSince_ = nowMs;  // the second Esc waits on its own
    } else if (byte == '[' || byte == 'O') {
      pending_.push_back(static_cast<char>(byte));
    } else if (byte < 0x80 && !kitty_) {
      clearPending();
      push(EscapedKey(byte));
    } else {
      clearPending();
      push(CharKey(kEscByte));
      take(byte, nowMs);
    }
    return;
  }

  const bool csi = pending_[1] == '[';
  // The Linux console's F1 to F5: ESC [ [ A .. E.
  if (csi && pending_.size() == 2 && byte == '[') {
    pending_.push_back(static_cast<char>(byte));
    return;
  }
  const bool linuxConsole = csi && pending_.size() >= 3 && pending_[2] == '[';
  // rxvt ends Shift+, Ctrl+ and Ctrl+Shift+ editing keys with '$', '^' and
  // '@' where others put '~'; '$' is otherwise an intermediate byte.
  const bool rxvtDollar = csi && !linuxConsole && byte == '$' && pending_.size() > 2 &&
                          pending_.find_first_not_of("0123456789", 2) == std::string::npos;
  if (csi && pending_.size() == 2 && byte == 'M') {
    pending_.push_back(static_cast<char>(byte));  // the start of a mouse report
    return;
  }
  if (isFinal || rxvtDollar) {
    pending_.push_back(static_cast<char>(byte));
    const std::string seq = pending_;
    clearPending();
    decodeSequence(seq);
    if (pasting_) pastedAtMs_ = nowMs;
  } else if (isParam && !linuxConsole) {
    if (pending_.size() >= kMaxSequence) {
      overflow_ = true;
      pending_.clear();
    } else {
      pending_.push_back(static_cast<char>(byte));
    }
  } else {
    // A control or non-ASCII byte cannot be inside a sequence: what came so
    // far is dropped and the byte taken on its own.
    clearPending();
    take(byte, nowMs);
  }
}

void InputDecoder::decodeSequence(std::string_view seq) {
  const char final = seq.back();
  const std::string_view body = seq.substr(2, seq.size() - 3);
  if (seq[1] == '[') {
    if (!body.empty() && body[0] == '[') {
      if (body.size() == 1 && final >= 'A' && final <= 'E') push(FunctionKey(final - 'A' + 1));
      return;
    }
    decodeCsi(body, final);
    return;
  }

  // SS3: ESC O [m] X, or ESC O 1;m X.
  const Params p = ParseParams(body);
  if (!p.valid || p.marker != 0 || p.fields > 2) return;
  if (p.fields == 2 && p.get(0, 0, 1) != 1) return;
  const Mods m = ModsFromParam(p.get(p.fields == 2 ? 1 : 0, 0, 1));
  std::optional<KeyEvent> key = LetterKey(final);
  if (!key && final >= 'a' && final <= 'd') {
    // rxvt's Ctrl+arrows.
    key = LetterKey(static_cast<char>(final - 'a' + 'A'));
    key->ctrl = true;
  }
  if (!key) key = ApplicationKeypadKey(final);
  if (key) push(WithMods(*key, m));
}

void InputDecoder::decodeCsi(std::string_view body, char final) {
  const Params p = ParseParams(body);
  if (!p.valid) return;
  if (p.marker == '?') {
    if (final == 'u') sawKitty_ = true;
    if (final == 'c') sawAttributes_ = true;
    return;
  }
  if (p.marker != 0) return;

  const Mods m = ModsFromParam(p.get(1, 0, 1));
  std::optional<KeyEvent> key;
  switch (final) {
    case 'u':
      if (p.fields > 3 || p.get(0, 0, -1) < 0 || !IsPressOrRepeat(p)) return;
      key = KittyKey(p.get(0, 0, -1), p.get(0, 1, -1), m);
      break;
    case '~':
      if (p.fields == 1 && p.get(0, 0, -1) == kPasteStart) {
        pasting_ = true;
        return;
      }
      if (p.fields > 2 || !IsPressOrRepeat(p)) return;
      key = TildeKey(p.get(0, 0, -1));
      if (key) key = WithMods(*key, m);
      break;
    case '$':
    case '^':
    case '@':
      if (p.fields != 1) return;
      key = TildeKey(p.get(0, 0, -1));
      if (key) key = WithMods(*key, {final != '^', false, final != '$'});
      break;
    case 'Z':
      if (p.fields > 2 || p.get(0, 0, 1) != 1 || !IsPressOrRepeat(p)) return;
      key = WithMods(ShiftTab(), m);
      break;
    case 'J':
      // st's Shift+Home, which would erase the screen if it were output.
      if (p.fields != 1 || p.get(0, 0, -1) != 2) return;
      key = WithMods(ExtendedKey(scan::kHome), {.shift = true});
      break;
    case 'K':
      // st's Shift+End.
      if (!body.empty()) return;
      key = WithMods(ExtendedKey(scan::kEnd), {.shift = true});
      break;
    case 'P':
      // Bare, it is st's Delete; F1 only under the kitty protocol, which
      // sends it so (and xterm's modified F1 carries "1;m").
      if (body.empty() && !kitty_) {
        key = ExtendedKey(scan::kDelete);
        break;
      }
      [[fallthrough]];
    default:
      if (p.fields > 2 || p.get(0, 0, 1) != 1 || !IsPressOrRepeat(p)) return;
      key = LetterKey(final);
      if (!key && final >= 'a' && final <= 'd') {
        // rxvt's Shift+arrows.
        key = LetterKey(static_cast<char>(final - 'a' + 'A'));
        key->shift = true;
      }
      if (key) key = WithMods(*key, m);
      break;
  }
  if (key) push(*key);
}

}  // namespace fretix
