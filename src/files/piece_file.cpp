#include "files/piece_file.h"

#include "core/file_error.h"
#include "core/whole_file.h"
#include "files/file_names.h"
#include "files/work_file.h"

namespace fretix {

OpenedPiece ReadPieceFile(const std::string& name) {
  const std::string bytes = ReadWholeFile(FileSystemPath(name));
  try {
    return {ParseWorkFile(bytes), name, std::nullopt};
  } catch (const FileError&) {
    TabText tab = ReadTabText(bytes);
    if (!tab.found()) throw;
    OpenedPiece piece{TabDocument{}, WorkFileNameBeside(name), std::move(tab)};
    LayTabText(*piece.imported, piece.document);
    return piece;
  }
}

std::string WorkFileNameBeside(std::string_view textName) {
  const std::size_t slash = textName.rfind('/');
  const std::size_t lastStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = textName.rfind('.');
  // A dot that starts the last part names a hidden file, not an extension.
  const bool hasExtension = dot != std::string_view::npos && dot > lastStart;
  std::string name(textName.substr(0, hasExtension ? dot : textName.size()));
  name += ".ftx";
  if (name == textName) name += ".ftx";
  return name;
}

}  // namespace fretix
