/*
 * Applies one of two lighting presets to the shared render environment and to one light. onStart
 * picks the preset from isDay, and NightMode can also be called by its bound name later.
 * VehLightsOn is separate: it finds its target by tag at the time of the call and needs no preset
 * to have run.
 */
#include "story/WeatherController.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSettings.h"

namespace tw {

TW_BIND(WeatherController) {
  b.field("skynight", &WeatherController::skynight);
  b.field("skyday", &WeatherController::skyday);
  b.field("isDay", &WeatherController::isDay);
  b.field("dLight", &WeatherController::dLight);
  b.method("NightMode", &WeatherController::NightMode);
  b.method("VehLightsOn", &WeatherController::VehLightsOn);
}

void WeatherController::onStart() {
  // Two separate tests with no fallback: a value such as 0 or 2 matches neither and leaves the
  // sky, light and ambient untouched.
  if (isDay == kDay) DayLight();
  if (isDay == kNight) NightMode();
}

void WeatherController::DayLight() {
  render::environment().skybox = skyday;
  // Full strength; the ambient colour is not written here, so the day look keeps the one already
  // set.
  setMainLight(1);
}

void WeatherController::NightMode() {
  render::Environment& env = render::environment();
  env.skybox = skynight;
  setMainLight(0.5f);
  env.ambientColor = {kNightAmbient, kNightAmbient, kNightAmbient, 1};
}

void WeatherController::setMainLight(float intensity) {
  if (Light* light = need(dLight, "dLight")) light->intensity = intensity;
}

void WeatherController::VehLightsOn() {
  SceneObject* holder = Engine::get().findByTag("HeadLight");
  // Both conditions guard child(0): a tag that finds nothing and a holder without children fall
  // through to the report.
  if (holder && holder->childCount() > 0) {
    holder->child(0)->SetActive(true);
    return;
  }
  // Both failures share one key per controller path, so after the first report the other reason is
  // not logged for that controller.
  Engine::get().reportOnce("headlights:" + object().path(),
                           "Scene data: " + object().path() + " WeatherController.VehLightsOn: " +
                               (holder ? holder->path() + " (tagged \"HeadLight\") has no child to switch on"
                                       : std::string("no active object is tagged \"HeadLight\"")));
}

}  // namespace tw
