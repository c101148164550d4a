/*
 * Brings a level run to its game-over screen, then raises reward events and calls the screen's
 * exits to see what they do to the canvases, the clock and the current scene. The fixture writes a
 * two-scene build, empties the reward and log state kept outside the engine, and runs one frame so
 * the components have started. The revive tests go through gameOver() first, since a revive shows
 * only once the HUD is off.
 */
#include "flow/LevelFailCanvas.h"

#include <gtest/gtest.h>

#include "LogMatch.h"
#include "TempContent.h"
#include "ads/AdsManager.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Canvas.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// A level run whose HUD and game-over canvas are plain canvases; the game-over screen carries LevelFailCanvas.
class GameOverScreen : public ::testing::Test {
 protected:
  GameOverScreen() : files("fail") {
    files.write("build.json", R"({"scenes": ["Boot", "Elsewhere"]})");
    files.write("scenes/Boot.json", R"({"name": "Boot", "objects": []})");
    files.write("scenes/Elsewhere.json", R"({"name": "Elsewhere", "objects": []})");
    rewards::clearAll();
    log::clear();
    engine = std::make_unique<Engine>();
    level = engine->createObject("GameManager")->addComponent<GameManager>();
    hud = engine->createObject("HUD")->addComponent<Canvas>();
    SceneObject* over = engine->createObject("GameOver");
    overCanvas = over->addComponent<Canvas>();
    // Starts off, so finding it enabled after gameOver() means the level run turned it on.
    overCanvas->SetEnabled(false);
    screen = over->addComponent<LevelFailCanvas>();
    level->gameplayCanvas = hud;
    level->gameOverCanvas = overCanvas;
    engine->frame(kFrame);
  }
  ~GameOverScreen() override { rewards::clearAll(); }
  void gameOver() {
    level->OnLevelFail();
    // 70 frames of 1/60 s are about 1.17 s, so a canvas swap that comes with a delay has time to
    // happen.
    for (int i = 0; i < 70; ++i) engine->frame(kFrame);
    ASSERT_TRUE(overCanvas->enabled());
    ASSERT_FALSE(hud->enabled());
  }

  // Declared before the engine, so the scene files exist when it is built and outlast it on
  // teardown.
  TempContent files;
  std::unique_ptr<Engine> engine;
  GameManager* level = nullptr;
  Canvas* hud = nullptr;
  Canvas* overCanvas = nullptr;
  LevelFailCanvas* screen = nullptr;
};

TEST_F(GameOverScreen, ALifeRewardRevivesThePlayer) {
  gameOver();
  AdsManager::RewardLife.raise();
  EXPECT_FALSE(overCanvas->enabled());
  EXPECT_TRUE(hud->enabled());
  EXPECT_FLOAT_EQ(engine->clock().timeScale(), 1);
  EXPECT_FLOAT_EQ(engine->listener().volume, 1);
}

TEST_F(GameOverScreen, OtherRewardsDoNotRevive) {
  gameOver();
  for (int type : {2, 3, 4, 5}) rewards::raise(type);
  EXPECT_TRUE(overCanvas->enabled());
  EXPECT_FLOAT_EQ(engine->clock().timeScale(), 0);
}

TEST_F(GameOverScreen, ADisabledScreenNoLongerListens) {
  screen->SetEnabled(false);
  // Enabling again does not subscribe again: the count stays 0, and the reward below leaves the
  // game-over canvas up.
  screen->SetEnabled(true);
  EXPECT_EQ(AdsManager::RewardLife.subscribers(), 0u);
  gameOver();
  AdsManager::RewardLife.raise();
  EXPECT_TRUE(overCanvas->enabled());
}

TEST_F(GameOverScreen, MainMenuAndRestartLeaveThroughTheBootScene) {
  for (const char* operation : {"OnMainMenu", "OnRestart"}) {
    SCOPED_TRACE(operation);
    // Each round starts in Elsewhere, entry 1 of the build list, so index 0 afterwards shows that
    // the operation itself went to Boot.
    ASSERT_TRUE(engine->scenes().loadNow("Elsewhere"));
    level = engine->createObject("GameManager")->addComponent<GameManager>();
    screen = engine->createObject("GameOver")->addComponent<LevelFailCanvas>();
    // Called by name through the class info, which also checks that both operations are registered
    // under these names.
    LevelFailCanvas::staticClass().method(operation)->call(screen, {});
    engine->frame(kFrame);
    EXPECT_EQ(engine->sceneBuildIndex(), 0);
  }
}

TEST_F(GameOverScreen, LoadNextScnLoadsTheNamedScene) {
  screen->LoadNextScn("Elsewhere");
  engine->frame(kFrame);
  EXPECT_EQ(engine->sceneName(), "Elsewhere");
}

TEST_F(GameOverScreen, NoAdServiceOrLevelRunIsLoggedNotFatal) {
  screen->OnReviveVideo();
  EXPECT_EQ(logLinesWith("GameOver LevelFailCanvas", "no ad service"), 1);
  engine->destroyImmediate(&level->object());
  screen->OnMainMenu();
  AdsManager::RewardLife.raise();
  // One line from OnMainMenu and one from the reward, both coming after the run was destroyed. No
  // scene load may be left waiting either.
  EXPECT_EQ(logLinesWith("no level run"), 2);
  EXPECT_FALSE(engine->scenes().pending());
}

}  // namespace
}  // namespace tw::test
