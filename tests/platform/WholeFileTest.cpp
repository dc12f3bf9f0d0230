// Files written whole or not at all: what is left on disk after each way a
// write can fail, and that devices and links are written where they point.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/WholeFile.h"

namespace fs = std::filesystem;

namespace {

const std::string kContent(100000, 'p');

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("driftwing-file-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
  }

  // The names in the folder, sorted, so that a temporary file left behind
  // shows.
  std::string Listing() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.insert(entry.path().filename().string());
    std::string listing;
    for (const std::string& name : names) listing += name + " ";
    return listing;
  }

  bool Write(const fs::path& file, std::string& error) const {
    return platform::WriteWholeFile(file.string(), kContent.data(), kContent.size(), error);
  }

  fs::path folder;
};

TEST_F(WholeFileTest, ANewFileAndAReplacedOneHoldExactlyTheContent) {
  std::string error;
  ASSERT_TRUE(Write(folder / "new.png", error)) << error;
  EXPECT_EQ(Read(folder / "new.png"), kContent);
  Put(folder / "old.png", std::string(300000, 'o'));
  ASSERT_TRUE(Write(folder / "old.png", error)) << error;
  EXPECT_EQ(Read(folder / "old.png"), kContent);
  EXPECT_EQ(Listing(), "new.png old.png ");
}

// A full disk left a PNG cut short. Here the file size limit stands in for
// the disk: the write fails part of the way through.
TEST_F(WholeFileTest, AWriteThatFailsHalfWayLeavesTheOldFileAndNoOther) {
  Put(folder / "shot.png", "old picture");
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool written = Write(folder / "shot.png", error);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(error, "cannot write " + (folder / "shot.png").string() + ": File too large");
  EXPECT_EQ(Read(folder / "shot.png"), "old picture");
  EXPECT_EQ(Listing(), "shot.png ");
}

struct FailureCase {
  const char* path;  // under the test's folder unless absolute
  const char* reason;
};

constexpr FailureCase kFailures[] = {
    {"missing-folder/shot.png", "No such file or directory"},
    {"a-folder", "Is a directory"},
    {"a-file/shot.png", "Not a directory"},
    {"", "No such file or directory"},
    {"/dev/full", "No space left on device"},
};

TEST_F(WholeFileTest, EachFailureSaysWhyAndLeavesNothing) {
  fs::create_directory(folder / "a-folder");
  Put(folder / "a-file", "x");
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.path);
    const std::string path =
        *c.path == '/' || *c.path == '\0' ? std::string(c.path) : (folder / c.path).string();
    std::string error;
    EXPECT_FALSE(platform::WriteWholeFile(path, kContent.data(), kContent.size(), error));
    EXPECT_EQ(error, "cannot write " + path + ": " + c.reason);
    EXPECT_EQ(Listing(), "a-file a-folder ");
    EXPECT_TRUE(fs::is_empty(folder / "a-folder"));
  }
  // A device is written in place: /dev/full is still there, still a device.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(WholeFileTest, AReadOnlyFolderOrFileIsPermissionDenied) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root writes into read-only folders, so there is no permission to be "
                    "denied (the program's cases app_screenshot_in_a_read_only_folder and "
                    "app_screenshot_over_a_read_only_file run as the user nobody instead)";
  fs::create_directory(folder / "readonly");
  fs::permissions(folder / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(Write(folder / "readonly" / "shot.png", error));
  EXPECT_NE(error.find(": Permission denied"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_empty(folder / "readonly"));

  // A read-only file in a folder that may be written is kept as it is.
  Put(folder / "kept.png", "old");
  fs::permissions(folder / "kept.png", fs::perms::owner_read);
  EXPECT_FALSE(Write(folder / "kept.png", error));
  EXPECT_NE(error.find(": Permission denied"), std::string::npos) << error;
  EXPECT_EQ(Read(folder / "kept.png"), "old");
}

// Replacing goes through the link: the link stays, what it names changes.
TEST_F(WholeFileTest, ALinkIsWrittenThrough) {
  Put(folder / "real.png", "old");
  fs::create_symlink(folder / "real.png", folder / "link.png");
  std::string error;
  ASSERT_TRUE(Write(folder / "link.png", error)) << error;
  EXPECT_TRUE(fs::is_symlink(folder / "link.png"));
  EXPECT_EQ(Read(folder / "real.png"), kContent);
}

TEST_F(WholeFileTest, APipeIsWrittenInPlace) {
  const fs::path pipe = folder / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opened for reading first, without waiting, so that the writer does not
  // block; the pipe holds 64 KiB, so the content is read as it comes.
  const std::string small(1000, 'q');
  const int fd = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  std::string error;
  ASSERT_TRUE(platform::WriteWholeFile(pipe.string(), small.data(), small.size(), error)) << error;
  char buffer[2000];
  EXPECT_EQ(read(fd, buffer, sizeof buffer), 1000);
  close(fd);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(Listing(), "pipe ");
}

}  // namespace
