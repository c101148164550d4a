// MapObject: an icon on the minimap, added by MiniMapController::RegisterMapObject. Every physics step it puts
// itself where the map camera sees its owner, keeps to the map's outline while the owner is just off the map
// but near the map's target, shows the owner's heading, and removes itself once the owner is gone.
// The icon's anchored position is its offset from the map panel's centre, layout units, x right and y up.
#pragma once
#include "minimap/MiniMapEntity.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tw {

class MiniMapController;

class MapObject : public Behaviour {
  TW_CLASS(MapObject, Behaviour)
 public:
  // Called once, by registration: takes the icon's settings, picture and size, then places it at once.
  void SetMiniMapEntityValues(MiniMapController* controller, const MiniMapEntity& mme, SceneObject* attachedGO,
                              Camera* renderCamera, SceneObject* parentPanelGO);
  // Parents the icon under the map panel (keeping its local placement), then places and turns it.
  void SetPositionAndRotation();
  // Puts the icon at the owner's map pixel, clamped to the outline when the owner is near enough.
  void SetPosition();
  // Moves the icon along the line towards the panel's centre onto the first collider named like
  // the controller's shapeColliderGO; leaves it where it is when no such collider is on that line.
  void ClampIconColliderWise();
  // Turns the icon about its z axis to show the owner's heading (the table in the .cpp).
  void SetRotation();

  Vec2 pixel() const { return screenPos; }

  void onPhysicsStep() override;

 private:
  // The panel's content frame, shared with the step's other icons through the controller when there is one.
  RectFrame panelFrame(const RectTransform& panel);
  // Step 3 of the placement: the anchored position from the pixel; returns the icon's pivot in `panelFrame`.
  Vec2 placeUnclamped(const RectFrame& panelFrame);

  MiniMapEntity linkedMiniMapEntity;   // the icon's settings
  Ref<MiniMapController> mmc;          // the controller that registered the icon
  ObjectRef owner;                     // the object the icon stands for
  Ref<Camera> mapCamera;               // the map camera
  Ref<Image> spr;                      // the icon's image
  ObjectRef panelGO;                   // the map panel, the icon's parent
  Ref<RectTransform> rt;               // the map panel's rectangle
  Ref<RectTransform> sprRect;          // the icon's rectangle
  Vec2 screenPos;                      // the owner's pixel in the off-screen texture, as last computed
  ObjectRef miniMapTarget;             // the controller's target when the icon was registered
};

}  // namespace tw
