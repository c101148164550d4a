/*
 * Runs one pickup from start to removal. onStart readies the AudioSource, the container for
 * leftovers and the value that CollectLoot later reads, so collection counts on start having run.
 * The player's touch or a direct call leads to CollectLoot, which credits the value, leaves copies
 * of the templates in the container, hides the loot and destroys it at once or after a timed wait.
 * Spawn, idle and collect sounds share one source, so a new one takes over from the last.
 */
#include "loot/LootObject.h"

#include <algorithm>
#include <climits>

#include "ambience/DestroyParticleSystem.h"
#include "loot/LootFXContainer.h"
#include "loot/LootManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

namespace tw {

TW_BIND(LootObject) {
  b.field("lootType", &LootObject::lootType);
  b.field("lootValueMin", &LootObject::lootValueMin);
  b.field("lootValueMax", &LootObject::lootValueMax);
  b.field("showHighlight", &LootObject::showHighlight);
  b.field("highlightEffect", &LootObject::highlightEffect);
  b.field("playAudio", &LootObject::playAudio);
  b.field("spawnClip", &LootObject::spawnClip);
  b.field("idleClip", &LootObject::idleClip);
  b.field("collectClip", &LootObject::collectClip);
  b.field("showEffects", &LootObject::showEffects);
  b.field("lootCollectEffect", &LootObject::lootCollectEffect);
  b.field("displayValue", &LootObject::displayValue);
  b.field("valueText", &LootObject::valueText);
  b.field("valuePrefix", &LootObject::valuePrefix);
  b.field("valueSuffix", &LootObject::valueSuffix);
  b.state("lootValue", &LootObject::lootValue);
  b.state("audioSource", &LootObject::audioSource);
  b.state("lootFXContainer", &LootObject::lootFXContainer);
  b.method("CollectLoot", &LootObject::CollectLoot);
}

namespace {
// Seconds a clip lasts; 0 when it is missing (already reported by the clip loader) or of unknown length.
double lengthOf(const std::string& clip) {
  const AudioClip* c = clip.empty() ? nullptr : AudioClip::load(clip);
  return c ? c->length : 0;
}
// Clip and loop are both set before Play because the source is reused: without resetting loop, a
// collect sound started after the idle loop would repeat.
void play(AudioSource& source, const std::string& clip, bool loop) {
  source.clip = clip;
  source.loop = loop;
  source.Play();
}
}  // namespace

void LootObject::onStart() {
  SceneObject& o = object();
  AudioSource* source = o.getComponent<AudioSource>();
  if (!source) {
    source = o.addComponent<AudioSource>();
    source->playOnAwake = false;
  }
  audioSource = source;
  lootFXContainer = loot::findOrCreateFXContainer();
  if (!o.getComponent<Collider>())
    Engine::get().reportOnce("loot-collider:" + o.path(),
                             o.path() + " LootObject: no collider on the object; the player cannot pick it up by touch");
  drawValue();
  // The highlight becomes a child of the loot, so hide() reaches its renderers on collection.
  if (showHighlight && highlightEffect) highlightEffect.instantiate(o.position(), o.rotation(), &o);
  // The idle loop hangs on the spawn sound: with spawnClip empty neither starts, even if idleClip
  // is set.
  if (playAudio && !spawnClip.empty()) {
    play(*source, spawnClip, false);
    if (!idleClip.empty()) startSequence(PlayIdleAudio());
  }
}

void LootObject::drawValue() {
  // With lootValueMax at 0 this stays the value: 5 and 0 give 5. With 5 and 10 the draw is
  // range(5, 11), so 5 to 10. A maximum of INT_MAX makes INT_MAX the excluded bound, so the
  // highest draw is INT_MAX - 1.
  lootValue = lootValueMin;
  // Both bounds included; the top is held below INT_MAX so the half-open draw cannot overflow.
  if (lootValueMax != 0) lootValue = random::range(lootValueMin, std::min(lootValueMax, INT_MAX - 1) + 1);
}

TimedSequence LootObject::PlayIdleAudio() {
  // A spawn clip of unknown length counts as 0 seconds, so the idle loop is then due without
  // delay.
  co_await WaitSeconds{lengthOf(spawnClip)};
  // Also while a collected loot waits out its collect sound: the idle loop takes over until removal.
  if (AudioSource* source = audioSource.get()) play(*source, idleClip, true);
}

void LootObject::onTriggerEnter(Collider& other) {
  if (other.object().compareTag("Player")) CollectLoot();
}

void LootObject::CollectLoot() {
  if (LootManager* tally = LootManager::instance()) tally->IncreaseLoot(lootType, lootValue);
  AudioSource* source = audioSource.get();
  bool collectSound = playAudio && !collectClip.empty();
  if (collectSound && source) play(*source, collectClip, false);

  bool wantsEffect = showEffects && lootCollectEffect;
  if (wantsEffect || displayValue) {
    // What is left behind is parented to the container and not to the loot, so hide() does not
    // reach it and it outlives the loot.
    if (SceneObject* container = lootFXContainer.get()) {
      if (wantsEffect) leaveBehind(lootCollectEffect, *container, false);
      if (displayValue && valueText) leaveBehind(valueText, *container, true);
    } else {
      Engine::get().reportOnce("loot-container:" + object().path(),
                               object().path() + " LootObject.lootFXContainer: the \"LootFXContainer\" object is gone; "
                               "no effect or value text is left behind");
    }
  }
  hide();
  // The sound plays on the loot's own AudioSource, so destroying the object now would cut it off.
  if (collectSound) startSequence(removeAfter(lengthOf(collectClip)));
  else Engine::get().destroy(&object());
}

void LootObject::leaveBehind(const ObjectTemplate& what, SceneObject& container, bool withText) {
  SceneObject* left = what.instantiate(object().position(), object().rotation(), &container);
  if (!left) return;  // the template loader has said why
  if (!withText) {
    left->addComponent<DestroyParticleSystem>();
  } else if (TextMesh* text = left->getComponent<TextMesh>()) {
    // A prefix of "+", a value of 25 and a suffix of " pts" give "+25 pts".
    text->text = valuePrefix + std::to_string(lootValue) + valueSuffix;
  }
}

// Every renderer of the loot's tree (a model is built of children), and its own collider, so it vanishes and
// cannot be collected twice.
void LootObject::hide() {
  // An explicit stack walks the tree from the loot itself downwards; the order is irrelevant since
  // each renderer is merely switched off.
  std::vector<SceneObject*> pending{&object()};
  while (!pending.empty()) {
    SceneObject* o = pending.back();
    pending.pop_back();
    for (Renderer* r : o->getComponents<Renderer>()) r->SetEnabled(false);
    for (SceneObject* c : o->children()) pending.push_back(c);
  }
  if (Collider* collider = object().getComponent<Collider>()) collider->SetEnabled(false);
}

TimedSequence LootObject::removeAfter(double seconds) {
  co_await WaitSeconds{seconds};
  Engine::get().destroy(&object());
}

}  // namespace tw
