/*
 * Samples a key list by finding the two keys around a time and blending them, vectors in a
 * straight line and rotations as quaternions. Sampling needs a list that is sorted and not empty:
 * sortKeys provides the order, and apply skips empty lists. The codec at the end treats a moment
 * as an ordinary event entry plus a time.
 */
#include "platform/anim/KeyedClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace tw {
namespace {

// The keys around `time` and how far between them it lies (0 at a, 1 at b).
struct Bracket {
  size_t a = 0, b = 0;
  float f = 0;
};

// With keys at 0, 2 and 6 and time 3, a is 1, b is 2 and f is (3 - 2) / 4 = 0.25.
Bracket bracket(const std::vector<VectorKey>& keys, float time) {
  if (time <= keys.front().time) return {0, 0, 0};
  if (time >= keys.back().time) return {keys.size() - 1, keys.size() - 1, 0};
  // Finds the first key strictly later than time. The two returns above rule out both ends of the
  // list, so b - 1 is a valid index.
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const VectorKey& k) { return t < k.time; });
  size_t b = size_t(after - keys.begin()), a = b - 1;
  float span = keys[b].time - keys[a].time;
  return {a, b, span > 0 ? (time - keys[a].time) / span : 1};
}

bool byTime(const std::vector<VectorKey>& keys) {
  return std::is_sorted(keys.begin(), keys.end(), [](const VectorKey& x, const VectorKey& y) { return x.time < y.time; });
}

}  // namespace

TW_BIND_RECORD(VectorKey) {
  b.field("time", &VectorKey::time);
  b.field("value", &VectorKey::value);
}

TW_BIND_RECORD(KeyedClip) {
  b.field("length", &KeyedClip::length);
  b.field("positionKeys", &KeyedClip::positionKeys);
  b.field("rotationKeys", &KeyedClip::rotationKeys);
  b.field("scaleKeys", &KeyedClip::scaleKeys);
}

Quat slerp(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0) {  // the short way round
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa = 1 - t, wb = t;
  // Nearly equal rotations keep the linear weights: sin(angle) would be close to 0 as a divisor,
  // and rounding can push d above 1, where acos gives NaN.
  if (d < 0.9995f) {
    float angle = std::acos(d), s = std::sin(angle);
    wa = std::sin((1 - t) * angle) / s;
    wb = std::sin(t * angle) / s;
  }
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Vec3 sampleKeys(const std::vector<VectorKey>& keys, float time) {
  Bracket k = bracket(keys, time);
  return keys[k.a].value + (keys[k.b].value - keys[k.a].value) * k.f;
}

// The angles become quaternions before blending, so a turn from 350 to 10 degrees covers 20
// degrees, not 340. Keys at 0 and 360 are the same rotation and give no turn; a full turn needs
// keys between them less than 180 degrees apart.
Quat sampleRotationKeys(const std::vector<VectorKey>& keys, float time) {
  Bracket k = bracket(keys, time);
  return slerp(Quat::euler(keys[k.a].value), Quat::euler(keys[k.b].value), k.f);
}

void KeyedClip::apply(SceneObject& object, float time) const {
  if (!positionKeys.empty()) object.setLocalPosition(sampleKeys(positionKeys, time));
  if (!rotationKeys.empty()) object.setLocalRotation(sampleRotationKeys(rotationKeys, time));
  if (!scaleKeys.empty()) object.setLocalScale(sampleKeys(scaleKeys, time));
}

bool KeyedClip::sortKeys() {
  bool sorted = true;
  for (auto* keys : {&positionKeys, &rotationKeys, &scaleKeys}) {
    if (byTime(*keys)) continue;
    sorted = false;
    // Stable, so two keys at the same time, which make a jump, keep their order and the jump its
    // direction.
    std::stable_sort(keys->begin(), keys->end(), [](const VectorKey& x, const VectorKey& y) { return x.time < y.time; });
  }
  return sorted;
}

std::string FieldCodec<KeyedMoment>::read(KeyedMoment& out, const json& v, const ReadContext& ctx) {
  if (!v.is_object()) return expected("{\"time\", \"target\", \"call\", \"arg\"}", v);
  if (!v.contains("time") || !v["time"].is_number()) return "/time: a moment needs a time in seconds";
  // Filled separately and moved to out at the end, so a failed read leaves out as it was.
  KeyedMoment m;
  if (std::string err = readFloat(m.time, v["time"]); !err.empty()) return "/time: " + err;
  // Without its time the entry has the form the event list codec reads, so it is passed on as a
  // list of one.
  json entry = v;
  entry.erase("time");
  std::string err = FieldCodec<EventList>::read(m.call, json::array({entry}), ctx);
  if (!err.empty()) {
    // The list of one is ours, not the data's: drop its "/0".
    if (err.rfind("/0", 0) == 0) err = err.substr(2);
    // An error about the entry as a whole, "/0: text", is now ": text" and becomes "text", while
    // "/0/call: text" keeps "/call: text".
    if (err.rfind(": ", 0) == 0) err = err.substr(2);
    return err;
  }
  out = std::move(m);
  return {};
}

json FieldCodec<KeyedMoment>::write(const KeyedMoment& m) {
  json list = FieldCodec<EventList>::write(m.call);
  // A moment without a call is written as an object holding just its time.
  json o = list.empty() ? json::object() : list[0];
  o["time"] = m.time;
  return o;
}

}  // namespace tw
