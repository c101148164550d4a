/*
 * Forwards the HUD's button presses to the level run and keeps the pause panel in step with it.
 * The run is looked up at each press, so nothing is held that could outlive it. A scene without a
 * run gets a report instead of a crash, though the panel still opens and closes.
 */
#include "flow/GamePlayCanvas.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"

namespace tw {

TW_BIND(GamePlayCanvas) {
  b.field("pausePanel", &GamePlayCanvas::pausePanel);
  b.method("OnPauseBtn", &GamePlayCanvas::OnPauseBtn);
  b.method("OnResumeScrn", &GamePlayCanvas::OnResumeScrn);
  b.method("OnMainMenu", &GamePlayCanvas::OnMainMenu);
  b.method("OnRestart", &GamePlayCanvas::OnRestart);
  b.method("MissionStart", &GamePlayCanvas::MissionStart);
}

GameManager* GamePlayCanvas::levelRun() const {
  GameManager* run = GameManager::Instance();
  // The object's path is part of the key, so repeated presses on one HUD give a single report.
  if (!run)
    Engine::get().reportOnce("no-level-run:" + object().path(),
                             "GamePlayCanvas at " + object().path() + ": this scene has no GameManager; the button does nothing");
  return run;
}

void GamePlayCanvas::OnPauseBtn() {
  if (SceneObject* panel = need(pausePanel, "pausePanel")) panel->SetActive(true);
  // This call is a toggle, the same one OnResumeScrn makes, so the two buttons have to be pressed
  // in turn for panel and world to agree.
  if (GameManager* run = levelRun()) run->OnPausedScrn();
}

void GamePlayCanvas::OnResumeScrn() {
  if (SceneObject* panel = need(pausePanel, "pausePanel")) panel->SetActive(false);
  if (GameManager* run = levelRun()) run->OnPausedScrn();
}

void GamePlayCanvas::OnMainMenu() {
  if (GameManager* run = levelRun()) run->OnMainMenu();
}

void GamePlayCanvas::OnRestart() {
  if (GameManager* run = levelRun()) run->OnRestartGame();
}

void GamePlayCanvas::MissionStart() {
  Engine::get().listener().volume = 1;
  Engine::get().listener().paused = false;
}

}  // namespace tw
