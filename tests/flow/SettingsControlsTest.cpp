// GraphicsLevel, VolumeAdjust and SetTimeVolume: the settings panel's quality buttons, music slider and mute.
#include <gtest/gtest.h>

#include "flow/BGMusicHandler.h"
#include "flow/GraphicsLevel.h"
#include "flow/SetTimeVolume.h"
#include "flow/VolumeAdjust.h"
#include "platform/core/Engine.h"
#include "platform/render/Quality.h"
#include "platform/ui/Image.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Builds quality buttons and a music source on a bare engine, without the real settings panel.
class Settings : public ::testing::Test {
 protected:
  GraphicsLevel* qualityButton(const char* name, graphicsLevel level, Color color) {
    SceneObject* o = engine.createObject(name);
    // Kept inactive while it is put together, so the colour and the level are already set when
    // GraphicsLevel wakes. The colour matters because it is the one the button must return to when
    // another level is chosen.
    o->SetActive(false);
    o->addComponent<Image>()->color = color;
    o->addComponent<Button>();
    auto* g = o->addComponent<GraphicsLevel>();
    g->_graphicsLevel = level;
    o->SetActive(true);
    return g;
  }
  static Color colorOf(GraphicsLevel* g) { return g->object().getComponent<Image>()->color; }
  AudioSource* music(float volume) {
    SceneObject* o = engine.createObject("Music");
    auto* source = o->addComponent<AudioSource>();
    source->volume = volume;
    o->addComponent<BGMusicHandler>();
    // Lets the music handler start before a slider goes looking for it.
    engine.frame(kFrame);
    return source;
  }
  Engine engine;
};

TEST_F(Settings, PressingMediumGreysItOnTheNextFrameAndRestoresTheOthers) {
  constexpr Color kGrey{0.458f, 0.458f, 0.458f, 1};
  constexpr Color kRed{1, 0.2f, 0.2f, 1}, kGreen{0.2f, 1, 0.2f, 1}, kBlue{0.2f, 0.2f, 1, 1};
  // Level 2 is High, so that button should be the grey one before anything is pressed.
  engine.app().qualityLevel = 2;
  GraphicsLevel* low = qualityButton("Low", graphicsLevel::Low, kRed);
  GraphicsLevel* medium = qualityButton("Medium", graphicsLevel::Medium, kGreen);
  GraphicsLevel* high = qualityButton("High", graphicsLevel::High, kBlue);
  engine.frame(kFrame);
  engine.frame(kFrame);
  EXPECT_EQ(colorOf(high), kGrey);
  EXPECT_EQ(colorOf(medium), kGreen);
  medium->OnClick();
  // The level and the renderer's preset change inside the click itself; the button colours wait
  // for the next frame.
  EXPECT_EQ(engine.app().qualityLevel, 1);
  EXPECT_EQ(render::currentQuality().msaaSamples, 2);  // the renderer's preset follows
  engine.frame(kFrame);
  EXPECT_EQ(colorOf(medium), kGrey);
  EXPECT_EQ(colorOf(high), kBlue);
  EXPECT_EQ(colorOf(low), kRed);
  // Nobody clicked here, so the buttons have to compare themselves with the current level each
  // frame and not rely on OnClick.
  engine.app().qualityLevel = 0;  // changed from elsewhere
  engine.frame(kFrame);
  EXPECT_EQ(colorOf(low), kGrey);
  EXPECT_EQ(colorOf(medium), kGreen);
}

TEST_F(Settings, ASliderAtPointThreeSetsTheMusicAtOnceAndEveryFrame) {
  AudioSource* source = music(1);
  SceneObject* o = engine.createObject("Volume");
  auto* slider = o->addComponent<Slider>();
  slider->setValue(0.3f);
  o->addComponent<VolumeAdjust>();
  engine.frame(kFrame);
  EXPECT_FLOAT_EQ(source->volume, 0.3f);
  // Another writer sets 0.9 while the slider moves to 0.6. The slider's value wins on the next
  // frame, so it is written again after the start.
  source->volume = 0.9f;
  slider->setValue(0.6f);
  engine.frame(kFrame);
  EXPECT_FLOAT_EQ(source->volume, 0.6f);
}

TEST_F(Settings, WithoutTheMusicObjectTheSliderChangesNothing) {
  auto* other = engine.createObject("Birdsong")->addComponent<AudioSource>();  // a sound that is not the music
  other->volume = 0.9f;
  engine.listener().volume = 0.8f;
  SceneObject* o = engine.createObject("Volume");
  auto* slider = o->addComponent<Slider>();
  slider->setValue(0.3f);
  o->addComponent<VolumeAdjust>();
  for (int i = 0; i < 3; ++i) engine.frame(kFrame);
  ASSERT_EQ(BGMusicHandler::Instance(), nullptr);
  EXPECT_FLOAT_EQ(other->volume, 0.9f);
  EXPECT_FLOAT_EQ(engine.listener().volume, 0.8f);
  EXPECT_FLOAT_EQ(slider->value(), 0.3f);
}

TEST_F(Settings, APanelWithSetTimeVolumeSilencesWhileOpen) {
  // Neither silence nor full volume, so the checks below can tell the two apart from a volume that
  // was left alone.
  engine.listener().volume = 0.4f;
  SceneObject* panel = engine.createObject("Panel");
  panel->addComponent<SetTimeVolume>();
  // No frame has run: adding the component to an active object is enough to silence the listener.
  EXPECT_FLOAT_EQ(engine.listener().volume, 0);
  EXPECT_TRUE(engine.listener().paused);
  // Sound stops but time does not, so the clock keeps its normal rate while the panel is open.
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1);
  panel->SetActive(false);
  // Closing sets full volume and does not bring back the 0.4 from before the panel opened.
  EXPECT_FLOAT_EQ(engine.listener().volume, 1);
  EXPECT_FALSE(engine.listener().paused);
  // The effect follows each opening of the panel and not just the first.
  panel->SetActive(true);
  EXPECT_TRUE(engine.listener().paused);
}

}  // namespace
}  // namespace tw::test
