/*
 * A write builds one entry, echoes and stores it under the log's lock, then passes it to that
 * log's observer and finally to the watch, which every log shares.
 */
#include "engine/Log.h"

#include <iostream>

namespace engine {
namespace {

Log::Observer& TheWatch() {
  // Allocated on first use and never deleted, so a write during static destruction still finds a
  // live function object.
  static auto* watch = new Log::Observer;
  return *watch;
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

Log& Log::Process() {
  static auto* log = new Log;
  return *log;
}

void Log::Write(LogLevel level, std::string_view message) {
  LogEntry entry{level, std::string(message)};
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (echo_) std::cerr << Prefix(level) << message << '\n';
    // Dropping before adding holds the count at kKept: the 1001st write removes the first entry.
    if (entries_.size() == kKept) entries_.pop_front();
    entries_.push_back(entry);
  }
  // Outside the lock: an observer may write to the log again.
  if (observer_) observer_(entry);
  if (const Observer& watch = TheWatch()) watch(entry);
}

bool Log::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard<std::mutex> hold(lock_);
  // Empty text matches any message, leaving only the level to decide.
  for (const LogEntry& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  std::lock_guard<std::mutex> hold(lock_);
  entries_.clear();
}

void Log::SetEcho(bool echo) {
  std::lock_guard<std::mutex> hold(lock_);
  echo_ = echo;
}

void Log::SetObserver(Observer observer) { observer_ = std::move(observer); }
void Log::SetWatch(Observer watch) { TheWatch() = std::move(watch); }

}  // namespace engine
