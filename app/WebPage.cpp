#include "app/WebPage.h"

#include <emscripten.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "combat/PlayerInput.h"
#include "combat/SceneNames.h"
#include "drive/Bot.h"
#include "drive/SceneDump.h"
#include "drive/ScriptRecorder.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/UiEventSystem.h"
#include "flow/PausedText.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlLibraries.h"
#include "scene/MainScene.h"

namespace app {
namespace {

// Passes kept for the page's measurements (about two minutes at 60 a second).
constexpr size_t kMaxPasses = 8192;

// One pass of the loop, as the page measures it.
struct Pass {
  double ms;   // wasm time from the events to the present
  int frames;  // game frames of 1/60 s it ran
};

// Everything the page's loop uses, on the heap for the life of the page.
// Declared so that each part outlives those that use it: the libraries, the
// bot and the scene outlive the window that plays them.
struct PageGame {
  platform::sdl::SdlLibraries libraries{true};
  driftwing::Bot bot;
  engine::Scene scene;
  std::unique_ptr<platform::sdl::GameWindow> window;
  std::vector<Pass> passes;
  double firstFrameMs = -1;  // from the navigation's start to the first picture
  std::string reply;         // the last answer handed to JavaScript
  // ?record: the replay so far, and its writer.
  std::ostringstream replay;
  std::optional<driftwing::ScriptRecorder> recorder;
};

std::unique_ptr<PageGame> page;

void RunPass(void*) {
  PageGame& game = *page;
  const uint64_t framesBefore = game.scene.FrameCount();
  const double start = emscripten_get_now();
  const bool goOn = game.window->Step();
  const double end = emscripten_get_now();
  if (game.passes.size() < kMaxPasses)
    game.passes.push_back({end - start, static_cast<int>(game.scene.FrameCount() - framesBefore)});
  if (game.firstFrameMs < 0 && game.window->Presented() > 0) game.firstFrameMs = end;
  if (goOn) return;
  emscripten_cancel_main_loop();
  EM_ASM(if (Module.onGameEnded) Module.onGameEnded(););
}

// The player's ship's heading in degrees (counter-clockwise from up), or
// NaN while no player's ship is in play.
double PlayerHeading(const engine::Scene& scene) {
  const driftwing::PlayerInput* player = scene.FindFirst<driftwing::PlayerInput>();
  if (!player) return std::nan("");
  return player->Object().GetTransform().EulerAngles().z;
}

}  // namespace

int RunInPage(const BuildGameFn& build, bool bot, std::optional<driftwing::ScriptSettings> record) {
  page = std::make_unique<PageGame>();
  if (!page->libraries.Ok()) {
    std::cerr << "driftwing: " << page->libraries.Error() << "\n";
    return 1;
  }
  platform::sdl::WindowSettings settings;
  settings.gate = &build(page->scene, page->bot);
  settings.pausedText = driftwing::PausedTextNow;
  if (bot) settings.input = &page->bot;
  if (record) {
    record->exitButtonHidden = true;  // as the page shows the main menu
    page->recorder.emplace(page->replay);
    page->recorder->WriteSettings(*record);
    settings.frameRan = [](const engine::Scene& scene) { page->recorder->FrameRan(scene); };
  }
  page->window = std::make_unique<platform::sdl::GameWindow>(page->scene, settings);
  if (std::string error = page->window->Open(); !error.empty()) {
    std::cerr << "driftwing: " << error << "\n";
    return 1;
  }
  page->window->Start();
  driftwing::HideExitButton(page->scene);  // found once the scene is loaded
  // 0 frames a second: the browser's animation frames pace the loop. Not
  // simulating an endless loop lets main() return and keeps its callers'
  // objects intact.
  emscripten_set_main_loop_arg(RunPass, nullptr, 0, 0);
  return 0;
}

}  // namespace app

// The page's window on the game, for its test and its measurements. Each
// returns JSON text that stays valid until the next call.
extern "C" {

// The scripted runs' dump line: what a player sees now.
EMSCRIPTEN_KEEPALIVE const char* driftwing_dump() {
  if (!app::page) return "{}";
  app::page->reply = driftwing::DumpScene(app::page->scene);
  return app::page->reply.c_str();
}

// What the page's test needs beyond the dump: the pressable buttons'
// rectangles in canvas pixels ([x, y, width, height] from the top-left),
// the player's ship's heading (null when none is in play), frames run,
// pictures shown, whether the game is paused, the screen's size in pixels,
// and the first picture's time.
EMSCRIPTEN_KEEPALIVE const char* driftwing_state() {
  if (!app::page || !app::page->window) return "{}";
  const app::PageGame& game = *app::page;
  const engine::Screen& screen = game.scene.GetScreen();
  nlohmann::json buttons = nlohmann::json::object();
  for (const engine::Button* b : engine::UiEventSystem::PressableButtons(game.scene)) {
    const engine::PixelRect r = b->Rect().Resolve(screen);
    buttons[b->Object().Name()] = {r.min.x, r.min.y, r.size.x, r.size.y};
  }
  const double heading = app::PlayerHeading(game.scene);
  const nlohmann::json state = {
      {"buttons", buttons},
      {"heading", std::isnan(heading) ? nlohmann::json(nullptr) : nlohmann::json(heading)},
      {"frames", game.scene.FrameCount()},
      {"presented", game.window->Presented()},
      {"paused", game.window->Paused()},
      {"screen", {screen.width, screen.height}},
      {"firstFrameMs", game.firstFrameMs},
  };
  app::page->reply = state.dump();
  return app::page->reply.c_str();
}

// ?record: the replay script of the page's session so far, ending on the
// state hash of the last frame run; empty when the page does not record.
EMSCRIPTEN_KEEPALIVE const char* driftwing_replay() {
  if (!app::page || !app::page->recorder) return "";
  app::page->reply = app::page->replay.str() + app::page->recorder->Ending(app::page->scene);
  return app::page->reply.c_str();
}

// The passes measured since the last call, as [[ms, frames], ...]; the
// next call starts afresh.
EMSCRIPTEN_KEEPALIVE const char* driftwing_take_passes() {
  if (!app::page) return "[]";
  nlohmann::json passes = nlohmann::json::array();
  for (const app::Pass& p : app::page->passes) passes.push_back({p.ms, p.frames});
  app::page->passes.clear();
  app::page->reply = passes.dump();
  return app::page->reply.c_str();
}

}  // extern "C"
