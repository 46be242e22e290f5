/*
 * Shortens by bytes, each taken as one cell.
 */
#include "core/fitted_name.h"

#include "text/cp437.h"

namespace fretix {
namespace {

constexpr std::string_view kCutMark = "«"_cp437;

}  // namespace

std::string FittedName(std::string_view name, std::size_t room) {
  if (name.size() <= room) return std::string(name);
  // Without this, a room smaller than the mark would wrap the unsigned subtraction below; a room
  // of 0 gives empty text.
  if (room <= kCutMark.size()) return std::string(kCutMark.substr(0, room));
  const std::size_t kept = room - kCutMark.size();
  std::string fitted(kCutMark);
  fitted.append(name.substr(name.size() - kept));
  return fitted;
}

}  // namespace fretix
