#pragma once
// Reading the running program's own file for the whole run, though its name may meanwhile be
// given to another file (an update moved over it): the run reads the file it started from.
#include <cstdio>

#include "os/files.h"

namespace vd::os {

// The running program's file opened for reading ("rb"): on Linux through /proc/self/exe,
// which names the started file whatever became of its name; elsewhere by its name (Windows
// keeps a running program's file from being overwritten). Null when it cannot be opened.
UniqueFile openOwnExecutable();

// A second stream on the file `open` reads, unbuffered and with a position of its own, so that
// it can be read beside `open` without disturbing it. Null where the system cannot give one;
// the caller may then open the file by its name.
UniqueFile reopenUnbuffered(std::FILE* open);

}  // namespace vd::os
