#include "view/ScreenshotTaker.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/PrintableText.h"
#include "engine/Scene.h"

namespace driftwing {

namespace {

constexpr const char* kFolder = "screenshots";
constexpr std::string_view kExtension = ".png";
// Names tried before giving up: one program takes at most one shot a frame,
// 60 a second, so even a held burst of shots finds a free name.
constexpr int kMaxNameTries = 100;

// Makes an empty file under the first free choice of `wanted`, which the
// picture then replaces, so no other shot can take the name meanwhile.
// False with `error` when no name can be had.
bool ReserveName(const std::string& wanted, std::string& name, std::string& error) {
  for (int n = 1; n <= kMaxNameTries; ++n) {
    name = ScreenshotTaker::NumberedName(wanted, n);
    if (std::FILE* file = std::fopen(name.c_str(), "wx")) {
      std::fclose(file);
      return true;
    }
    if (errno != EEXIST) {
      error = "cannot write " + engine::PrintableName(name) + ": " + std::strerror(errno);
      return false;
    }
  }
  error = "cannot write " + engine::PrintableName(wanted) + ": it and the next " +
          std::to_string(kMaxNameTries - 1) + " numbered names are taken";
  return false;
}

}  // namespace

std::string ScreenshotTaker::ScreenShotName(const engine::Platform& platform, int width,
                                            int height) {
  const engine::LocalDateTime t = platform.LocalTime();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return platform.DataFolder() + "/" + kFolder + "/screen_" + std::to_string(width) + "x" +
         std::to_string(height) + "_" + stamp + std::string(kExtension);
}

std::string ScreenshotTaker::NumberedName(const std::string& name, int n) {
  if (n == 1) return name;
  const size_t stem = name.size() - kExtension.size();
  return name.substr(0, stem) + "_" + std::to_string(n) + name.substr(stem);
}

void ScreenshotTaker::OnLateFrame(float /*dt*/) {
  if (GetScene().GetInput().KeyDown(engine::Key::K)) takeHiResShot = true;
  if (!takeHiResShot) return;
  takeHiResShot = false;
  Shoot();
}

void ScreenshotTaker::Shoot() {
  engine::Platform& platform = GetScene().GetPlatform();
  if (platform.DataFolder().empty()) {
    GetScene().Log().Warning("cannot take a screenshot: this back-end has no data folder");
    return;
  }
  const std::string wanted = ScreenShotName(platform, resWidth, resHeight);
  const std::filesystem::path folder = std::filesystem::path(wanted).parent_path();
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  if (failed) {
    GetScene().Log().Warning("cannot write " + engine::PrintableName(wanted) + ": cannot make " +
                             engine::PrintableName(folder.string()) + ": " + failed.message());
    return;
  }
  std::string name, error;
  if (!ReserveName(wanted, name, error)) {
    GetScene().Log().Warning(error);
    return;
  }
  if (!platform.SavePicture(GetScene().RecordNow(), resWidth, resHeight, name, error)) {
    std::filesystem::remove(name, failed);  // the empty reservation, or a part-written picture
    // The reason names the file as a rule; a warning must, whatever it says.
    // The data folder is the user's to name, so it is shown printable.
    if (error.find(name) == std::string::npos) error = "cannot write " + name + ": " + error;
    GetScene().Log().Warning(engine::PrintableName(error));
    return;
  }
  GetScene().Log().Info("Took screenshot to: " + engine::PrintableName(name));
}

}  // namespace driftwing
