// The test programs' main: GoogleTest with the log watch installed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/RequiredLink.h"
#include "tests/support/LogWatch.h"

namespace testsupport {
namespace {

std::vector<std::string>& Allowed() {
  static std::vector<std::string> allowed;
  return allowed;
}

bool IsAllowed(const std::string& message) {
  for (const std::string& text : Allowed())
    if (message.find(text) != std::string::npos) return true;
  return false;
}

// Watches the log from each test's start to its end; the failure is raised
// where the error is logged, so it carries the test's context.
class LogWatch : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Allowed().clear();
    engine::Log::SetObserver([](const engine::LogEntry& entry) {
      if (entry.level == engine::LogLevel::Error && !IsAllowed(entry.message))
        ADD_FAILURE() << "unexpected error logged: " << entry.message;
    });
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    engine::Log::SetObserver(nullptr);
    Allowed().clear();
  }
};

}  // namespace

void AllowLoggedError(std::string text) { Allowed().push_back(std::move(text)); }

}  // namespace testsupport

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A missing link is logged, and the log watch fails the test that logged
  // it, in every build: a debug build's stop would end the whole program.
  engine::SetMissingLinkStops(false);
  ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::LogWatch);
  return RUN_ALL_TESTS();
}
