// MiniMapController: the round map in the HUD. Owns the top-down orthographic map camera and the off-screen
// texture it draws into (one texture pixel per layout unit of the map panel), keeps the panel's look, follows
// its target (the object carrying PlayerControls unless set), and keeps the table of registered owners and
// their icons. Its object is named "CanvasMiniMap", which is how MiniMapComponent finds it.
//
// Interface it expects below its object: a border (Image) whose child is the masking element (Image + Mask)
// whose first child is the map panel (Image); the map camera (unless `mapCamera` is set); and somewhere in the
// HUD the outline collider on `shapeColliderGO` that icons are clamped to.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "minimap/MiniMapEntity.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/hit2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tw {

class MapObject;

class MiniMapController : public Behaviour {
  TW_CLASS(MiniMapController, Behaviour)
 public:
  ObjectRef shapeColliderGO;          // = none  carries the 2D outline icons are clamped to (matched by name)
  RenderTextureRef renderTex;         // = none  the off-screen texture; replaced at enabling and on a resize
  MaterialRef mapMaterial;            // = none  shows the map picture; its main texture becomes renderTex
  ObjectTemplate iconPref;            // = none  icon template: RectTransform anchored at the centre + Image
  Ref<Camera> mapCamera;              // = none  the map camera; the first camera below this object when unset
  ObjectRef target;                   // = none  what the map follows; the object carrying PlayerControls when unset
  int minimapLayers = 0;              // = 0 (none)  render-layer bits the map camera draws
  bool showBackground = false;        // = false  true switches the map panel's own image off
  std::string miniMapMask;            // = ""  mask picture, applied to the masking element every frame
  std::string miniMapBorder;          // = ""  frame picture, applied to the border every frame
  float miniMapOpacity = 1;           // = 1  alpha of the border and map panel, 0 to 1
  Vec3 miniMapScale{1, 1, 1};         // = (1, 1, 1)  local scale of the border, and so of the whole map
  Vec3 cameraOffset{0, 7.5f, 0};      // = (0, 7.5, 0)  camera position from the target, world units
  float camSize = 15;                 // = 15  half the height the camera shows, world units
  float camFarClip = 1000;            // = 1000  the camera's far clip, world units
  Vec3 rotationOfCam{90, 0, 0};       // = (90, 0, 0)  camera Euler angles, or their offset from the target's
  bool rotateWithTarget = true;       // = true  turn the map with the target

  // (Re)builds the off-screen texture at the map panel's size, truncated to whole pixels, 24-bit depth.
  void SetupRenderTexture();
  // Places and turns the map camera over the target, finding the target first when unset.
  void SetCam();
  // Makes an icon for `owner` under the map panel and places it at once. An owner already listed keeps its
  // first entry: the new icon still works but is not listed, and null is returned.
  MapObject* RegisterMapObject(SceneObject* owner, const MiniMapEntity& mme);
  // Destroys the icon listed for `owner` and forgets it, then the behaviour `mmo`.
  void UnregisterMapObject(MapObject* mmo, SceneObject* owner);
  // The icon listed for `owner`, or null.
  SceneObject* iconOf(const SceneObject* owner) const;

  RenderTexture* texture() const { return renderTex.get(); }
  // The content frame of `panel`, the one its icons are laid out in. Within a physics step it is laid out once
  // and shared by the step's icons (nothing lays the interface out while they place themselves); outside one
  // it is laid out on every call.
  RectFrame iconFrame(const SceneObject& panel);
  // Camera::WorldToScreenPoint of `camera`, its projection likewise taken once a physics step.
  Vec3 iconScreenPoint(const Camera& camera, Vec3 world);
  // The collider's frame(), likewise worked out once a physics step for the rays of the step's icons.
  Affine2 iconColliderFrame(const hit2d::Collider2D& collider);
  // The local Euler angle of `o` about `axis` (Quat::eulerAngle), worked out again only when o's turn or the
  // axis changes: every icon turned with the map reads its target's.
  float iconTargetAngle(const SceneObject& o, int axis);

  void onEnabled() override;
  void onAfterFrame() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  struct IdHash {
    size_t operator()(ObjectId id) const { return size_t((uint64_t(id.generation) << 32) ^ id.index); }  // folded where size_t is 32 bits
  };

  // Steps 3 to 7 of the set-up: the masking element, border, panel and camera; false after reporting a gap.
  bool findInterface();
  bool interfaceComplete() const;
  void releaseTexture();
  // The map camera draws only while the map can show something: without a texture it would draw on the screen.
  void drawMap(bool on);

  // Owner -> icon, one entry per registered owner. Entries of destroyed owners stay until the next enabling.
  std::unordered_map<ObjectId, ObjectRef, IdHash> ownerIconMap;
  ObjectRef miniMapPanel;       // the masking element's first child
  // A value worked out once a physics step from one source (a panel, a camera): `get` hands back the kept value
  // while the step and the source are those it was made for, and otherwise makes it again.
  template <class Source, class Value>
  struct StepMemo {
    Value value;
    Source source;
    uint64_t step = 0;  // 0: none
    template <class Make>
    const Value& get(uint64_t now, Source from, Make make) {
      if (step != now || !(source == from)) value = make(), source = from, step = now;
      return value;
    }
  };
  StepMemo<ObjectId, RectFrame> stepFrame;                          // iconFrame's layout of the panel
  StepMemo<ComponentId, Camera::ScreenProjection> stepProjection;   // iconScreenPoint's projection
  // iconColliderFrame's frames, of which colliders and for which physics step (0: none).
  std::vector<std::pair<ComponentId, Affine2>> stepColliderFrames;
  uint64_t stepColliderFramesStep = 0;
  // iconTargetAngle's angle, of which object, turn and axis (-1: none).
  float targetAngleValue = 0;
  ObjectId targetAngleObject;
  Quat targetAngleTurn;
  int targetAngleAxis = -1;
  Ref<Image> mapPanelMask;      // the masking element's image
  Ref<Image> mapPanelBorder;    // the border's image (the masking element's parent)
  Ref<Image> mapPanel;          // the map panel's image
  Color mapColor;               // the map panel image's colour as found at enabling
  Color mapBorderColor;         // the border image's colour as found at enabling
  Ref<RectTransform> mapPanelRect;
  Ref<RectTransform> mapPanelMaskRect;
  Vec2 res;                     // the screen size, pixels, when the texture was last built
  Ref<Image> miniMapPanelImage; // the map panel's image again; on/off follows showBackground
  int framesShown = 0;          // frames the map picture has been on show since the camera last drew it
};

}  // namespace tw
