#include "app/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>

#include "platform/WholeFile.h"

namespace app {
namespace {

// Text kept until a flush or until this much is held.
constexpr size_t kHeldBytes = 8192;

// A buffer over a descriptor that keeps the errno of the first write that
// failed; after one, what follows is dropped and every flush fails.
class CheckedBuffer : public std::streambuf {
 public:
  explicit CheckedBuffer(int fd) : fd_(fd) {}
  int Failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? 0 : c;
    held_ += traits_type::to_char_type(c);
    if (held_.size() >= kHeldBytes) sync();
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    held_.append(text, static_cast<size_t>(count));
    if (held_.size() >= kHeldBytes) sync();
    return count;
  }
  int sync() override {
    if (failure_ == 0 && !held_.empty())
      failure_ = platform::WriteAllBytes(fd_, held_.data(), held_.size());
    held_.clear();
    return failure_ == 0 ? 0 : -1;
  }

 private:
  int fd_;
  int failure_ = 0;
  std::string held_;
};

CheckedBuffer& OutputBuffer() {
  static CheckedBuffer buffer(STDOUT_FILENO);
  return buffer;
}

}  // namespace

void HoldClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free number, which is `fd` itself.
    const int held = open("/dev/null", O_RDONLY);
    if (held != -1 && held != fd) close(held);
  }
}

std::ostream& Output() {
  static std::ostream stream(&OutputBuffer());
  return stream;
}

std::string FlushOutput() {
  Output().flush();
  const int failure = OutputBuffer().Failure();
  return failure == 0 ? std::string() : std::strerror(failure);
}

std::string PrintLine(const std::string& line) {
  Output() << line << '\n';
  return FlushOutput();
}

}  // namespace app
