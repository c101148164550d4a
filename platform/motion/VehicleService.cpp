#include "platform/motion/VehicleService.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/motion/Vehicle.h"
#include "platform/physics/Rigidbody.h"

namespace tw::motion {
namespace {
std::function<void()>& promptHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

VehicleService::VehicleService() {
  Input::get();  // made first, so its frame state is set before this service reads it
}

void VehicleService::setPromptHook(std::function<void()> hook) { promptHook() = std::move(hook); }

Vehicle* VehicleService::activeVehicle() const { return static_cast<Vehicle*>(Engine::get().component(active_)); }

void VehicleService::setActiveVehicle(Vehicle* vehicle, SceneObject* driver) {
  active_ = vehicle ? vehicle->id() : ComponentId{};
  driver_ = vehicle ? ObjectRef(driver) : ObjectRef();
}

Vehicle* VehicleService::vehicleInReach(const SceneObject& player) const {
  Vehicle* best = nullptr;
  float bestDistance = 0;
  Vec3 at = player.position();
  for (ComponentId id : vehicles_) {
    auto* v = static_cast<Vehicle*>(Engine::get().component(id));
    if (!v || !v->enterable || !v->isActiveAndEnabled()) continue;
    float d = distance(v->object().position(), at);
    if (d <= v->enterReach && (!best || d < bestDistance)) best = v, bestDistance = d;
  }
  return best;
}

bool VehicleService::enter(Vehicle& vehicle, SceneObject& player) {
  if (driver()) return false;
  setActiveVehicle(&vehicle, &player);
  player.SetActive(false);
  return true;
}

bool VehicleService::exit() {
  Vehicle* v = activeVehicle();
  SceneObject* player = driver();
  if (!v || !player) return false;
  const SceneObject& car = v->object();
  player->setPosition(car.transformPoint(v->exitOffset));
  Vec3 ahead = car.forward();
  ahead.y = 0;
  if (ahead.length() > 1e-4f) player->setRotation(Quat::lookRotation(ahead.normalized()));
  if (auto* rb = player->getComponent<Rigidbody>()) rb->velocity = {};
  setActiveVehicle(v);  // still the level's vehicle, now without a driver
  player->SetActive(true);
  return true;
}

bool VehicleService::enterPressed() const {
  const Input& in = Input::get();
  return in.buttonDown(kEnterButton) || in.keyDown(kEnterKey);
}

SceneObject* VehicleService::walkingPlayer() {
  SceneObject* p = walker_.get();
  if (!p || !p->activeInHierarchy() || !p->compareTag(kPlayerTag)) walker_ = p = Engine::get().findByTag(kPlayerTag);
  return p;
}

void VehicleService::input() {
  bool pressed = enterPressed();
  if (pressed && driver()) {
    exit();
    pressed = false;
  }
  SceneObject* walker = driver() ? nullptr : walkingPlayer();
  Vehicle* near = walker ? vehicleInReach(*walker) : nullptr;
  if (pressed && near) {
    enter(*near, *walker);
    near = nullptr;
  }
  showPrompt_ = near != nullptr;
  if (showPrompt_ && promptHook()) promptHook()();
}

void VehicleService::add(Vehicle& v) {
  if (std::find(vehicles_.begin(), vehicles_.end(), v.id()) == vehicles_.end()) vehicles_.push_back(v.id());
}

void VehicleService::remove(Vehicle& v) { std::erase(vehicles_, v.id()); }

void VehicleService::sceneWillUnload() { showPrompt_ = false; }

}  // namespace tw::motion
