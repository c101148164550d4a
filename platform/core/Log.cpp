/*
 * Keeps log lines in one in-memory list and, while echo is on, prints them with a level prefix.
 * The level helpers all go through write(), and lines() exposes that same list.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace tw::log {
namespace {
// Lines beyond this are dropped from memory (oldest first); standard output still gets them.
constexpr size_t kMaxKeptLines = 100000;

std::vector<LogLine>& store() {
  static std::vector<LogLine> kept;
  return kept;
}
bool gEcho = true;

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}
}  // namespace

void write(LogLevel level, std::string_view text) {
  auto& kept = store();
  // Dropping a tenth at once keeps the costly shift of a vector's front rare: at 100000 lines the
  // oldest 10000 go, leaving 90001 after the append.
  if (kept.size() >= kMaxKeptLines) kept.erase(kept.begin(), kept.begin() + kMaxKeptLines / 10);
  kept.push_back({level, std::string(text)});
  if (gEcho) {
    // A string_view need not end in a null, so the precision passes its length.
    std::fprintf(stdout, "%s%.*s\n", prefix(level), int(text.size()), text.data());
    std::fflush(stdout);
  }
}

void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }
const std::vector<LogLine>& lines() { return store(); }
void clear() { store().clear(); }
void setEcho(bool echo) { gEcho = echo; }

}  // namespace tw::log
