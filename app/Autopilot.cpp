#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "actors/NextStopMarker.h"
#include "actors/PickDropManager.h"
#include "actors/PlayerControls.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/motion/Vehicle.h"
#include "platform/motion/VehicleService.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "progress/ProgressKeys.h"
#include "story/ProgressTracker.h"

namespace tw {

using motion::Vehicle;
using motion::VehicleService;
namespace {

constexpr double kVariantTimeout = 300;  // game seconds a variant may take before the run gives up
constexpr double kStallSeconds = 25;     // game seconds without progress towards the objective

SceneObject* activeAt(const std::string& path) {
  SceneObject* o = Engine::get().findByPath(path);
  return o && o->activeInHierarchy() ? o : nullptr;
}

int storedInt(std::string_view key) { return Engine::get().store().getInt(key, 0); }

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// The rider's vitals, also while it sits in the bus (switched off).
const PlayerControls* vitals() { return Engine::get().findComponent<PlayerControls>(true); }

// -180..180 degrees from heading `from` to heading `to` (both flattened directions).
float turnBetween(Vec3 from, Vec3 to) { return headingDifference(headingOf(from), headingOf(to)); }

// ", 31.2 s of its 50 s budget used (62 %)": how much of the countdown the level took; empty without one.
std::string budgetUsed() {
  const PlayerControls* clock = vitals();
  if (!clock || clock->totalTime <= 0) return "";
  float used = clock->totalTime - std::max(clock->timeLeft, 0.0f);
  char line[96];
  std::snprintf(line, sizeof line, ", %.1f s of its %d s budget used (%d %%)", used, int(clock->totalTime),
                int(std::lround(100 * used / clock->totalTime)));
  return line;
}

// Where to steer for a stop's bay: a point kLeadIn ahead of the bus along the bay's centre line (the stop's way),
// never past the bay itself, so the bus comes in straight, as the bay's heading window asks.
Vec3 towardsBay(const SceneObject& bay, const SceneObject& stop, Vec3 from) {
  constexpr float kLeadIn = 10;
  Vec3 way = flat(stop.forward()).normalized();
  Vec3 centre = flat(bay.position());
  float along = dot(flat(from) - centre, way);
  return centre + way * std::min(0.0f, along + kLeadIn) - flat(from);
}

}  // namespace

struct Autopilot::Level {
  int variant = -1;
  double startedAt = 0;      // game time
  int cashAtStart = 0;
  std::vector<std::string> events;
  float bestDistance = 1e9f; // nearest it has come to the objective
  double progressAt = 0;     // game time it last came nearer
  SceneObject* objective = nullptr;
  double completeSeenAt = -1;
};

Autopilot::Autopilot(int variants) : variants_(std::clamp(variants, 1, 6)) {}
Autopilot::~Autopilot() = default;

void Autopilot::note(const std::string& what) {
  if (level_ && (level_->events.empty() || level_->events.back() != what)) level_->events.push_back(what);
}

void Autopilot::fail(const std::string& why) {
  std::string where = level_ ? "variant " + std::to_string(level_->variant) + ": " : "";
  failure_ = where + why;
  std::printf("Autoplay FAILED: %s\n", failure_.c_str());
  std::fflush(stdout);
  done_ = true;
}

bool Autopilot::click(const std::string& path) {
  SceneObject* o = activeAt(path);
  Button* b = o ? o->getComponent<Button>() : nullptr;
  return b && b->click();
}

bool Autopilot::step() {
  if (done_) return false;
  Engine& e = Engine::get();
  if (e.sceneName() != lastScene_) {
    lastScene_ = e.sceneName();
    sceneSince_ = e.clock().realTime();
  }
  if (unlockedAtStart_ < 0) unlockedAtStart_ = storedInt(keys::LevelUnlocked);
  if (lastScene_ == "Level_1") inLevel();
  else inMenus();
  return !done_;
}

void Autopilot::inMenus() {
  Engine& e = Engine::get();
  double now = e.clock().realTime();
  if (now < waitUntil_ || now - sceneSince_ < 0.5) return;  // a screen settles before it is used
  bool acted = false;
  if (lastScene_ == "MainMenu") acted = click("MenuCanvas/PlayMenu/Play");
  else if (lastScene_ == "RiderSelection") acted = click("RiderCanvas/RiderScreen/SelectBtn");
  else if (lastScene_ == "LevelSelection")
    acted = click("LevelCanvas/Levels/Level" + std::to_string(storedInt(keys::LevelUnlocked) + 1) + "/Play");
  if (acted) waitUntil_ = now + 1;
}

void Autopilot::finishVariant(const std::string& outcome) {
  Engine& e = Engine::get();
  double took = e.clock().time() - level_->startedAt;
  int cash = storedInt(keys::Currency) - level_->cashAtStart;
  std::string happened;
  for (const std::string& ev : level_->events) happened += (happened.empty() ? "" : ", ") + ev;
  std::string budget = budgetUsed();
  const ProgressTracker* bar = e.findComponent<ProgressTracker>(true);
  std::string route = bar ? ", route " + std::to_string(int(std::lround(bar->percentage * 100))) + " %" : "";
  std::printf("Autoplay: variant %d %s in %.1f s, cash +%d (balance %d): %s%s%s\n", level_->variant, outcome.c_str(), took,
              cash, storedInt(keys::Currency), happened.empty() ? "nothing else" : happened.c_str(), budget.c_str(), route.c_str());
  std::fflush(stdout);
  ++played_;
}

void Autopilot::inLevel() {
  if (!level_ && !(level_ = startedVariant())) return;
  if (endScreen() || done_) return;
  Engine& e = Engine::get();
  if (e.clock().time() - level_->startedAt > kVariantTimeout)
    return fail("out of time after " + std::to_string(int(kVariantTimeout)) + " s");
  if (answeredScreen()) return;
  play();
}

std::unique_ptr<Autopilot::Level> Autopilot::startedVariant() {
  // The variant shows once level set-up has switched it on.
  Engine& e = Engine::get();
  SceneObject* levels = e.findByPath("Levels");
  if (!levels) {
    fail("the level scene has no Levels");
    return nullptr;
  }
  std::unique_ptr<Level> started;
  for (size_t i = 0; i < levels->childCount(); ++i) {
    SceneObject* v = levels->child(i);
    if (v && v->activeSelf() && v->name().rfind("Level_", 0) == 0) {
      started = std::make_unique<Level>();
      started->variant = std::atoi(v->name().c_str() + 6);
      started->startedAt = e.clock().time();
      started->progressAt = e.clock().time();
      started->cashAtStart = storedInt(keys::Currency);
    }
  }
  return started;
}

bool Autopilot::endScreen() {
  Level& lv = *level_;
  SceneObject* over = activeAt("GameOverCanvas");
  if (over && over->getComponent<Canvas>() && over->getComponent<Canvas>()->enabled()) {
    const PlayerControls* clock = vitals();
    bool outOfTime = clock && clock->timeLeft <= 0 && clock->totalTime > 0;
    std::string doing = lv.objective ? " on the way to " + lv.objective->name() : "";
    fail(outOfTime ? "the time budget of " + std::to_string(int(clock->totalTime)) + " s ran out" + doing + " (game over)"
                   : "the level was lost" + doing + " (game over)");
    return true;
  }
  if (!activeAt("LevelComplete")) return false;
  Input& in = Input::get();
  in.releaseAxis("Horizontal");
  in.releaseAxis("Vertical");
  double real = Engine::get().clock().realTime();
  if (lv.completeSeenAt < 0) lv.completeSeenAt = real;
  if (real - lv.completeSeenAt < 1.5) return true;  // the screen pays its sums first
  if (!completeShown_) {
    completeShown_ = true;  // one frame for a picture before Next is pressed
    return true;
  }
  completeShown_ = false;
  finishVariant("complete");
  bool last = played_ >= variants_ || storedInt(keys::LevelUnlocked) == lv.variant;
  level_.reset();
  if (last) {
    std::printf("Autoplay: LevelUnlocked %d\n", storedInt(keys::LevelUnlocked));
    done_ = true;
  } else if (!click("LevelComplete/Panel/Next")) {
    fail("the complete screen's Next button cannot be clicked");
  }
  return true;
}

bool Autopilot::answeredScreen() {
  // What the screen asks for first: messages to close (dialogues close themselves and hold nobody).
  if (click("GamePlayCanvas/MissionStatus/OK")) {
    note("closed a message");
    return true;
  }
  return false;
}

void Autopilot::play() {
  Engine& e = Engine::get();
  Input& in = Input::get();
  Level& lv = *level_;
  double now = e.clock().time();
  SceneObject* player = e.findByTag(VehicleService::kPlayerTag);
  Vehicle* car = VehicleService::get().drivenVehicle();
  SceneObject* mover = car ? &car->object() : player;
  auto* marker = e.findComponent<NextStopMarker>();
  SceneObject* next = marker ? marker->target() : nullptr;
  if (!mover || !next) {
    // An intro is playing, a dropped-off bus is waiting for the level to end, or the goal is reached.
    in.releaseAxis("Horizontal");
    in.releaseAxis("Vertical");
    if (!next && mover && lv.objective && now - lv.progressAt > kStallSeconds * 2)
      return fail("nothing left to do, and the level did not end");
    return;
  }
  // A stop is served by parking the bus in its bay: on foot, first walk to the bus and get in. The goal is
  // reached on foot.
  auto* stop = next->getComponent<PickDropManager>();
  SceneObject* bus = stop && !car ? stop->otherObjTrigger.get() : nullptr;
  if (bus && VehicleService::get().showPrompt() && click("GamePlayCanvas/TouchControls/Enter")) return note("got in the bus");
  if (!stop && car && click("GamePlayCanvas/TouchControls/Enter")) return note("got out");
  SceneObject* spot = bus ? bus : stop && stop->parkingTrigger.get() ? stop->parkingTrigger.get() : next;
  Vec3 to = flat(spot->position() - mover->position());
  if (!progressing(bus ? bus : next, to.length())) return;
  if (car && stop) drive(*car, towardsBay(*spot, stop->object(), mover->position()));
  else if (car) drive(*car, to);
  else walk(to);
}

bool Autopilot::progressing(SceneObject* next, float dist) {
  Level& lv = *level_;
  double now = Engine::get().clock().time();
  if (lv.objective != next) {
    if (lv.objective) note((lv.objective->getComponent<PickDropManager>() ? "served " : "reached ") + lv.objective->name());
    lv.objective = next;
    lv.bestDistance = 1e9f;
    lv.progressAt = now;
  }
  if (dist < lv.bestDistance - 0.5f) {
    lv.bestDistance = dist;
    lv.progressAt = now;
  } else if (now - lv.progressAt > kStallSeconds) {
    fail("stalled " + std::to_string(int(dist)) + " units from " + next->name());
    return false;
  }
  return true;
}

void Autopilot::drive(const Vehicle& car, Vec3 to) {
  Input& in = Input::get();
  // Steer the front wheels at the target.
  float turn = turnBetween(flat(car.object().forward()), to);
  in.holdAxis("Horizontal", std::clamp(turn / 30.0f, -1.0f, 1.0f));
  // A stop's bay brakes the bus itself; the throttle only eases off for a sharp turn.
  float wanted = std::fabs(turn) > 45 ? 5.0f : 14.0f;
  float speed = car.forwardSpeed();
  in.holdAxis("Vertical", speed < wanted ? 1.0f : speed > wanted + 3 ? -1.0f : 0.0f);
  note("drove");
}

void Autopilot::walk(Vec3 to) {
  Input& in = Input::get();
  // On foot the stick is read relative to the camera: push it the way the target lies on screen.
  Camera* cam = Camera::main();
  Vec3 f = cam ? flat(cam->object().forward()).normalized() : Vec3::forward();
  Vec3 r = cam ? flat(cam->object().right()).normalized() : Vec3::right();
  Vec3 d = to.normalized();
  in.holdAxis("Vertical", dot(d, f));
  in.holdAxis("Horizontal", dot(d, r));
  note("walked");
}

}  // namespace tw
