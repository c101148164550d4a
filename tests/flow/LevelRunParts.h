// The least of a level run that its fail path needs: a shown HUD and a hidden game-over screen, under `parent`.
#pragma once
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace tw::test {

inline GameManager* makeLevelRun(Engine& engine, SceneObject* parent) {
  auto* run = engine.createObject("GameManager", parent)->addComponent<GameManager>();
  run->gameplayCanvas = engine.createObject("Hud", parent)->addComponent<Canvas>();
  run->gameOverCanvas = engine.createObject("Over", parent)->addComponent<Canvas>();
  run->gameOverCanvas->SetEnabled(false);
  return run;
}

}  // namespace tw::test
