/*
 * Turns a script's text into settings and a list of commands, one line at a time. Parse splits a
 * line into words, tries the settings table and then the command table, and passes the words to a
 * reader that fills in the arguments. Readers answer with a complaint, empty when the line is
 * fine; the first complaint empties the command list and ends the parse. A recorded run must also
 * close with its end line, or it is refused as cut short. PixelsText and KeyName go the other way,
 * from values to words the parser accepts.
 */
#include "drive/Script.h"

#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "engine/NumberText.h"
#include "engine/PrintableText.h"

namespace driftwing {
namespace {

using Kind = ScriptCommand::Kind;
using Steer = ScriptCommand::Steer;

// The argument count leaves out the command's own word, and the usage text is what the complaint
// shows when the count is wrong.
struct Syntax {
  std::string_view word;
  Kind kind;
  size_t arguments;
  std::string_view usage;
};

// Words are matched whole, so "key" and "key-down" cannot be confused and the order of the rows
// does not matter. A new row also needs its case in ReadArguments.
constexpr Syntax kSyntax[] = {
    {"frames", Kind::Frames, 1, "frames N"},
    {"press", Kind::Press, 1, "press NAME"},
    {"hold", Kind::Hold, 1, "hold left|right|none"},
    {"touch", Kind::Touch, 2, "touch X Y"},
    {"release", Kind::Release, 0, "release"},
    {"key", Kind::Key, 1, "key escape|k"},
    {"dump", Kind::Dump, 0, "dump"},
    {"expect-hash", Kind::ExpectHash, 1, "expect-hash HEX"},
    {"touches", Kind::Touches, 3, "touches N X Y"},
    {"pointer", Kind::Pointer, 2, "pointer X Y"},
    {"key-down", Kind::KeyDown, 1, "key-down NAME"},
    {"key-up", Kind::KeyUp, 1, "key-up NAME"},
    {"size", Kind::Size, 1, "size WxH"},
};

// The lines that set up the run, before any command.
enum class Setting { Replay, Seed, Ship, Upgrade, StartLevel, Lang, ExitButton, Immortal };
struct SettingSyntax {
  std::string_view word;
  Setting setting;
  size_t arguments;
  std::string_view usage;
};
constexpr SettingSyntax kSettings[] = {
    {"replay", Setting::Replay, 0, "replay"},
    {"seed", Setting::Seed, 1, "seed S"},
    {"ship", Setting::Ship, 1, "ship NAME"},
    {"upgrade", Setting::Upgrade, 1, "upgrade TRACK=VALUE"},
    {"start-level", Setting::StartLevel, 1, "start-level L"},
    {"lang", Setting::Lang, 1, "lang ru|en"},
    {"exit-button", Setting::ExitButton, 1, "exit-button hidden"},
    {"immortal", Setting::Immortal, 0, "immortal"},
};
// A replay's last line: the recording is whole.
constexpr std::string_view kEnd = "end";
constexpr uint64_t kLevelCount = 100;
constexpr uint64_t kMaxSeed = std::numeric_limits<uint64_t>::max();

struct SteerWord {
  std::string_view word;
  Steer steer;
};
// ReadHeld uses these values as button bits and casts bits back to Steer, so they have to agree
// with the left and right bits of kButtonWords.
constexpr SteerWord kSteerWords[] = {
    {"left", Steer::Left}, {"right", Steer::Right}, {"none", Steer::None}};

struct KeyWord {
  std::string_view word;
  engine::Key key;
};
constexpr KeyWord kKeyWords[] = {{"escape", engine::Key::Escape},
                                 {"k", engine::Key::K},
                                 {"up", engine::Key::Up},
                                 {"down", engine::Key::Down},
                                 {"enter", engine::Key::Enter}};
constexpr int kMiddleButton = 4;

// Mouse buttons by their bit in ScriptCommand::held.
struct ButtonWord {
  // A mask, not a button index: left and middle together are 1 | 4 = 5.
  std::string_view word;
  int bit;
};
constexpr ButtonWord kButtonWords[] = {{"left", 1}, {"right", 2}, {"middle", kMiddleButton}};

// Pixels' whole part is at most this long (no screen is wider); a fraction
// takes enough digits to name any float a screen position can be. Every
// other number follows the command line's rule (engine/NumberText.h).
constexpr size_t kMaxDigits = 10;
// Seventeen digits stay below 10^17, which fits the int64_t that DigitsValue adds them up in;
// raising this past 18 could overflow it.
constexpr size_t kMaxFractionDigits = 17;
// Sixteen digits of four bits each fill a uint64_t exactly.
constexpr size_t kHashDigits = 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The carriage return counts as blank, so lines ending in CR LF read the same as those ending in
// LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The words of one line, its comment cut off.
std::vector<std::string_view> Words(std::string_view line) {
  // Without a '#' find gives npos and the whole line stays. The cut is made before splitting, so a
  // '#' inside a word ends the line as well: "press A#B" presses A. The words are views into the
  // script's text and are good only while it lives.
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

// Plain digits only: a sign, a blank or an empty text gives nothing. The length limit is also what
// keeps the sum from overflowing.
std::optional<int64_t> DigitsValue(std::string_view text, size_t maxDigits = kMaxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Digits, optionally a point and more digits.
std::optional<float> Pixels(std::string_view text) {
  // Both sides of a point need digits, so "5." and ".5" are refused. "12.50" gives 12 and 50 with
  // a scale of 100, hence 12.5.
  const size_t point = text.find('.');
  const std::optional<int64_t> whole = DigitsValue(text.substr(0, point));
  if (!whole) return std::nullopt;
  if (point == std::string_view::npos) return static_cast<float>(*whole);
  const std::string_view fraction = text.substr(point + 1);
  const std::optional<int64_t> digits = DigitsValue(fraction, kMaxFractionDigits);
  if (!digits) return std::nullopt;
  // The scale follows the number of digits, not their value, so leading zeros count: "1.05" is 1 +
  // 5 / 100. The sum is made in double and rounded to float once, at the end.
  double scale = 1.0;
  for (size_t k = 0; k < fraction.size(); ++k) scale *= 10.0;
  return static_cast<float>(static_cast<double>(*whole) + static_cast<double>(*digits) / scale);
}

// Pixels with an optional minus sign (a finger may slide past the edge).
std::optional<float> SignedPixels(std::string_view text) {
  // Only one minus is taken off: "-" leaves an empty text and "--5" leaves "-5", and Pixels
  // refuses both.
  const bool negative = !text.empty() && text[0] == '-';
  const std::optional<float> p = Pixels(negative ? text.substr(1) : text);
  if (!p) return std::nullopt;
  return negative ? -*p : *p;
}

std::optional<uint64_t> Hexadecimal(std::string_view text) {
  // The length must be exact, so a shortened hash is a complaint rather than a smaller number, and
  // the shifts below lose no bits.
  if (text.size() != kHashDigits) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    int digit = 0;
    if (IsDigit(c)) {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  return value;
}

// The pointer leads into the table itself, so it stays valid for tables at namespace scope; null
// means that no row has the word.
template <class Row, size_t N>
const Row* Lookup(const Row (&table)[N], std::string_view word) {
  for (const Row& row : table)
    if (row.word == word) return &row;
  return nullptr;
}

// Fills both the button mask and the steering it implies. "left+middle" sets bit 1, then bit 4, so
// held is 5, and 5 & 3 = 1 steers left. "none" is known only to the first lookup, so it must stand
// alone. A button named twice is refused.
std::string ReadHeld(std::string_view text, const std::string& quoted, ScriptCommand& command) {
  command.held = 0;
  if (const SteerWord* steer = Lookup(kSteerWords, text)) {
    command.held = static_cast<int>(steer->steer);
  } else {
    while (!text.empty()) {
      const size_t plus = text.find('+');
      const ButtonWord* button = Lookup(kButtonWords, text.substr(0, plus));
      if (!button || (command.held & button->bit) != 0)
        return "hold: " + quoted + " is not left, right, middle (joined by +) or none";
      command.held |= button->bit;
      if (plus == std::string_view::npos) break;
      text.remove_prefix(plus + 1);
      // Without this check "left+" would leave the loop as a valid "left".
      if (text.empty()) return "hold: " + quoted + " ends in +";
    }
  }
  command.steer = static_cast<Steer>(command.held & 3);
  return {};
}

// The position at words[first] and the next into command.touch.
std::string ReadPosition(const std::vector<std::string_view>& words, size_t first,
                         ScriptCommand& command) {
  for (size_t k = 0; k < 2; ++k) {
    const std::optional<float> p = SignedPixels(words[first + k]);
    if (!p)
      return std::string(words[0]) + ": '" + engine::Printable(words[first + k]) +
             "' is not a decimal number of pixels";
    command.touch[static_cast<int>(k)] = *p;
  }
  return {};
}

// `touches N X Y`: N fingers down (0 to 10), the first at (X, Y).
std::string ReadTouches(const std::vector<std::string_view>& words, ScriptCommand& command) {
  constexpr uint64_t kMaxTouches = 10;
  const engine::WholeNumber n =
      engine::ParseWholeNumber("touches", std::string(words[1]), 0, kMaxTouches);
  if (!n.error.empty()) return n.error;
  command.touches = static_cast<int>(n.value);
  // The position is read even when N is 0, as the line has a fixed number of arguments.
  return ReadPosition(words, 2, command);
}

std::string ReadSize(std::string_view text, ScriptCommand& command) {
  const engine::PictureSize size =
      engine::ParsePictureSize("size", std::string(text), Script::kMinSide, Script::kMaxSide);
  if (!size.error.empty()) return size.error;
  // A size has no field of its own: the width travels in touch.x and the height in touch.y, and
  // Parse reads them back from there.
  command.touch = {static_cast<float>(size.width), static_cast<float>(size.height)};
  return {};
}

// Fills `command`'s arguments from `words` (the command's word first);
// empty when they are fine, else the complaint.
std::string ReadArguments(const std::vector<std::string_view>& words, ScriptCommand& command) {
  // The cases below index words without checking; ReadCommand has already matched the count to the
  // command's row. Only this line also runs for commands without arguments, hence its test.
  const std::string quoted = "'" + engine::Printable(words.size() > 1 ? words[1] : "") + "'";
  switch (command.kind) {
    case Kind::Frames: {
      const engine::WholeNumber n = engine::ParseWholeNumber(
          "frames", std::string(words[1]), 0, static_cast<uint64_t>(Script::kMaxFrames));
      if (!n.error.empty()) return n.error;
      command.frames = static_cast<int64_t>(n.value);
      return {};
    }
    case Kind::Press: command.button = std::string(words[1]); return {};
    case Kind::Hold: return ReadHeld(words[1], quoted, command);
    case Kind::Touch:
      // Unlike touches and pointer, this form takes no minus sign.
      for (size_t k = 1; k <= 2; ++k) {
        const std::optional<float> p = Pixels(words[k]);
        if (!p)
          return "touch: '" + engine::Printable(words[k]) + "' is not a decimal number of pixels";
        command.touch[static_cast<int>(k - 1)] = *p;
      }
      return {};
    case Kind::Key:
    case Kind::KeyDown:
    case Kind::KeyUp: {
      const KeyWord* key = Lookup(kKeyWords, words[1]);
      if (!key)
        return std::string(words[0]) + ": " + quoted + " is not escape, k, up, down or enter";
      command.key = key->key;
      return {};
    }
    case Kind::ExpectHash: {
      const std::optional<uint64_t> hash = Hexadecimal(words[1]);
      if (!hash) return "expect-hash: " + quoted + " is not 16 hexadecimal digits";
      command.hash = *hash;
      return {};
    }
    case Kind::Touches: return ReadTouches(words, command);
    case Kind::Pointer: return ReadPosition(words, 1, command);
    case Kind::Size: return ReadSize(words[1], command);
    case Kind::Release:
    case Kind::Dump: return {};
  }
  return {};
}

// The command of one non-empty line; empty complaint when it is well formed.
std::string ReadCommand(const std::vector<std::string_view>& words, ScriptCommand& command) {
  const Syntax* syntax = Lookup(kSyntax, words[0]);
  if (!syntax) return "unknown command '" + engine::Printable(words[0]) + "'";
  // One more than the arguments, for the command's word: "touch 10" has two words where three are
  // needed, and the complaint quotes "touch X Y". This must come before ReadArguments.
  if (words.size() != syntax->arguments + 1) return "expected '" + std::string(syntax->usage) + "'";
  command.kind = syntax->kind;
  return ReadArguments(words, command);
}

// A setting line into `settings`; empty complaint when it is well formed.
std::string ReadSetting(const SettingSyntax& syntax, const std::vector<std::string_view>& words,
                        ScriptSettings& settings) {
  if (words.size() != syntax.arguments + 1) return "expected '" + std::string(syntax.usage) + "'";
  const std::string_view value = words.size() > 1 ? words[1] : std::string_view();
  const std::string text(value);
  const std::string quoted = "'" + engine::Printable(value) + "'";
  switch (syntax.setting) {
    case Setting::Replay: settings.replay = true; return {};
    case Setting::Immortal: settings.immortal = true; return {};
    case Setting::Seed: {
      const engine::WholeNumber seed = engine::ParseWholeNumber("seed", text, 0, kMaxSeed);
      if (!seed.error.empty()) return seed.error;
      settings.seed = seed.value;
      return {};
    }
    case Setting::Ship: settings.ship = std::string(value); return {};
    // Upgrade lines add up in the order written, while a repeated seed, ship, level or language
    // replaces the earlier one.
    case Setting::Upgrade: settings.upgrades.emplace_back(value); return {};
    case Setting::StartLevel: {
      const engine::WholeNumber level =
          engine::ParseWholeNumber("start-level", text, 1, kLevelCount);
      if (!level.error.empty()) return level.error;
      settings.startLevel = static_cast<int>(level.value);
      return {};
    }
    case Setting::Lang:
      if (value != "ru" && value != "en") return "lang: " + quoted + " is not ru or en";
      settings.lang = std::string(value);
      return {};
    case Setting::ExitButton:
      if (value != "hidden") return "exit-button: " + quoted + " is not hidden";
      settings.exitButtonHidden = true;
      return {};
  }
  return {};
}

std::string CutShort(int lastWholeLine) {
  return "the replay is cut short after line " + std::to_string(lastWholeLine);
}

}  // namespace

// Finds the fewest decimals that read back as the same float, by printing and parsing again: 12
// gives "12" at once, while 0.5 fails with no decimals and succeeds with one. A value that never
// reads back, such as one with more than ten whole digits, stops at the digit limit. The largest
// float then takes 39 digits, a sign, a point and 17 decimals, which fits the buffer.
std::string Script::PixelsText(float value) {
  char text[64];
  for (int digits = 0;; ++digits) {
    std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(value));
    if (digits == static_cast<int>(kMaxFractionDigits) || SignedPixels(text) == value) return text;
  }
}

const char* Script::KeyName(engine::Key key) {
  // Handing out data() as a C string works because the words are views of whole literals, which
  // end in a zero. A key without a row gives "?".
  for (const KeyWord& row : kKeyWords)
    if (row.key == key) return row.word.data();
  return "?";
}

// Failure is reported through the script's error, with no commands left; settings read before the
// bad line remain in the result.
Script Script::Parse(std::string_view text) {
  Script script;
  // Left in place, the mark would become part of the first word, which no table would then know.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  int line = 0;
  bool started = false;  // a command other than a leading size has come
  bool first = true;     // no line with words yet
  int endLine = 0;       // the line of `end`, once read
  int wholeLines = 0;    // lines that end in a line break
  while (!text.empty()) {
    ++line;
    const size_t end = text.find('\n');
    // Text after the last line break is not counted, since in a recording it may be only part of a
    // line.
    if (end != std::string_view::npos) wholeLines = line;
    const std::vector<std::string_view> words = Words(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Blank and comment lines count towards line numbers but not as the first line, so a comment
    // may stand above "replay".
    if (words.empty()) continue;
    ScriptCommand command;
    command.line = line;
    std::string complaint;
    const SettingSyntax* setting = Lookup(kSettings, words[0]);
    // Cleared here, ahead of the branches, so that any line with words uses it up: a size on top
    // already makes a later "replay" too late.
    const bool isFirst = std::exchange(first, false);
    // Tested before anything else, so that even a second "end" is refused.
    if (endLine > 0) {
      complaint = "'" + engine::Printable(words[0]) + "' follows the end on line " +
                  std::to_string(endLine);
    } else if (words[0] == kEnd) {
      complaint = words.size() == 1 ? "" : "expected 'end'";
      endLine = line;
    } else if (setting && setting->setting == Setting::Replay && !isFirst) {
      complaint = "'replay' marks a recorded run: it comes first";
    } else if (setting && started) {
      complaint = "'" + std::string(words[0]) + "' is a setting: it comes before any command";
    } else if (setting) {
      complaint = ReadSetting(*setting, words, script.settings);
      // A repeated setting leaves the line of its last use.
      script.settings.lineOf[std::string(words[0])] = line;
    } else {
      complaint = ReadCommand(words, command);
      // A size before any other command is the run's screen.
      if (complaint.empty() && command.kind == Kind::Size && script.commands.empty() &&
          !script.settings.size) {
        // The size is recorded as a setting and still goes on to the command list below.
        script.settings.size = glm::ivec2(command.touch);
        script.settings.lineOf["size"] = line;
      }
    }
    if (!complaint.empty()) {
      script.commands.clear();
      // A recording's last line without its line break is what remains of
      // a longer line.
      script.error = script.settings.replay && end == std::string_view::npos
                         ? CutShort(line - 1)
                         : "line " + std::to_string(line) + ": " + complaint;
      return script;
    }
    // Settings and the end line have taken effect by now and are not commands.
    if (setting || endLine > 0) continue;
    // Must run before the push: a first size finds the list empty and leaves started false, so
    // settings may still follow it. A second size, or another command, sets it and closes the
    // settings.
    started = started || !script.commands.empty() || command.kind != Kind::Size;
    script.commands.push_back(std::move(command));
  }
  // A recording is written line by line and ends with `end`: without it,
  // the file holds only part of the run.
  if (script.settings.replay && endLine == 0) {
    // The end line is needed because a cut can leave a valid line: "frames 120" shortened to
    // "frames 12" parses without complaint. The count of whole lines leaves such a remnant out.
    script.commands.clear();
    script.error = CutShort(wholeLines);
  }
  return script;
}

}  // namespace driftwing
