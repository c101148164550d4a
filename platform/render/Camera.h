// Camera: draws the scene as seen from its object, looking along the object's forward axis (+z) with its up
// axis (+y) at the top of the picture, into its target texture or onto the screen.
// Cameras with a target texture are drawn first, then the screen's, each group by ascending `depth`.
// The projection maths works headless, so behaviours can place things where a camera draws them. Orthographic:
// a world point P lands at pixel (W / 2 + dot(P - C, right) * H / (2 * size), H / 2 + dot(P - C, up) * H / (2 * size))
// for a W x H picture, C the camera's position, pixel (0, 0) the bottom-left corner.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Mat4.h"
#include "platform/render/RenderTexture.h"

namespace tw {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
  TW_CLASS(Camera, Component)
 public:
  float fieldOfView = 60;          // perspective: vertical angle in degrees [Limit: 1 to 179]; default 60
  bool orthographic = false;       // default false (perspective)
  float orthographicSize = 5;      // orthographic: half the picture's height in world units [Limit: > 0]; default 5
  float nearClip = 0.3f;           // units [Limit: > 0]; default 0.3
  float farClip = 1000;            // units [Limit: > nearClip]; default 1000
  int cullingMask = -1;            // bit n draws objects of layer n; default -1 (every layer)
  float depth = 0;                 // drawing order within its group, lowest first; default 0
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;  // what fills the picture first; default the sky
  Color clearColor{0.19f, 0.3f, 0.47f, 1};                 // SolidColor, and Skybox with no sky; default blue-grey
  // Draws into this off-screen texture instead of the screen (creating it on first use); default none.
  RenderTextureRef targetTexture;

  // The enabled camera on the first active object tagged "MainCamera", or null.
  static Camera* main();

  void onCreated() override;  // brings up the render system, which draws every camera

  // The picture's size in pixels: the target texture's, else the screen's.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width / height

  render::Mat4 viewMatrix() const;
  render::Mat4 projectionMatrix() const { return projectionMatrix(aspect()); }
  render::Mat4 projectionMatrix(float aspect) const;

  // What placing points on the picture takes of the camera, taken once for many points (until it moves).
  struct ScreenProjection {
    render::Mat4 view, projection;
    float width = 0, height = 0;  // the picture's size [Units: pixels]
    Vec3 toViewport(Vec3 world) const;
    Vec3 toScreen(Vec3 world) const;
  };
  ScreenProjection screenProjection() const;
  // Pixel (x, y) where `world` is drawn, (0, 0) the bottom-left corner; z is its distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The same as fractions of the picture, (0, 0) bottom left, (1, 1) top right.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  // The world point at pixel (x, y) and `z` units in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
};

}  // namespace tw
