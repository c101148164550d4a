// SceneAge: how many frames the current scene has been drawn in, so the window can keep a new scene's first frames
// off the screen. The driver builds its shaders and takes its uploads at a scene's first draws (240 ms on a cold
// shader cache with two software threads); the screen keeps the scene before it (the loading screen at 100 %)
// meanwhile.
#pragma once
#include "platform/core/Engine.h"

namespace tw {

class SceneAge : public EngineSystem {
 public:
  static constexpr int kHiddenFrames = 3;  // a new scene's first frames that are drawn but not shown

  void endFrame() override { ++frames_; }
  void sceneWillUnload() override { frames_ = 0; }  // a switch comes after its frame's endFrame
  // Whether the frame just ended was one of the new scene's first kHiddenFrames (not the switching frame itself).
  bool justStarted() const { return frames_ > 0 && frames_ <= kHiddenFrames; }

 private:
  int frames_ = 0;  // 0 after the frame that switched scenes (it drew the scene before), 1 after the new one's first
};

}  // namespace tw
