#include "platform/sdl/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>

#include <vector>
#endif

#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/FramePacer.h"
#include "platform/sdl/PolygonRaster.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/TextCache.h"

namespace platform::sdl {
namespace {

constexpr const char* kTitle = "Driftwing";
constexpr int kPausedWaitMs = 100;  // paused, nothing moves: wake for events only

// SDL falls back to drivers that draw nowhere when there is no display;
// playing in one of those, unasked, would be a window nobody sees.
std::string NoRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!driver || (asked && SDL_strcasecmp(asked, driver) == 0)) return {};
  for (const char* nowhere : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, nowhere) == 0) return "cannot open a display (no X11 or Wayland)";
  return {};
}

// Under the address sanitizer, every library loaded so far stays loaded to
// the end. Otherwise the GL driver that a renderer brings in is unloaded with
// the window, and the exit's leak check, no longer seeing the driver's
// globals, counts the blocks they held as leaked by a module it cannot name.
void KeepLibrariesForTheLeakCheck() {
#ifdef __SANITIZE_ADDRESS__
  std::vector<std::string> loaded;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* names) {
        if (info->dlpi_name && info->dlpi_name[0] != '\0')
          static_cast<std::vector<std::string>*>(names)->push_back(info->dlpi_name);
        return 0;
      },
      &loaded);
  // Handles never closed, on purpose; each only marks its library as kept.
  for (const std::string& name : loaded)
    dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

// A hang-up (the terminal closed) or a quit (Ctrl-\) closes the window as
// SDL makes an interrupt or a termination do, so that the run ends as
// usual: a recording is finished and kept.
constexpr int kClosingSignals[] = {SIGHUP, SIGQUIT};
std::atomic<bool> closingSignal{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set in a signal handler");

extern "C" void NoteClosingSignal(int) { closingSignal = true; }

// While it lives, the closing signals close the window; a signal the
// program was started ignoring (nohup) stays ignored.
class ClosingSignals {
 public:
  ClosingSignals() {
    struct sigaction noting {};
    noting.sa_handler = NoteClosingSignal;
    sigemptyset(&noting.sa_mask);
    for (size_t k = 0; k < std::size(kClosingSignals); ++k)
      installed_[k] = sigaction(kClosingSignals[k], nullptr, &before_[k]) == 0 &&
                      before_[k].sa_handler == SIG_DFL &&
                      sigaction(kClosingSignals[k], &noting, nullptr) == 0;
  }
  ~ClosingSignals() {
    for (size_t k = 0; k < std::size(kClosingSignals); ++k)
      if (installed_[k]) sigaction(kClosingSignals[k], &before_[k], nullptr);
  }
  ClosingSignals(const ClosingSignals&) = delete;
  ClosingSignals& operator=(const ClosingSignals&) = delete;

 private:
  struct sigaction before_[std::size(kClosingSignals)]{};
  bool installed_[std::size(kClosingSignals)] = {};
};

}  // namespace

GameWindow::~GameWindow() {
  if (scene_.GetInputSource() == &input_) scene_.SetInputSource(nullptr);
  if (settings_.standIn) settings_.standIn->PassKeysOf(nullptr);
  // The scene outlives this window: it must not keep pointing at its platform.
  scene_.SetPlatform(nullptr);
  picture_.reset();
  text_.reset();
  if (staging_) SDL_FreeSurface(staging_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

std::string GameWindow::Open() {
  window_ =
      SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings_.width,
                       settings_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
  if (std::string error = OpenRenderer(); !error.empty()) return error;
  UpdateSizes();
  return {};
}

// A GPU renderer when there is one; otherwise the window's surface is
// painted by the software canvas (SDL's software renderer is far slower).
std::string GameWindow::OpenRenderer() {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  KeepLibrariesForTheLeakCheck();
  SDL_RendererInfo info{};
  if (renderer_) SDL_GetRendererInfo(renderer_, &info);
  if (renderer_ && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  vsync_ = renderer_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  engine::Log::Process().Info(std::string("renderer: ") +
                              (renderer_ ? info.name : "software canvas") +
                              (vsync_ ? ", vsync" : ""));
  std::string error;
  text_ = TextCache::Open(renderer_, settings_.fontPath, error);
  if (!text_) return error;
  picture_ = std::make_unique<SceneRenderer>(renderer_, *text_);
  return {};
}

void GameWindow::UpdateSizes() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_);
  } else {
    SDL_GetWindowSizeInPixels(window_, &pixelWidth_, &pixelHeight_);
  }
  input_.SetSizes(w, h, pixelWidth_, pixelHeight_);
  // The game never sees a side outside the range every replay can hold: a
  // smaller window shows the top-left of the picture, a larger one has it
  // in its top-left.
  engine::Screen screen = scene_.GetScreen();
  screen.width = engine::Screen::ClampSide(pixelWidth_);
  screen.height = engine::Screen::ClampSide(pixelHeight_);
#ifdef __ANDROID__
  screen.isAndroid = true;
#endif
  scene_.SetScreen(screen);
}

GameWindow::GameWindow(engine::Scene& scene, const WindowSettings& settings)
    : scene_(scene),
      settings_(settings),
      platform_(settings.fontPath, true, settings.audioDeviceLater),
      pacer_(settings_.clock()) {}

