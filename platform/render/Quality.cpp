#include "platform/render/Quality.h"

#include <epoxy/gl.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

#include <algorithm>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlContext.h"
#include "platform/render/WebQuality.h"

namespace tw::render {

const QualityPreset& qualityPreset(int level) {
  static const QualityPreset kPresets[3] = {
      {0.5f, 0, false, 0, 0, 0.25f, 2, true},
      {0.75f, 2, true, 1024, 40, 0.5f, 1, false},
      {1.0f, 4, true, 2048, 60, 1.0f, 1, false},
  };
  return kPresets[std::clamp(level, 0, 2)];
}

const QualityPreset& currentQuality() { return qualityPreset(Engine::get().app().qualityLevel); }

namespace {
constexpr const char* kQualityKey = "QualitySettingLevel";
}

bool softwareRenderer(std::string_view glRenderer) {
  return glRenderer.find("llvmpipe") != std::string_view::npos || glRenderer.find("softpipe") != std::string_view::npos ||
         glRenderer.find("SwiftShader") != std::string_view::npos;
}

bool rasterizesOnCpu() {
  static GlStamp asked;
  static bool answer = false;
  if (!asked.isCurrent()) {
    if (!GlContext::exists()) return false;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    answer = name && softwareRenderer(name);
    asked = GlStamp::now();
  }
  return answer;
}

int startingQuality(std::string_view glRenderer, unsigned cores) {
#ifdef __EMSCRIPTEN__
  return webStartingQuality(glRenderer);  // a browser's core count says nothing about the phone
#endif
  if (!softwareRenderer(glRenderer)) return 1;
  return cores > 4 ? 1 : 0;
}

bool hasQualityChoice(const SettingsStore& store) { return store.has(kQualityKey); }

unsigned usableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return unsigned(CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

void restoreQuality(AppState& app, SettingsStore& store, std::string_view glRenderer, unsigned cores) {
  if (store.has(kQualityKey)) {
    app.qualityLevel = std::clamp(store.getInt(kQualityKey), 0, 2);
    return;
  }
  app.qualityLevel = startingQuality(glRenderer, cores);
  log::info("Quality: first run on " + std::string(glRenderer) + " with " + std::to_string(cores) +
            " cores starts at level " + std::to_string(app.qualityLevel));
}

void keepQuality(const AppState& app, SettingsStore& store) {
  const int level = std::clamp(app.qualityLevel, 0, 2);
  // A first run's level is stored here, as the key is still missing. A stored 7 is restored as 2
  // and then rewritten as 2.
  if (!store.has(kQualityKey) || store.getInt(kQualityKey) != level) store.setInt(kQualityKey, level);
}

}  // namespace tw::render
