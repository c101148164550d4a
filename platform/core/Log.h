// The engine log: plain text lines at info, warning and error level.
// Every line goes to standard output and is kept in memory, so scenarios and tests can check what was said.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// Lines written since the start or the last clear(). Transient: do not keep a reference across writes.
const std::vector<LogLine>& lines();
void clear();
// Echo to standard output (default true). Tests that expect errors may turn it off.
void setEcho(bool echo);
}  // namespace log

}  // namespace tw
