#include "engine/Platform.h"

#include <chrono>
#include <ctime>

namespace engine {

LocalDateTime Platform::LocalTime() const {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  // Whole seconds taken down, so the milliseconds are what is left over.
  const time_point<system_clock, seconds> whole = floor<seconds>(now);
  const std::time_t stamp = system_clock::to_time_t(whole);
  std::tm parts{};
  localtime_r(&stamp, &parts);
  const int millisecond = static_cast<int>(duration_cast<milliseconds>(now - whole).count());
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
          parts.tm_min,         parts.tm_sec,     millisecond};
}

bool Platform::SavePicture(const FrameRecord&, int, int, const std::string& path, std::string& error) {
  error = "cannot write " + path + ": this back-end draws no pictures";
  return false;
}

}  // namespace engine
