// The whole command line on any text, one argv word a line (a NUL also ends
// a word, as it would in a real argv): either it runs, with options inside
// their ranges and modes that go together, or it is answered (help,
// version), or it is refused with a message and the usage. The parse
// prints nothing and never exits; a crash or a hang is a finding too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ProgramOptions.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr int64_t kMaxFrames = int64_t{1} << 40;
constexpr int kMinSide = 16, kMaxSide = 8192;
constexpr int kLevelCount = 100;

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words{"driftwing"};
  while (true) {
    const size_t end = text.find_first_of(std::string_view("\n\0", 2));
    words.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return words;
    text.remove_prefix(end + 1);
  }
}

void Ran(const app::ParsedArguments& parsed) {
  const app::ProgramOptions& o = parsed.options;
  fuzz::Check(parsed.exitCode == 0 && parsed.out.empty() && parsed.err.empty(),
              "a run with an exit code or a text");
  fuzz::Check(o.frames == app::kDefaultFrames || (o.frames >= 0 && o.frames <= kMaxFrames),
              "frames out of range");
  fuzz::Check(o.startLevel >= 0 && o.startLevel <= kLevelCount, "a start level out of range");
  fuzz::Check(
      o.width >= kMinSide && o.width <= kMaxSide && o.height >= kMinSide && o.height <= kMaxSide,
      "a picture size out of range");
  if (!o.script.empty())
    fuzz::Check(
        (o.headless || !o.screenshot.empty()) && !o.bot && !o.monkey &&
            o.frames == app::kDefaultFrames && o.script[0] != '-',
        "a script with what it excludes");
  if (o.monkey) fuzz::Check(o.headless && !o.bot, "the monkey with what it excludes");
  if (o.botSparesBase) fuzz::Check(o.bot, "sparing the base without the bot");
  if (!o.screenshot.empty())
    fuzz::Check(!o.headless && (o.screenshot[0] != '-' || o.screenshot == "-"),
                "a screenshot with what it excludes");
}

void Answered(const app::ParsedArguments& parsed) {
  fuzz::Check(parsed.err.empty(), "help or version with a complaint");
  fuzz::Check(parsed.out == DRIFTWING_VERSION "\n" ||
                  parsed.out.find("Usage: driftwing") != std::string::npos,
              "an answer that is neither the help nor the version");
}

void Refused(const app::ParsedArguments& parsed) {
  fuzz::Check(parsed.exitCode == app::kUsageError, "a refusal without the usage error's code");
  fuzz::Check(parsed.out.empty(), "a refusal that prints on stdout");
  const std::string_view err = parsed.err;
  const size_t usage = err.find("\nusage: driftwing");
  fuzz::Check(fuzz::StartsWith(err, "driftwing: ") && usage != std::string_view::npos &&
                  usage > std::string_view("driftwing: ").size(),
              "a refusal without its complaint and the usage");
  fuzz::Check(fuzz::Printable(err.substr(0, usage)), "a complaint with control bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> words =
      Words(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  const app::ParsedArguments parsed =
      app::ParseArguments(static_cast<int>(argv.size()), argv.data());
  if (parsed.run) {
    Ran(parsed);
  } else if (parsed.exitCode == 0) {
    Answered(parsed);
  } else {
    Refused(parsed);
  }
  return 0;
}
