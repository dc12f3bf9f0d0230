// driftwing: the game's program. Parses the command line, builds the main
// scene and runs it on the chosen back-end: a window (the default), headless
// (a JSON report), or one off-screen picture written as a PNG.

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <streambuf>
#include <string>
#include <utility>

#include "app/ProgramOptions.h"
#include "app/Recording.h"
#include "app/StandardStreams.h"
#include "drive/Bot.h"
#include "drive/Monkey.h"
#include "drive/SceneDump.h"
#include "drive/Script.h"
#include "drive/ScriptPlayer.h"
#include "drive/ScriptRecorder.h"
#include "drive/SessionCoverage.h"
#include "engine/PrintableText.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "flow/GameController.h"
#include "flow/PausedText.h"
#include "platform/WholeFile.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/ScenePicture.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/WindowSettings.h"
#include "scene/MainScene.h"
#include "upgrades/Loadout.h"
#if defined(__EMSCRIPTEN__) && !defined(DRIFTWING_NO_PAGE)
#include "app/WebPage.h"
#endif

namespace {

constexpr int kRuntimeError = 1;
constexpr int kScriptFailed = 3;  // a command the game could not carry out
constexpr int kHashDiffers = 4;   // an expect-hash line the run did not meet
constexpr int64_t kHeadlessFrames = 600;
constexpr int64_t kScreenshotFrames = 1;
constexpr int64_t kLevelEndsFrames = 36000;  // --until-level-ends: ten minutes of game time at most
constexpr size_t kMaxScriptBytes = size_t{16} << 20;  // far beyond any script a person writes

using Options = app::ProgramOptions;

// Seeds the game and builds the main scene, with the bot as its input
// source when asked (it outlives the scene: declared first). Returns the
// game's frame gate, for the loop that plays it.
engine::FrameGate& BuildGame(engine::Scene& scene, const Options& options, driftwing::Bot& bot) {
  scene.Random().Seed(options.seed);
  bot.ship = options.loadout.ship;  // the ship button it presses
  bot.sparesBase = options.botSparesBase;
  if (options.bot) scene.SetInputSource(&bot);
  return driftwing::BuildMainScene(scene, options.loadout, options.startLevel, options.english);
}

// The headless run's one JSON line on stdout; false (with a message on
// stderr) when it cannot be written. With a coverage, what the run showed.
int Complain(const std::string& message, int code) {
  std::cerr << "driftwing: " << message << "\n";
  return code;
}

bool PrintReport(const platform::headless::RunStats& stats, const Options& options,
                 const driftwing::SessionCoverage* coverage = nullptr) {
  nlohmann::json report = {
      {"frames", stats.frames},
      {"sim_seconds", stats.simSeconds},
      {"wall_seconds", stats.wallSeconds},
      {"objects", stats.objects},
      {"objects_peak", stats.objectsPeak},
      {"seed", options.seed},
      {"state_hash", engine::StateHasher::Text(stats.stateHash)},
  };
  const driftwing::SessionReport session = driftwing::ReportSession();
  report["screens"] = session.screens;
  report["level"] = session.level;
  report["lives"] = session.lives;
  report["levels_won"] = session.levelsWon;
  report["deaths"] = session.deaths;
  if (options.monkey) report["monkey_seed"] = options.monkeySeed;
  if (options.loadout.immortal) report["immortal"] = true;
  if (stats.quit) report["quit"] = true;
  if (coverage) {
    report["played_levels"] = coverage->Levels();
    report["seen_screens"] = coverage->Screens();
  }
  if (std::string reason = app::PrintLine(report.dump()); !reason.empty()) {
    std::cerr << "driftwing: cannot write the report: " << reason << "\n";
    return false;
  }
  return true;
}

// Whether the first level played has ended: a level won, or the last life
// lost (the final screen shows, until a press leads back to the menu).
bool FirstLevelEnded() {
  const driftwing::GameController* controller = driftwing::GameController::i.Get();
  if (!controller) return false;
  const engine::SceneObject* ending = controller->LostAllLIvesOrWonTheGameContainer.Get();
  return controller->LevelsWon() > 0 || (ending && ending->ActiveSelf());
}

// --hash-every N: after every N-th frame of a headless run, a line of the
// frame count and the state hash, so that two builds' runs can be compared
// all along (a difference that heals before the end still shows).
class HashLines {
 public:
  explicit HashLines(int64_t every) : every_(static_cast<uint64_t>(every)) {}
  // Asked before every frame; false when the line cannot be written.
  bool Note(const engine::Scene& scene) {
    const uint64_t frame = scene.FrameCount();
    if (every_ == 0 || frame == 0 || frame % every_ != 0 || frame == written_) return true;
    written_ = frame;
    const nlohmann::json line = {
        {"frame", frame}, {"state_hash", engine::StateHasher::Text(engine::StateHasher::OfScene(scene))}};
    error_ = app::PrintLine(line.dump());
    return error_.empty();
  }
  // Why a line could not be written, or empty.
  const std::string& Error() const { return error_; }

