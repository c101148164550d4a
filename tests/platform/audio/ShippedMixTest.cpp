// The shipped sounds at the volumes the scenes play them: a level is about as loud as the menu's music, which
// goes on under it, and what starts in step (a level's loot pieces) stays below full scale with the music.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/Content.h"

namespace tw::test {
namespace {

struct Loudness {
  double peak = 0, rms = 0;  // 0..1 of full scale
};

// A 16-bit mono WAV of content/sounds, measured.
Loudness measure(const std::string& name) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  Loudness l;
  if (!SDL_LoadWAV(content::soundPath(name).c_str(), &wav, &buffer, &bytes)) {
    ADD_FAILURE() << name << ": " << SDL_GetError();
    return l;
  }
  EXPECT_EQ(wav.format, AUDIO_S16LSB) << name;
  EXPECT_EQ(wav.channels, 1) << name;
  const auto* xs = reinterpret_cast<const Sint16*>(buffer);
  const size_t n = bytes / 2;
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x = xs[i] / 32768.0;
    l.peak = std::max(l.peak, std::fabs(x));
    sum += x * x;
  }
  l.rms = n ? std::sqrt(sum / double(n)) : 0;
  SDL_FreeWAV(buffer);
  return l;
}

// The volume a component of `file` (a scene or template) gives the first AudioSource that plays `clip` (or has
// no clip, for loot, whose sounds come from its LootObject).
double volumeIn(const std::string& file, const char* clip) {
  auto doc = content::readJson(file);
  EXPECT_TRUE(doc) << file;
  double found = -1;
  std::function<void(const json&)> walk = [&](const json& j) {
    if (found >= 0) return;
    if (j.is_object()) {
      if (j.value("type", "") == "AudioSource" && j.value("clip", "") == clip) found = j.value("volume", 1.0);
      for (const auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  if (doc) walk(*doc);
  EXPECT_GE(found, 0) << file << " plays no " << clip;
  return found;
}

constexpr int kLootPerVariant = 8;  // loot pieces a variant starts with, all starting their sounds at once

TEST(ShippedMix, ALevelIsAboutAsLoudAsTheMenuAndNothingInStepClips) {
  const double musicVolume = volumeIn(content::scenePath("MainMenu"), "music_loop.wav");
  const double lootVolume = volumeIn(content::templatePath("Loot_Coin"), "");
  const Loudness music = measure("music_loop.wav");
  const double musicRms = music.rms * musicVolume, musicPeak = music.peak * musicVolume;
  ASSERT_GT(musicRms, 0);
  // In step, the loot pieces' waves add up whole: n times the one's.
  for (const char* clip : {"loot_spawn.wav", "loot_idle_loop.wav"}) {
    const Loudness l = measure(clip);
    const double together = kLootPerVariant * lootVolume;
    EXPECT_LT(musicPeak + together * l.peak, 1) << clip << " x " << kLootPerVariant << " with the music";
    EXPECT_LE(together * l.rms, 1.5 * musicRms) << clip << " x " << kLootPerVariant;
  }
  // The loudest sounds over the music, each at the most its source plays it (collected loot sounds through the
  // loot's source): short of full scale, and at most 1.6 times as loud.
  struct Played { const char* clip; double volume; };
  for (Played p : {Played{"roar.wav", 1}, {"engine_loop.wav", 1}, {"crash.wav", 1}, {"brake.wav", 1},
                   {"coin.wav", lootVolume}, {"pickup.wav", lootVolume}}) {
    const Loudness l = measure(p.clip);
    EXPECT_LT(musicPeak + p.volume * l.peak, 1) << p.clip;
    EXPECT_LE(p.volume * l.rms, 1.6 * musicRms) << p.clip;
  }
}

}  // namespace
}  // namespace tw::test
