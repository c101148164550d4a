// LootObject: a piece of loot lying in the level. At start it draws its value, shows its highlight and plays its
// spawn sound, then loops its idle sound. Touched by the player (tag "Player") it adds its value to the tally,
// plays its collect sound, leaves an effect and a floating value text in the "LootFXContainer", hides itself
// (every renderer of its tree and its collider off) and removes itself once the collect sound has played.
// Every field defaults to empty, zero or false.
#pragma once
#include <string>

#include "loot/LootType.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TimedSequence.h"

namespace tw {

class LootObject : public Behaviour {
  TW_CLASS(LootObject, Behaviour)
 public:
  LootType lootType = LootType::Money;  // the total the value goes to
  int lootValueMin = 0;                 // the value, or its lowest draw
  int lootValueMax = 0;                 // highest draw, inclusive; 0 means always lootValueMin
  bool showHighlight = false;           // attach `highlightEffect` while the loot lies there
  ObjectTemplate highlightEffect;
  bool playAudio = false;               // master switch of the three sounds
  std::string spawnClip;                // played once at start
  std::string idleClip;                 // looped once the spawn sound's time is up
  std::string collectClip;              // played on collection; the loot stays until it has played
  bool showEffects = false;             // leave `lootCollectEffect` behind on collection
  ObjectTemplate lootCollectEffect;     // a particle effect; removed once its particles are spent
  bool displayValue = false;            // leave a floating `valueText` behind on collection
  ObjectTemplate valueText;             // carries a TextMesh and a TextBehaviour
  std::string valuePrefix;              // written before the value ("+")
  std::string valueSuffix;              // written after it

  int value() const { return lootValue; }

  // Collection; runs on contact with the player, and scene events may call it.
  void CollectLoot();
  // Waits out the spawn sound, then loops the idle sound.
  TimedSequence PlayIdleAudio();

  void onStart() override;
  void onTriggerEnter(Collider& other) override;

 private:
  void drawValue();
  void leaveBehind(const ObjectTemplate& what, SceneObject& container, bool withText);
  void hide();
  TimedSequence removeAfter(double seconds);

  int lootValue = 0;          // drawn at start
  Ref<AudioSource> audioSource;
  ObjectRef lootFXContainer;
};

}  // namespace tw
