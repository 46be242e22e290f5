#include "files/file_error_handler.h"

#include <string>
#include <string_view>

#include "core/message_row.h"
#include "core/screen_layout.h"
#include "text/file_error.h"

namespace fretix {
namespace {

constexpr int kMessageColumn = 37;

}  // namespace

void FileErrorHandler(Program& p) {
  const bool writing = p.state.ErrorContext == FileCommandUnderWay::kWrite;
  const std::string_view message = writing ? kDiskError : kFileNotFound;
  p.writeAt(kMessageRow, kMessageColumn, 4, message);
  p.readKey();
  const std::size_t blanks = kMessageColumn - 1 + message.size();
  p.writeAt(kMessageRow, 1, 15, std::string(blanks, ' '));
  // The prompt the error broke off is over: its hint and the tail of the
  // name typed go with the message (a failed load asks again and writes
  // its own anew).
  ClearMessageRow(p, static_cast<int>(blanks) + 1);
  if (writing) p.state.ErrorContext = FileCommandUnderWay::kNone;
}

}  // namespace fretix
