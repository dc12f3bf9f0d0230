#include "drive/Script.h"

#include <optional>

#include "engine/PrintableText.h"

namespace driftwing {
namespace {

using Kind = ScriptCommand::Kind;
using Steer = ScriptCommand::Steer;

struct Syntax {
  std::string_view word;
  Kind kind;
  size_t arguments;
  std::string_view usage;
};

constexpr Syntax kSyntax[] = {
    {"frames", Kind::Frames, 1, "frames N"},
    {"press", Kind::Press, 1, "press NAME"},
    {"hold", Kind::Hold, 1, "hold left|right|none"},
    {"touch", Kind::Touch, 2, "touch X Y"},
    {"release", Kind::Release, 0, "release"},
    {"key", Kind::Key, 1, "key escape|k"},
    {"dump", Kind::Dump, 0, "dump"},
};

struct SteerWord {
  std::string_view word;
  Steer steer;
};
constexpr SteerWord kSteerWords[] = {
    {"left", Steer::Left}, {"right", Steer::Right}, {"none", Steer::None}};

struct KeyWord {
  std::string_view word;
  engine::Key key;
};
constexpr KeyWord kKeyWords[] = {{"escape", engine::Key::Escape}, {"k", engine::Key::K}};

// Longer numbers are refused before they could overflow.
constexpr size_t kMaxDigits = 10;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The words of one line, its comment cut off.
std::vector<std::string_view> Words(std::string_view line) {
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    if (IsBlank(line[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::optional<int64_t> WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Digits, optionally a point and more digits.
std::optional<float> Pixels(std::string_view text) {
  const size_t point = text.find('.');
  const std::optional<int64_t> whole = WholeNumber(text.substr(0, point));
  if (!whole) return std::nullopt;
  if (point == std::string_view::npos) return static_cast<float>(*whole);
  const std::string_view fraction = text.substr(point + 1);
  const std::optional<int64_t> digits = WholeNumber(fraction);
  if (!digits) return std::nullopt;
  double scale = 1.0;
  for (size_t k = 0; k < fraction.size(); ++k) scale *= 10.0;
  return static_cast<float>(static_cast<double>(*whole) + static_cast<double>(*digits) / scale);
}

template <class Row, size_t N>
const Row* Lookup(const Row (&table)[N], std::string_view word) {
  for (const Row& row : table)
    if (row.word == word) return &row;
  return nullptr;
}

// Fills `command`'s arguments from `words` (the command's word first);
// empty when they are fine, else the complaint.
std::string ReadArguments(const std::vector<std::string_view>& words, ScriptCommand& command) {
  const std::string quoted = "'" + engine::Printable(words.size() > 1 ? words[1] : "") + "'";
  switch (command.kind) {
    case Kind::Frames: {
      const std::optional<int64_t> n = WholeNumber(words[1]);
      if (!n) return "frames: " + quoted + " is not a whole decimal number";
      if (*n > Script::kMaxFrames) return "frames: at most " + std::to_string(Script::kMaxFrames);
      command.frames = *n;
      return {};
    }
    case Kind::Press: command.button = std::string(words[1]); return {};
    case Kind::Hold: {
      const SteerWord* steer = Lookup(kSteerWords, words[1]);
      if (!steer) return "hold: " + quoted + " is not left, right or none";
      command.steer = steer->steer;
      return {};
    }
    case Kind::Touch:
      for (size_t k = 1; k <= 2; ++k) {
        const std::optional<float> p = Pixels(words[k]);
        if (!p)
          return "touch: '" + engine::Printable(words[k]) + "' is not a decimal number of pixels";
        command.touch[static_cast<int>(k - 1)] = *p;
      }
      return {};
    case Kind::Key: {
      const KeyWord* key = Lookup(kKeyWords, words[1]);
      if (!key) return "key: " + quoted + " is not escape or k";
      command.key = key->key;
      return {};
    }
    case Kind::Release:
    case Kind::Dump: return {};
  }
  return {};
}

// The command of one non-empty line; empty complaint when it is well formed.
std::string ReadCommand(const std::vector<std::string_view>& words, ScriptCommand& command) {
  const Syntax* syntax = Lookup(kSyntax, words[0]);
  if (!syntax) return "unknown command '" + engine::Printable(words[0]) + "'";
  if (words.size() != syntax->arguments + 1) return "expected '" + std::string(syntax->usage) + "'";
  command.kind = syntax->kind;
  return ReadArguments(words, command);
}

}  // namespace

Script Script::Parse(std::string_view text) {
  Script script;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  int line = 0;
  while (!text.empty()) {
    ++line;
    const size_t end = text.find('\n');
    const std::vector<std::string_view> words = Words(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (words.empty()) continue;
    ScriptCommand command;
    command.line = line;
    if (std::string complaint = ReadCommand(words, command); !complaint.empty()) {
      script.commands.clear();
      script.error = "line " + std::to_string(line) + ": " + complaint;
      return script;
    }
    script.commands.push_back(std::move(command));
  }
  return script;
}

}  // namespace driftwing
