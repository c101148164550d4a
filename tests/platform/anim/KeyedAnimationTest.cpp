/*
 * Plays keyed clips on a rig and checks the timed calls ("moments") and the placement they
 * produce. The fixture leaves the rig inactive, so a test first fills the clip and the moments,
 * then activates the rig to start the play, then steps the engine with run(). Moments go in as
 * JSON through the class's field setter, and a probe on another object records which were called
 * and when.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/anim/KeyedAnimation.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// The target of the moments: notes the game time of each call with its argument.
class MomentProbe : public Behaviour {
  TW_CLASS(MomentProbe, Behaviour)
 public:
  std::vector<std::pair<int, double>> calls;
  // Game time counts from the engine's start, not the clip's, so a test must subtract the time at
  // which it activated the rig.
  void Mark(int which) { calls.emplace_back(which, Engine::get().clock().time()); }
};
TW_BIND(MomentProbe) { b.method("Mark", &MomentProbe::Mark); }

class Keyed : public ::testing::Test {
 protected:
  Keyed() {
    log::setEcho(false);
    rig = engine.createObject("Rig");
    rig->SetActive(false);
    // On an object of its own, the probe stays active when a test switches the rig off.
    probe = engine.createObject("Effects")->addComponent<MomentProbe>();
    anim = rig->addComponent<KeyedAnimation>();
  }
  // The echo setting lives outside the engine and would carry over to later tests, so it is put
  // back.
  ~Keyed() override { log::setEcho(true); }

  // Reads `moments` the way a scene file does, so paths and calls are checked as they are there.
  std::string setMoments(const json& data) {
    ReadContext ctx;
    ctx.resolve = [](std::string_view path) {
      // An unknown path gives an empty id, which the setter reports as a fault at "/0/target".
      SceneObject* o = Engine::get().findByPath(path);
      return o ? o->id() : ObjectId{};
    };
    // Returns the error text, empty when the data was accepted.
    return KeyedAnimation::staticClass().field("moments")->set(anim, data, ctx);
  }
  static json mark(float time, int which) {
    return {{"time", time}, {"target", "Effects"}, {"call", "MomentProbe.Mark"}, {"arg", which}};
  }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.6 s is 36 frames even if the division gives
    // 35.999, which a plain cast would cut to 35.
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) engine.frame(kFrame);
  }

  Engine engine;
  SceneObject* rig = nullptr;
  MomentProbe* probe = nullptr;
  KeyedAnimation* anim = nullptr;
};

TEST_F(Keyed, MomentsAreCalledOnceEachInTheFrameTheirTimeIsReached) {
  anim->clip.length = 3;
  // Listed out of time order on purpose; the calls are expected sorted by time.
  ASSERT_EQ(setMoments(json::array({mark(2.0f, 3), mark(0.5f, 1), mark(1.25f, 2), mark(0, 0)})), "");
  rig->SetActive(true);  // an intro: plays when its rig is switched on
  const double start = engine.clock().time();
  run(4);
  const std::vector<std::pair<int, float>> expected = {{0, 0}, {1, 0.5f}, {2, 1.25f}, {3, 2.0f}};
  ASSERT_EQ(probe->calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(probe->calls[i].first, expected[i].first);
    double at = probe->calls[i].second - start;
    EXPECT_GE(at, expected[i].second - 1e-4) << "moment " << i << " early";
    // A moment is called in the first frame that reaches its time, so it may come late by a frame,
    // here with half a frame to spare.
    EXPECT_LE(at, expected[i].second + 1.5 * kFrame) << "moment " << i << " late";
  }
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(Keyed, NothingIsCalledWhileTheWorldIsFrozen) {
  anim->clip.length = 2;
  ASSERT_EQ(setMoments(json::array({mark(1.0f, 1)})), "");
  rig->SetActive(true);
  run(0.5);
  FreezeWorld();
  run(2);
  EXPECT_TRUE(probe->calls.empty());
  EXPECT_NEAR(anim->playbackTime(), 0.5f, kFrame);
  ResumeWorld();
  // 0.5 s before the freeze plus 0.6 s now makes 1.1 s, just past the moment at 1.0.
  run(0.6);
  ASSERT_EQ(probe->calls.size(), 1u);
}

TEST_F(Keyed, PlacementKeysAreInterpolatedAndHoldAtTheEnds) {
  anim->clip.length = 2;
  anim->clip.positionKeys = {{0, {0, 0, 0}}, {2, {10, 0, -4}}};
  anim->clip.rotationKeys = {{0, {0, 0, 0}}, {1, {0, 90, 0}}};
  anim->clip.scaleKeys = {{1, {1, 1, 1}}, {2, {3, 3, 3}}};
  rig->SetActive(true);
  EXPECT_EQ(rig->localPosition(), (Vec3{0, 0, 0})) << "the first key is applied at once";
  run(0.5);
  // A quarter of the way from key 0 to key 2: x is 10 / 4 = 2.5 and z is -4 / 4 = -1. The rotation
  // keys span one second, so the turn is already half done.
  EXPECT_NEAR(rig->localPosition().x, 2.5f, 1e-3);
  EXPECT_NEAR(rig->localPosition().z, -1, 1e-3);
  EXPECT_NEAR(rig->localEulerAngles().y, 45, 0.01f);
  EXPECT_NEAR(rig->localScale().x, 1, 1e-5) << "before its first key a list holds that key";
  run(1);
  // At 1.5 s the rotation is past its last key and holds 90, while the scale is halfway from 1 to
  // 3.
  EXPECT_NEAR(rig->localEulerAngles().y, 90, 0.01f);
  EXPECT_NEAR(rig->localScale().y, 2, 1e-3);
  run(1);
  EXPECT_EQ(rig->localPosition(), (Vec3{10, 0, -4}));
  EXPECT_EQ(rig->localScale(), (Vec3{3, 3, 3}));
}

TEST_F(Keyed, EachActivationPlaysFromTheStartAndDeactivationStopsIt) {
  anim->clip.length = 1;
  ASSERT_EQ(setMoments(json::array({mark(0.5f, 1)})), "");
  rig->SetActive(true);
  run(0.25);
  rig->SetActive(false);
  run(1);
  EXPECT_TRUE(probe->calls.empty());
  rig->SetActive(true);
  run(0.25);
  // Had the play gone on from 0.25 s, it would now be at 0.5 s and the moment would be due.
  EXPECT_TRUE(probe->calls.empty()) << "it started over rather than going on";
  run(0.5);
  EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(Keyed, AMomentThatSwitchesTheRigOffEndsThePlayThere) {
  anim->clip.length = 2;
  // Shares the time 0.5 with marks 1 and 2 and sits between them, so equal times must keep list
  // order and mark 2 must be dropped once the rig is off.
  json off = {{"time", 0.5f}, {"target", "Rig"}, {"call", "SceneObject.SetActive"}, {"arg", false}};
  ASSERT_EQ(setMoments(json::array({mark(0.5f, 1), off, mark(0.5f, 2), mark(1.0f, 3)})), "");
  rig->SetActive(true);
  run(2);
  ASSERT_EQ(probe->calls.size(), 1u);
  EXPECT_EQ(probe->calls[0].first, 1);
  EXPECT_FALSE(rig->activeSelf());
}

TEST_F(Keyed, ALoopingClipCallsItsMomentsEveryLap) {
  anim->clip.length = 0.5f;
  anim->loop = true;
  ASSERT_EQ(setMoments(json::array({mark(0.25f, 1)})), "");
  rig->SetActive(true);
  run(2.1);
  // 2.1 s is a little over four laps: calls at 0.25, 0.75, 1.25 and 1.75 s, the next not before
  // 2.25.
  EXPECT_EQ(probe->calls.size(), 4u);
  EXPECT_TRUE(anim->isPlaying());
}

TEST_F(Keyed, BadMomentsAreReportedAtTheirPlaceInTheData) {
  struct Case {
    json data;
    std::string error;
  };
  const std::vector<Case> cases = {
      {json::array({{{"target", "Effects"}, {"call", "MomentProbe.Mark"}, {"arg", 1}}}), "/0/time: a moment needs a time"},
      {json::array({mark(1, 1), {{"time", 2}, {"target", "Effects"}, {"call", "MomentProbe.Nope"}}}),
       "/1/call: MomentProbe has no operation \"Nope\""},
      {json::array({{{"time", 1}, {"target", "Nowhere"}, {"call", "MomentProbe.Mark"}, {"arg", 1}}}), "/0/target"},
  };
  for (const Case& c : cases) {
    std::string error = setMoments(c.data);
    // Compares the start of the message, so the last case fixes the place but not the wording.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST_F(Keyed, MomentsWriteBackAsTheyWereRead) {
  json data = json::array({mark(0.5f, 7)});
  ASSERT_EQ(setMoments(data), "");
  EXPECT_EQ(KeyedAnimation::staticClass().field("moments")->get(anim), data);
}

}  // namespace
}  // namespace tw::test
