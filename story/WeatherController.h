// A level's day or night look, set at start: the sky, the main light's strength and, at night, a dim grey
// ambient light; VehLightsOn switches on the player's vehicle's headlights for night driving.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Light.h"
#include "platform/render/SkyMaterial.h"

namespace tw {

class WeatherController : public Behaviour {
  TW_CLASS(WeatherController, Behaviour)
 public:
  static constexpr int kDay = 1;
  static constexpr int kNight = 3;
  static constexpr float kNightAmbient = 0.4905f;

  SkyMaterialRef skynight;  // = none; the night sky (none draws no sky)
  SkyMaterialRef skyday;    // = none; the day sky
  int isDay = 0;            // = 0; 1 day, 3 night, anything else keeps the scene's own lighting
  Ref<Light> dLight;        // the scene's main directional light

  // The night look: night sky, the main light at half strength, ambient grey 0.4905.
  void NightMode();
  // Activates the first child of the first active object tagged "HeadLight".
  void VehLightsOn();

  void onStart() override;

 private:
  void DayLight();
  void setMainLight(float intensity);
};

}  // namespace tw
