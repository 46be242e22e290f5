// The built program run from the command line as a shell runs it, without
// a terminal: its standard output to a pipe or a file, its errors to a
// pipe, under the limits a user may set.
#pragma once

#include <string>
#include <vector>

namespace fretix::e2e {

struct ToolRun {
  int status = -1;  // the exit code, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

struct ToolOptions {
  std::vector<std::string> args;
  std::string folder;  // the folder it runs in
  // Standard output opened as `> file` opens it, instead of a pipe.
  const char* outputFile = nullptr;
  long fileSizeLimit = 0;  // bytes, as `ulimit -f` sets it; 0 for none
  long memoryLimit = 0;    // bytes of address space, as `ulimit -v` sets it; 0 for none
  // Run as the user nobody when the test runs as root, so that a file's
  // permissions refuse it as they refuse any other user.
  bool asNobody = false;
};

ToolRun RunTool(ToolOptions options);

}  // namespace fretix::e2e
