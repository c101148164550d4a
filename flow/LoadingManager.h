// LoadingManager: the loading screen. After 10 seconds of real time (a frozen clock does not stop it) it loads
// the chosen level scene in the background, showing the percentage and a bar, and lets the scene in once
// the load has reached 90 percent.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/TimedSequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tw {

class LoadingManager : public Behaviour {
  TW_CLASS(LoadingManager, Behaviour)
 public:
  EventList OnstartEvent;   // invoked at start
  EventList OnEnableEvent;  // invoked each time the behaviour is enabled
  Ref<Text> loadingText;    // the percentage
  Ref<Image> filler;        // the bar, by its fill amount

  void TimeVolume();
  void OnLoadEnvScene();
  void OnSelectSceneToLoad(std::string scene);

  void onEnabled() override;
  void onStart() override;

  static constexpr double kWaitRealSeconds = 10;  // before the load begins
  static constexpr int kLevelScenes = 20;         // "Level_1" to "Level_20"

 private:
  void startLoading(const std::string& scene, const std::string& whyNone);
  TimedSequence loadRoutine(std::string scene);

  std::string SceneToLoad;  // the level scene the last OnLoadEnvScene chose; empty at first
};

}  // namespace tw