 private:
  uint64_t every_;
  uint64_t written_ = 0;
  std::string error_;
};

// The platform is made before the scene, so that it outlives the scene's
// last use of it.
int RunHeadless(const Options& options) {
  driftwing::Bot bot;
  driftwing::Monkey monkey(options.monkeySeed);
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  engine::FrameGate& gate = BuildGame(scene, options, bot);
  if (options.monkey) scene.SetInputSource(&monkey);
  const int64_t defaultFrames = options.untilLevelEnds ? kLevelEndsFrames : kHeadlessFrames;
  const int64_t frames = options.frames < 0 ? defaultFrames : options.frames;
  driftwing::SessionCoverage coverage;
  HashLines hashes(options.hashEvery);
  int64_t done = 0;
  // Asked before every frame: what the frames so far left shown (never the
  // scene as built before the first), then whether another is due.
  const auto frameDue = [&] {
    if (done > 0) coverage.Note();
    if (!hashes.Note(scene)) return false;
    return !(options.untilLevelEnds && FirstLevelEnded()) && done++ < frames;
  };
  const platform::headless::RunStats stats =
      platform::headless::RunHeadlessWhile(scene, frameDue, &platform, &gate);
  if (!hashes.Error().empty())
    return Complain("cannot write a state hash: " + hashes.Error(), kRuntimeError);
  if (!PrintReport(stats, options, &coverage)) return kRuntimeError;
  if (options.hashParts)
    for (const std::string& part : engine::StateHasher::PartsOfScene(scene))
      if (std::string reason = app::PrintLine(part); !reason.empty())
        return Complain("cannot write the state's parts: " + reason, kRuntimeError);
  return 0;
}

// The whole script file, or false with the reason in `error`.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
  if (!platform::ReadWholeFile(path, kMaxScriptBytes + 1, text, error)) return false;
  if (text.size() > kMaxScriptBytes) error = "longer than 16 MiB";
  return error.empty();
}


// The font every picture draws with (DRIFTWING_FONT, else DejaVu Sans where
// the system keeps it); empty after a message on stderr when there is none.
std::string FindFont() {
  const platform::sdl::FontChoice font =
      platform::sdl::ChooseFont(std::getenv(platform::sdl::kFontVariable));
  if (!font.error.empty()) std::cerr << "driftwing: " << font.error << "\n";
  return font.path;
}

// A screenshot's set-up: its file looked at, the font, SDL's libraries
// without video and the picture's size as the scene's screen. False after a
// message on stderr.
bool PreparePicture(const Options& options, std::optional<platform::sdl::SdlLibraries>& libraries,
                    std::string& font, engine::Scene& scene) {
  // A picture that could not be written fails before its frames are run.
  if (std::string error = platform::CheckWritable(options.screenshot); !error.empty()) {
    std::cerr << "driftwing: " << error << "\n";
    return false;
  }
  font = FindFont();
  if (font.empty()) return false;
  libraries.emplace(false);
  if (!libraries->Ok()) {
    std::cerr << "driftwing: " << libraries->Error() << "\n";
    return false;
  }
  engine::Screen screen;
  screen.width = options.width;
  screen.height = options.height;
  scene.SetScreen(screen);
  return true;
}

// Where a run's lines go (the scene dump, "wrote"): stdout, unless the
// picture goes there.
std::ostream& StatusStream(const Options& options) {
  const bool pictureOnStdout =
      !options.screenshot.empty() && platform::IsStandardOutput(options.screenshot);
  return pictureOnStdout ? std::cerr : app::Output();
}

// The scene as it stands, written to --screenshot's file.
int WritePicture(engine::Scene& scene, const Options& options, const std::string& font) {
  std::string error;
  if (!platform::sdl::WriteScenePicture(scene.RecordNow(), options.width, options.height,
                                        options.screenshot,
                                        font, error))
    return Complain(error, kRuntimeError);
  StatusStream(options) << "wrote " << engine::PrintableName(options.screenshot) << " ("
                        << options.width << "x" << options.height << ")\n";
  return 0;
}

