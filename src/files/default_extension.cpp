/*
 * Adds a default extension to a file name that has none, working only on the part behind the last
 * slash.
 */
#include "files/default_extension.h"

namespace fretix {

std::string AddDefaultExtension(std::string_view name, WorkFileKind kind) {
  const std::size_t slash = name.rfind('/');
  const std::size_t lastStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view last = name.substr(lastStart);
  if (last.empty() || last.find('.') != std::string_view::npos) return std::string(name);
  const bool tablature = kind == WorkFileKind::TablatureText;
  // As tablature, "songs/greensleeves" becomes "songs/greensle.tab".
  if (tablature) last = last.substr(0, 8);
  std::string result(name.substr(0, lastStart));
  result.append(last).append(tablature ? ".tab" : ".ftx");
  return result;
}

}  // namespace fretix
