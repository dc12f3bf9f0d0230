/*
 * Turns a key press or an earlier request into one picture of the scene. Both raise the same flag,
 * which the late frame lowers before it shoots, so a failed shot is logged and not tried again on
 * the next frame. The shot takes its name from the platform's folder and clock, makes the folder,
 * then has the platform write the picture.
 */
#include "combat/ScreenshotTaker.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace driftwing {

namespace {

constexpr const char* kFolder = "screenshots";

}  // namespace

std::string ScreenshotTaker::ScreenShotName(const engine::Platform& platform, int width,
                                            int height) {
  const engine::LocalDateTime t = platform.LocalTime();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return platform.DataFolder() + "/" + kFolder + "/screen_" + std::to_string(width) + "x" +
         std::to_string(height) + "_" + stamp + ".png";
}

void ScreenshotTaker::OnLateFrame(float /*dt*/) {
  if (GetScene().GetInput().KeyDown(engine::Key::K)) takeHiResShot = true;
  if (!takeHiResShot) return;
  takeHiResShot = false;
  Shoot();
}

void ScreenshotTaker::Shoot() {
  engine::Platform& platform = GetScene().GetPlatform();
  // With an empty folder the name would begin at "/screenshots", the root of the file system.
  if (platform.DataFolder().empty()) {
    engine::Log::Warning("cannot take a screenshot: this back-end has no data folder");
    return;
  }
  const std::string name = ScreenShotName(platform, resWidth, resHeight);
  const std::filesystem::path folder = std::filesystem::path(name).parent_path();
  std::error_code failed;
  // This overload reports failure through the error code instead of throwing; a folder that
  // already exists is no failure.
  std::filesystem::create_directories(folder, failed);
  if (failed) {
    engine::Log::Warning("cannot write " + name + ": cannot make " + folder.string() + ": " +
                         failed.message());
    return;
  }
  std::string error;
  if (!platform.SavePicture(GetScene(), resWidth, resHeight, name, error)) {
    // The reason names the file as a rule; a warning must, whatever it says.
    if (error.find(name) == std::string::npos) error = "cannot write " + name + ": " + error;
    engine::Log::Warning(error);
    return;
  }
  engine::Log::Info("Took screenshot to: " + name);
}

}  // namespace driftwing
