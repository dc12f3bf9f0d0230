#pragma once
// The program's own use of stdin, stdout and stderr.

#include <ostream>
#include <string>

namespace app {

// Opens /dev/null, read-only, in place of any of the three standard streams
// that the program was started without (`>&-`). Otherwise the next file it
// opens would take that number, and messages meant for the terminal would go
// into it (a font, a picture being written). Writes to such a stream still
// fail, as they would have.
void HoldClosedStandardStreams();

// Standard output: everything the program prints there goes through this
// one stream, which remembers why a write failed (a full disk, a closed
// stream, a reader gone), so that no output is lost without a word.
std::ostream& Output();

// Writes out what Output() holds; empty when everything written to it got
// there, else the first failure's reason (strerror).
std::string FlushOutput();

// Writes `line` and a line break to Output() and flushes it; empty when it
// got there, else the reason.
std::string PrintLine(const std::string& line);

}  // namespace app
