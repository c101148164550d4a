/*
 * Turns an object's icon settings into an entry on the minimap. onStart finds a controller, copies
 * the bound fields into mme and hands the object and mme to RegisterMapObject; mapObject() gives
 * out the resulting icon behaviour. The fields are read at that moment, so later changes to them
 * do not reach the icon.
 */
#include "minimap/MiniMapComponent.h"

#include "minimap/MapObject.h"
#include "minimap/MiniMapController.h"
#include "platform/core/Engine.h"

namespace tw {

TW_BIND(MiniMapComponent) {
  b.field("icon", &MiniMapComponent::icon);
  b.field("size", &MiniMapComponent::size);
  b.field("rotateWithObject", &MiniMapComponent::rotateWithObject);
  b.field("upAxis", &MiniMapComponent::upAxis);
  b.field("initialIconRotation", &MiniMapComponent::initialIconRotation);
  b.field("clampIconInBorder", &MiniMapComponent::clampIconInBorder);
  b.field("clampDistance", &MiniMapComponent::clampDistance);
  b.state("miniMapController", &MiniMapComponent::miniMapController);
  b.state("mmo", &MiniMapComponent::mmo);
}

MapObject* MiniMapComponent::mapObject() const { return mmo.get(); }

void MiniMapComponent::onStart() {
  if (!miniMapController.get()) {
    SceneObject* canvas = Engine::get().findByName(kControllerName);
    miniMapController = canvas ? canvas->getComponent<MiniMapController>() : nullptr;
  }
  MiniMapController* controller = miniMapController.get();
  if (!controller) {
    Engine::get().reportOnce("minimap-component:" + object().path(),
                             object().path() + " MiniMapComponent: no active object named \"" + kControllerName +
                                 "\" carries a MiniMapController; this object is not shown on the minimap");
    return;
  }
  mme = MiniMapEntity();
  mme.icon = icon;
  mme.rotation = initialIconRotation;
  mme.size = size;
  mme.upAxis = upAxis;
  mme.rotateWithObject = rotateWithObject;
  mme.clampInBorder = clampIconInBorder;
  mme.clampDist = clampDistance;
  // Stays null when the controller refuses: its interface is incomplete, its icon template is
  // missing or fails, or this object is registered already.
  mmo = controller->RegisterMapObject(&object(), mme);
}

}  // namespace tw