// Driven by the script's commands until they end: dump lines on stdout, then
// the report, or with --screenshot the picture of the last frame. A file
// that cannot be read or parsed, or whose settings the command line
// contradicts, exits 2, a command the game cannot carry out 3, and so does
// the game quitting before the last command; a state hash other than an
// expect-hash line's exits 4.
int RunScript(const Options& commandLine) {
  Options options = commandLine;
  std::string text, error;
  if (!ReadScriptFile(options.script, text, error))
    return Complain("cannot read " + engine::PrintableName(options.script) + ": " + error,
                    app::kUsageError);
  driftwing::Script script = driftwing::Script::Parse(text);
  if (!script.Ok())
    return Complain(engine::PrintableName(options.script) + ": " + script.error, app::kUsageError);
  if (std::string complaint = app::TakeScriptSettings(script.settings, options); !complaint.empty())
    return Complain(engine::PrintableName(options.script) + ": " + complaint, app::kUsageError);
  driftwing::ScriptPlayer player(std::move(script.commands), driftwing::DumpScene,
                                 StatusStream(options));
  driftwing::Bot bot;  // not asked for: --script excludes --bot
  std::optional<platform::sdl::SdlLibraries> libraries;
  std::string font;
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  const bool picture = !options.screenshot.empty();
  if (picture && !PreparePicture(options, libraries, font, scene)) return kRuntimeError;
  const auto resize = [&scene](int width, int height) {
    engine::Screen screen = scene.GetScreen();
    screen.width = width;
    screen.height = height;
    scene.SetScreen(screen);
  };
  if (script.settings.size) resize(script.settings.size->x, script.settings.size->y);
  player.SetResize(resize);
  engine::FrameGate& gate = BuildGame(scene, options, bot);
  scene.SetInputSource(&player);
  bool loaded = false;  // the scene is loaded before the first frame is asked for
  HashLines hashes(options.hashEvery);
  const platform::headless::RunStats stats = platform::headless::RunHeadlessWhile(
      scene,
      [&] {
        if (!std::exchange(loaded, true) && script.settings.exitButtonHidden)
          driftwing::HideExitButton(scene);
        return hashes.Note(scene) && player.Advance(scene);
      },
      &platform, &gate);
  if (!hashes.Error().empty())
    return Complain("cannot write a state hash: " + hashes.Error(), kRuntimeError);
  if (stats.quit) player.GameQuit(scene);
  if (player.Failed())
    return Complain(engine::PrintableName(options.script) + ": " + player.Error(),
                    player.HashDiffers() ? kHashDiffers : kScriptFailed);
  if (picture) return WritePicture(scene, options, font);
  return PrintReport(stats, options) ? 0 : kRuntimeError;
}

int RunScreenshot(const Options& options) {
  driftwing::Bot bot;
  std::optional<platform::sdl::SdlLibraries> libraries;
  std::string font;
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  if (!PreparePicture(options, libraries, font, scene)) return kRuntimeError;
  engine::FrameGate& gate = BuildGame(scene, options, bot);
  const int64_t frames = options.frames < 0 ? kScreenshotFrames : options.frames;
  platform::headless::RunHeadless(scene, frames, &platform, &gate);
  return WritePicture(scene, options, font);
}

// --record's file while the window plays: nothing is made before the first
// frame has run; the first write that fails is said at once and play goes
// on; at the end the file is renamed into place, whole, or after a failure
// holding the lines written before it.
class WindowRecording {
 public:
  WindowRecording(platform::GrowingFile& file, driftwing::ScriptSettings settings)
      : file_(file), settings_(std::move(settings)) {}

  void FrameRan(const engine::Scene& scene) {
    Start();
    recorder_.FrameRan(scene);
    SayFailure();
  }
  // The exit code: 0, or 1 after a message.
  int Finish(const engine::Scene& scene) {
    Start();
    recorder_.Finish(scene);
    SayFailure();
    const bool cut = file_.Failure() != 0;
    if (const int failure = file_.Finish(); failure != 0)
      return Complain("cannot write " + Name() + ": " + platform::GrowingFile::Reason(failure),
                      kRuntimeError);
    if (!cut) return 0;
    return Complain(Name() + " holds the run only up to the write that failed", kRuntimeError);
  }

 private:
  // Lines held until the recorder flushes, then appended as one.
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(platform::GrowingFile& file) : file_(file) {}

