/*
 * Runs the crash intro's effects on a small scene and checks their timing in game time. OnFadeIn
 * darkens a black image for one second; then the image starts to clear, Level_1_Handler runs its
 * list that starts play, and the rig holding the effects is switched off. Crack and shake are
 * separate calls that act at once.
 */
#include "story/OnEventCall.h"

#include "../flow/LogMatch.h"
#include "StoryFixture.h"
#include "flow/Level_1_Handler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace tw::test {
namespace {

class CrashIntro : public StoryFixture {
 protected:
  CrashIntro() {
    // The tests count log lines, so lines from earlier tests have to go first.
    log::clear();
    camera = engine.createObject("Camera");
    shake = camera->addComponent<ShakeTween>();
    shake->strength = {0.5f, 0.5f, 0};
    black = engine.createObject("Black")->addComponent<Image>();
    black->color = {0, 0, 0, 0};
    crack = engine.createObject("Crack");
    crack->SetActive(false);
    sound = engine.createObject("CrashSound");
    sound->SetActive(false);
    sound->addComponent<AudioSource>()->clip = "crash.wav";
    rig = engine.createObject("Rig");
    // The effects live under the rig while the black image does not, so the image can go on
    // clearing after the rig is switched off.
    effects = engine.createObject("Effects", rig)->addComponent<OnEventCall>();
    effects->blckScreen = black;
    effects->crack = crack;
    effects->anim = shake;
    effects->crashSound = sound;
    play = engine.createObject("Play");
    play->SetActive(false);
    SceneObject* handlerObject = engine.createObject("Level_1_Handler");
    handler = handlerObject->addComponent<Level_1_Handler>();
    handler->OnStartGamePlay.add(entry(play, "SceneObject.SetActive", true));
    engine.frame(kFrame);  // the handler takes its slot
  }
  float alpha() const { return black->color.a; }

  SceneObject *camera = nullptr, *crack = nullptr, *sound = nullptr, *rig = nullptr, *play = nullptr;
  ShakeTween* shake = nullptr;
  Image* black = nullptr;
  OnEventCall* effects = nullptr;
  Level_1_Handler* handler = nullptr;
};

TEST_F(CrashIntro, FromOnFadeInBlackAtOneSecondThenPlayStartsAndTheScreenClears) {
  effects->OnFadeIn();
  run(0.5);
  EXPECT_GT(alpha(), 0.2f);
  EXPECT_LT(alpha(), 1);
  EXPECT_FALSE(play->activeSelf());
  run(0.45);  // 0.95 s
  EXPECT_FALSE(play->activeSelf());
  EXPECT_TRUE(rig->activeSelf());
  run(0.1);   // 1.05 s: the fade back, the start of play and the rig's end, all in one step
  EXPECT_TRUE(play->activeSelf());
  EXPECT_FALSE(rig->activeSelf());
  EXPECT_GT(alpha(), 0.8f);
  run(0.5);
  EXPECT_GT(alpha(), 0.05f);  // the fade runs on, though its starter's rig is gone
  EXPECT_LT(alpha(), 0.8f);
  // That is 1.15 s after full black, longer than the fade back takes, so the image is fully clear.
  run(0.6);
  EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(CrashIntro, TheFadesStandStillWhileTheWorldIsFrozen) {
  effects->OnFadeIn();
  // The fade has begun but game time no longer moves, so neither the darkening nor the start of
  // play that follows it comes about.
  engine.clock().setTimeScale(0);
  run(2);
  EXPECT_NEAR(alpha(), 0, 1e-6f);
  EXPECT_FALSE(play->activeSelf());
}

TEST_F(CrashIntro, CrackAndShakeWithTheCrashSound) {
  effects->OnCrack();
  EXPECT_TRUE(crack->activeSelf());
  effects->NoCrack();
  EXPECT_FALSE(crack->activeSelf());
  effects->CamShake();
  EXPECT_TRUE(shake->isPlaying());
  EXPECT_TRUE(sound->activeSelf());
  EXPECT_TRUE(sound->getComponent<AudioSource>()->isPlaying());
  // Shortly into the shake the camera is off its place; 1.3 s after the start it is back at its
  // origin, so the shake leaves no lasting offset.
  run(0.3);
  EXPECT_GT(camera->localPosition().length(), 0);
  run(1);
  EXPECT_FALSE(shake->isPlaying());
  EXPECT_NEAR(camera->localPosition().length(), 0, 1e-5f);
}

TEST_F(CrashIntro, MissingPiecesAreReportedAndSkipped) {
  // Without the handler nothing fills its slot when the fade ends.
  engine.destroyImmediate(&handler->object());
  effects->blckScreen = {};
  effects->anim = {};
  // Both fades need blckScreen, yet its absence is logged once in total.
  effects->OnFadOut();
  effects->CamShake();
  effects->OnFadeIn();
  // Long enough to pass the one second mark, where the handler is looked for and reported as
  // absent.
  run(1.5);
  EXPECT_EQ(logLinesWith("no Level_1_Handler"), 1);
  EXPECT_EQ(logLinesWith("OnEventCall.blckScreen"), 1);
  EXPECT_EQ(logLinesWith("OnEventCall.anim"), 1);
  // The absent tween doesn't keep CamShake from switching on the sound.
  EXPECT_TRUE(sound->activeSelf());
}

}  // namespace
}  // namespace tw::test
