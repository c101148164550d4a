// An engine with a fixed frame step and small helpers for the story tests.
#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/EventList.h"

namespace tw::test {

class StoryFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 64;  // exact in binary, so waits end on the frame they name

  void run(double seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) engine.frame(kFrame);
  }
  // An entry that calls `call` ("Class.Method") on `target` with `arg`.
  static EventEntry entry(SceneObject* target, std::string_view call, Arg arg = {}) {
    EventEntry e;
    e.target = target;
    EXPECT_TRUE(resolveCall(call, e.cls, e.method).empty()) << call;
    e.arg = std::move(arg);
    return e;
  }

  Engine engine;
};

}  // namespace tw::test
