// import: turns a published history (delimited text) into the draws file
// lottery-digits reads. The whole source is read once to learn its shape, and
// its columns are chosen only where one reading fits all of it; it is read a
// second time to take the draws. A source with a bad line, or one that could be
// read in more than one way, is refused whole, each bad line named, and nothing
// is written.
#pragma once

#include "draws/import/import_options.h"

namespace draws {

// Runs the command; returns the exit code.
int runImport(const ImportOptions& options);

}  // namespace draws
