// A sound cued by an animation parameter: the roar when a creature's chase starts, not again too soon.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/AnimatorCue.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace tw {
namespace {

TEST(AnimatorCue, PlaysWhenTheParameterTurnsToItsValueAndWaitsOutTheCooldown) {
  Engine engine;
  SceneObject* rex = engine.createObject("Rex");
  auto* anim = rex->addComponent<Animator>();
  auto* source = rex->addComponent<AudioSource>();
  source->playOnAwake = false;
  auto* cue = rex->addComponent<AnimatorCue>();
  cue->parameter = "RexAnim";
  cue->cooldown = 2;
  auto roars = [&] {
    auto& shots = engine.system<AudioSystem>().oneShots;
    return std::count(shots.begin(), shots.end(), std::string("roar.wav"));
  };
  auto run = [&](double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) engine.frame(1.0 / 60);
  };
  run(0.5);
  EXPECT_EQ(roars(), 0);
  anim->SetInteger("RexAnim", 1);
  run(0.5);
  EXPECT_EQ(roars(), 1);  // once, though the value stays
  anim->SetInteger("RexAnim", 2);
  run(0.1);
  anim->SetInteger("RexAnim", 1);
  run(0.5);
  EXPECT_EQ(roars(), 1);  // within the cooldown
  anim->SetInteger("RexAnim", 0);
  run(2);
  anim->SetInteger("RexAnim", 1);
  run(0.2);
  EXPECT_EQ(roars(), 2);
}

}  // namespace
}  // namespace tw
