/*
 * Checks how a weather controller changes the sky, the ambient colour and the sun for its mode,
 * and how it switches on vehicle lights. The fixture gives the shared render environment known
 * scene values, and controller() builds a controller with its references, activates it and runs
 * one frame. Tests compare the environment and the sun with the scene values to see what was
 * changed and what was left alone.
 */
#include "story/WeatherController.h"

#include "../flow/LogMatch.h"
#include "StoryFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSettings.h"

namespace tw::test {
namespace {

// Members are public because the case table takes pointers such as &Weather::day, which a derived
// test class could not form from protected members.
class Weather : public StoryFixture {
 public:
  Weather() {
    log::clear();
    sun = engine.createObject("Sun")->addComponent<Light>();
    sun->intensity = 0.8f;
    // The environment is reached through a free function and not through the engine, so values
    // left by an earlier test are overwritten here.
    render::Environment& env = render::environment();
    env.ambientColor = kSceneAmbient;
    env.skybox = sceneSky;
    day->assetName = "day";
    night->assetName = "night";
  }
  WeatherController* controller(int isDay) {
    SceneObject* o = engine.createObject("Weather");
    o->SetActive(false);
    auto* w = o->addComponent<WeatherController>();
    w->isDay = isDay;
    w->skyday = day;
    w->skynight = night;
    w->dLight = sun;
    o->SetActive(true);
    engine.frame(kFrame);
    return w;
  }
  static constexpr Color kSceneAmbient{0.3f, 0.2f, 0.1f, 1};
  SkyMaterialRef sceneSky = std::make_shared<SkyMaterial>();
  SkyMaterialRef day = std::make_shared<SkyMaterial>();
  SkyMaterialRef night = std::make_shared<SkyMaterial>();
  Light* sun = nullptr;
};

TEST_F(Weather, EachModeGivesItsLook) {
  struct Case { int isDay; SkyMaterialRef Weather::*sky; float intensity; Color ambient; };
  Color nightGrey{0.4905f, 0.4905f, 0.4905f, 1};
  // Mode 1 changes sky and sun but keeps the scene's ambient colour, mode 3 changes all three, and
  // 2 and 0 change nothing.
  for (Case c : {Case{1, &Weather::day, 1, kSceneAmbient}, Case{3, &Weather::night, 0.5f, nightGrey},
                 Case{2, &Weather::sceneSky, 0.8f, kSceneAmbient}, Case{0, &Weather::sceneSky, 0.8f, kSceneAmbient}}) {
    // Restored for each case, or the night values of mode 3 would still be there when mode 2
    // expects the scene's own.
    render::environment().ambientColor = kSceneAmbient;
    render::environment().skybox = sceneSky;
    sun->intensity = 0.8f;
    WeatherController* w = controller(c.isDay);
    EXPECT_EQ(render::environment().skybox, this->*c.sky) << c.isDay;
    EXPECT_FLOAT_EQ(sun->intensity, c.intensity) << c.isDay;
    EXPECT_EQ(render::environment().ambientColor, c.ambient) << c.isDay;
    engine.destroyImmediate(&w->object());
  }
}

TEST_F(Weather, AnEmptySkyFieldStillReplacesTheSky) {
  // Cleared before controller() copies the field. The expected sky is null, not the scene's sky.
  night = nullptr;
  controller(3);
  EXPECT_EQ(render::environment().skybox, nullptr);
}

TEST_F(Weather, HeadlightsComeOnAtTheFirstTaggedHolderOnly) {
  // The controller has had its frame before any holder exists, so the tagged object must be looked
  // up when VehLightsOn is called.
  WeatherController* w = controller(3);
  SceneObject* first = engine.createObject("BusLights");
  first->setTag("HeadLight");
  SceneObject* lamps = engine.createObject("Lamps", first);
  lamps->SetActive(false);
  SceneObject* second = engine.createObject("CarLights");
  second->setTag("HeadLight");
  SceneObject* otherLamps = engine.createObject("Lamps", second);
  otherLamps->SetActive(false);
  w->VehLightsOn();
  EXPECT_TRUE(lamps->activeSelf());
  EXPECT_FALSE(otherLamps->activeSelf());
}

TEST_F(Weather, MissingLightsAreReportedOnce) {
  WeatherController* w = controller(3);
  // Removed after the controller has already run with a valid sun, so the reports come from the
  // repeated calls below.
  w->dLight = {};
  w->NightMode();
  w->NightMode();
  w->VehLightsOn();
  w->VehLightsOn();
  EXPECT_EQ(logLinesWith("WeatherController.dLight"), 1);
  EXPECT_EQ(logLinesWith("no active object is tagged \"HeadLight\""), 1);
}

}  // namespace
}  // namespace tw::test
