// MiniMapComponent: put it on anything that should show on the minimap. At start it finds the controller on
// the active object named "CanvasMiniMap" (unless one is preset) and registers its own object with these
// icon settings. The icon goes away only when this object no longer exists; disabling it changes nothing.
#pragma once
#include <string>

#include "minimap/MiniMapEntity.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class MiniMapController;
class MapObject;

class MiniMapComponent : public Behaviour {
  TW_CLASS(MiniMapComponent, Behaviour)
 public:
  std::string icon;                // = ""  icon picture under content/pictures
  Vec2 size{20, 20};               // = (20, 20)  icon size, layout units
  bool rotateWithObject = false;   // = false  turn the icon with this object's heading
  Vec3 upAxis{0, 1, 0};            // = (0, 1, 0)  this object's up axis with sign; (0, 0, ±1) spins with rotation
  float initialIconRotation = 0;   // = 0  the icon's base angle, degrees (anticlockwise)
  bool clampIconInBorder = true;   // = true  keep the icon on the map's outline while off the map but near
  float clampDistance = 100;       // = 100  world units from the map's target within which clamping applies

  static constexpr const char* kControllerName = "CanvasMiniMap";

  MapObject* mapObject() const;
  void onStart() override;

 private:
  Ref<MiniMapController> miniMapController;  // preset, or found at start
  MiniMapEntity mme;                         // built at start
  Ref<MapObject> mmo;                        // the icon's behaviour, from registration
};

}  // namespace tw
