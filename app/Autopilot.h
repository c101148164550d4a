// Autopilot: plays the game from the boot scene through the level variants with a player's own means. It
// clicks the on-screen buttons (menus, rider screen, level list, the HUD's enter button, the complete
// screen's Next) and steers by holding the input axes, as a thumb on the stick would; it never moves an
// object and never calls a rule. Before every frame it looks at the scene and decides what a player would do:
// walk to the bus and get in, drive to the next stop and park in it, walk or drive to the goal.
//
// Per variant it prints one line: the time the level took, the cash it paid, what happened on the way, the time
// left of its budget and how far the route bar got.
// After the last variant it prints "Autoplay: LevelUnlocked N". It fails loudly (a line starting
// "Autoplay FAILED", a non-zero exit) when a variant is lost, stalls or runs out of time.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tw {

class SceneObject;
namespace motion {
class Vehicle;
}  // namespace motion

class Autopilot {
 public:
  // Plays `variants` level variants (1 to 6), from the stored unlocked level on.
  explicit Autopilot(int variants);
  ~Autopilot();

  // Looks and acts once, before a frame. False once the run is over.
  bool step();
  bool succeeded() const { return done_ && failure_.empty(); }
  const std::string& failure() const { return failure_; }
  // A level's complete screen is up and has paid its sums (the moment for a picture of it).
  bool showingCompleteScreen() const { return completeShown_; }

 private:
  struct Level;
  void inMenus();
  void inLevel();
  std::unique_ptr<Level> startedVariant();  // the variant the level scene switched on, once it has
  bool endScreen();                         // the game-over or complete screen is up and was dealt with
  bool answeredScreen();                    // a message closed this frame
  void play();                              // walks or drives towards the next objective
  bool progressing(SceneObject* next, float dist);  // false (and failed) when stalled
  void drive(const motion::Vehicle& car, Vec3 to);
  void walk(Vec3 to);
  void finishVariant(const std::string& outcome);
  void fail(const std::string& why);
  bool click(const std::string& path);
  void note(const std::string& what);

  int variants_;
  int played_ = 0;
  int unlockedAtStart_ = -1;
  bool done_ = false;
  bool completeShown_ = false;
  std::string failure_;
  std::string lastScene_;
  double sceneSince_ = 0;   // game clock time when the current scene started
  double waitUntil_ = 0;    // real time before which menu clicks wait (screens settle)
  std::unique_ptr<Level> level_;
};

}  // namespace tw
