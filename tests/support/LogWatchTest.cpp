// The log watch every test program runs under: it hears every log, the
// process's and each scene's.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "tests/support/LogWatch.h"

namespace {

TEST(LogWatchTest, AnErrorNobodyExpectedFailsTheTestWhicheverLogItIsIn) {
  engine::Scene scene;
  engine::Log own;
  for (engine::Log* log : {&scene.Log(), &own, &engine::Log::Process()}) {
    log->SetEcho(false);
    EXPECT_NONFATAL_FAILURE(log->Error("the level cannot be built"),
                            "unexpected error logged: the level cannot be built");
    log->SetEcho(true);
  }
}

TEST(LogWatchTest, AnExpectedErrorAndWarningsPass) {
  engine::Scene scene;
  scene.Log().SetEcho(false);
  testsupport::AllowLoggedError("cannot be built");
  scene.Log().Error("the level cannot be built");
  scene.Log().Warning("no audio device");
}

}  // namespace
