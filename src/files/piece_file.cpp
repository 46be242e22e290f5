#include "files/piece_file.h"

#include <sys/stat.h>

#include <algorithm>

#include "core/fitted_name.h"
#include "core/screen_layout.h"
#include "files/file_names.h"
#include "files/work_file_reading.h"
#include "text/file_error.h"

namespace fretix {
namespace {

constexpr std::string_view kWorkFileExtension = ".ftx";

bool NameTaken(const std::string& typed) {
  struct stat st {};
  return lstat(FileSystemPath(typed).c_str(), &st) == 0;
}

}  // namespace

OpenedPiece ReadPieceFile(const std::string& name) {
  BlockFile file(FileSystemPath(name), kLargestWholeFile);
  if (std::optional<TabDocument> document = ReadAsWorkFile(file)) {
    return {std::move(*document), name, {}, std::nullopt};
  }
  file.rewind();
  TabText tab = ReadAsTabText(file);
  if (!tab.found()) FailReading();
  OpenedPiece piece{TabDocument{}, FreeWorkFileNameBeside(name), {}, std::move(tab)};
  const std::string beside = WorkFileNameBeside(name);
  if (piece.fileName != beside) piece.takenName = beside;
  LayTabText(*piece.imported, piece.document);
  return piece;
}

std::string DescribeNaming(const OpenedPiece& piece) {
  if (piece.takenName.empty()) return {};
  constexpr std::string_view kNamed = "Named ";
  constexpr std::string_view kBecause = ": ";
  constexpr std::string_view kExists = " exists (any key)";
  const std::size_t room = kCommandTextsWidth - kNamed.size() - kBecause.size() - kExists.size();
  // Each name gets half the room; where one needs less, the other takes it.
  const std::size_t takenRoom = std::max(room / 2, room - std::min(room, piece.fileName.size()));
  const std::string taken = FittedName(piece.takenName, takenRoom);
  const std::string given = FittedName(piece.fileName, room - taken.size());
  return std::string(kNamed) + given + std::string(kBecause) + taken + std::string(kExists);
}

std::string WorkFileNameBeside(std::string_view textName) {
  const std::size_t slash = textName.rfind('/');
  const std::size_t lastStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = textName.rfind('.');
  // A dot that starts the last part names a hidden file, not an extension.
  const bool hasExtension = dot != std::string_view::npos && dot > lastStart;
  std::string name(textName.substr(0, hasExtension ? dot : textName.size()));
  name += kWorkFileExtension;
  if (name == textName) name += kWorkFileExtension;
  return name;
}

std::string FreeWorkFileNameBeside(std::string_view textName) {
  std::string beside = WorkFileNameBeside(textName);
  if (!NameTaken(beside)) return beside;
  const std::string stem = beside.substr(0, beside.size() - kWorkFileExtension.size());
  // The search ends: a folder holds only so many entries, and the first
  // name that none of them has is taken.
  for (unsigned long n = 2;; ++n) {
    std::string name = stem + "-" + std::to_string(n) + std::string(kWorkFileExtension);
    if (!NameTaken(name)) return name;
  }
}

}  // namespace fretix
