// MainMenuManager: the main menu. Starts the rider screen (build index 1) from Play, opens the rate and
// more-games links through the ad service, stores the mode buttons' number, pays the bonus, quits, and keeps
// the balance label in step with the store every frame.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Text.h"

namespace tw {

class AsyncLoad;

class MainMenuManager : public Behaviour {
  TW_CLASS(MainMenuManager, Behaviour)
 public:
  // The main menu that registered first; a second one does not replace it.
  static MainMenuManager* Instance() { return instance_.get(); }

  ObjectRef playBtnMenu;  // the panel holding the Play button; hidden when Play is pressed
  Ref<Text> currency;     // shows the balance

  void OnPlayBtn();
  void OnRateUsBtn();
  void OnMoreGamesBtn();
  void SelectMode(int _modeIndex);
  void SelectScene(std::string scn);
  void OnCloseBtn();
  void BonusReward();

  void onCreated() override;
  void onStart() override;
  void onFrame() override;
  void onDestroyed() override;

  // The bonus button's balance: a lower one is raised to it, a higher one is left alone.
  static constexpr int kBonusCash = 1000;

 private:
  void showBalance();

  static inline InstanceSlot<MainMenuManager> instance_;
  std::shared_ptr<AsyncLoad> async;  // the load Play started
};

}  // namespace tw
