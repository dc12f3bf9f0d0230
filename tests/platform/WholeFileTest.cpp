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
#include <thread>
#include <tuple>

#include "platform/WholeFile.h"

#ifndef __EMSCRIPTEN__
#include <sys/inotify.h>
#endif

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

ino_t Inode(const fs::path& file) {
  struct stat info {};
  return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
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

// A link to a file yet to be made made a file in the link's place.
TEST_F(WholeFileTest, ALinkToNoFileMakesTheFile) {
  struct Case {
    const char* link;
    const char* target;  // relative to the link's folder unless absolute
    const char* made;    // under the test's folder
  } cases[] = {
      {"relative.png", "made.png", "made.png"},
      {"into-a-folder.png", "sub/made.png", "sub/made.png"},
      {"chained.png", "relative.png", "made.png"},  // a link to the first link
  };
  fs::create_directory(folder / "sub");
  fs::create_symlink(folder / "absolute-made.png", folder / "absolute.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    fs::remove(folder / c.made);
    fs::create_symlink(c.target, folder / c.link);
    std::string error;
    ASSERT_TRUE(Write(folder / c.link, error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder / c.link));
    EXPECT_EQ(Read(folder / c.made), kContent);
  }
  std::string error;
  ASSERT_TRUE(Write(folder / "absolute.png", error)) << error;
  EXPECT_EQ(Read(folder / "absolute-made.png"), kContent);
  EXPECT_EQ(
      Listing(),
      "absolute-made.png absolute.png chained.png into-a-folder.png made.png relative.png sub ");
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

// Nothing reading the pipe: it fails at once, where it used to wait for a
// reader for ever.
TEST_F(WholeFileTest, APipeThatNothingReadsFailsAtOnce) {
  const fs::path pipe = folder / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(Write(pipe, error));
  EXPECT_EQ(error, "cannot write " + pipe.string() + ": nothing reads from the pipe");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(Listing(), "pipe ");
}

// Standard output, named "-" or by a name of its file, is written where it
// stands: a file it is is neither replaced nor truncated.
TEST_F(WholeFileTest, StandardOutputIsWrittenInPlace) {
  const fs::path out = folder / "out";
  for (const std::string name : {"-", "/dev/stdout", "out-link"}) {
    SCOPED_TRACE(name);
    fs::remove(out);
    fs::remove(folder / "out-link");
    Put(out, "head ");
    fs::create_symlink(out, folder / "out-link");
    const ino_t before = Inode(out);
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int fd = open(out.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    dup2(fd, STDOUT_FILENO);
    close(fd);
    const std::string path = name == "out-link" ? (folder / name).string() : name;
    const bool isOutput = platform::IsStandardOutput(path);
    std::string error;
    const bool written = platform::WriteWholeFile(path, "picture", 7, error);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_TRUE(isOutput);
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(Read(out), "head picture");
    EXPECT_EQ(Inode(out), before);
    EXPECT_EQ(Listing(), "out out-link ");
  }
  EXPECT_FALSE(platform::IsStandardOutput((folder / "out").string()));
}

// A message shows a name with control bytes escaped, whole.
TEST_F(WholeFileTest, AFailureShowsTheNamePrintable) {
  const std::string path = (folder / "no\x1b[2J" / std::string(100, 'n')).string();
  std::string error;
  EXPECT_FALSE(platform::WriteWholeFile(path, "x", 1, error));
  EXPECT_EQ(error, "cannot write " + (folder / "no\\x1b[2J" / std::string(100, 'n')).string() +
                       ": No such file or directory");
}

// The web build has neither processes to fork nor signals to send.
#ifndef __EMSCRIPTEN__
// Waits until a file whose name ends in ".part" is made in the folder
// watched by `watch` (inotify), then sends `signal` to the process.
void SignalOnTemporaryFile(int watch, int signal) {
  alignas(inotify_event) char events[4096];
  while (true) {
    const ssize_t got = read(watch, events, sizeof events);
    if (got <= 0) return;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      const std::string name = event->len > 0 ? event->name : "";
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0) {
        kill(getpid(), signal);
        return;
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

// Interrupted, told to end, hung up on, quit or sent a user's signal while
// the temporary file is there (the signal sent as soon as it is made, while
// 64 MiB are still to be written and synced): the file goes, and the signal
// ends the program as it would have (a quit dumps no core here).
TEST_F(WholeFileTest, AnEndingSignalLeavesNoTemporaryFile) {
  GTEST_FLAG_SET(death_test_style, "fast");  // a fork: the same folder
  const std::string big(size_t{64} << 20, 'b');
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          const rlimit noCore{};
          setrlimit(RLIMIT_CORE, &noCore);
          std::signal(signal, SIG_DFL);
          const int watch = inotify_init1(IN_CLOEXEC);
          if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0) _exit(2);
          std::thread(SignalOnTemporaryFile, watch, signal).detach();
          std::string error;
          platform::WriteWholeFile((folder / "big.png").string(), big.data(), big.size(), error);
          _exit(0);
        },
        testing::KilledBySignal(signal), "");
    EXPECT_EQ(Listing(), "");
  }
}
#endif

// A growing file (a recording): the name keeps what it held until Finish
// renames the file into place, through a link onto its target; a file given
// up is removed; a pipe, a device or a folder is refused before anything is
// made, and so is a missing folder.
TEST_F(WholeFileTest, AGrowingFileReplacesItsNameOnlyWhenFinished) {
  Put(folder / "r.txt", "old");
  {
    platform::GrowingFile file((folder / "r.txt").string());
    bool notRegular = true;
    EXPECT_EQ(file.Check(notRegular), "");
    EXPECT_FALSE(notRegular);
    ASSERT_EQ(file.Append("line 1\n", 7), 0);
    ASSERT_EQ(file.Append("line 2\n", 7), 0);
    EXPECT_EQ(Read(folder / "r.txt"), "old");
    EXPECT_EQ(file.Finish(), 0);
    EXPECT_EQ(Read(folder / "r.txt"), "line 1\nline 2\n");
  }
  {
    platform::GrowingFile given_up((folder / "r.txt").string());
    ASSERT_EQ(given_up.Append("x\n", 2), 0);
  }
  EXPECT_EQ(Read(folder / "r.txt"), "line 1\nline 2\n");
  EXPECT_EQ(Listing(), "r.txt ");

  fs::create_symlink("target.txt", folder / "link.txt");
  platform::GrowingFile linked((folder / "link.txt").string());
  ASSERT_EQ(linked.Append("y\n", 2), 0);
  ASSERT_EQ(linked.Finish(), 0);
  EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
  EXPECT_EQ(Read(folder / "target.txt"), "y\n");

  // A named pipe made through node's file system is a plain file there.
#ifndef __EMSCRIPTEN__
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
#else
  Put(folder / "pipe", "");
#endif
  for (const auto& [path, reason, refused] :
       {std::tuple<std::string, std::string, bool>{"/dev/null", "not a regular file", true},
        {folder.string(), "not a regular file", true},
        {(folder / "no" / "r.txt").string(), "No such file or directory", false}}) {
    SCOPED_TRACE(path);
    bool notRegular = false;
    EXPECT_EQ(platform::GrowingFile(path).Check(notRegular), reason);
    EXPECT_EQ(notRegular, refused);
  }
#ifndef __EMSCRIPTEN__
  bool notRegular = false;
  EXPECT_EQ(platform::GrowingFile((folder / "pipe").string()).Check(notRegular),
            "not a regular file");
  EXPECT_TRUE(notRegular);
#endif
  EXPECT_EQ(Listing(), "link.txt pipe r.txt target.txt ");
}

// Node's file system has no file-size limit (setrlimit and SIGXFSZ are
// stand-ins there).
#ifndef __EMSCRIPTEN__

// The part of an append that a full disk (here the file size limit) cut is
// taken back: the file keeps the appends that got there whole, and nothing
// after the failure is written.
TEST_F(WholeFileTest, AGrowingFileKeepsOnlyTheAppendsWrittenWhole) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  platform::GrowingFile file((folder / "r.txt").string());
  const std::string line(1000, 'l');
  ASSERT_EQ(file.Append(line.data(), line.size()), 0);
  rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int failure = 0;
  for (int k = 0; k < 10 && failure == 0; ++k) failure = file.Append(line.data(), line.size());
  const int later = file.Append("z", 1);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(failure, EFBIG);
  EXPECT_EQ(later, EFBIG);
  EXPECT_EQ(platform::GrowingFile::Reason(failure), "File too large");
  EXPECT_EQ(file.Finish(), 0);
  EXPECT_EQ(Read(folder / "r.txt"), line + line + line + line);
  EXPECT_EQ(Listing(), "r.txt ");
}
#endif

// Reading a script: a regular file only, never waiting on a pipe or a
// device, at most `limit` bytes.
TEST_F(WholeFileTest, OnlyARegularFileIsRead) {
  Put(folder / "script.txt", "frames 1\n");
  const fs::path pipe = folder / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const int writer = open(pipe.c_str(), O_RDWR);  // a writer that never writes
  ASSERT_GE(writer, 0);
  struct Case {
    std::string path;
    size_t limit;
    const char* text;
    const char* reason;
  } cases[] = {
      {(folder / "script.txt").string(), 100, "frames 1\n", ""},
      {(folder / "script.txt").string(), 6, "frames", ""},
      {pipe.string(), 100, "", "not a regular file"},
      {"/dev/zero", 100, "", "not a regular file"},
      {folder.string(), 100, "", "Is a directory"},
      {(folder / "missing.txt").string(), 100, "", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string text, reason;
    EXPECT_EQ(platform::ReadWholeFile(c.path, c.limit, text, reason), *c.reason == '\0');
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(reason, c.reason);
  }
  close(writer);
}

}  // namespace
