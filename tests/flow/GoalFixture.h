// A level run with a complete screen, a player body and one goal volume, for the goal-trigger tests.
#pragma once
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "progress/ProgressKeys.h"

namespace tw::test {

class GoalFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr Vec3 kGoalAt{0, 0, 10};

  GoalFixture() {
    SceneObject* run = engine.createObject("GameManager");
    level = run->addComponent<GameManager>();
    complete = engine.createObject("LevelComplete");
    complete->SetActive(false);
    level->gameComplete = complete;
    goal = engine.createObject("Goal");
    goal->setPosition(kGoalAt);
    auto* volume = goal->addComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {4, 4, 4};
    player = body("Player", "Player");
  }
  // A body of 1 x 1 x 1 that gravity leaves alone, 20 units away from the goal.
  SceneObject* body(const char* name, const char* tag) {
    SceneObject* o = engine.createObject(name);
    o->setTag(tag);
    o->setPosition({0, 0, -10});
    o->addComponent<BoxCollider>();
    o->addComponent<Rigidbody>()->useGravity = false;
    return o;
  }
  void run(double seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) engine.frame(kFrame);
  }
  // Walks `who` into the goal and lets the physics see it.
  void enterGoal(SceneObject* who) {
    who->setPosition(kGoalAt);
    run(0.1);
  }
  void leaveGoal(SceneObject* who) {
    who->setPosition({0, 0, -10});
    run(0.1);
  }
  int completions() { return engine.store().getInt(keys::Currency) / GameManager::kCompletionCash; }

  Engine engine;
  GameManager* level = nullptr;
  SceneObject* complete = nullptr;
  SceneObject* goal = nullptr;
  SceneObject* player = nullptr;
};

}  // namespace tw::test
