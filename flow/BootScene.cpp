/*
 * Unfreezes the world, then goes to the main menu if the ad service has handed off.
 */
#include "flow/BootScene.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

namespace tw {

TW_BIND(BootScene) {}

void BootScene::onStart() {
  ResumeWorld();
  AdsManager* ads = AdsManager::instance();
  if (ads && ads->handedOff()) Engine::get().scenes().load("MainMenu");
}

}  // namespace tw
