// The names of files on disk live in the core, where the one file writer
// needs them; this name for them stays for the files that include it.
#pragma once

#include "storage/file_paths.h"
