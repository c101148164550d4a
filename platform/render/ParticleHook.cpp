/*
 * Draws a particle system by writing one quad per picked particle into the sprite batch, reading
 * the system's particle list without changing it; components of other classes add nothing.
 */
#include "platform/render/ParticleHook.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteBatch.h"

namespace tw::render {

bool isSpriteSource(const Component& c) { return dynamic_cast<const ParticleSystem*>(&c) != nullptr; }

void addSprites(const Component& c, Vec3 right, Vec3 up, float fraction, SpriteBatch& batch) {
  const auto* ps = dynamic_cast<const ParticleSystem*>(&c);
  if (!ps) return;
  const auto& particles = ps->particles();
  if (particles.empty() || fraction <= 0) return;
  float half = std::max(ps->startSize, 0.0f) * 0.5f;
  Vec3 r = right * half, u = up * half;
  // Kept above zero because the fade below divides by it.
  float life = std::max(ps->startLifetime, 1e-3f);
  static const Vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Evenly spaced picks keep the look of the whole cloud when thinned.
  float step = 1.0f / std::clamp(fraction, 0.01f, 1.0f), next = 0;
  for (size_t i = 0; i < particles.size(); ++i) {
    if (float(i) < next) continue;
    // At fraction 0.25 the step is 4, so particles 0, 4, 8 and so on are drawn.
    next += step;
    const Particle& p = particles[i];
    Color col = ps->startColor;
    // With a life of 5 s the fade takes 2 s, so at age 4 s the alpha is halved.
    col.a *= std::clamp((life - p.age) / (0.4f * life), 0.0f, 1.0f);
    if (col.a <= 0) continue;
    Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
    batch.quad(corners, kUv, col, SpriteLook::SoftDot);
  }
}

}  // namespace tw::render
