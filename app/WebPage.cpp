#include "app/WebPage.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "controls/PlayerInput.h"
#include "drive/Bot.h"
#include "drive/SceneDump.h"
#include "drive/ScriptRecorder.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/UiEventSystem.h"
#include "flow/GameController.h"
#include "flow/PausedText.h"
#include "platform/FramePacer.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlAudio.h"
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

// The ?perf measurement. Its passes run one game frame each, whatever the
// time: the window's clock is the count of passes, 1/60 s apiece. The first
// kPerfWarmupFrames of the fight (the fleet coming in) are not timed.
constexpr int kPerfWarmupFrames = 180;
constexpr int kFramesPerSecond = 60;

struct PerfRun {
  size_t frames = 0;  // to time
  int warmup = kPerfWarmupFrames;
  int64_t passes = 0;
  bool fightSeen = false;
  bool reported = false;
  std::vector<double> ms;  // each timed pass: a frame and its picture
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
  std::optional<PerfRun> perf;
  double firstFrameMs = -1;  // from the navigation's start to the first picture
  bool fighting = false;     // as last told to the page (Module.onFight)
  std::string reply;         // the last answer handed to JavaScript
  // ?record: the replay so far, and its writer.
  std::ostringstream replay;
  std::optional<driftwing::ScriptRecorder> recorder;
};

std::unique_ptr<PageGame> page;

// The page held sideways on a phone: the game pauses until it is upright,
// from its first frame on (which applies the session's language to every
// text, the hint included). And a page that opens on a fight (?start-level)
// holds it, from its first frame on, until the cover's first tap.
bool heldSideways = false;
bool heldForTap = false;

void ApplyHold(PageGame& game) {
  if (game.window && game.scene.FrameCount() > 0) game.window->Hold(heldSideways || heldForTap);
}

// A fight in play: gameplay shown with no menu over it (only the player and
// the enemies beside it), the window neither paused nor about to be held
// (the first frame runs before a hold).
bool Fighting(const PageGame& game) {
  if (!driftwing::GameController::i || game.window->Paused() || heldSideways || heldForTap)
    return false;
  bool gameplay = false;
  for (const char* name : driftwing::GameController::i->ShownScreens()) {
    const std::string_view screen = name;
    if (screen == driftwing::GameController::kGamePlayScreen) {
      gameplay = true;
    } else if (screen != driftwing::kPlayerName && screen != driftwing::kEnemiesContainerName) {
      return false;
    }
  }
  return gameplay;
}

EM_JS(void, TellPageFighting, (int on), { if (Module.onFight) Module.onFight(on !== 0); });

// Tells the page when a fight starts or stops running (it keeps the screen
// on meanwhile).
void TellFighting(PageGame& game) {
  const bool now = Fighting(game);
  if (now == game.fighting) return;
  game.fighting = now;
  TellPageFighting(now ? 1 : 0);
}

// The player's ship's heading in degrees (counter-clockwise from up), or
// NaN while no player's ship is in play.
double PlayerHeading(const engine::Scene& scene) {
  const driftwing::PlayerInput* player = scene.FindFirst<driftwing::PlayerInput>();
  if (!player) return std::nan("");
  return player->Object().GetTransform().EulerAngles().z;
}

// Rounded to the microsecond, as the console line gives it.
double Micros(double ms) { return std::round(ms * 1000.0) / 1000.0; }

// The console line of the measurement: {"perf": {...}} of the passes timed.
void ReportPerf(PerfRun& perf) {
  perf.reported = true;
  std::vector<double> ms = perf.ms;
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double t : ms) sum += t;
  const auto at = [&](double share) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * share))];
  };
  const nlohmann::json line = {{"perf",
                                {{"frames", ms.size()},
                                 {"mean_ms", Micros(sum / static_cast<double>(ms.size()))},
                                 {"p50_ms", Micros(at(0.5))},
                                 {"p95_ms", Micros(at(0.95))},
                                 {"max_ms", Micros(ms.back())}}}};
  std::cout << line.dump() << std::endl;
}

// Times the pass just run once the fight is on and warmed up; reports once
// enough are timed.
void MeasurePerf(PageGame& game, double ms, int frames) {
  PerfRun& perf = *game.perf;
  if (perf.reported || frames == 0) return;
  perf.fightSeen = perf.fightSeen || !std::isnan(PlayerHeading(game.scene));
  if (!perf.fightSeen) return;
  if (perf.warmup > 0) {
    --perf.warmup;
    return;
  }
  perf.ms.push_back(ms);
  if (perf.ms.size() >= perf.frames) ReportPerf(perf);
}

