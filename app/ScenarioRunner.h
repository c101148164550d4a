// The headless scenario runner: reads a script, one command per line, and drives the real engine with it.
// Prints each failed expectation with its line; the last line printed is "N passed, N failed".
#pragma once
#include <string>
#include <vector>

#include "platform/core/ScenarioVerbs.h"

namespace tw {

// Splits a line on spaces; double-quoted strings keep their spaces and understand \" \\ and \n.
// Throws ScenarioSyntaxError on an unterminated string or an unknown escape.
ScenarioArgs tokenizeScenarioLine(const std::string& line);

struct ScenarioResult {
  int passed = 0;
  int failed = 0;
  bool syntaxError = false;
  bool ok() const { return failed == 0 && !syntaxError; }
};

// Runs the script in `path` with frames of 1/fps seconds.
ScenarioResult runScenarioFile(const std::string& path, int fps);
ScenarioResult runScenarioText(const std::string& text, const std::string& dir, int fps);

}  // namespace tw
