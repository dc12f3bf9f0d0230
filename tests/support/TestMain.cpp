// The test programs' main: GoogleTest with the log watch installed, in a
// home of the program's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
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

// A home of the test program's own, made empty under the temporary folder
// and removed at the end: HOME and the XDG folders point into it, so that
// what a test writes where a user's files go (a screenshot under the data
// folder, a driver's cache) stays there and never reaches the user's home.
class OwnHome : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/driftwing-home.XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::cerr << "cannot make a home for the tests under " << pattern << "\n";
      std::exit(1);
    }
    home = pattern;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }

 private:
  std::string home;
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
  ::testing::AddGlobalTestEnvironment(new testsupport::OwnHome);
  return RUN_ALL_TESTS();
}
