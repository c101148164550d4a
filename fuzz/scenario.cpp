// Scenario scripts: every line split into tokens, and each token read as the verbs read their arguments.
#include <string>

#include "FuzzSetup.h"
#include "app/ScenarioRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view all = tw::fuzz::text(data, size);
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    try {
      tw::ScenarioArgs args = tw::tokenizeScenarioLine(std::string(all.substr(start, end - start)));
      // Verbs read their arguments at the first few places; the value from the second on, as "set" and "call" do.
      for (size_t i = 1; i < args.size() && i < 4; ++i) {
        try { tw::ScenarioContext::number(args[i]); } catch (const tw::ScenarioSyntaxError&) {}
        try { tw::ScenarioContext::integer(args[i]); } catch (const tw::ScenarioSyntaxError&) {}
        try { tw::ScenarioContext::boolean(args[i]); } catch (const tw::ScenarioSyntaxError&) {}
      }
      if (args.size() > 1) tw::ScenarioContext::value(args, 1);
    } catch (const tw::ScenarioSyntaxError&) {
    }
    start = end + 1;
  }
  return 0;
}
