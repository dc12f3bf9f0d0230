// driftwing: the game's program. Parses the command line, builds the main
// scene and runs it on the chosen back-end.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessRun.h"
#include "scene/MainScene.h"

namespace {

constexpr int kUsageError = 2;

struct Options {
  bool headless = false;
  int64_t frames = 600;
  uint64_t seed = 1;
};

int RunHeadless(const Options& options) {
  engine::Random::Seed(options.seed);
  engine::Scene scene;
  driftwing::BuildMainScene(scene);
  platform::headless::RunStats stats = platform::headless::RunHeadless(scene, options.frames);
  nlohmann::json report = {
      {"frames", stats.frames},           {"sim_seconds", stats.simSeconds},
      {"wall_seconds", stats.wallSeconds}, {"objects", stats.objects},
      {"objects_peak", stats.objectsPeak}, {"seed", options.seed},
  };
  std::cout << report.dump() << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Driftwing: a wrap-around space-combat arcade game.", "driftwing"};
  Options options;
  app.add_flag("--headless", options.headless, "Run without window or sound, print a JSON report");
  app.add_option("--frames", options.frames, "Frames of 1/60 s to run (default 600)")
      ->check(CLI::Range(int64_t{0}, int64_t{1} << 40).description(""));
  app.add_option("--seed", options.seed, "Seed of the game's random source");
  app.set_version_flag("--version", DRIFTWING_VERSION);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "driftwing: " << e.what() << "\n"
              << "usage: driftwing [--headless] [--frames N] [--seed S] | --help | --version\n";
    return kUsageError;
  }

  if (!options.headless) {
    std::cerr << "driftwing: the window is not built yet; use --headless\n";
    return kUsageError;
  }
  return RunHeadless(options);
}
