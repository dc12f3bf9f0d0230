/*
 * Base answers for a platform without a back-end: the clock is real, the picture always fails.
 */
#include "engine/Platform.h"

#include <ctime>

namespace engine {

LocalDateTime Platform::LocalTime() const {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  // tm counts years from 1900 and months from 0.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

bool Platform::SavePicture(const FrameRecord&, int, int, const std::string& path, std::string& error) {
  error = "cannot write " + path + ": this back-end draws no pictures";
  return false;
}

}  // namespace engine
