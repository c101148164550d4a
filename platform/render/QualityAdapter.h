// QualityAdapter: fits the quality level to the machine at the start of play. In a window, once a scene has run
// kSettleFrames frames (loading, the first uploads and shader builds are behind it), it takes the median of the
// next kJudgedFrames frames; while that is over kFrameBudget and the level is above 0 it steps the level down
// one and judges again at the new level. Once a judgement holds, the level stays as it is until the next scene:
// nothing changes in the middle of a level but the player. A level the player set (a quality button, seen as a
// change it did not make) is never adapted again, in this run or later ones ("QualityChosenByPlayer" in the
// settings store). The level it picks is stored as any other (Quality.h keepQuality), so the next run starts there.
// Headless runs are not judged: their frame times are the fixed step they were given.
#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/WebQuality.h"

namespace tw::render {

class QualityAdapter : public EngineSystem {
 public:
  static constexpr int kSettleFrames = 120;      // frames of a scene before the first judgement
  static constexpr int kJudgedFrames = 60;       // frames whose median a judgement takes
  static constexpr int kSettleAfterStep = 10;    // frames at a new level before they are judged
  static constexpr double kFrameBudget = 0.020;  // seconds: the median frame a level must hold

  QualityAdapter();
  void endFrame() override;
  void sceneWillUnload() override;  // the next scene is judged afresh
  // A page's first run also checks its starting guess by the first frames (FrameTimeProbe); the probe's move is
  // the adapter's own, not a choice of the player's.
  void probeFirstFrames() { probe_ = FrameTimeProbe(true); }

  bool playerChose() const { return playerChose_; }
  // Whether the current scene's judgement is over (the level holds until the next scene).
  bool settled() const { return settled_; }

 private:
  void judge();
  bool playerChose_ = false;
  bool settled_ = false;
  int level_ = -1;  // the level it last saw or set: any other is the player's
  int framesInScene_ = 0;
  std::vector<double> frames_;
  FrameTimeProbe probe_{false};
};

}  // namespace tw::render
