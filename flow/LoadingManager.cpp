#include "flow/LoadingManager.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(LoadingManager) {
  b.field("OnstartEvent", &LoadingManager::OnstartEvent);
  b.field("OnEnableEvent", &LoadingManager::OnEnableEvent);
  b.field("loadingText", &LoadingManager::loadingText);
  b.field("filler", &LoadingManager::filler);
  b.state("SceneToLoad", &LoadingManager::SceneToLoad);
  b.method("TimeVolume", &LoadingManager::TimeVolume);
  b.method("OnLoadEnvScene", &LoadingManager::OnLoadEnvScene);
  b.method("OnSelectSceneToLoad", &LoadingManager::OnSelectSceneToLoad);
}

void LoadingManager::onEnabled() { OnEnableEvent.invoke(); }
void LoadingManager::onStart() { OnstartEvent.invoke(); }

void LoadingManager::TimeVolume() { ResumeWorld(); }

void LoadingManager::OnLoadEnvScene() {
  Engine::get().listener().volume = 0;
  int n = Engine::get().store().getInt(keys::SelectedSceneIndex);
  // An index of 3 gives "Level_3". One outside the range, such as 0 or 21, keeps the earlier
  // choice, which is empty if there was none.
  if (n >= 1 && n <= kLevelScenes) SceneToLoad = "Level_" + std::to_string(n);
  startLoading(SceneToLoad, "\"" + std::string(keys::SelectedSceneIndex) + "\" is " + std::to_string(n) +
                                ", outside 1 to " + std::to_string(kLevelScenes) + ", and no earlier call chose one");
}

void LoadingManager::OnSelectSceneToLoad(std::string scene) { startLoading(scene, "OnSelectSceneToLoad was given no name"); }

void LoadingManager::startLoading(const std::string& scene, const std::string& whyNone) {
  if (scene.empty()) {
    // Asking the loader for an empty name would only fail later; say so now and stay on this screen.
    log::error("LoadingManager at " + object().path() + ": no level scene was chosen (" + whyNone + "); the loading screen stays");
    return;
  }
  startSequence(loadRoutine(scene));
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle across the waits.
TimedSequence LoadingManager::loadRoutine(std::string scene) {
  co_await WaitRealSeconds{kWaitRealSeconds};
  co_await NextFrame{};
  std::shared_ptr<AsyncLoad> load = Engine::get().scenes().loadAsync(scene);
  // Held back before the loop, so the scene cannot take over until the progress check below allows
  // it.
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    float progress = load->progress();
    // Rounded to the nearest whole number, so 0.456 shows as 46%.
    if (Text* text = need(loadingText, "loadingText")) text->text = std::to_string(std::lround(progress * 100)) + "%";
    if (Image* bar = need(filler, "filler")) bar->setFillAmount(progress);
    if (progress >= 0.9f) load->allowSceneActivation = true;
    co_await NextFrame{};
  }
}

}  // namespace tw
