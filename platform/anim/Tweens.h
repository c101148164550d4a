// The tween library: value changes spread over game time (fading an image's alpha, shaking an object),
// owned here, not by whoever starts them, so a tween runs to its end after its starter is switched off.
// A tween whose target is destroyed is dropped quietly, its completion uncalled. Tweens step in the
// after-frame phase on the frame's game time (they stand still while the world is frozen); one started in a
// frame takes its first step in the next, so a 1 s tween started at game time t completes at t + 1.
//
// We keep our own small library instead of tweeny: both tweens here need a weak target checked before
// each step, the shake needs random, decaying waypoints that tweeny has no form for, and tweeny's
// step(int ms) / step(float fraction) overloads are an easy mistake.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class Image;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine };
// The curve's value at `t` in 0..1; every curve runs from 0 to 1.
float eased(Ease ease, float t);

enum class ShakeKind { Position, Rotation };

// A shake: the object jitters about where it is and comes back to it at the end.
struct ShakeSettings {
  ShakeKind kind = ShakeKind::Position;
  float duration = 1;         // s [Limit: >= 0]
  Vec3 strength{1, 1, 1};     // largest offset per axis: wu for a position shake, degrees for rotation
  int vibrato = 10;           // direction changes per second [Limit: >= 1]
  float randomness = 90;      // degrees a new direction may stray from straight back [Limit: 0..180]
  bool fadeOut = true;        // the offsets shrink to nothing over the duration
};

using TweenId = uint32_t;  // 0 is none

class Tweens : public EngineSystem {
 public:
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  // Fades `image`'s colour alpha from its current value to `to` over `seconds`. A new fade of the same
  // image takes over from a running one, which ends without its completion. `onComplete` runs once, after
  // the last step; if `callbackOwner` is given and destroyed by then, it is skipped.
  TweenId fadeAlpha(Image& image, float to, float seconds, std::function<void()> onComplete = {},
                    const Component* callbackOwner = nullptr);
  // Shakes `target` (its local placement, added to whatever else moves it).
  TweenId shake(SceneObject& target, const ShakeSettings& settings, std::function<void()> onComplete = {},
                const Component* callbackOwner = nullptr);

  void setEase(TweenId id, Ease ease);
  // Ends a tween now, without its completion; a shake takes its offset back.
  void kill(TweenId id);
  bool isPlaying(TweenId id) const;
  size_t count() const;

  void step(double dt);
  void afterFrame() override;

 private:
  enum class Kind { Fade, Shake };
  struct Tween {
    TweenId id = 0;
    Kind kind = Kind::Fade;
    Ease ease = kDefaultEase;
    double duration = 0, elapsed = 0;
    uint64_t startFrame = 0;
    bool dead = false;
    std::function<void()> onComplete;
    bool ownedCallback = false;
    ComponentId callbackOwner;
    // Fade.
    Ref<Image> image;
    float from = 0, to = 0;
    // Shake.
    ObjectRef object;
    ShakeKind shakeKind = ShakeKind::Position;
    std::vector<Vec3> points;  // offsets at equal steps, first and last zero
    Vec3 applied;              // the offset currently added to the object
  };
  TweenId start(Tween t, std::function<void()> onComplete, const Component* owner);
  bool advance(Tween& t, double dt);  // false when the target is gone
  static void applyShake(Tween& t, SceneObject& o, float progress);
  Tween* find(TweenId id);

  std::vector<Tween> tweens_;
  TweenId nextId_ = 1;
};

}  // namespace tw
