/*
 * Play sorts the keys, lists the moments' indices in time order without moving the moments
 * themselves, and rewinds. Each frame then advances the time, places the object and calls the
 * moments that came due, starting another lap when looping. A called operation can reach back into
 * this component, so the frame goes on only after checking that it still exists and is playing.
 */
#include "platform/anim/KeyedAnimation.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tw {

TW_BIND(KeyedAnimation) {
  b.field("clip", &KeyedAnimation::clip);
  b.field("moments", &KeyedAnimation::moments);
  b.field("playOnEnable", &KeyedAnimation::playOnEnable);
  b.field("loop", &KeyedAnimation::loop);
  b.field("speed", &KeyedAnimation::speed);
  b.state("playing", &KeyedAnimation::playing_);
  b.state("time", &KeyedAnimation::time_);
  b.method("Play", &KeyedAnimation::Play);
  b.method("Stop", &KeyedAnimation::Stop);
}

void KeyedAnimation::Play() {
  Engine& e = Engine::get();
  const std::string where = "KeyedAnimation on " + object().path();
  if (!clip.sortKeys()) e.reportOnce("keyed-order:" + where, where + ": clip keys are not in time order; sorted");
  order_.resize(moments.size());
  std::iota(order_.begin(), order_.end(), size_t(0));
  // Stable, so moments with equal times are called in the order the data lists them.
  std::stable_sort(order_.begin(), order_.end(), [this](size_t a, size_t b) { return moments[a].time < moments[b].time; });
  for (const KeyedMoment& m : moments)
    if (m.time > clip.length)
      e.reportOnce("keyed-late:" + where, where + ": a moment at " + std::to_string(m.time) +
                   " s lies beyond the clip's length of " + std::to_string(clip.length) + " s and is never called");
  playing_ = true;
  time_ = 0;
  nextMoment_ = 0;
  // The first pose shows at once, but moments at time 0 wait for the next frame in which time
  // passes.
  clip.apply(object(), 0);
}

void KeyedAnimation::Stop() { playing_ = false; }

void KeyedAnimation::onEnabled() {
  if (playOnEnable) Play();
}

void KeyedAnimation::onDisabled() { playing_ = false; }

bool KeyedAnimation::callDueMoments() {
  ComponentId self = id();
  // The second test covers a moments list that has shrunk since Play built the order.
  while (nextMoment_ < order_.size() && order_[nextMoment_] < moments.size() &&
         moments[order_[nextMoment_]].time <= time_) {
    // The index moves on before the call, so a call that runs Play again keeps its rewind to 0.
    const KeyedMoment& m = moments[order_[nextMoment_++]];
    EventList call = m.call;  // a copy: the call may change or destroy this component
    call.invoke();
    // Looked up by id because the call may have destroyed this object; playing_ may be read only
    // once the lookup matches.
    if (Engine::get().component(self) != this || !playing_) return false;
  }
  return true;
}

void KeyedAnimation::onFrame() {
  const float dt = float(Engine::get().clock().deltaTime()) * std::max(0.0f, speed);
  if (!playing_ || !(dt > 0)) return;
  float t = time_ + dt;
  // One pass per lap. With length 2, time 1.5 and a step of 1, t is 2.5: the first pass stops at 2
  // and calls what is due, the second starts over and ends at 0.5.
  for (;;) {
    time_ = std::min(t, clip.length);
    clip.apply(object(), time_);
    if (!callDueMoments()) return;
    if (t < clip.length) return;
    // A clip of length 0 ends even when looping, as subtracting its length would never bring t
    // down.
    if (!loop || clip.length <= 0) {
      playing_ = false;
      return;
    }
    t -= clip.length;
    time_ = 0;
    nextMoment_ = 0;
  }
}

}  // namespace tw
