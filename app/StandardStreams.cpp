#include "app/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace app {

void HoldClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free number, which is `fd` itself.
    const int held = open("/dev/null", O_RDONLY);
    if (held != -1 && held != fd) close(held);
  }
}

std::string PrintLine(const std::string& line) {
  errno = 0;
  const bool written = std::fputs(line.c_str(), stdout) >= 0 && std::fputc('\n', stdout) != EOF &&
                       std::fflush(stdout) == 0;
  if (written && !std::ferror(stdout)) return {};
  return errno != 0 ? std::strerror(errno) : "the stream failed";
}

}  // namespace app
