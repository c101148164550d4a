#include "actors/PlayerControls.h"

#include <gtest/gtest.h>

#include "../flow/LogMatch.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/motion/WalkingCharacter.h"
#include "platform/motion/WalkingInput.h"

namespace tw::test {

using motion::WalkingCharacter;
using motion::WalkingInput;
namespace {

constexpr double kFrame = 1.0 / 60;

// A player with its walking input reader and a HUD image tagged "BloodSplash".
class Vitals : public ::testing::Test {
 protected:
  Vitals() {
    log::clear();
    // The image exists and carries its tag before PlayerControls is added, since the lookup by tag
    // happens when that component is enabled.
    SceneObject* hud = engine.createObject("BloodSplash");
    hud->setTag("BloodSplash");
    splash = hud->addComponent<Image>();
    player = engine.createObject("Player");
    input = player->addComponent<WalkingInput>();
    vitals = player->addComponent<PlayerControls>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }

  Engine engine;
  Image* splash = nullptr;
  SceneObject* player = nullptr;
  WalkingInput* input = nullptr;
  PlayerControls* vitals = nullptr;
};

TEST_F(Vitals, PassingBelowZeroExpiresOnceAndSaysGameOverTwoRealSecondsLaterEvenFrozen) {
  vitals->totalTime = 0.04f;  // passes below 0 in the third frame
  frames(4);
  EXPECT_EQ(vitals->timeLeft, 0);
  FreezeWorld();
  // The world is frozen, so these frames add nothing to game time, yet the wait goes on; ten more
  // take it past two seconds.
  frames(115);  // 1.92 real seconds
  EXPECT_EQ(logLinesExactly("Game Over"), 0);
  frames(10);
  EXPECT_EQ(logLinesExactly("Game Over"), 1);
  ResumeWorld();
  // The time left stays at 0 for five more seconds, which must not count as running out again.
  frames(300);
  EXPECT_EQ(logLinesExactly("Game Over"), 1);
  EXPECT_EQ(vitals->timeLeft, 0);
}

TEST_F(Vitals, RunningOutOnlyLogsGameOverAndLeavesTheLevelRunAlone) {
  auto* run = engine.createObject("GameManager")->addComponent<GameManager>();
  run->gameplayCanvas = engine.createObject("Hud")->addComponent<Canvas>();
  run->gameOverCanvas = engine.createObject("Over")->addComponent<Canvas>();
  run->gameOverCanvas->SetEnabled(false);
  vitals->totalTime = 0.01f;
  frames(1 + 150);  // past the 2 real seconds of the log line and any fail delay
  EXPECT_EQ(logLinesExactly("Game Over"), 1);
  EXPECT_TRUE(run->gameplayCanvas->enabled());
  EXPECT_FALSE(run->gameOverCanvas->enabled());
  EXPECT_EQ(engine.clock().timeScale(), 1);
}

TEST_F(Vitals, ACountdownThatLandsOnZeroStopsThereAndNeverExpires) {
  // Frames whose game step is a power of two, so the budget reaches exactly 0.
  vitals->totalTime = 0.5f;
  // Sixteen steps of 1/32 take 0.5 to exactly 0 without rounding. Steps of 1/60 cannot be held
  // exactly and might end just below zero, which would expire the player.
  for (int i = 0; i < 16; ++i) engine.frame(1.0 / 32);
  EXPECT_EQ(vitals->timeLeft, 0);
  frames(200);
  EXPECT_EQ(vitals->timeLeft, 0);
  EXPECT_EQ(logLinesExactly("Game Over"), 0);
}

TEST_F(Vitals, ZeroBudgetNeverCountsAndANegativeOneExpiresAtOnce) {
  vitals->totalTime = 0;
  // 200 frames last 3.3 s, longer than the two-second wait, so a "Game Over" on its way would have
  // been logged.
  frames(200);
  EXPECT_EQ(vitals->timeLeft, 0);
  EXPECT_EQ(logLinesExactly("Game Over"), 0);

  auto* other = engine.createObject("Other")->addComponent<PlayerControls>();
  other->totalTime = -1;
  // The first frame expires the other player, and 121 more are just over two seconds. The
  // fixture's own player still has a zero budget, so the single line comes from the other one.
  frames(1 + 121);
  EXPECT_EQ(other->timeLeft, 0);
  EXPECT_EQ(logLinesExactly("Game Over"), 1);
}

TEST_F(Vitals, TheCountdownStandsStillWhileTheWorldIsFrozen) {
  // The first frame lets the start set timeLeft before it is read.
  frames(1);
  FreezeWorld();
  float left = vitals->timeLeft;
  frames(60);
  EXPECT_EQ(vitals->timeLeft, left);
}

TEST_F(Vitals, HealthDrainsByThePhysicsStepOncePerFrameAlsoFrozenAndStaysInBounds) {
  vitals->useHealth = true;
  // A physics step that differs from the frame time shows which one the drain uses: ten frames
  // take 0.002 at 0.02 per frame, but would take about 0.00167 at 1/60, far more than the
  // tolerance apart.
  engine.clock().setFixedStep(0.02);
  frames(1);  // the start
  float start = vitals->currentHealth;
  frames(10);
  EXPECT_NEAR(vitals->currentHealth, start - 0.01f * 0.02f * 10, 1e-6);
  FreezeWorld();
  frames(10);
  EXPECT_NEAR(vitals->currentHealth, start - 0.01f * 0.02f * 20, 1e-6);

  // At this rate a frame takes 100 * 0.02 = 2, more than is left, so the health must stop at 0.
  // The negative rate then refills it by the same amount up to the capacity.
  vitals->healthDamageRate = 100;
  frames(2);
  EXPECT_EQ(vitals->currentHealth, 0);
  vitals->healthDamageRate = -100;
  frames(2);
  EXPECT_EQ(vitals->currentHealth, vitals->totalHealthcapacity);
}

TEST_F(Vitals, WithHealthInUseTheSplashIsOnEveryFrame) {
  vitals->useHealth = true;
  frames(2);
  splash->SetEnabled(false);
  frames(1);
  EXPECT_TRUE(splash->enabled());
}

TEST_F(Vitals, WithoutHealthTheLevelRunsSplashFlagHidesItFromHealth027) {
  auto* run = engine.createObject("GameManager")->addComponent<GameManager>();
  struct Row {
    bool useSplash;
    float health;
    bool shownAfter;
  };
  // The limit itself hides the splash: 0.27 hides it and 0.26 does not. With the flag off, even
  // 0.9 leaves it alone.
  for (Row r : {Row{true, 0.27f, false}, Row{true, 0.26f, true}, Row{false, 0.9f, true}}) {
    SCOPED_TRACE(testing::Message() << "useSplash " << r.useSplash << " health " << r.health);
    run->useSplash = r.useSplash;
    vitals->currentHealth = r.health;
    // Switched on before each frame, so finding it off means that this frame hid it.
    splash->SetEnabled(true);
    frames(1);
    EXPECT_EQ(splash->enabled(), r.shownAfter);
  }
}

TEST_F(Vitals, TheSplashIsLookedUpAtEveryEnablingAndAMissingOneStopsNothing) {
  vitals->SetEnabled(false);
  engine.destroyImmediate(&splash->object());
  SceneObject* second = engine.createObject("Splash2");
  second->setTag("BloodSplash");
  Image* replacement = second->addComponent<Image>();
  // Enabling looks the image up again at once; no frame is needed before the check.
  vitals->SetEnabled(true);
  EXPECT_EQ(vitals->BloodSplash.get(), replacement);

  engine.destroyImmediate(second);
  vitals->useHealth = true;
  frames(3);  // no image: the drain goes on
  EXPECT_LT(vitals->currentHealth, 1);
}

TEST_F(Vitals, WalkingStyleOperationsSetTheInputReadersFlags) {
  const ClassInfo& cls = PlayerControls::staticClass();
  // Called by name through the class, the way a stored event would do it, so the bindings are
  // tested along with the methods.
  cls.method("LegAnim")->call(static_cast<Component*>(vitals), Arg{true});
  cls.method("WalkAnim")->call(static_cast<Component*>(vitals), Arg{true});
  EXPECT_TRUE(input->isLegBroken);
  EXPECT_TRUE(input->isWalk);
  // With both flags set the walking input is scaled to one half.
  EXPECT_EQ(WalkingInput::forwardScale(input->isLegBroken, input->isWalk), 0.5f);
  vitals->LegAnim(false);
  EXPECT_FALSE(input->isLegBroken);
  EXPECT_TRUE(input->isWalk);
}

TEST_F(Vitals, CrouchSetsTheMoversFlag) {
  // The mover is added after PlayerControls and no frame runs before the call, so a lookup made on
  // enabling would miss it.
  auto* mover = player->addComponent<WalkingCharacter>();
  vitals->OnPlayerCrouch();
  EXPECT_TRUE(mover->isCrouching());
}

}  // namespace
}  // namespace tw::test
