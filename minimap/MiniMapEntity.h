// MiniMapEntity: the settings an icon is built from, copied from a MiniMapComponent when it registers.
// A plain record; the registering component overwrites every field, so these defaults never reach an icon.
#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace tw {

struct MiniMapEntity {
  TW_RECORD(MiniMapEntity)

  std::string icon;              // = ""  picture under content/pictures
  bool rotateWithObject = true;  // = true  turn the icon with the owner's heading
  Vec3 upAxis{0, 0, 0};          // = (0, 0, 0)  the owner's up axis with sign; only exact unit components count
  float rotation = 0;            // = 0  the icon's base angle, degrees
  Vec2 size{0, 0};               // = (0, 0)  the icon's size, layout units
  bool clampInBorder = false;    // = false  keep the icon on the map's outline while the owner is near
  float clampDist = 0;           // = 0  world units from the map's target within which clamping applies
};

}  // namespace tw
