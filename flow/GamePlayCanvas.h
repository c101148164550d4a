// GamePlayCanvas: the HUD's buttons: pause and resume (showing the pause panel), and leaving the level
// through the level run; MissionStart lets the sound play again without touching the clock.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class GameManager;

class GamePlayCanvas : public Behaviour {
  TW_CLASS(GamePlayCanvas, Behaviour)
 public:
  ObjectRef pausePanel;  // the pause menu

  void OnPauseBtn();
  void OnResumeScrn();
  void OnMainMenu();
  void OnRestart();
  void MissionStart();

 private:
  GameManager* levelRun() const;
};

}  // namespace tw
