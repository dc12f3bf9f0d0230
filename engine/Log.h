#pragma once
// The engine's log: information, warning and error lines to stderr and to a
// bounded in-memory sink that tests (and the headless report) can read.

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // The most recent entries, oldest first (at most kKept of them).
  static const std::deque<LogEntry>& Entries();
  static bool Contains(LogLevel level, std::string_view text);
  static void Clear();
  // Whether entries are also printed to stderr (on by default).
  static void SetEcho(bool echo);
  // Called with every entry as it is written (tests watch for errors they
  // did not expect); empty: nobody watches.
  using Observer = std::function<void(const LogEntry&)>;
  static void SetObserver(Observer observer);

  static constexpr size_t kKept = 1000;
};

}  // namespace engine
