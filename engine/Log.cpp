/*
 * Keeps one process-wide sink that each log call and setting goes through; Write prints, stores,
 * then notifies.
 */
#include "engine/Log.h"

#include <iostream>

namespace engine {
namespace {

struct Sink {
  std::deque<LogEntry> entries;
  bool echo = true;
  Log::Observer observer;
};

// Built on first use, so static initialisers elsewhere can log too.
Sink& TheSink() {
  static Sink sink;
  return sink;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info: ";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  Sink& sink = TheSink();
  if (sink.echo) std::cerr << Prefix(level) << message << '\n';
  // Dropping the oldest first keeps the size within kKept: entry 1001 pushes out entry 1.
  if (sink.entries.size() == kKept) sink.entries.pop_front();
  sink.entries.push_back({level, std::string(message)});
  // Runs last, so the observer already finds the entry in Entries().
  if (sink.observer) sink.observer(sink.entries.back());
}

const std::deque<LogEntry>& Log::Entries() { return TheSink().entries; }

// Matches substrings, case-sensitively, among the kept entries; dropped ones no longer count.
bool Log::Contains(LogLevel level, std::string_view text) {
  for (const LogEntry& e : TheSink().entries)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

void Log::Clear() { TheSink().entries.clear(); }
void Log::SetEcho(bool echo) { TheSink().echo = echo; }
void Log::SetObserver(Observer observer) { TheSink().observer = std::move(observer); }

}  // namespace engine
