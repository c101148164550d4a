// The quality level steps down at the start of play while frames are slow, then holds until the next scene;
// a level the player set is never adapted.
#include "platform/render/QualityAdapter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"

namespace tw {
namespace {

using render::QualityAdapter;

class QualityAdapterTest : public ::testing::Test {
 protected:
  QualityAdapterTest() {
    engine.app().headless = false;
    engine.app().qualityLevel = 2;
    engine.system<QualityAdapter>();
  }
  // Frames of `seconds` each, as a window's loop measures them.
  void play(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) engine.frame(seconds);
  }
  int level() { return engine.app().qualityLevel; }
  Engine engine;
};

constexpr int kFirstJudgement = QualityAdapter::kSettleFrames + QualityAdapter::kJudgedFrames;
constexpr int kNextJudgement = QualityAdapter::kSettleAfterStep + QualityAdapter::kJudgedFrames;

TEST_F(QualityAdapterTest, SlowFramesStepDownOneLevelPerJudgementAndFastOnesHold) {
  play(kFirstJudgement - 1, 0.030);
  EXPECT_EQ(level(), 2) << "nothing is judged before the scene has settled and a judgement's frames are in";
  play(1, 0.030);
  EXPECT_EQ(level(), 1);
  play(kNextJudgement, 0.016);
  EXPECT_EQ(level(), 1) << "the new level holds the budget";
  EXPECT_TRUE(engine.system<QualityAdapter>().settled());
  play(kFirstJudgement * 2, 0.050);
  EXPECT_EQ(level(), 1) << "once judged, the level never changes in mid-scene";

  engine.switchScene("Next", -1, {});
  play(kFirstJudgement + kNextJudgement, 0.050);
  EXPECT_EQ(level(), 0) << "a new scene is judged afresh, down to the lowest level";
  play(kFirstJudgement, 0.050);
  EXPECT_EQ(level(), 0);
}

TEST_F(QualityAdapterTest, TheMedianFrameDecidesSoAFewStallsDoNot) {
  play(QualityAdapter::kSettleFrames, 0.100);  // loading: not judged
  for (int i = 0; i < QualityAdapter::kJudgedFrames; ++i) engine.frame(i % 3 == 0 ? 0.200 : 0.012);
  EXPECT_EQ(level(), 2);
}

TEST(QualityAdapterStoreTest, ALevelThePlayerSetIsNeverAdaptedNorInLaterRuns) {
  const std::string path = ::testing::TempDir() + "quality_adapter_store.db";
  std::remove(path.c_str());
  {
    Engine engine(std::make_unique<SettingsStore>(path));
    engine.app().headless = false;
    engine.app().qualityLevel = 2;
    engine.system<QualityAdapter>();
    for (int i = 0; i < 10; ++i) engine.frame(0.030);
    engine.app().qualityLevel = 1;  // the player presses Medium
    for (int i = 0; i < kFirstJudgement * 2; ++i) engine.frame(0.050);
    EXPECT_EQ(engine.app().qualityLevel, 1);
    EXPECT_TRUE(engine.system<QualityAdapter>().playerChose());
  }
  Engine nextRun(std::make_unique<SettingsStore>(path));
  nextRun.app().headless = false;
  nextRun.app().qualityLevel = 1;
  nextRun.system<QualityAdapter>();
  for (int i = 0; i < kFirstJudgement * 2; ++i) nextRun.frame(0.050);
  EXPECT_EQ(nextRun.app().qualityLevel, 1) << "the choice outlives the run";
  std::remove(path.c_str());
}

TEST_F(QualityAdapterTest, APagesFirstFramesCheckIsTheAdaptersOwnMoveNotThePlayers) {
  engine.system<QualityAdapter>().probeFirstFrames();
  play(render::FrameTimeProbe::kSkipFrames + render::FrameTimeProbe::kCountFrames, 0.050);
  EXPECT_EQ(level(), 1) << "the first frames are plainly too slow";
  EXPECT_FALSE(engine.system<QualityAdapter>().playerChose());
  play(kFirstJudgement, 0.050);
  EXPECT_EQ(level(), 0) << "the adapter still judges the scene after the check";
}

TEST_F(QualityAdapterTest, HeadlessRunsAreNotJudged) {
  engine.app().headless = true;
  play(kFirstJudgement * 2, 0.050);
  EXPECT_EQ(level(), 2);
}

}  // namespace
}  // namespace tw
