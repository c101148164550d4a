#include "platform/render/Quality.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace tw::render {

const QualityPreset& qualityPreset(int level) {
  static const QualityPreset kPresets[3] = {
      {0.5f, 0, false, 0, 0, 0.25f},
      {0.75f, 2, true, 1024, 40, 0.5f},
      {1.0f, 4, true, 2048, 60, 1.0f},
  };
  return kPresets[std::clamp(level, 0, 2)];
}

const QualityPreset& currentQuality() { return qualityPreset(Engine::get().app().qualityLevel); }

}  // namespace tw::render
