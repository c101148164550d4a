// KeyedAnimation: plays a keyed clip on its object on game time. Each frame the placement keys put the object
// where the clip says, and every moment whose time has been reached is called, once per play, in time order.
// With `playOnEnable` it plays from the start whenever its object becomes active (an intro plays when its rig
// is switched on). Nothing advances while the world is frozen; deactivating the object stops the play.
#pragma once
#include <vector>

#include "platform/anim/KeyedClip.h"
#include "platform/core/Component.h"

namespace tw {

class KeyedAnimation : public Behaviour {
  TW_CLASS(KeyedAnimation, Behaviour)
 public:
  KeyedClip clip;
  std::vector<KeyedMoment> moments;  // called when the play reaches their time; beyond the length never
  bool playOnEnable = true;          // = true; plays from the start each time it is enabled
  bool loop = false;                 // = false; starts over at the end (moments are called again each lap)
  float speed = 1;                   // = 1; clip seconds per game second [Limit: >= 0]

  void Play();   // from the start
  void Stop();   // holds the placement where it is
  bool isPlaying() const { return playing_; }
  float playbackTime() const { return time_; }  // seconds into the clip

  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;

 private:
  bool callDueMoments();  // false when a call stopped this play or destroyed this component

  bool playing_ = false;
  float time_ = 0;
  size_t nextMoment_ = 0;   // into the moments in time order
  std::vector<size_t> order_;
};

}  // namespace tw
