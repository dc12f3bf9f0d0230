#pragma once
// A log: information, warning and error lines to stderr and to a bounded
// in-memory sink that tests (and the headless report) can read. Each scene
// has its own (Scene::Log), which the engine and the game write through;
// code that runs outside any scene (the command line, a back-end's start-up
// and devices) writes to the process's own, Log::Process(). Any thread may
// write to any log.

#include <deque>
#include <functional>
#include <mutex>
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
  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // The log of code outside any scene; never freed.
  static Log& Process();

  void Info(std::string_view message) { Write(LogLevel::Info, message); }
  void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  void Error(std::string_view message) { Write(LogLevel::Error, message); }
  void Write(LogLevel level, std::string_view message);

  // The most recent entries, oldest first (at most kKept of them). Read
  // them on the thread that writes.
  const std::deque<LogEntry>& Entries() const { return entries_; }
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear();
  // Whether entries are also printed to stderr (on by default).
  void SetEcho(bool echo);
  // Called with every entry as it is written; empty: nobody watches.
  using Observer = std::function<void(const LogEntry&)>;
  void SetObserver(Observer observer);

  // Called with every entry of every log, after the log's own observer: the
  // test programs' watch for errors nobody expected. Set it before any
  // thread writes, and leave it.
  static void SetWatch(Observer watch);

  static constexpr size_t kKept = 1000;

 private:
  mutable std::mutex lock_;
  std::deque<LogEntry> entries_;
  bool echo_ = true;
  Observer observer_;
};

}  // namespace engine