void GameWindow::Start() {
  scene_.SetPlatform(&platform_);
  if (settings_.standIn) settings_.standIn->PassKeysOf(&input_);
  scene_.SetInputSource(settings_.standIn ? static_cast<engine::InputSource*>(settings_.standIn)
                                          : &input_);
  scene_.Load();
  pacer_.Restart(settings_.clock());
}

bool GameWindow::Step() {
  const int64_t start = settings_.clock();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  UpdateSizes();
  if (!Paused()) RunDueFrames();
  if (PictureDue()) Draw();
  passNanos_ = settings_.clock() - start;
  if (FramesDone() || closingSignal) closed_ = true;
  return !closed_ && !platform_.QuitRequested();
}

// Playing: a picture every pass. Paused: the veil once, then only when the
// window asks (exposed, resized, restored); nothing while nobody sees it.
bool GameWindow::PictureDue() {
  if (hidden_ || background_) return false;
  if (!Paused()) return true;
  return std::exchange(veilDue_, false);
}

void GameWindow::Wait() const {
  if (Paused()) {
    SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
    return;
  }
  const int64_t sleep = pacer_.SleepNanos(settings_.clock(), vsync_, passNanos_);
  if (sleep > 0) SDL_Delay(static_cast<Uint32>(sleep / 1'000'000));
}

void GameWindow::Run() {
  Start();
  while (Step()) Wait();
  scene_.SetInputSource(nullptr);
  scene_.SetPlatform(nullptr);
}

bool GameWindow::FramesDone() const {
  return settings_.maxFrames >= 0 &&
         static_cast<int64_t>(scene_.FrameCount()) >= settings_.maxFrames;
}

void GameWindow::RunDueFrames() {
  const int due = pacer_.FramesDue(settings_.clock());
  for (int k = 0; k < due && !FramesDone() && !platform_.QuitRequested(); ++k) {
    scene_.RunFrame(settings_.gate);
    if (settings_.frameRan) settings_.frameRan(scene_);
  }
}

// Held by its owner, the window shows the veil alone: the owner puts its own
// word over it (a web page's hint to turn the phone upright), one text only.
std::string GameWindow::PausedText() const {
  if (held_) return {};
  return settings_.pausedText ? settings_.pausedText() : std::string();
}

// The picture covers the game's screen, or the window where it is smaller.
void GameWindow::Draw() {
  if (!renderer_) return DrawInSoftware();
  const engine::Screen& screen = scene_.GetScreen();
  const int width = std::min(pixelWidth_, screen.width);
  const int height = std::min(pixelHeight_, screen.height);
  picture_->Draw(scene_.Record(), width, height);
  if (Paused()) picture_->DrawVeil(PausedText(), width, height);
  SDL_RenderPresent(renderer_);
  ++presented_;
}

void GameWindow::DrawInSoftware() {
  SDL_Surface* window = SDL_GetWindowSurface(window_);  // a new one after a resize
  if (!window) return;
  SDL_Surface* target = window;
  if (!PolygonRaster::Supports(window)) {
    if (!staging_ || staging_->w != window->w || staging_->h != window->h) {
      if (staging_) SDL_FreeSurface(staging_);
      staging_ =
          SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_RGB888);
      if (!staging_) return;
    }
    target = staging_;
  }
  picture_->SetRasterTarget(target);
  const engine::Screen& screen = scene_.GetScreen();
  const int width = std::min(target->w, screen.width);
  const int height = std::min(target->h, screen.height);
  picture_->Draw(scene_.Record(), width, height);
  if (Paused()) picture_->DrawVeil(PausedText(), width, height);
  if (target != window) SDL_BlitSurface(staging_, nullptr, window, nullptr);
  if (SDL_UpdateWindowSurface(window_) == 0) ++presented_;
}

void GameWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: closed_ = true; return;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); return;
    case SDL_APP_WILLENTERBACKGROUND: SetPauseReason(background_, true); return;
    case SDL_APP_DIDENTERFOREGROUND: SetPauseReason(background_, false); return;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
        ToggleFullscreen();
        return;
      }
      break;
    default: break;
  }
  input_.Handle(event);
}

void GameWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: return SetPauseReason(focusLost_, true);
    case SDL_WINDOWEVENT_FOCUS_GAINED: return SetPauseReason(focusLost_, false);
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: return SetPauseReason(hidden_, true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      SetPauseReason(hidden_, false);
      veilDue_ = true;
      return;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: veilDue_ = true; return;
    default: return;
  }
}

// The game pauses while any reason holds, and goes on when the last ends.
void GameWindow::SetPauseReason(bool& reason, bool on) {
  const bool was = Paused();
  reason = on;
  if (Paused() == was) return;
  input_.ReleaseAll();
  if (SdlAudio* mixer = platform_.Mixer()) mixer->Pause(Paused());
  if (Paused()) {
    veilDue_ = true;
  } else {
    pacer_.Restart(settings_.clock());  // the paused time is not made up
  }
}

void GameWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int RunWindow(engine::Scene& scene, const WindowSettings& settings) {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SdlLibraries libraries(true);
  std::string error = libraries.Ok() ? NoRealDisplay() : libraries.Error();
  if (!error.empty()) {
    std::cerr << "driftwing: " << error << "\n(--headless and --screenshot need no display)\n";
    return 1;
  }
  const ClosingSignals closing;
  closingSignal = false;
  GameWindow window(scene, settings);
  if (error = window.Open(); !error.empty()) {
    std::cerr << "driftwing: " << error << "\n";
    return 1;
  }
  window.Run();
  return 0;
}

}  // namespace platform::sdl
