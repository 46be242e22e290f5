#include "app/file_tools.h"

#include <cerrno>

#include "core/durable_file.h"
#include "core/file_error.h"
#include "core/tab_text.h"
#include "core/whole_file.h"
#include "files/piece_file.h"
#include "files/tablature_text.h"
#include "files/work_file.h"

namespace fretix {
namespace {

constexpr int kFailed = 1;

ToolResult Failure(const std::string& name, const std::string& problem) {
  return {kFailed, {}, "fretix: " + name + ": " + problem};
}

}  // namespace

ToolResult ImportTextTab(const std::string& text, const std::string& work) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(text);
  } catch (const FileError&) {
    return Failure(text, "no file that can be read");
  }
  const TabText tab = ReadTabText(bytes);
  if (!tab.found()) return Failure(text, "no six-string tab in it; nothing written");
  const std::string target = work.empty() ? WorkFileNameBeside(text) : work;
  TabDocument document;
  LayTabText(tab, document);
  constexpr mode_t kEveryoneMayRead = 0666;  // less the umask, as any file made anew
  const int failed = CreateFileDurably(target, FormatWorkFile(document), kEveryoneMayRead);
  if (failed == EEXIST) return Failure(target, "exists already; nothing written");
  if (failed != 0) return Failure(target, "could not be written");
  return {0, {}, "fretix: " + target + ": " + DescribeTabText(tab)};
}

ToolResult PrintTextTab(const std::string& work) {
  try {
    return {0, FormatTablatureForOutput(ParseWorkFile(ReadWholeFile(work))), {}};
  } catch (const FileError&) {
    return Failure(work, "not a work file that can be read");
  }
}

}  // namespace fretix
