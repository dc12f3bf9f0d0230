// The test programs' main: GoogleTest with the log watch installed, in a
// home of the program's own.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/RequiredLink.h"
#include "tests/support/LogWatch.h"

namespace testsupport {
namespace {

// The texts of the errors the running test expects; a test's threads may
// log while it adds one.
struct Expected {
  std::mutex lock;
  std::vector<std::string> texts;
};

Expected& Allowed() {
  static Expected allowed;
  return allowed;
}

bool IsAllowed(const std::string& message) {
  std::lock_guard<std::mutex> hold(Allowed().lock);
  for (const std::string& text : Allowed().texts)
    if (message.find(text) != std::string::npos) return true;
  return false;
}

void ClearAllowed() {
  std::lock_guard<std::mutex> hold(Allowed().lock);
  Allowed().texts.clear();
}

std::atomic<bool> testRunning{false};

// Watches every log (each scene's and the process's) from each test's start
// to its end; the failure is raised where the error is logged, so it carries
// the test's context.
class LogWatch : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    ClearAllowed();
    testRunning = true;
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    testRunning = false;
    ClearAllowed();
  }
};

void Watch(const engine::LogEntry& entry) {
  if (testRunning && entry.level == engine::LogLevel::Error && !IsAllowed(entry.message))
    ADD_FAILURE() << "unexpected error logged: " << entry.message;
}

// A home of the test program's own, made empty under the temporary folder
// and removed at the end: HOME and the XDG folders point into it, so that
// what a test writes where a user's files go (a screenshot under the data
// folder, a driver's cache) stays there and never reaches the user's home.
class OwnHome : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    home = MakeFolder(std::string(tmp && *tmp ? tmp : "/tmp") + "/driftwing-home.");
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
  // A new folder named `prefix` and random digits. Not mkdtemp: the web
  // build's, under node, draws its names from the clock, and test programs
  // that ctest starts at the same moment then ask for the same ones.
  static std::string MakeFolder(const std::string& prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      char digits[17];
      std::snprintf(digits, sizeof digits, "%08x%08x", random(), random());
      const std::string folder = prefix + digits;
      if (mkdir(folder.c_str(), 0700) == 0) return folder;
      if (errno != EEXIST) break;
    }
    std::cerr << "cannot make a home for the tests under " << prefix << "*: "
              << std::strerror(errno) << "\n";
    std::exit(1);
  }

  std::string home;
};

}  // namespace

void AllowLoggedError(std::string text) {
  std::lock_guard<std::mutex> hold(Allowed().lock);
  Allowed().texts.push_back(std::move(text));
}

}  // namespace testsupport

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A missing link is logged, and the log watch fails the test that logged
  // it, in every build: a debug build's stop would end the whole program.
  engine::SetMissingLinkStops(false);
  engine::Log::SetWatch(testsupport::Watch);
  ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::LogWatch);
  ::testing::AddGlobalTestEnvironment(new testsupport::OwnHome);
  return RUN_ALL_TESTS();
}
