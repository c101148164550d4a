// Keyed animation data: a clip (a length and optional placement keys, sampled with straight-line
// interpolation between keys) and the moments at which it calls operations of the scene.
// Scene data:
//   "clip": {"length": 6, "positionKeys": [{"time": 0, "value": [0, 5, 0]}, ...],
//            "rotationKeys": [...Euler degrees...], "scaleKeys": [...]}
//   "moments": [{"time": 1.5, "target": "Rig/Effects", "call": "OnEventCall.CamShake"}, ...]
// A moment is one event-list entry ("target", "call", "arg") with the time at which it is called.
#pragma once
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace tw {

class SceneObject;

struct VectorKey {
  TW_RECORD(VectorKey)
  float time = 0;  // seconds from the clip's start
  Vec3 value;
};

struct KeyedClip {
  TW_RECORD(KeyedClip)
  float length = 1;                     // = 1; seconds [Limit: >= 0]
  std::vector<VectorKey> positionKeys;  // local position, wu; none leaves the position alone
  std::vector<VectorKey> rotationKeys;  // local Euler angles, degrees; turns between keys take the short way
  std::vector<VectorKey> scaleKeys;     // local scale

  // Puts `object` where the keys say at `time`; before the first key the first holds, after the last the last.
  // Keys are read in time order (sortKeys puts them so).
  void apply(SceneObject& object, float time) const;
  // Sorts every key list by time; true when they already were.
  bool sortKeys();
};

struct KeyedMoment {
  float time = 0;  // seconds from the clip's start
  EventList call;  // one entry
};

template <>
struct FieldCodec<KeyedMoment> {
  static std::string read(KeyedMoment& out, const json& v, const ReadContext& ctx);
  static json write(const KeyedMoment& m);
};

// Linear interpolation of a key list at `time`; the rotation form interpolates the turn, not the angles.
Vec3 sampleKeys(const std::vector<VectorKey>& keys, float time);
Quat sampleRotationKeys(const std::vector<VectorKey>& keys, float time);
Quat slerp(Quat a, Quat b, float t);

}  // namespace tw
