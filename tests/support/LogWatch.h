#pragma once
// Every test program watches every log (each scene's and the process's, on
// any thread): an error logged during a test fails that test, unless the
// test said it expects it. A behaviour's
// exception is caught and logged, and the frame goes on, so without this a
// failing behaviour would pass unnoticed.

#include <string>

namespace testsupport {

// Lets errors whose message contains `text` be logged during the current
// test (the test checks for them itself).
void AllowLoggedError(std::string text);

}  // namespace testsupport
