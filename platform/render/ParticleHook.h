// ParticleHook: turns the live particles of a ParticleSystem into camera-facing billboards for the sprite batch.
// A particle is a soft round dot of the system's start size, in its start colour, fading out over the last
// 40 % of its life; the quality level thins out the particles drawn (QualityPreset::particleFraction).
#pragma once
#include "platform/core/Math.h"

namespace tw {
class Component;
}

namespace tw::render {

class SpriteBatch;

// Whether the renderer draws `component` as sprites.
bool isSpriteSource(const Component& component);
// Adds the billboards of `component` facing a camera with world `right` and `up` unit axes.
void addSprites(const Component& component, Vec3 right, Vec3 up, float particleFraction, SpriteBatch& batch);

}  // namespace tw::render
