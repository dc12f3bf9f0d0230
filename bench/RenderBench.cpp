// Cost of drawing one 720 x 1280 picture on the software path (the window's
// fallback without a GPU, and every screenshot): 600 vector sprites (ship
// hulls and bolts, turned every which way) and 50 cached labels. The game
// itself never shows more than a dozen ships; 100 is the stress case. And
// one whole screenshot of a level-100 fight ("k"): the off-screen renderer
// made, the picture drawn, encoded as PNG and written. And the picture alone
// of a level-100 fight as `--start-level 100 --upgrade all=max --bot` plays
// it, at a small phone's size and a large one's.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "drive/Bot.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlPlatform.h"
#include "scene/MainScene.h"
#include "upgrades/Loadout.h"

namespace {

constexpr int kW = 720, kH = 1280;

std::shared_ptr<const engine::VectorArt> Hull() {
  engine::VectorArt art;
  const std::vector<glm::vec2> outline{{0, 0.5f},  {0.42f, -0.4f},   {0.14f, -0.22f},
                                       {0, -0.3f}, {-0.14f, -0.22f}, {-0.42f, -0.4f}};
  art.paths.push_back({outline, {1, 1, 1, 0.18f}, true, true});
  art.paths.push_back({outline, {1, 1, 1, 1}, true, false, 0.06f});
  art.paths.push_back(
      {{{0, 0.2f}, {0.07f, 0}, {0, -0.08f}, {-0.07f, 0}}, {1, 1, 1, 0.9f}, true, true});
  return std::make_shared<const engine::VectorArt>(std::move(art));
}

std::shared_ptr<const engine::VectorArt> Bolt() {
  engine::VectorArt art;
  const std::vector<glm::vec2> diamond{{0, 0.5f}, {0.3f, 0}, {0, -0.5f}, {-0.3f, 0}};
  art.paths.push_back({diamond, {1, 1, 1, 0.55f}, true, true});
  art.paths.push_back({diamond, {1, 1, 1, 1}, true, false, 0.12f});
  return std::make_shared<const engine::VectorArt>(std::move(art));
}

engine::Screen Portrait() {
  engine::Screen s;
  s.width = kW;
  s.height = kH;
  return s;
}

// `ships` ships and 600 − `ships` bolts over a 5 x 10 arena, and 50 labels in
// a grid.
void BuildCrowd(engine::Scene& scene, int ships) {
  scene.SetScreen(Portrait());
  scene.CreateObject("MainCamera").AddComponent<engine::Camera>(5.0f);
  const auto hull = Hull(), bolt = Bolt();
  for (int k = 0; k < 600; ++k) {
    engine::SceneObject& o = scene.CreateObject("sprite");
    const bool ship = k % (600 / ships) == 0;
    const float x = -2.7f + 5.4f * static_cast<float>((k * 37) % 101) / 100.0f;
    const float y = -4.8f + 9.6f * static_cast<float>((k * 53) % 97) / 96.0f;
    o.GetTransform().SetPosition({x, y, 0});
    o.GetTransform().SetRotation(engine::RotationZ(static_cast<float>(k * 29 % 360)));
    o.AddComponent<engine::SpriteRenderer>(ship ? hull : bolt,
                                           ship ? glm::vec2(0.7f) : glm::vec2(0.08f, 0.22f),
                                           engine::Color{0.3f, 0.95f, 1, 1});
  }
  for (int k = 0; k < 50; ++k) {
    const engine::UiRect rect{
        {0.0f, 0.0f}, {90.0f + 180.0f * (k % 4), 60.0f + 100.0f * (k / 4)}, {170, 40}};
    scene.CreateObject("label").AddComponent<engine::TextLabel>("Щит " + std::to_string(k) + " ok",
                                                                rect, 24.0f);
  }
  scene.Load();
}

class Offscreen {
 public:
  Offscreen() {
    std::string error;
    renderer =
        platform::sdl::OffscreenRenderer::Create(kW, kH, platform::sdl::kDefaultFontPath, error);
    if (!renderer) throw std::runtime_error(error);
  }
  platform::sdl::SdlLibraries libraries{false};
  std::unique_ptr<platform::sdl::OffscreenRenderer> renderer;
};

void RunPictures(benchmark::State& state, engine::Scene& scene, bool glow) {
  Offscreen off;
  off.renderer->Scene().SetGlow(glow);
  off.renderer->Render(scene.RecordNow());  // rasterises the labels once
  for (auto _ : state) off.renderer->Render(scene.RecordNow());
  state.counters["triangles"] = static_cast<double>(off.renderer->Scene().Triangles());
  state.counters["rasterisations"] = static_cast<double>(off.renderer->Text().Rasterisations());
}

// The target: at most 4 ms (median).
void BM_Picture600SpritesAnd50Labels(benchmark::State& state) {
  engine::Scene scene;
  BuildCrowd(scene, static_cast<int>(state.range(0)));
  RunPictures(state, scene, state.range(1) != 0);
}
BENCHMARK(BM_Picture600SpritesAnd50Labels)
    ->ArgNames({"ships", "glow"})
    ->ArgsProduct({{20, 100}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The main menu over the star field, as the game starts.
void BM_PictureMainMenu(benchmark::State& state) {
  engine::Scene scene;
  scene.SetScreen(Portrait());
  driftwing::BuildMainScene(scene);
  platform::headless::HeadlessPlatform platform;
  platform::headless::RunHeadless(scene, 1, &platform);
  RunPictures(state, scene, true);
  scene.SetPlatform(nullptr);
}
BENCHMARK(BM_PictureMainMenu)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// One screenshot as the tool takes it (the platform's SavePicture), of
// level 100 five seconds into the fight against the fully upgraded gunner
// ship. The target: at most 30 ms (median).
void BM_ScreenshotOfLevel100(benchmark::State& state) {
  platform::sdl::SdlLibraries libraries{false};
  driftwing::Loadout loadout;
  if (!driftwing::ParseLoadout(std::string("Gunner"), {"all=max"}, loadout).empty())
    throw std::logic_error("loadout");
  platform::headless::HeadlessPlatform headless;
  engine::Scene scene;
  scene.SetScreen(Portrait());
  engine::FrameGate& gate = driftwing::BuildMainScene(scene, loadout, 100);
  platform::headless::RunHeadless(scene, 300, &headless, &gate);
  platform::sdl::SdlPlatform sdl(platform::sdl::kDefaultFontPath, false);
  const std::string path =
      (std::filesystem::temp_directory_path() / "driftwing-bench-shot.png").string();
  std::string error;
  for (auto _ : state)
    if (!sdl.SavePicture(scene.RecordNow(), kW, kH, path, error)) throw std::runtime_error(error);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
  scene.SetPlatform(nullptr);
}
BENCHMARK(BM_ScreenshotOfLevel100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The picture (drawing only, no PNG) of level 100 with every upgrade at its
// last level, 200 frames into the fight as the bot plays it, at width x
// height. The targets: at most 1.3 ms at 720 x 1280, 2.5 ms at 1080 x 2400.
void BM_PictureOfLevel100Fight(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  platform::sdl::SdlLibraries libraries{false};
  driftwing::Loadout loadout;
  if (!driftwing::ParseLoadout(std::nullopt, {"all=max"}, loadout).empty())
    throw std::logic_error("loadout");
  driftwing::Bot bot;
  platform::headless::HeadlessPlatform headless;
  engine::Scene scene;
  engine::Screen screen;
  screen.width = w;
  screen.height = h;
  scene.SetScreen(screen);
  scene.Random().Seed(1);
  bot.ship = loadout.ship;
  scene.SetInputSource(&bot);
  engine::FrameGate& gate = driftwing::BuildMainScene(scene, loadout, 100);
  platform::headless::RunHeadless(scene, 200, &headless, &gate);
  std::string error;
  auto renderer =
      platform::sdl::OffscreenRenderer::Create(w, h, platform::sdl::kDefaultFontPath, error);
  if (!renderer) throw std::runtime_error(error);
  renderer->Render(scene.RecordNow());  // rasterises the labels once
  for (auto _ : state) renderer->Render(scene.RecordNow());
  state.counters["triangles"] = static_cast<double>(renderer->Scene().Triangles());
  renderer.reset();
  scene.SetPlatform(nullptr);
}
BENCHMARK(BM_PictureOfLevel100Fight)
    ->ArgNames({"w", "h"})
    ->Args({720, 1280})
    ->Args({1080, 2400})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
