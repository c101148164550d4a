// Audio sources' state (the same headless and with a device) and the mixer on the dummy audio driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../../flow/TempContent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace tw {
namespace {

constexpr double kFrame = 1.0 / 60;

AudioSource* makeSource(Engine& engine, const char* clip, bool loop) {
  // Inactive while it is filled in, since playing on awake needs the clip and loop flag already
  // set.
  SceneObject* o = engine.createObject("Speaker");
  o->SetActive(false);
  auto* s = o->addComponent<AudioSource>();
  s->clip = clip;
  s->loop = loop;
  o->SetActive(true);  // plays on awake
  return s;
}

// A sound whose header claims samples the file does not hold, or that would last longer than a phone should
// decode, is refused when loaded, with one message naming the file; a sound that fits loads.
TEST(AudioClipHeader, ASoundPastWhatItHoldsOrTheLengthCapIsRefused) {
  auto wav = [](uint32_t byteRate, uint32_t claimed, size_t held) {
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(22050) + le32(byteRate) + std::string("\x02\x00\x10\x00", 4);
    return "RIFF" + le32(uint32_t(36 + held)) + "WAVE" + "fmt " + le32(16) + fmt + "data" + le32(claimed) +
           std::string(held, '\0');
  };
  test::TempContent content("sounds");
  std::filesystem::create_directories(content::root() + "/sounds");
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;  // "" when it loads
  };
  const Case cases[] = {
      {"claims-4gb.wav", wav(44100, 0xFFFFFFF0u, 1000), "its header claims 4294967280 bytes of samples, and the file holds 1000"},
      {"too-long.wav", wav(1, 1000, 1000), "it lasts 1000 s, more than the 600 s a sound may"},
      {"no-rate.wav", wav(0, 1000, 1000), "its samples come before a format with a byte rate"},
      {"fits.wav", wav(44100, 4410, 4410), ""},
  };
  log::setEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(content::soundPath(c.name), std::ios::binary).write(c.bytes.data(), std::streamsize(c.bytes.size()));
    log::clear();
    const AudioClip* clip = AudioClip::load(c.name);
    if (!*c.says) {
      ASSERT_NE(clip, nullptr);
      EXPECT_NEAR(clip->length, 0.1, 1e-9);
      EXPECT_TRUE(log::lines().empty());
      continue;
    }
    EXPECT_EQ(clip, nullptr);
    ASSERT_EQ(log::lines().size(), 1u);
    EXPECT_NE(log::lines()[0].text.find(content::soundPath(c.name) + " (" + c.says + ")"), std::string::npos)
        << log::lines()[0].text;
  }
  log::setEcho(true);
}

TEST(AudioSourceState, PausedListenerHoldsPlaybackStillAndResumeCarriesOn) {
  Engine engine;
  AudioSource* s = makeSource(engine, "music_loop.wav", true);
  ASSERT_TRUE(s->isPlaying());
  for (int i = 0; i < 30; ++i) engine.frame(kFrame);
  double at = s->playbackTime();
  EXPECT_NEAR(at, 0.5, 1e-6);
  engine.listener().paused = true;
  for (int i = 0; i < 30; ++i) engine.frame(kFrame);
  // Compared exactly: a paused listener must add nothing at all to the playback time.
  EXPECT_EQ(s->playbackTime(), at);
  EXPECT_TRUE(s->isPlaying()) << "paused is not stopped";
  engine.listener().paused = false;
  engine.frame(kFrame);
  EXPECT_NEAR(s->playbackTime(), at + kFrame, 1e-6);
}

TEST(AudioSourceState, ANonLoopingClipStopsAtItsLengthAndALoopWraps) {
  Engine engine;
  const AudioClip* clip = AudioClip::load("click.wav");
  ASSERT_NE(clip, nullptr);
  ASSERT_GT(clip->length, 0);
  AudioSource* once = makeSource(engine, "click.wav", false);
  AudioSource* looped = makeSource(engine, "click.wav", true);
  // For a clip of 0.11 s, 0.11 * 60 = 6.6 rounds up to 7, less 1 is 6 frames: 0.1 s, still inside
  // the clip. The seventh frame passes its end.
  int framesInClip = int(std::ceil(clip->length / kFrame)) - 1;  // frames that end before the clip does
  for (int i = 0; i < framesInClip; ++i) engine.frame(kFrame);
  EXPECT_TRUE(once->isPlaying());
  engine.frame(kFrame);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(once->playbackTime(), 0);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_LT(looped->playbackTime(), clip->length);
  // The loop keeps the time by which it overran the end instead of restarting at 0: in the same
  // example 7 / 60 - 0.11, about 0.007 s.
  EXPECT_NEAR(looped->playbackTime(), (framesInClip + 1) * kFrame - clip->length, 1e-6);
}

