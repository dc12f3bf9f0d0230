// The project's layering, checked on every source file's includes: arrows
// point down (engine, then the game's folders, then the authored scene, then
// the program), SDL stays in the back-ends, and the game's code never reaches
// a back-end or the scene. And the engine knows no game: its code names none
// of the game's types and none of the objects the game builds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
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
    // The player's controls steer the ship and put it back at its start,
    // its upgrades reapplied.
    {"controls", {"engine", "combat", "upgrades"}, false},
    // What the arena is seen through: the camera, the screenshot tool.
    {"view", {"engine"}, false},
    {"levels", {"engine", "combat", "upgrades", "controls"}, false},
    {"flow", {"engine", "combat", "upgrades", "controls", "levels"}, false},
    {"scene", {"engine", "combat", "upgrades", "controls", "view", "levels", "flow"}, false},
    // What drives the game from outside or watches it: it may see every game
    // folder, and nothing but the program sees it.
    {"drive",
     {"engine", "combat", "upgrades", "controls", "view", "levels", "flow", "scene"},
     false},
    {"platform", {"engine"}, true},
    {"app",
     {"engine", "combat", "upgrades", "controls", "view", "levels", "flow", "scene", "drive",
      "platform"},
     true},
};

// The back-ends draw and sound a frame's record (engine/FrameRecord.h),
// never the components behind it.
const char* const kComponentHeaders[] = {"engine/SpriteRenderer.h", "engine/MeshRenderer.h",
                                         "engine/LineRenderer.h",   "engine/ParticleEffect.h",
                                         "engine/WorldText.h",      "engine/TextLabel.h",
                                         "engine/Button.h",         "engine/UiPanel.h",
                                         "engine/Camera.h",         "engine/AudioSource.h"};

// The game's singletons are reached through their static `i` from anywhere in
// the game, so their headers may be included from any game folder.
const char* const kSingletons[] = {"flow/GameController.h", "flow/StaticData.h",
                                   "flow/SoundController.h"};
constexpr const char* kGameFolders[] = {"combat", "upgrades", "levels", "flow"};

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool IsGameFolder(const std::string& folder) {
  return std::any_of(std::begin(kGameFolders), std::end(kGameFolders),
                     [&](const char* f) { return folder == f; });
}

bool Allowed(const FolderRule& rule, const std::string& header) {
  const std::string target = header.substr(0, header.find('/'));
  if (target == rule.folder || Contains(rule.mayInclude, target)) return true;
  return IsGameFolder(rule.folder) && std::any_of(std::begin(kSingletons), std::end(kSingletons),
                                                  [&](const char* s) { return header == s; });
}

bool IsComponentHeader(const std::string& header) {
  return std::any_of(std::begin(kComponentHeaders), std::end(kComponentHeaders),
                     [&](const char* h) { return header == h; });
}

// Every .h and .cpp file under `dir`, as its path and its text.
template <class F>
void ForEachSource(const fs::path& dir, const F& visit) {
  if (!fs::exists(dir)) return;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    visit(entry.path(), text.str());
  }
}

void AddMatches(const std::string& text, const std::regex& pattern, std::set<std::string>& into) {
  for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m)
    into.insert((*m)[1].str());
}

// Every breach in one folder's files, as "file: header".
std::vector<std::string> Breaches(const fs::path& root, const FolderRule& rule) {
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  static const std::regex sdl(R"(^\s*#\s*include\s*[<"](SDL[^>"]*)[>"])");
  std::vector<std::string> found;
  ForEachSource(root / rule.folder, [&](const fs::path& path, const std::string& text) {
    const std::string file = fs::relative(path, root).generic_string();
    std::istringstream in(text);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!rule.maySeeSdl && std::regex_search(line, m, sdl))
        found.push_back(file + ": " + m[1].str());
      if (!std::regex_search(line, m, quoted) || m[1].str().find('/') == std::string::npos)
        continue;
      const std::string header = m[1].str();
      if (!Allowed(rule, header) ||
          (rule.folder == std::string("platform") && IsComponentHeader(header)))
        found.push_back(file + ": " + header);
    }
  });
  return found;
}

// Every folder with the game's code, the authored scene and what drives it.
constexpr const char* kGameCodeFolders[] = {"combat", "upgrades", "controls", "view",
                                            "levels", "flow",     "scene",    "drive"};

// What the game names: the types its headers declare (not those they only
// mention), and the object names (string literals shaped like "GamePlay" or
// "AdSkipButton") that its code builds and looks up.
struct GameNames {
  std::set<std::string> types, objects;
};

const std::regex& Declaration() {
  static const std::regex declared(
      R"(\b(?:class|struct|enum(?:\s+class)?)\s+(\w+)\s*(?:final\s*)?[:{])");
  return declared;
}