   protected:
    int_type overflow(int_type c) override {
      if (!traits_type::eq_int_type(c, traits_type::eof())) held_ += traits_type::to_char_type(c);
      return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
      held_.append(text, static_cast<size_t>(count));
      return count;
    }
    int sync() override {
      const int failure = file_.Append(held_.data(), held_.size());
      held_.clear();
      return failure == 0 ? 0 : -1;
    }

   private:
    platform::GrowingFile& file_;
    std::string held_;
  };

  void Start() {
    if (!std::exchange(started_, true)) recorder_.WriteSettings(settings_);
  }
  void SayFailure() {
    if (file_.Failure() == 0 || std::exchange(said_, true)) return;
    Complain("cannot write " + Name() + ": " + platform::GrowingFile::Reason(file_.Failure()), 0);
  }
  std::string Name() const { return engine::PrintableName(file_.Path()); }

  platform::GrowingFile& file_;
  driftwing::ScriptSettings settings_;
  Buffer buffer_{file_};
  std::ostream out_{&buffer_};
  driftwing::ScriptRecorder recorder_{out_};
  bool started_ = false, said_ = false;
};

int RunInWindow(const Options& options) {
#if defined(__EMSCRIPTEN__) && !defined(DRIFTWING_NO_PAGE)
  // In a web page the browser owns the loop, and the game outlives main().
  const app::PageOptions page = app::ReadPageOptions();
  const Options inPage = app::WithPageOptions(options, page);
  return app::RunInPage(
      [inPage](engine::Scene& scene, driftwing::Bot& bot) -> engine::FrameGate& {
        return BuildGame(scene, inPage, bot);
      },
      inPage.bot, page,
      inPage.record.empty()
          ? std::nullopt
          : std::optional<driftwing::ScriptSettings>(app::RecordedSettings(inPage)));
#endif
  // FILE is looked at first and left as it is until the first frame has
  // run: a pipe, a device or a folder is refused, and a run that fails
  // before it plays (no display, no font) leaves no trace.
  std::optional<platform::GrowingFile> file;
  std::optional<WindowRecording> recording;
  platform::sdl::WindowSettings settings;
  if (!options.record.empty()) {
    file.emplace(options.record);
    bool notRegular = false;
    if (std::string reason = file->Check(notRegular); !reason.empty())
      return Complain("cannot write " + engine::PrintableName(options.record) + ": " + reason,
                      notRegular ? app::kUsageError : kRuntimeError);
    recording.emplace(*file, app::RecordedSettings(options));
    settings.frameRan = [&recording](const engine::Scene& scene) { recording->FrameRan(scene); };
  }
  settings.fontPath = FindFont();
  if (settings.fontPath.empty()) return kRuntimeError;
  driftwing::Bot bot;
  engine::Scene scene;
  settings.gate = &BuildGame(scene, options, bot);
  settings.pausedText = driftwing::PausedTextNow;
  settings.maxFrames = options.frames;
  if (options.bot) settings.standIn = &bot;
  const int code = platform::sdl::RunWindow(scene, settings);
  if (!recording || code != 0) return code;  // no window: nothing played, nothing made
  return recording->Finish(scene);
}

int Run(int argc, char** argv) {
  const app::ParsedArguments parsed = app::ParseArguments(argc, argv);
  if (!parsed.run) {
    app::Output() << parsed.out;
    std::cerr << parsed.err;
    return parsed.exitCode;
  }
  const Options& options = parsed.options;
  if (!options.script.empty()) return RunScript(options);
  if (options.headless) return RunHeadless(options);
  if (!options.screenshot.empty()) return RunScreenshot(options);
  return RunInWindow(options);
}

}  // namespace

int main(int argc, char** argv) {
  // A reader gone (`driftwing --headless | head -c 1`) makes the write fail
  // with its reason, rather than ending the program without a word.
  std::signal(SIGPIPE, SIG_IGN);
  // A file grown past the size limit (ulimit -f) fails its write (EFBIG),
  // which is said and handled, rather than ending the program in silence.
  std::signal(SIGXFSZ, SIG_IGN);
  app::HoldClosedStandardStreams();
  const int code = Run(argc, argv);
  // Output asked for and lost fails the run; a run that failed already has
  // said why.
  const std::string reason = app::FlushOutput();
  if (reason.empty() || code != 0) return code;
  return Complain("cannot write to standard output: " + reason, kRuntimeError);
}
