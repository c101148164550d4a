// VehicleService: the player's active vehicle, and getting in and out of vehicles on foot.
//
// The active vehicle is the level's vehicle (creatures chase it); it is driven only while a player sits in it.
// A vehicle made active at start has no driver: the controls and the camera stay with the walking player
// until the player gets in.
//
// Every frame, in the input phase (after the input state of the frame is set), in this order:
//   1. the enter/exit input ("Enter" button or F key): while the player drives a vehicle it puts the player
//      back on foot beside it (at the vehicle's exitOffset, facing its way); the vehicle stays the active one,
//      without a driver. While on foot within reach of an enterable vehicle, it puts the player in the nearest
//      one: the player object is deactivated (the vehicle carries it along at its origin, turned its way) and
//      that vehicle becomes the active one. Anywhere else the input does nothing;
//   2. the show-prompt state: true while the walking player (the active object tagged "Player") is not in a
//      vehicle and stands within `enterReach` of an enabled, enterable vehicle;
//   3. while it is true, the prompt hook is called (the game attaches its enter prompt there, so this layer
//      never names the game's classes).
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"

namespace tw::motion {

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
  // The active vehicle while a player sits in it (what the controls drive and the camera follows), or null.
  Vehicle* drivenVehicle() const { return driver() ? activeVehicle() : nullptr; }

  bool showPrompt() const { return showPrompt_; }
  // The enabled, enterable vehicle nearest to `player` within its reach, or null.
  Vehicle* vehicleInReach(const SceneObject& player) const;
  // Gets `player` into `vehicle`, or the driver out of the active vehicle (which stays active); false when there
  // was nothing to do.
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

}  // namespace tw::motion
