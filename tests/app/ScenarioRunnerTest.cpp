// The scenario runner's click acts only where a player could press: a button that is hidden or switched off
// fails the script on that line, with the reason.
#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"

namespace tw {
namespace {

TEST(ScenarioRunnerTest, ClickFailsWithTheReasonOnAButtonAPlayerCouldNotPress) {
  struct Case {
    const char* before;  // what makes the button unreachable
    const char* reason;
  };
  const Case cases[] = {
      {"", ""},
      {"set Canvas/Close Button.interactable false", "it is not interactable"},
      {"activate Canvas/Close false", "its object is not active"},
      {"call Canvas Canvas.SetEnabled false", "its canvas Canvas is disabled"},
  };
  for (const Case& c : cases) {
    Engine engine;
    std::string script = std::string("open fixtures/panel_button.json\n") + c.before + "\nclick Canvas/Close\n";
    testing::internal::CaptureStdout();
    ScenarioResult r = runScenarioText(script, std::string(TW_TEST_DIR) + "/scenarios", 60);
    std::string out = testing::internal::GetCapturedStdout();
    bool pressable = *c.reason == 0;
    EXPECT_EQ(r.ok(), pressable) << c.before << "\n" << out;
    if (!pressable) {
      EXPECT_NE(out.find(std::string("found ") + c.reason), std::string::npos) << out;
    }
  }
}

}  // namespace
}  // namespace tw
