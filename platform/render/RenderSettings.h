// RenderSettings: the scene's lighting environment: ambient light, the sky, fog. The current values live in the
// render system (render::environment()), reset to the defaults when a scene unloads; a RenderSettings component
// in the scene data sets them when it is enabled, and behaviours change them at run time:
//   render::environment().skybox = skynight;  render::environment().ambientColor = {0.49f, 0.49f, 0.49f, 1};
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/SkyMaterial.h"

namespace tw {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

namespace render {
struct Environment {
  Color ambientColor{0.21f, 0.23f, 0.26f, 1};  // added to every lit surface; default dim blue-grey
  // What sky-clearing cameras show; null: they clear to their clearColor. Default a plain blue gradient.
  SkyMaterialRef skybox = std::make_shared<SkyMaterial>();
  bool fog = false;                            // default off
  Color fogColor{0.5f, 0.5f, 0.5f, 1};         // default grey
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;                    // exponential modes, per unit [Limit: >= 0]; default 0.01
  float fogStartDistance = 0;                  // linear: units from the camera; default 0
  float fogEndDistance = 300;                  // linear; default 300
};
// The current scene's environment (kept by the render system, headless too).
Environment& environment();
}  // namespace render

// The designer's values, with the meanings and defaults of render::Environment.
class RenderSettings : public Component {
  TW_CLASS(RenderSettings, Component)
 public:
  Color ambientColor = render::Environment{}.ambientColor;
  SkyMaterialRef skybox = std::make_shared<SkyMaterial>();
  bool fog = false;
  Color fogColor = render::Environment{}.fogColor;
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;

  void onEnabled() override;  // makes these the current environment
};

}  // namespace tw