TEST(AudioSourceState, FrozenGameClockDoesNotStopSounds) {
  Engine engine;
  AudioSource* s = makeSource(engine, "music_loop.wav", true);
  engine.clock().setTimeScale(0);
  for (int i = 0; i < 6; ++i) engine.frame(kFrame);
  // Six frames of 1/60 s are 0.1 s, though the game clock stood still.
  EXPECT_NEAR(s->playbackTime(), 0.1, 1e-6) << "sounds follow real time";
}

class AudioMixerTest : public ::testing::Test {
 protected:
  // The last argument 0 keeps a driver already chosen in the environment. This has to happen
  // before a test opens the device.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(AudioMixerTest, VoicesFollowTheirSourcesAndTheListener) {
  Engine engine;
  AudioSource* s = makeSource(engine, "engine_loop.wav", true);
  s->volume = 0.5f;
  auto& audio = engine.system<AudioSystem>();
  ASSERT_TRUE(audio.openDevice()) << "the dummy audio driver always opens";
  // The test runs a frame after each change to the source or listener, before it asks the mixer
  // about the result.
  engine.frame(kFrame);
  AudioMixer* mixer = audio.mixer();
  int channel = mixer->channelOf(s->id());
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(AudioMixer::channelPlaying(channel));
  // Half of the mixer's full volume of 128.
  EXPECT_EQ(AudioMixer::channelVolume(channel), 64);

  engine.listener().volume = 0.5f;
  engine.listener().paused = true;
  engine.frame(kFrame);
  // Source and listener volumes multiply: 0.5 * 0.5 * 128 = 32.
  EXPECT_EQ(AudioMixer::channelVolume(channel), 32) << "the listener's volume scales the voice";
  EXPECT_TRUE(AudioMixer::channelPaused(channel));
  engine.listener().paused = false;
  engine.frame(kFrame);
  EXPECT_FALSE(AudioMixer::channelPaused(channel));

  s->Stop();
  engine.frame(kFrame);
  // -1 means that the source holds no channel.
  EXPECT_EQ(mixer->channelOf(s->id()), -1);
  EXPECT_FALSE(AudioMixer::channelPlaying(channel));
  s->Play();
  engine.frame(kFrame);
  // The new voice may land on another channel, so the old number is not expected here.
  EXPECT_GE(mixer->channelOf(s->id()), 0) << "Play starts a new voice";

  s->object().SetActive(false);
  engine.frame(kFrame);
  EXPECT_EQ(mixer->channelOf(s->id()), -1) << "a disabled source falls silent";
}

TEST_F(AudioMixerTest, OneShotsPlayOnFreeChannels) {
  Engine engine;
  AudioSource* s = makeSource(engine, "click.wav", false);
  // The source began its own clip on awake; left running, it could be counted as a third playing
  // channel below.
  s->Stop();
  auto& audio = engine.system<AudioSystem>();
  ASSERT_TRUE(audio.openDevice());
  engine.frame(kFrame);
  s->PlayOneShot("coin.wav");
  s->PlayOneShot("coin.wav");
  engine.frame(kFrame);
  int playing = 0;
  for (int ch = 0; ch < AudioMixer::kChannels; ++ch) playing += AudioMixer::channelPlaying(ch);
  // Two one-shots of the same file overlap on separate channels; the second does not replace the
  // first.
  EXPECT_EQ(playing, 2);
}

TEST_F(AudioMixerTest, AClipDecodesToItsOwnSamplesAndKeepsItsLength) {
  Engine engine;
  AudioSource* s = makeSource(engine, "music_loop.wav", true);
  auto& audio = engine.system<AudioSystem>();
  ASSERT_TRUE(audio.openDevice());
  engine.frame(kFrame);
  // 8 s of 22050 Hz mono 16-bit: the mix is made in the sounds' format, not widened to the device's.
  EXPECT_EQ(audio.mixer()->decodedBytes(), 176400u * 2);
  EXPECT_NEAR(s->loadedClip()->length, 8.0, 1e-6);
}

}  // namespace
}  // namespace tw
