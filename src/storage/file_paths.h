// Names of files on disk: the folder a name lies in, and the file a
// symbolic link stands for.
#pragma once

#include <string>

namespace fretix {

// The folder part of a name: "." for a bare file name, "/" for one in the
// root folder.
std::string FolderOf(const std::string& path);

// The last part of a name, behind the last "/".
std::string BaseNameOf(const std::string& path);

// The name itself unless it is a symbolic link; a link is followed, link by
// link, to the name it points at (which need not exist yet). Throws
// FileError ("*Disk Error*") for a link that cannot be read or a loop of
// links.
std::string LinkTarget(const std::string& path);

}  // namespace fretix