// A type the engine declares itself is the engine's, whatever the game nests
// under the same name (the game's GameController::Screen, engine::Screen).
GameNames CollectGameNames(const fs::path& root) {
  static const std::regex objectName(R"x("([A-Z][A-Za-z0-9]+)")x");
  GameNames names;
  for (const char* folder : kGameCodeFolders)
    ForEachSource(root / folder, [&](const fs::path& path, const std::string& text) {
      if (path.extension() == ".h") AddMatches(text, Declaration(), names.types);
      AddMatches(text, objectName, names.objects);
    });
  std::set<std::string> engineTypes;
  ForEachSource(root / "engine", [&](const fs::path&, const std::string& text) {
    AddMatches(text, Declaration(), engineTypes);
  });
  for (const std::string& type : engineTypes) names.types.erase(type);
  return names;
}

// One line of code without its comment, its string literals set apart.
void SplitLine(const std::string& line, std::string& code, std::vector<std::string>& literals) {
  bool inString = false;
  std::string literal;
  for (size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (inString) {
      if (c == '\\' && k + 1 < line.size()) {
        literal += line[++k];
      } else if (c == '"') {
        literals.push_back(literal);
        literal.clear();
        inString = false;
      } else {
        literal += c;
      }
      continue;
    }
    if (c == '/' && k + 1 < line.size() && line[k + 1] == '/') return;
    if (c == '\'') {  // a character: '"' opens no string
      const size_t close = line.find('\'', k + (line.compare(k, 2, "'\\") == 0 ? 3 : 2));
      k = close == std::string::npos ? line.size() : close;
      code += ' ';
      continue;
    }
    if (c == '"') {
      inString = true;
      code += ' ';
      continue;
    }
    code += c;
  }
}

// Every place where the engine's code names one of the game's types or
// objects, as "file: name". Comments may speak of the game.
std::vector<std::string> GameNamesInEngine(const fs::path& root, const GameNames& names) {
  static const std::regex identifier(R"(\b[A-Za-z_]\w*)");
  std::vector<std::string> found;
  ForEachSource(root / "engine", [&](const fs::path& path, const std::string& text) {
    const std::string file = fs::relative(path, root).generic_string();
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      std::string code;
      std::vector<std::string> literals;
      SplitLine(line, code, literals);
      for (const std::string& literal : literals)
        if (names.objects.count(literal)) found.push_back(file + ": \"" + literal + "\"");
      for (std::sregex_iterator m(code.begin(), code.end(), identifier), end; m != end; ++m)
        if (names.types.count(m->str())) found.push_back(file + ": " + m->str());
    }
  });
  std::sort(found.begin(), found.end());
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

TEST(LayeringTest, TheEngineNamesNoGameTypeAndNoGameObject) {
  const fs::path root = DRIFTWING_SOURCE_DIR;
  const GameNames names = CollectGameNames(root);
  ASSERT_TRUE(names.types.count("GameController") && names.objects.count("MainMenuContainer"))
      << "the game's names are read from its folders";
  EXPECT_EQ(GameNamesInEngine(root, names), std::vector<std::string>{});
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
  // A back-end reading a component instead of the frame's record.
  fs::create_directories(root / "platform");
  std::ofstream(root / "platform" / "Reads.cpp") << "#include \"engine/FrameRecord.h\"\n"
                                                 << "#include \"engine/SpriteRenderer.h\"\n";
  const auto platform = std::find_if(std::begin(kRules), std::end(kRules), [](const FolderRule& r) {
    return r.folder == std::string("platform");
  });
  EXPECT_EQ(Breaches(root, *platform),
            (std::vector<std::string>{"platform/Reads.cpp: engine/SpriteRenderer.h"}));
  fs::remove_all(root);
}

// And so is an engine file that names a game type or a game object in its
// code, while its comments and the game's forward declarations do not count.
TEST(LayeringTest, TheEngineNamingTheGameIsCaught) {
  const fs::path root =
      fs::temp_directory_path() / ("driftwing-naming-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "combat");
  fs::create_directories(root / "scene");
  fs::create_directories(root / "engine");
  std::ofstream(root / "combat" / "Laser.h") << "namespace engine { class Scene; }\n"
                                             << "class Laser final : public Behaviour {};\n";
  std::ofstream(root / "scene" / "Menus.cpp") << "Build(\"MainMenuContainer\");\n";
  std::ofstream(root / "engine" / "Scene.cpp")
      << "Scene* s;  // the Laser and the \"MainMenuContainer\" may be spoken of\n"
      << "Laser* laser = Find(\"MainMenuContainer\");\n"
      << "Log(\"a \\\"quoted\\\" Laser\");\n";
  EXPECT_EQ(GameNamesInEngine(root, CollectGameNames(root)),
            (std::vector<std::string>{"engine/Scene.cpp: \"MainMenuContainer\"",
                                      "engine/Scene.cpp: Laser"}));
  fs::remove_all(root);
}

}  // namespace
