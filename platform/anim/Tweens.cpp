#include "platform/anim/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace tw {

float eased(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(kPi * t));
  }
  return t;
}

TweenId Tweens::start(Tween t, std::function<void()> onComplete, const Component* owner) {
  t.id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  t.startFrame = Engine::get().clock().frameCount();
  t.onComplete = std::move(onComplete);
  t.ownedCallback = owner != nullptr;
  if (owner) t.callbackOwner = owner->id();
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

TweenId Tweens::fadeAlpha(Image& image, float to, float seconds, std::function<void()> onComplete,
                          const Component* callbackOwner) {
  for (Tween& t : tweens_)
    if (!t.dead && t.kind == Kind::Fade && t.image.get() == &image) t.dead = true;  // taken over
  Tween t;
  t.kind = Kind::Fade;
  t.image = &image;
  t.from = image.color.a;
  t.to = to;
  t.duration = std::max(0.0f, seconds);
  return start(std::move(t), std::move(onComplete), callbackOwner);
}

TweenId Tweens::shake(SceneObject& target, const ShakeSettings& s, std::function<void()> onComplete,
                      const Component* callbackOwner) {
  Tween t;
  t.kind = Kind::Shake;
  t.ease = Ease::Linear;
  t.object = &target;
  t.shakeKind = s.kind;
  t.duration = std::max(0.0f, s.duration);
  // Waypoints at equal steps: each heads back roughly the other way, strayed by up to `randomness`.
  const int steps = std::max(2, int(std::lround(std::max(1, s.vibrato) * t.duration)));
  const float stray = std::clamp(s.randomness, 0.0f, 180.0f);
  Vec3 heading = Quat::euler(random::range(0.0f, 360.0f), random::range(0.0f, 360.0f), 0) * Vec3::forward();
  t.points.push_back({});
  for (int k = 1; k < steps; ++k) {
    heading = Quat::euler(random::range(-stray, stray), random::range(-stray, stray), 0) * -heading;
    float size = s.fadeOut ? 1 - float(k) / float(steps) : 1;
    t.points.push_back(scale(heading.normalized(), s.strength) * size);
  }
  t.points.push_back({});
  return start(std::move(t), std::move(onComplete), callbackOwner);
}

Tweens::Tween* Tweens::find(TweenId id) {
  for (Tween& t : tweens_)
    if (t.id == id && !t.dead) return &t;
  return nullptr;
}

void Tweens::setEase(TweenId id, Ease ease) {
  if (Tween* t = find(id)) t->ease = ease;
}

void Tweens::kill(TweenId id) {
  Tween* t = find(id);
  if (!t) return;
  if (t->kind == Kind::Shake)
    if (SceneObject* o = t->object.get()) applyShake(*t, *o, 1);  // the last waypoint is no offset
  t->dead = true;
}

bool Tweens::isPlaying(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id && !t.dead; });
}

size_t Tweens::count() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

void Tweens::applyShake(Tween& t, SceneObject& o, float progress) {
  const size_t segments = t.points.size() - 1;
  float at = progress * float(segments);
  size_t k = std::min(segments - 1, size_t(at));
  Vec3 offset = t.points[k] + (t.points[k + 1] - t.points[k]) * (at - float(k));
  if (t.shakeKind == ShakeKind::Position) {
    o.setLocalPosition(o.localPosition() + offset - t.applied);
  } else {
    o.setLocalRotation(o.localRotation() * Quat::euler(t.applied).inverse() * Quat::euler(offset));
  }
  t.applied = offset;
}

bool Tweens::advance(Tween& t, double dt) {
  t.elapsed += dt;
  const float progress = t.duration > 0 ? float(std::min(1.0, t.elapsed / t.duration + 1e-9)) : 1.0f;
  if (t.kind == Kind::Fade) {
    Image* image = t.image.get();
    if (!image) return false;
    image->color.a = progress >= 1 ? t.to : t.from + (t.to - t.from) * eased(t.ease, progress);
  } else {
    SceneObject* o = t.object.get();
    if (!o) return false;
    applyShake(t, *o, progress);
  }
  if (progress >= 1) t.dead = true;
  return true;
}

void Tweens::step(double dt) {
  const uint64_t frame = Engine::get().clock().frameCount();
  struct Done {
    std::function<void()> fn;
    bool owned;
    ComponentId owner;
  };
  std::vector<Done> done;
  for (Tween& t : tweens_) {
    if (t.dead || t.startFrame == frame) continue;
    if (!advance(t, dt)) {
      t.dead = true;  // its target is gone: dropped, completion and all
      continue;
    }
    if (t.dead && t.onComplete) done.push_back({std::move(t.onComplete), t.ownedCallback, t.callbackOwner});
  }
  std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
  // Completions last: they may start tweens, which wait for the next frame.
  for (Done& d : done)
    if (!d.owned || Engine::get().component(d.owner)) d.fn();
}

void Tweens::afterFrame() { step(Engine::get().clock().deltaTime()); }

}  // namespace tw
