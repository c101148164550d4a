// NavMeshAgent: walks its object over the nav-mesh to a destination, in a DetourCrowd with the other agents
// (they steer round each other). Setting `destination`, or calling SetDestination, requests a path; the agent
// brakes to a stand `stoppingDistance` short of the end. It joins the surface nearest to it as soon as one
// is built (a destination given before that waits), and follows its object when a script or a scenario
// moves it by placement: the crowd agent jumps there at the next update and walks on from there.
// The object's pivot stands `baseOffset` above the mesh; its rotation turns about y towards the heading.
#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class NavMesh;
class NavMeshSurface;
class NavSystem;

class NavMeshAgent : public Component {
  TW_CLASS(NavMeshAgent, Component)
 public:
  float speed = 3.5f;            // = 3.5; top speed along the path [Limit: >= 0] [Units: wu/s]
  float acceleration = 8;        // = 8; speeding up and braking [Limit: >= 0] [Units: wu/s²]
  float angularSpeed = 120;      // = 120; turning towards the heading [Limit: >= 0] [Units: degrees/s]
  float stoppingDistance = 0;    // = 0; stands still once the rest of the path is this short [Units: wu]
  bool autoBraking = true;       // = true; slows down so as to stop at the stopping distance, instead of
                                 //   running at full speed into it and overshooting
  float radius = 0.5f;           // = 0.5; room it takes among other agents [Limit: > 0] [Units: wu]
  float height = 2;              // = 2 [Limit: > 0] [Units: wu]
  float baseOffset = 0;          // = 0; height of the object's pivot above the mesh [Units: wu]
  bool updateRotation = true;    // = true; turn the object towards where it walks

  // The point last asked for (as given, not moved onto the mesh); the object's position when none was.
  Vec3 destination() const;
  void setDestination(Vec3 point) { SetDestination(point); }
  // Requests a path to `point`. True when the request went to the crowd now; false when it waits for a
  // mesh under the agent or near the point (it is sent as soon as there is one).
  bool SetDestination(Vec3 point);
  // Forgets the destination; the agent slows to a stand.
  void ResetPath();
  // While stopped the agent brakes to a stand and keeps its path; clearing it walks on.
  bool isStopped() const { return isStopped_; }
  void setIsStopped(bool stopped) { isStopped_ = stopped; }

  // Length of the rest of the path, along it; 0 with no path; a straight-line estimate while the path is
  // still being found.
  float remainingDistance() const;
  Vec3 velocity() const;           // world velocity, wu/s; zero off the mesh
  bool isOnNavMesh() const;        // it has joined a surface's crowd
  bool hasPath() const;            // it is walking a path (false once arrived, stopped by ResetPath)
  bool pathPending() const;        // a destination is given and its path not found yet
  NavMeshSurface* surface() const;

  void onEnabled() override;
  void onDisabled() override;

  // The nav system's update, around the crowd step.
  void prepareStep(NavSystem& system);
  void finishStep(float dt);

 private:
  NavMesh* joinedMesh() const;
  bool join(NavSystem& system);
  void leave();
  bool sendRequest(NavMesh& mesh);
  float cornerDistance(bool& reachesEnd) const;
  void turnTowards(Vec3 velocity, float dt);

  Vec3 destination_;
  bool hasDestination_ = false;  // given and not reset
  bool wantsPath_ = false;  // ... and not yet reached
  bool requested_ = false;  // ... and the crowd has it
  bool isStopped_ = false;
  Ref<NavMeshSurface> surface_;
  uint64_t crowdSerial_ = 0;
  int index_ = -1;
  Vec3 placed_;             // where the agent last put its object's foot point
};

}  // namespace tw
