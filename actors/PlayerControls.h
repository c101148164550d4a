// PlayerControls: the on-foot player's vitals. Counts down the level's time budget (running out writes "Game
// Over" to the log and nothing else: a level that is lost on time says so in its mission), drains health while health is in use, shows or hides the HUD's blood
// splash, and switches the walking style and crouch of the walking controller on the same object. The minimap
// finds the player as the object carrying this behaviour.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TimedSequence.h"
#include "platform/motion/WalkingInput.h"
#include "platform/ui/Image.h"

namespace tw {

class PlayerControls : public Behaviour {
  TW_CLASS(PlayerControls, Behaviour)
 public:
  float totalTime = 300;            // = 300  time budget of the level, seconds; copied into timeLeft at start
  float timeLeft = 100;             // = 100  seconds left; replaced by totalTime at start
  bool useHealth = false;           // = false  health drains and the blood splash is forced on
  float totalHealthcapacity = 1;    // = 1  upper bound of health
  float currentHealth = 1;          // = 1
  float healthDamageRate = 0.01f;   // = 0.01  health lost per second of physics step, once per frame
  Ref<Image> BloodSplash;           // the HUD image tagged "BloodSplash", looked up at every enabling

  // One drain step: the physics step length, not the frame time, so it also drains while the world is frozen.
  void Health();
  void LegAnim(bool isLegBroken);
  void WalkAnim(bool isWalking);
  void OnPlayerCrouch();
  // The expiry routine: "Game Over" in the log 2 real seconds later, and nothing else. The delay argument is
  // unused.
  TimedSequence OnGameOver(float delayTime);
  // One step of the countdown by `seconds` of game time. True in the step that runs the budget out: the caller
  // starts the expiry routine (the rider itself, or whoever keeps its clock while it drives).
  bool CountDown(float seconds);
  // The countdown has run out (and nothing refills it, so a revive would give no time back).
  bool expired() const { return once; }

  void onCreated() override;
  void onEnabled() override;
  void onStart() override;
  void onFrame() override;

  static constexpr float kSplashHideHealth = 0.27f;  // at or above this the level run may hide the splash
  static constexpr double kExpiryRealSeconds = 2;

 private:
  bool once = false;             // the countdown has expired; expiry is handled once
  Ref<motion::WalkingInput> thirdPerson; // the walking controller's input reader on this object
};

}  // namespace tw
