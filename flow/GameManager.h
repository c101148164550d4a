// GameManager: the level run, one per level scene. Pauses and resumes, fails (the game-over sequence),
// revives, completes the level (pays the completion cash and unlocks the next level) and shows mission status.
// Most operations are called by buttons, event lists and animation moments in the scene data.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/TimedSequence.h"
#include "platform/ui/Canvas.h"

namespace tw {

class GameManager : public Behaviour {
  TW_CLASS(GameManager, Behaviour)
 public:
  // The level run of the current scene; empty once its scene is gone.
  static GameManager* Instance() { return instance_.get(); }

  EventList onStartEvnt;       // invoked twice at start, before and after the world resumes
  Ref<Canvas> gameplayCanvas;  // the HUD
  ObjectRef gameComplete;      // the level-complete screen; inactive until completion
  Ref<Canvas> gameOverCanvas;  // the game-over screen; disabled until game over
  ObjectRef player;            // what OnPlayer shows and hides; no operation assigns it: the scene data does
  ObjectRef missionStat;       // the mission-status popup, a text widget on it or among its children
  bool useSplash = false;      // = false  read by the player's vitals: when the blood splash may be hidden

  void OnPausedScrn();
  // Starts the game-over sequence, unless the level is won: once it is, nothing can lose it.
  void OnLevelFail();
  TimedSequence OnGameOver(float delayTime);
  void PlayerRevive();
  void OnLevelComplete();
  // A completion after `delay` s of game time; the level counts as won from the call on.
  void LateCallLevelCmplt(float delay);
  // The level is won and its completion is on its way (a level-ending drop-off is done): from now on no catch
  // and no running out of time can lose it.
  void OnLevelWon();
  void OnMainMenu();
  void OnRestartGame();
  void OnNextMission();
  void OnMissionStBtn(std::string st);
  void OnPlayer(bool isTrue);

  bool paused() const { return paused_; }
  // The level-complete screen is up.
  bool levelCompleted() const;
  // The level is won: completed, or its completion on its way. Nothing can lose it any more.
  bool levelWon() const { return won_ || levelCompleted(); }
  // The scene's level is being played: a level run whose HUD shows (not failing, over, or won, also while its
  // completion is on its way).
  static bool levelInPlay();
  int currentLevel() const { return currentLevel_; }

  void onCreated() override;
  void onStart() override;
  void onDestroyed() override;

  static constexpr int kCompletionCash = 1000;
  static constexpr int kLastUnlockingLevel = 4;  // completing at a stored level above this unlocks nothing
  static constexpr float kFailDelaySeconds = 1;  // real seconds from a fail to the game-over screen

 private:
  static inline InstanceSlot<GameManager> instance_;
  bool paused_ = false;    // the pause toggle
  bool won_ = false;       // OnLevelWon (or a scheduled completion) came
  int currentLevel_ = 0;   // the stored "LevelUnlocked" when the level run was created
};

}  // namespace tw
