#include <gtest/gtest.h>

#include "platform/anim/ShakeTween.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    screen = engine.createObject("Black")->addComponent<Image>();
    screen->color = {0, 0, 0, 0};
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  Tweens& tweens() { return engine.system<Tweens>(); }

  Engine engine;
  Image* screen = nullptr;
};

TEST_F(TweenTest, AFadeReachesItsValueAfterItsDurationAndCallsBackOnce) {
  int done = 0;
  float alphaAtCallback = -1;
  tweens().fadeAlpha(*screen, 1, 1, [&] {
    ++done;
    alphaAtCallback = screen->color.a;
  });
  frames(30);
  EXPECT_GT(screen->color.a, 0.5f) << "the default easing runs ahead of a straight line";
  EXPECT_LT(screen->color.a, 1);
  frames(29);
  EXPECT_EQ(done, 0);
  frames(1);  // 60 frames: one second
  EXPECT_EQ(done, 1);
  EXPECT_EQ(alphaAtCallback, 1);
  frames(60);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, FadesRunOnGameTime) {
  int done = 0;
  tweens().fadeAlpha(*screen, 1, 0.5f, [&] { ++done; });
  frames(10);
  float before = screen->color.a;
  FreezeWorld();
  frames(120);
  EXPECT_EQ(screen->color.a, before);
  EXPECT_EQ(done, 0);
  ResumeWorld();
  frames(21);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ATweenOutlivesItsStarterButNotItsTarget) {
  // The completion of a fade starts the fade back, then switches off the object that started both.
  SceneObject* rig = engine.createObject("Rig");
  auto* starter = rig->addComponent<ShakeTween>();  // any component stands in for the starter
  int backDone = 0;
  tweens().fadeAlpha(*screen, 1, 0.5f, [&] {
    tweens().fadeAlpha(*screen, 0, 0.5f, [&] { ++backDone; });
    rig->SetActive(false);
  }, starter);
  frames(30);
  EXPECT_FALSE(rig->activeSelf());
  frames(30);
  EXPECT_EQ(backDone, 1);
  EXPECT_EQ(screen->color.a, 0);

  // A destroyed target drops its tween, completion and all; a destroyed owner drops only the completion.
  int lost = 0;
  Image* doomed = engine.createObject("Doomed")->addComponent<Image>();
  tweens().fadeAlpha(*doomed, 0, 0.5f, [&] { ++lost; });
  tweens().fadeAlpha(*screen, 1, 0.5f, [&] { ++lost; }, starter);
  frames(5);
  engine.destroyImmediate(&doomed->object());
  engine.destroyImmediate(rig);
  frames(60);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(screen->color.a, 1) << "the fade itself ran to its end";
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, ANewFadeOfTheSameImageTakesOver) {
  int first = 0, second = 0;
  tweens().fadeAlpha(*screen, 1, 1, [&] { ++first; });
  frames(30);
  float midway = screen->color.a;
  tweens().fadeAlpha(*screen, 0, 0.5f, [&] { ++second; });
  frames(1);
  EXPECT_LT(screen->color.a, midway);
  frames(60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(screen->color.a, 0);
}

TEST_F(TweenTest, EveryEaseRunsFromZeroToOne) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine}) {
    EXPECT_NEAR(eased(e, 0), 0, 1e-6);
    EXPECT_NEAR(eased(e, 1), 1, 1e-6);
    float last = 0;
    for (float t = 0.05f; t <= 1; t += 0.05f) {
      EXPECT_GE(eased(e, t), last) << int(e);
      last = eased(e, t);
    }
  }
}

TEST_F(TweenTest, AShakeJittersWithinItsStrengthAndComesBack) {
  SceneObject* camera = engine.createObject("Camera");
  camera->setPosition({0, 10, -5});
  auto* shake = camera->addComponent<ShakeTween>();
  shake->duration = 0.5f;
  shake->strength = {0.3f, 0.3f, 0};
  shake->fadeOut = false;
  shake->Play();
  float widest = 0;
  for (int i = 0; i < 29; ++i) {
    frames(1);
    Vec3 off = camera->position() - Vec3{0, 10, -5};
    widest = std::max(widest, off.length());
    EXPECT_LE(std::fabs(off.x), 0.3f + 1e-4f);
    EXPECT_LE(std::fabs(off.y), 0.3f + 1e-4f);
    EXPECT_NEAR(off.z, 0, 1e-5);
  }
  EXPECT_GT(widest, 0.1f);
  EXPECT_TRUE(shake->isPlaying());
  frames(1);
  EXPECT_FALSE(shake->isPlaying());
  EXPECT_LT(distance(camera->position(), {0, 10, -5}), 1e-4f);
}

TEST_F(TweenTest, AShakeAddsToOtherMovementAndAKillTakesItsOffsetBack) {
  SceneObject* camera = engine.createObject("Camera");
  ShakeSettings s;
  s.kind = ShakeKind::Rotation;
  s.strength = {5, 5, 5};
  s.duration = 1;
  TweenId rolling = tweens().shake(*camera, s);
  ShakeSettings p;
  p.duration = 1;
  TweenId moving = tweens().shake(*camera, p);
  for (int i = 0; i < 20; ++i) {
    frames(1);
    camera->translate({0.1f, 0, 0});  // a follow camera moving on meanwhile
  }
  tweens().kill(rolling);
  tweens().kill(moving);
  EXPECT_TRUE(sameRotation(camera->rotation(), Quat::identity(), 1e-4f));
  EXPECT_LT(distance(camera->position(), {2, 0, 0}), 1e-4f);
  frames(1);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, AShakeTweenPlaysByNameAndSaysWhenItIsDone) {
  SceneObject* camera = engine.createObject("Camera");
  auto* shake = camera->addComponent<ShakeTween>();
  shake->duration = 0.25f;
  auto* marker = engine.createObject("Marker");
  EventEntry entry;
  entry.target = marker;
  entry.cls = &SceneObject::staticClass();
  entry.method = SceneObject::staticClass().method("SetActive");
  entry.arg = false;
  shake->onComplete.add(entry);
  const MethodInfo* play = ShakeTween::staticClass().method("Play");
  ASSERT_NE(play, nullptr);
  play->call(shake, {});
  frames(14);
  EXPECT_TRUE(marker->activeSelf());
  frames(2);
  EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
}  // namespace tw::test