void RunPass(void*) {
  PageGame& game = *page;
  if (game.perf) ++game.perf->passes;
  ApplyHold(game);
  const uint64_t framesBefore = game.scene.FrameCount();
  const double start = emscripten_get_now();
  const bool goOn = game.window->Step();
  const double end = emscripten_get_now();
  const int frames = static_cast<int>(game.scene.FrameCount() - framesBefore);
  if (game.passes.size() < kMaxPasses) game.passes.push_back({end - start, frames});
  if (game.firstFrameMs < 0 && game.window->Presented() > 0) game.firstFrameMs = end;
  if (game.perf) MeasurePerf(game, end - start, frames);
  TellFighting(game);
  if (goOn) return;
  emscripten_cancel_main_loop();
  EM_ASM(if (Module.onGameEnded) Module.onGameEnded(););
}

void StartLoop(void*) {
  page->window->Start();
  driftwing::HideExitButton(page->scene);  // found once the scene is loaded
  // 0 frames a second: the browser's animation frames pace the loop. Not
  // simulating an endless loop lets main() return and keeps its callers'
  // objects intact.
  emscripten_set_main_loop_arg(RunPass, nullptr, 0, 0);
}

}  // namespace

PageOptions ReadPageOptions() {
  PageOptions options;
  options.immortal = EM_ASM_INT({ return Module.page && Module.page.immortal ? 1 : 0; }) != 0;
  options.perfSeconds = EM_ASM_DOUBLE({ return (Module.page && Module.page.perfSeconds) || 0; });
  options.holdForTap = EM_ASM_INT({ return Module.page && Module.page.holdForTap ? 1 : 0; }) != 0;
  return options;
}

int RunInPage(const BuildGameFn& build, bool bot, const PageOptions& pageOptions,
              std::optional<driftwing::ScriptSettings> record) {
  page = std::make_unique<PageGame>();
  heldForTap = pageOptions.holdForTap && pageOptions.perfSeconds <= 0;
  if (pageOptions.perfSeconds > 0) {
    page->perf.emplace();
    page->perf->frames = static_cast<size_t>(
        std::max(1.0, std::round(pageOptions.perfSeconds * static_cast<double>(kFramesPerSecond))));
  }
  if (!page->libraries.Ok()) {
    std::cerr << "driftwing: " << page->libraries.Error() << "\n";
    return 1;
  }
  platform::sdl::WindowSettings settings;
  settings.gate = &build(page->scene, page->bot);
  settings.pausedText = driftwing::PausedTextNow;
  // A browser lets a page sound only from a gesture on: the device (a new
  // audio context) opens in the cover's tap, not at the start.
  settings.audioDeviceLater = true;
  if (bot) settings.standIn = &page->bot;
  if (page->perf) {
    settings.clock = [] {
      return page->perf->passes * platform::FramePacer::kNanosPerSecond / kFramesPerSecond;
    };
  }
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
  // The scene's loading and the loop start in a task of their own: the
  // browser may paint and take input between the window's opening and them,
  // which on a phone's slow CPU are each a long stretch of the main thread.
  emscripten_async_call(StartLoop, nullptr, 0);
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
// pictures shown, whether the game is paused, whether a fight is in play
// (as Module.onFight tells), the screen's size in pixels, and the first
// picture's time.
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
      {"fight", app::Fighting(game)},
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

// The page tells whether the phone is held sideways (on != 0): the game
// pauses, as when the page loses focus, until it is upright again (a page
// opened sideways runs its first frame first). Returns the hint to turn it
// upright, in the game's language of the moment.
EMSCRIPTEN_KEEPALIVE const char* driftwing_hold_sideways(int on) {
  app::heldSideways = on != 0;
  if (app::page) app::ApplyHold(*app::page);
  return driftwing::TurnUprightTextNow();
}

// The cover's first tap, in its own event handler: the audio device opens
// (its context running from a gesture), and a fight held for the tap
// (?start-level) goes on.
EMSCRIPTEN_KEEPALIVE void driftwing_cover_tapped() {
  app::heldForTap = false;
  if (!app::page || !app::page->window) return;
  if (platform::sdl::SdlAudio* audio = app::page->window->Platform().Mixer()) audio->OpenDevice();
  app::ApplyHold(*app::page);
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
