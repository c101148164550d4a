#include "actors/PlayerControls.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/motion/WalkingCharacter.h"

namespace tw {

using motion::WalkingCharacter;
using motion::WalkingInput;

TW_BIND(PlayerControls) {
  b.field("totalTime", &PlayerControls::totalTime);
  b.field("timeLeft", &PlayerControls::timeLeft);
  b.field("useHealth", &PlayerControls::useHealth);
  b.field("totalHealthcapacity", &PlayerControls::totalHealthcapacity);
  b.field("currentHealth", &PlayerControls::currentHealth);
  b.field("healthDamageRate", &PlayerControls::healthDamageRate);
  b.field("BloodSplash", &PlayerControls::BloodSplash);
  b.state("once", &PlayerControls::once);
  b.state("thirdPerson", &PlayerControls::thirdPerson);
  b.method("Health", &PlayerControls::Health);
  b.method("LegAnim", &PlayerControls::LegAnim);
  b.method("WalkAnim", &PlayerControls::WalkAnim);
  b.method("OnPlayerCrouch", &PlayerControls::OnPlayerCrouch);
  b.method("OnGameOver", &PlayerControls::OnGameOver);  // builds the routine only; it runs when started
}

void PlayerControls::onCreated() { thirdPerson = object().getComponent<WalkingInput>(); }

void PlayerControls::onEnabled() {
  SceneObject* tagged = Engine::get().findByTag("BloodSplash");
  // If no object has the tag, the reference already held is kept.
  if (tagged) BloodSplash = tagged->getComponent<Image>();
}

void PlayerControls::onStart() { timeLeft = totalTime; }

// With 0.01 s left, a step of 0.02 gives -0.01; that expires the budget and timeLeft is set to 0.
// once stays set, so refilling timeLeft later does not bring a second expiry.
bool PlayerControls::CountDown(float seconds) {
  if (timeLeft > 0) timeLeft -= seconds;
  if (timeLeft >= 0 || once) return false;
  once = true;
  timeLeft = 0;
  return true;
}

void PlayerControls::onFrame() {
  if (CountDown(float(Engine::get().clock().deltaTime()))) startSequence(OnGameOver(0));
  Image* splash = BloodSplash.get();
  if (useHealth) {
    Health();
    if (splash) splash->SetEnabled(true);
    // Returning here keeps the level run from hiding a splash that health has just switched on.
    return;
  }
  GameManager* run = GameManager::Instance();
  // Below the threshold the splash is left as it is, not switched on.
  if (splash && run && run->useSplash && currentHealth >= kSplashHideHealth) splash->SetEnabled(false);
}

void PlayerControls::Health() {
  float step = float(Engine::get().clock().fixedStep());
  // At a rate of 0.01 and a step of 0.02 s, one call takes 0.0002. The inner max keeps the upper
  // bound from falling below the lower one, for which std::clamp is undefined.
  currentHealth = std::clamp(currentHealth - healthDamageRate * step, 0.0f, std::max(0.0f, totalHealthcapacity));
}

void PlayerControls::LegAnim(bool isLegBroken) {
  if (WalkingInput* input = need(thirdPerson, "thirdPerson")) input->isLegBroken = isLegBroken;
}

void PlayerControls::WalkAnim(bool isWalking) {
  if (WalkingInput* input = need(thirdPerson, "thirdPerson")) input->isWalk = isWalking;
}

// Sets crouching on and has no way back; standing up must come from elsewhere.
void PlayerControls::OnPlayerCrouch() {
  if (auto* mover = object().getComponent<WalkingCharacter>()) mover->setCrouching(true);
  else reportMissing("WalkingCharacter");
}

// Only the log line: whether running out of time loses the level is the level's own rule (its mission).
// Touches no member: while the rider drives, the routine runs on another behaviour.
TimedSequence PlayerControls::OnGameOver(float) {
  co_await WaitRealSeconds{kExpiryRealSeconds};
  log::info("Game Over");
}

}  // namespace tw
