// VehicleService: the player's active vehicle, and getting in and out of vehicles on foot.
//
// Every frame, in the input phase (after the input state of the frame is set), in this order:
//   1. the enter/exit input ("Enter" button or F key): while the player drives a vehicle it puts the player
//      back on foot beside it (at the vehicle's exitOffset, facing its way) and leaves no vehicle active;
//      while on foot within reach of an enterable vehicle, it puts the player in the nearest one: the player
//      object is deactivated (the vehicle carries it along at its origin) and that vehicle becomes the active
//      one; else, while a vehicle is active without a driver (made active at start, before the rider was
//      spawned), the walking player gets out beside it;
//   2. the show-prompt state: true while the walking player (the active object tagged "Player") is not in a
//      vehicle and stands within `enterReach` of an enabled, enterable vehicle;
//   3. while it is true, the prompt hook is called (the game attaches its enter prompt there, so this layer
//      never names the game's classes).
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class Vehicle;

class VehicleService : public EngineSystem {
 public:
  static constexpr const char* kEnterButton = "Enter";  // touch button
  static constexpr const char* kEnterKey = "F";         // keyboard
  static constexpr const char* kPlayerTag = "Player";

  static VehicleService& get() { return Engine::get().system<VehicleService>(); }
  VehicleService();

  // The vehicle the player drives, or null.
  Vehicle* activeVehicle() const;
  // Makes `vehicle` (or none) the active one, with `driver` as the walking player sitting in it.
  void setActiveVehicle(Vehicle* vehicle, SceneObject* driver = nullptr);
  // The walking player sitting in the active vehicle, or null.
  SceneObject* driver() const { return driver_.get(); }

  bool showPrompt() const { return showPrompt_; }
  // The enabled, enterable vehicle nearest to `player` within its reach, or null.
  Vehicle* vehicleInReach(const SceneObject& player) const;
  // Gets `player` into `vehicle`, or the driver out of the active vehicle; false when there was nothing to do.
  bool enter(Vehicle& vehicle, SceneObject& player);
  bool exit();

  // Called in every frame whose show-prompt state is true. One hook for the whole program; set it to an
  // empty function to remove it.
  static void setPromptHook(std::function<void()> hook);

  void add(Vehicle& v);
  void remove(Vehicle& v);
  void input() override;
  void sceneWillUnload() override;

 private:
  bool enterPressed() const;
  SceneObject* walkingPlayer();  // the active object tagged "Player", remembered between frames
  std::vector<ComponentId> vehicles_;
  ComponentId active_;
  ObjectRef driver_;
  ObjectRef walker_;
  bool showPrompt_ = false;
};

}  // namespace tw
