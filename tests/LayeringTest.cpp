// The project's layering, checked on every source file's includes: arrows
// point down (engine, then the game's folders, then the authored scene, then
// the program), SDL stays in the back-ends, and the game's code never reaches
// a back-end or the scene.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct FolderRule {
  const char* folder;
  std::vector<std::string> mayInclude;  // project folders, besides its own
  bool maySeeSdl;
};

// The game folders in order: each builds on the ones before it.
const FolderRule kRules[] = {
    {"engine", {}, false},
    {"combat", {"engine"}, false},
    {"upgrades", {"engine", "combat"}, false},
    {"levels", {"engine", "combat", "upgrades"}, false},
    {"flow", {"engine", "combat", "upgrades", "levels"}, false},
    {"scene", {"engine", "combat", "upgrades", "levels", "flow"}, false},
    // What drives the game from outside or watches it: it may see every game
    // folder, and nothing but the program sees it.
    {"drive", {"engine", "combat", "upgrades", "levels", "flow", "scene"}, false},
    {"platform", {"engine"}, true},
    {"app", {"engine", "combat", "upgrades", "levels", "flow", "scene", "drive", "platform"}, true},
};

// The game's singletons are reached through their static `i` from anywhere in
// the game, so their headers may be included from any game folder.
const char* const kSingletons[] = {"flow/GameController.h", "flow/StaticData.h",
                                   "flow/SoundController.h"};
constexpr const char* kGameFolders[] = {"combat", "upgrades", "levels", "flow"};

struct Exception {
  const char* file;
  const char* header;
  const char* reason;
};
const Exception kExceptions[] = {
    {"combat/PlayerInput.cpp", "upgrades/ShipUpgrades.h",
     "the player's restart reapplies the ship's upgrades (RefreshShipData)"},
};

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool IsGameFolder(const std::string& folder) {
  return std::any_of(std::begin(kGameFolders), std::end(kGameFolders),
                     [&](const char* f) { return folder == f; });
}

bool Allowed(const FolderRule& rule, const std::string& file, const std::string& header) {
  const std::string target = header.substr(0, header.find('/'));
  if (target == rule.folder || Contains(rule.mayInclude, target)) return true;
  if (IsGameFolder(rule.folder) && std::any_of(std::begin(kSingletons), std::end(kSingletons),
                                               [&](const char* s) { return header == s; }))
    return true;
  return std::any_of(std::begin(kExceptions), std::end(kExceptions), [&](const Exception& e) {
    return file == e.file && header == e.header;
  });
}

// Every breach in one folder's files, as "file: header".
std::vector<std::string> Breaches(const fs::path& root, const FolderRule& rule) {
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  static const std::regex sdl(R"(^\s*#\s*include\s*[<"](SDL[^>"]*)[>"])");
  std::vector<std::string> found;
  const fs::path dir = root / rule.folder;
  if (!fs::exists(dir)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), root).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!rule.maySeeSdl && std::regex_search(line, m, sdl)) found.push_back(file + ": " + m[1].str());
      if (std::regex_search(line, m, quoted) && m[1].str().find('/') != std::string::npos &&
          !Allowed(rule, file, m[1].str()))
        found.push_back(file + ": " + m[1].str());
    }
  }
  return found;
}

TEST(LayeringTest, EveryIncludePointsDownOrIsListed) {
  const fs::path root = DRIFTWING_SOURCE_DIR;
  ASSERT_TRUE(fs::exists(root / "engine" / "Scene.h")) << root;
  for (const FolderRule& rule : kRules) {
    SCOPED_TRACE(rule.folder);
    EXPECT_EQ(Breaches(root, rule), std::vector<std::string>{});
  }
}

// The check itself: a header that breaks the rules is caught.
TEST(LayeringTest, AnUpwardArrowIsCaught) {
  const fs::path root =
      fs::temp_directory_path() / ("driftwing-layering-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "combat");
  std::ofstream(root / "combat" / "Up.h") << "#include \"scene/MainScene.h\"\n"
                                          << "#include <SDL.h>\n"
                                          << "#include \"engine/Scene.h\"\n";
  EXPECT_EQ(Breaches(root, kRules[1]),
            (std::vector<std::string>{"combat/Up.h: scene/MainScene.h", "combat/Up.h: SDL.h"}));
  fs::remove_all(root);
}

}  // namespace
