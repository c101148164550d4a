#include <gtest/gtest.h>

#include "app/SceneAge.h"
#include "platform/core/SceneLoader.h"

namespace tw {
namespace {

TEST(SceneAge, ANewScenesFirstFramesAreTheHiddenOnesAndTheSwitchingFrameIsNot) {
  Engine engine;
  SceneAge& age = engine.system<SceneAge>();
  ASSERT_TRUE(engine.scenes().loadNow("LevelSelection"));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the first scene" : "a scene loaded in play");
    std::vector<bool> hidden;
    for (int f = 0; f < SceneAge::kHiddenFrames + 2; ++f) {
      engine.frame(1.0 / 60);
      hidden.push_back(age.justStarted());
    }
    std::vector<bool> expected(SceneAge::kHiddenFrames + 2, true);
    expected[SceneAge::kHiddenFrames] = expected[SceneAge::kHiddenFrames + 1] = false;
    EXPECT_EQ(hidden, expected);
    engine.scenes().load("MainMenu");
    engine.frame(1.0 / 60);  // draws the scene before, then switches
    EXPECT_EQ(engine.sceneName(), "MainMenu");
    EXPECT_FALSE(age.justStarted());
  }
}

}  // namespace
}  // namespace tw
