#include "flow/LevelCompleteCanvas.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "progress/Money.h"

namespace tw {

TW_BIND(LevelCompleteCanvas) {
  b.field("levelCashTxt", &LevelCompleteCanvas::levelCashTxt);
  b.field("EarnedCashTxt", &LevelCompleteCanvas::EarnedCashTxt);
  b.field("totalCash", &LevelCompleteCanvas::totalCash);
  b.state("levelCash", &LevelCompleteCanvas::levelCash);
  b.state("EarnedCash", &LevelCompleteCanvas::EarnedCash);
  b.state("totalCashSum", &LevelCompleteCanvas::totalCashSum);
  b.method("TotalCash", &LevelCompleteCanvas::TotalCash);
  b.method("DoubleXCash", &LevelCompleteCanvas::DoubleXCash);
  b.method("On2xRewardedVideo", &LevelCompleteCanvas::On2xRewardedVideo);
  b.method("OnMainMenu", &LevelCompleteCanvas::OnMainMenu);
  b.method("OnNextLevel", &LevelCompleteCanvas::OnNextLevel);
  b.method("OnRestart", &LevelCompleteCanvas::OnRestart);
}

void LevelCompleteCanvas::onStart() {
  TotalCash();
  AdsManager::RewardDoubleCash.subscribe(rewardDoubleCash::of(*this, &LevelCompleteCanvas::DoubleXCash));
  // The world moves again behind the screen; the audio stays as the completion left it.
  Engine::get().clock().setTimeScale(1);
}

void LevelCompleteCanvas::onDisabled() {
  // Built from the same object and method as in onStart, so that it matches the handler subscribed
  // there.
  AdsManager::RewardDoubleCash.unsubscribe(rewardDoubleCash::of(*this, &LevelCompleteCanvas::DoubleXCash));
}

void LevelCompleteCanvas::TotalCash() {
  levelCash = random::range(100, 1000);
  EarnedCash = random::range(100, 1000);
  setText(levelCashTxt, std::to_string(levelCash));
  setText(EarnedCashTxt, std::to_string(EarnedCash));
  totalCashSum = levelCash + EarnedCash;
  setText(totalCash, std::to_string(totalCashSum));
  money::addToBalance(totalCashSum);
}

void LevelCompleteCanvas::DoubleXCash() {
  totalCashSum = money::doubled(totalCashSum);
  setText(totalCash, std::to_string(totalCashSum));
  money::addToBalance(totalCashSum);
}

void LevelCompleteCanvas::On2xRewardedVideo() {
  requestRewardedVideo(*this, RewardType::DoubleCash);
}

void LevelCompleteCanvas::OnMainMenu() { Engine::get().scenes().load("MainMenu"); }
void LevelCompleteCanvas::OnNextLevel() { Engine::get().scenes().load("LevelSelection"); }
void LevelCompleteCanvas::OnRestart() { Engine::get().scenes().load("LevelSelection"); }

}  // namespace tw
