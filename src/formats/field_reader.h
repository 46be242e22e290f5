// Reading text records field by field, the way the program's data files (the
// work file, the chord chart and the chord database) are read. Fields are
// separated by a comma or a line end; blanks in front of a field are skipped.
// A number field also ends at a blank. A text field runs to the next comma or
// line end, or is enclosed in double quotes and then may hold commas and line
// ends; whatever stands between its closing quote and the next comma or line
// end is passed over. What ends a line, and whether a field may stand on a
// later line than the one before it, is each format's own rule.
//
// The bytes come a block at a time. The reads of one record run over the
// bytes given so far, in one pass; where those end before the record does,
// the reads are undone and run again once more blocks are there, so that
// only the record begun and not yet finished is carried from one block into
// the next.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace fretix {

// The longest text a field gives; the rest of a longer field is passed over.
inline constexpr std::size_t kMaxFieldText = 255;

// A field's text as the program keeps it, read or written: zero bytes are
// dropped (old files hold them behind key codes; the writer also uses them
// to keep a text whole), a byte 26 is dropped (a reader takes it for the end
// of the file), and the text is cut to its longest length.
void KeepFieldByte(std::string& text, char byte);
std::string KeptFieldText(std::string_view raw);

struct LineEndRule {
  // A lone CR or a lone LF ends a line as CR LF does (files written by
  // hand); otherwise only CR LF does.
  bool loneCrOrLf = false;
  // Line ends in front of a field are skipped like blanks, so that a field
  // may stand on a later line; otherwise a field that meets a line end is
  // empty.
  bool fieldsOnLaterLines = false;
};

class FieldReader {
 public:
  explicit FieldReader(LineEndRule lineEnds) : rule_(lineEnds) {}

  // Puts a block behind the bytes given before. A byte 26 (Ctrl-Z) ends the
  // bytes there: nothing behind it, in this block or a later one, is read.
  void add(std::string_view block);
  // Tells that no block comes after those given.
  void end() { ended_ = true; }

  // The result of `read`, the reads of one record; nullopt when the bytes
  // given end before the record does and more may come. Reads that run out
  // of bytes go on as at the end of the file, and what they give is thrown
  // away: the reads are undone, to be run again after add(), so `read` must
  // change nothing but through its result. A record that runs on over many
  // blocks is tried again only once the bytes waiting have doubled, so that
  // even a record as long as the file is read a bounded number of times.
  // Once end() is told, reads never run out of bytes and may be made without
  // tryRecord.
  template <class Read>
  std::optional<std::invoke_result_t<Read&>> tryRecord(Read read) {
    if (!ended_ && bytes_.size() - pos_ < retryAt_) return std::nullopt;
    const std::size_t start = pos_;
    starved_ = false;
    auto result = read();
    if (starved_) {
      pos_ = start;
      retryAt_ = 2 * (bytes_.size() - start) + 1;
      return std::nullopt;
    }
    retryAt_ = 0;
    return result;
  }

  // Refuses the bytes as no such file, throwing FileError ("*File Not
  // Found*"), unless the reads have run out of the bytes given: then the
  // record is read again once more have come.
  void refuse() const;

  // Where the reads stand, and the bytes read since a place they stood at
  // within the same record.
  std::size_t position() const { return pos_; }
  std::string_view bytesSince(std::size_t place) const {
    return std::string_view(bytes_).substr(place, pos_ - place);
  }

  // Passes over blanks and line-end bytes in front of the next record; true
  // when nothing is left to read, so that a file ending in an empty line or
  // in blanks reads like one without them.
  bool atEnd();

  // The number field as it stands in the file, every byte of it, up to a
  // blank, a comma or a line end, with the comma or line end that ends the
  // field taken away. Throws FileError when the file ends before it.
  std::string readNumberField();

  // The text of a text field: without its quotes, kept as KeptFieldText
  // keeps it; an unquoted text without the blanks at its end. Throws
  // FileError when the file ends before the field or inside its quotes.
  std::string readTextField();

  // Passes over what may stand in front of the next field: blanks, and line
  // ends where the rule lets a field stand on a later line.
  void skipToNextField();

 private:
  std::size_t lineEndLength();
  void skipBlanks();
  void passSeparator();
  std::string readQuoted();
  std::string readUnquoted();

  static constexpr int kEnd = -1;

  // The byte `ahead` places on, or kEnd behind the last one given; before
  // end(), that marks the record's reads as having run out of bytes. (Not
  // an exception: the first one thrown in a statically linked program costs
  // more than reading a whole piece.)
  int peek(std::size_t ahead = 0) {
    if (pos_ + ahead < bytes_.size()) return static_cast<unsigned char>(bytes_[pos_ + ahead]);
    if (!ended_) starved_ = true;
    return kEnd;
  }
  void advance(std::size_t count = 1) { pos_ = std::min(pos_ + count, bytes_.size()); }

  LineEndRule rule_;
  // The bytes not yet read, from the start of the record being read; pos_
  // is where the reads stand in them.
  std::string bytes_;
  std::size_t pos_ = 0;
  bool ended_ = false;
  bool starved_ = false;  // the reads of this record ran out of bytes
  std::size_t retryAt_ = 0;
};

}  // namespace fretix
