// Looks for engine log lines in tests.
#pragma once
#include <string>

#include "platform/core/Log.h"

namespace tw::test {

// How many lines since the last clear contain every one of `parts`.
template <class... P>
int logLinesWith(const P&... parts) {
  int n = 0;
  for (const LogLine& l : log::lines())
    if ((... && (l.text.find(parts) != std::string::npos))) ++n;
  return n;
}

inline int logLinesExactly(const std::string& text) {
  int n = 0;
  for (const LogLine& l : log::lines()) n += l.text == text;
  return n;
}

}  // namespace tw::test
