// SetFalseMe, DestroyAfter, SetScroll and AudioManager: the small helpers timed by the game clock or the store.
#include "../flow/LogMatch.h"
#include "StoryFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "progress/ProgressKeys.h"
#include "story/AudioManager.h"
#include "story/DestroyAfter.h"
#include "story/SetFalseMe.h"
#include "story/SetScroll.h"

namespace tw::test {
namespace {

class TimedHelpers : public StoryFixture {};

// The second showing must start a fresh wait, which proves that the timer belongs to the enabling
// and not just to the object's creation.
TEST_F(TimedHelpers, SetFalseMeHidesItsObjectAfterEachShowing) {
  SceneObject* toast = engine.createObject("Toast");
  toast->SetActive(false);
  toast->addComponent<SetFalseMe>()->time = 1;
  toast->SetActive(true);
  // 58 frames, below the 64 that make up one second; the following 13 bring the count to 71.
  run(0.9);
  EXPECT_TRUE(toast->activeSelf());
  run(0.2);
  EXPECT_FALSE(toast->activeSelf());
  toast->SetActive(true);
  run(1.1);
  EXPECT_FALSE(toast->activeSelf());
}

TEST_F(TimedHelpers, DestroyAfterRemovesItsObjectOnceTimeIsUp) {
  SceneObject* now = engine.createObject("Now");
  // Keeps the default time, under which the object must be gone within the first 6 frames.
  now->addComponent<DestroyAfter>();
  SceneObject* later = engine.createObject("Later");
  later->addComponent<DestroyAfter>()->time = 0.5f;
  run(0.1);
  EXPECT_EQ(engine.findByPath("Now"), nullptr);
  EXPECT_NE(engine.findByPath("Later"), nullptr);
  // Adds 32 frames to the earlier 6, passing the half second that takes 32 frames from creation.
  run(0.5);
  EXPECT_EQ(engine.findByPath("Later"), nullptr);
}

TEST_F(TimedHelpers, SetScrollPlacesTheListByTheUnlockedLevel) {
  struct Case { int unlocked; float x; };
  // The cases sit on the edges of the steps: 4 and 5 fall on different sides of one, 8 and 9 of
  // the next. Level 11 has no placement and keeps the x of 123 set below.
  for (Case c : {Case{0, 1650}, Case{4, 1650}, Case{5, 750}, Case{8, 750}, Case{9, -420}, Case{10, -420},
                 Case{11, 123}, Case{12, -1250}, Case{30, -1250}}) {
    engine.store().setInt(keys::LevelUnlocked, c.unlocked);
    SceneObject* content = engine.createObject("Content");
    content->SetActive(false);
    // Nonzero in all three axes, so an untouched position can be told from a placed one, whose y
    // and z become 0.
    content->setLocalPosition({123, 45, 6});
    content->addComponent<SetScroll>();
    content->SetActive(true);
    // Read without running a frame: the placement has to happen during the activation itself.
    Vec3 at = content->localPosition();
    EXPECT_FLOAT_EQ(at.x, c.x) << c.unlocked;
    EXPECT_FLOAT_EQ(at.y, c.unlocked == 11 ? 45 : 0) << c.unlocked;
    EXPECT_FLOAT_EQ(at.z, c.unlocked == 11 ? 6 : 0) << c.unlocked;
    engine.destroyImmediate(content);
  }
}

class Playlist : public StoryFixture {
 protected:
  Playlist() {
    holder = engine.createObject("Jukebox");
    holder->SetActive(false);
    source = holder->addComponent<AudioSource>();
    // Keeps the source silent on activation, so that whatever plays was started by the manager.
    source->playOnAwake = false;
    manager = holder->addComponent<AudioManager>();
    manager->adSource = source;
  }
  // The clip playing after each frame, until the sequence ends (or `frames` run out).
  std::vector<std::string> playing(int frames) {
    std::vector<std::string> seen;
    // The frame limit keeps a playlist that never finishes from hanging the test.
    for (int i = 0; i < frames && engine.runningSequences() > 0; ++i) {
      engine.frame(kFrame);
      seen.push_back(source->isPlaying() ? source->clip : "-");
    }
    return seen;
  }
  SceneObject* holder = nullptr;
  AudioSource* source = nullptr;
  AudioManager* manager = nullptr;
};

TEST_F(Playlist, EachClipStartsInTheFrameThePreviousOneIsFoundStopped) {
  manager->adClips = {"click.wav", "", "coin.wav", "pickup.wav"};  // the empty slot is skipped at once
  holder->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
  // At most 2000 frames, or 31.25 s of engine time.
  std::vector<std::string> seen = playing(2000);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "click.wav");  // the frame after the enabling
  // Runs of equal frames: a clip, then the one frame at whose end the mixer stopped it, then the next clip
  // (started by the step that finds it stopped).
  std::vector<std::pair<std::string, int>> runs;
  for (const std::string& s : seen)
    if (!runs.empty() && runs.back().first == s) ++runs.back().second;
    else runs.push_back({s, 1});
  // Three clips and a silent run after each make six; the empty slot adds neither a clip nor a
  // longer gap.
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[0].first, "click.wav");
  EXPECT_EQ(runs[2].first, "coin.wav");
  EXPECT_EQ(runs[4].first, "pickup.wav");
  // The length of this last run is not checked with the other gaps, since the step that finds the
  // final clip stopped has nothing more to start and adds another silent frame.
  EXPECT_EQ(runs[5].first, "-");
  for (int gap : {1, 3}) {
    EXPECT_EQ(runs[gap].first, "-");
    EXPECT_EQ(runs[gap].second, 1) << gap;
  }
  EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(Playlist, NoClipsEndsAfterOneFrameAndDeactivatingStopsIt) {
  holder->SetActive(true);
  // Enabling starts a sequence even with an empty list; it takes one frame to find that there is
  // nothing to play.
  EXPECT_EQ(engine.runningSequences(), 1u);
  engine.frame(kFrame);
  EXPECT_EQ(engine.runningSequences(), 0u);
  manager->adClips = {"music_loop.wav"};
  holder->SetActive(false);
  // The first sequence has already ended, so the new list is played only because enabling starts
  // another.
  holder->SetActive(true);
  run(0.2);
  EXPECT_EQ(engine.runningSequences(), 1u);
  holder->SetActive(false);
  // The count is read after one more frame, which gives the engine a step to drop the stopped
  // sequence.
  engine.frame(kFrame);
  EXPECT_EQ(engine.runningSequences(), 0u);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace tw::test
