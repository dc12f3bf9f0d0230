// The log watch every test program runs under.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tests/support/LogWatch.h"

namespace {

// Shows both sides of the watch: an error that no test allowed raises a failure where it is
// logged, while an allowed error and a warning raise none.
TEST(LogWatchTest, AnErrorNobodyExpectedFailsTheTest) {
  engine::Log::SetEcho(false);
  EXPECT_NONFATAL_FAILURE(engine::Log::Error("the level cannot be built"),
                          "unexpected error logged: the level cannot be built");
  engine::Log::SetEcho(true);
}

TEST(LogWatchTest, AnExpectedErrorAndWarningsPass) {
  engine::Log::SetEcho(false);
  // Part of the message is enough.
  testsupport::AllowLoggedError("cannot be built");
  engine::Log::Error("the level cannot be built");
  engine::Log::Warning("no audio device");
  engine::Log::SetEcho(true);
}

}  // namespace
