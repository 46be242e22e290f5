// The extension a file name typed without one is given.
#pragma once

#include <string>
#include <string_view>

namespace fretix {

enum class WorkFileKind {
  WorkFile,       // ".ftx", the name kept whole
  TablatureText,  // ".tab", the name cut to 8 characters first
};

// The name with its default extension: a name whose last part (behind the
// last "/") holds a "." anywhere is used as typed; otherwise that last part
// gets the extension of its kind, cut to 8 characters first for a
// tablature text. Folders in front are never cut or looked at, and a name
// ending in "/" names a folder and is left as it is.
std::string AddDefaultExtension(std::string_view name, WorkFileKind kind);

}  // namespace fretix
