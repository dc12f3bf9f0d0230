#pragma once
// The program's own use of stdin, stdout and stderr.

#include <string>

namespace app {

// Opens /dev/null, read-only, in place of any of the three standard streams
// that the program was started without (`>&-`). Otherwise the next file it
// opens would take that number, and messages meant for the terminal would go
// into it (a font, a picture being written). Writes to such a stream still
// fail, as they would have.
void HoldClosedStandardStreams();

// Writes `line` and a line break to stdout and flushes it; empty when it got
// there, else the reason (strerror).
std::string PrintLine(const std::string& line);

}  // namespace app
