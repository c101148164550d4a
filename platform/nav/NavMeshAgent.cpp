#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"

namespace tw {
namespace {

// Braking brings the speed cap to zero right at the stopping distance, so the last stretch is
// covered ever more slowly; the slack ends the walk before that.
constexpr float kArriveSlack = 0.05f;         // wu beyond the stopping distance that still counts as there
constexpr float kMovedByPlacement = 1e-3f;    // wu the object may drift from where the agent put it
constexpr float kSameDestination = 1e-4f;     // wu; asking for the same point again sends no new request
const Vec3 kDestinationReach{5, 10, 5};       // half box in which a destination finds the mesh, wu

// Half box for finding a surface and for the start point on it; join uses it for both, so the two
// searches agree. Radius 0.5 and height 2 give 2.5, 4, 2.5.
Vec3 joinReach(const NavMeshAgent& a) { return {2 + a.radius, 2 + a.height, 2 + a.radius}; }

bool walking(const dtCrowdAgent& ag) { return ag.targetState == DT_CROWDAGENT_TARGET_VALID; }
// A failed or absent target is neither finding nor walking, so it reads as no path and nothing
// pending.
bool finding(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

TW_BIND(NavMeshAgent) {
  b.field("speed", &NavMeshAgent::speed);
  b.field("acceleration", &NavMeshAgent::acceleration);
  b.field("angularSpeed", &NavMeshAgent::angularSpeed);
  b.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  b.field("autoBraking", &NavMeshAgent::autoBraking);
  b.field("radius", &NavMeshAgent::radius);
  b.field("height", &NavMeshAgent::height);
  b.field("baseOffset", &NavMeshAgent::baseOffset);
  b.field("updateRotation", &NavMeshAgent::updateRotation);
  b.property("destination", &NavMeshAgent::destination, &NavMeshAgent::setDestination);
  b.property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::setIsStopped);
  b.method("ResetPath", &NavMeshAgent::ResetPath);
}

// ------------------------------------------------------------------------------------------- requests

Vec3 NavMeshAgent::destination() const {
  return hasDestination_ ? destination_ : object().position();
}

// The comparison is with the last point taken, not the last one asked for, so a target creeping by
// less than the threshold per call still adds up to a new request.
bool NavMeshAgent::SetDestination(Vec3 point) {
  // The same point again (creatures renew theirs every frame): the path in hand, or the arrival, stands.
  if (hasDestination_ && (requested_ || !wantsPath_) && distance(point, destination_) < kSameDestination) return true;
  destination_ = point;
  hasDestination_ = true;
  wantsPath_ = true;
  // Cleared before sending is tried: if there is no mesh or the request fails, prepareStep sees a
  // wanted but unsent path and tries again.
  requested_ = false;
  NavMesh* mesh = joinedMesh();
  return mesh && sendRequest(*mesh);
}

// The flags are cleared even off the mesh, so a destination still waiting is not sent at the next
// join.
void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  wantsPath_ = false;
  requested_ = false;
  if (NavMesh* mesh = joinedMesh()) mesh->crowdIfAny()->resetMoveTarget(index_);
}

// `mesh` must come from joinedMesh, since its crowd and index_ are used unchecked. The crowd gets
// the point moved onto the mesh; destination_ stays as given.
bool NavMeshAgent::sendRequest(NavMesh& mesh) {
  Vec3 onMesh;
  dtPolyRef ref = mesh.nearest(destination_, kDestinationReach, &onMesh);
  if (!ref) {
    Engine::get().reportOnce("nav-destination:" + object().path(),
                             "NavMeshAgent on " + object().path() + ": the destination is not near the nav-mesh; "
                             "the agent waits for one that is");
    return false;
  }
  requested_ = mesh.crowdIfAny()->requestMoveTarget(index_, ref, NavPoint(onMesh));
  return requested_;
}

// -------------------------------------------------------------------------------------------- joining

NavMeshSurface* NavMeshAgent::surface() const { return joinedMesh() ? surface_.get() : nullptr; }

// The serial matters because an index from an earlier crowd could name another agent, or none, in
// the present one.
NavMesh* NavMeshAgent::joinedMesh() const {
  NavMeshSurface* s = surface_.get();
  if (!s || index_ < 0 || !s->isActiveAndEnabled() || !s->mesh()) return nullptr;
  NavMesh* mesh = s->mesh();
  return mesh->crowdIfAny() && mesh->crowdSerial() == crowdSerial_ ? mesh : nullptr;
}

bool NavMeshAgent::isOnNavMesh() const { return joinedMesh() != nullptr; }

bool NavMeshAgent::join(NavSystem& system) {
  index_ = -1;
  Vec3 foot = object().position() - Vec3{0, baseOffset, 0};
  NavMeshSurface* s = system.surfaceNear(foot, joinReach(*this));
  if (!s) {
    // With no surface registered at all, waiting is normal and goes unreported.
    if (!system.surfaces().empty())
      Engine::get().reportOnce("nav-join:" + object().path(), "NavMeshAgent on " + object().path() +
                               ": not near any nav-mesh; it waits until it is");
    return false;
  }
  NavMesh& mesh = *s->mesh();
  Vec3 onMesh;
  mesh.nearest(foot, joinReach(*this), &onMesh);
  dtCrowd& crowd = mesh.crowdIfAny() ? *mesh.crowdIfAny() : mesh.crowd(1);
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  p.maxSpeed = speed;
  // Both ranges grow with the radius: 0.5 gives 6 and 15 wu. They are set at joining; prepareStep
  // carries them along unchanged.
  p.collisionQueryRange = radius * 12;
  p.pathOptimizationRange = radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE;
  int index = crowd.addAgent(NavPoint(onMesh), &p);
  // A full crowd gives a negative index; the agent stays unjoined and tries again at the next
  // update.
  if (index < 0) return false;
  surface_ = s;
  crowdSerial_ = mesh.crowdSerial();
  index_ = index;
  placed_ = onMesh;
  requested_ = false;
  return true;
}

// Keeps the destination and wantsPath_, so the walk resumes after the next join. requested_ has to
// go, because the target leaves with the crowd agent.
void NavMeshAgent::leave() {
  if (NavMesh* mesh = joinedMesh()) mesh->crowdIfAny()->removeAgent(index_);
  index_ = -1;
  requested_ = false;
}

void NavMeshAgent::onEnabled() { Engine::get().system<NavSystem>().add(this); }

void NavMeshAgent::onDisabled() {
  leave();
  Engine::get().system<NavSystem>().remove(this);
}

// --------------------------------------------------------------------------------------------- update

void NavMeshAgent::prepareStep(NavSystem& system) {
  NavMesh* mesh = joinedMesh();
  Vec3 foot = object().position() - Vec3{0, baseOffset, 0};
  // The foot point includes baseOffset, so changing that by more than the tolerance also counts as
  // a move and makes the agent rejoin.
  if (mesh && distance(foot, placed_) > kMovedByPlacement) {
    leave();  // moved by placement: walk on from where it was put
    mesh = nullptr;
  }
  if (!mesh) {
    // A crowd can vanish without leave being called. A requested_ left true would make
    // SetDestination take the same point as already sent.
    requested_ = false;
    if (!join(system)) return;
    mesh = joinedMesh();
  }
  if (wantsPath_ && !requested_) sendRequest(*mesh);

  dtCrowd& crowd = *mesh->crowdIfAny();
  dtCrowdAgentParams p = crowd.getAgent(index_)->params;
  float top = std::max(0.0f, speed);
  bool reachesEnd = false;
  float left = cornerDistance(reachesEnd);
  // Highest speed from which the agent can still stop in the distance left, from v² = 2·a·d. With
  // acceleration 8, 1 wu left and a stopping distance of 0.5, the cap is √8, about 2.8 wu/s. It
  // needs reachesEnd, as otherwise `left` covers only the nearest corners.
  if (autoBraking && reachesEnd)
    top = std::min(top, std::sqrt(2 * std::max(0.0f, acceleration) * std::max(0.0f, left - stoppingDistance)));
  // A cap of zero brakes the agent but leaves its target in the crowd, so clearing isStopped needs
  // no new request.
  p.maxSpeed = isStopped_ ? 0 : top;
  p.maxAcceleration = std::max(0.0f, acceleration);
  p.radius = radius;
  p.height = height;
  crowd.updateAgentParameters(index_, &p);
}

void NavMeshAgent::finishStep(float dt) {
  NavMesh* mesh = joinedMesh();
  if (!mesh) return;
  const dtCrowdAgent& ag = *mesh->crowdIfAny()->getAgent(index_);
  // Remembered along with the move, so the next prepareStep doesn't take the agent's own step for
  // a placement.
  placed_ = toVec3(ag.npos);
  object().setPosition(placed_ + Vec3{0, baseOffset, 0});
  if (updateRotation && dt > 0) turnTowards(toVec3(ag.vel), dt);
  if (wantsPath_ && requested_ && walking(ag)) {
    bool reachesEnd = false;
    float left = cornerDistance(reachesEnd);
    if (reachesEnd && left <= stoppingDistance + kArriveSlack) {
      wantsPath_ = false;  // arrived; the destination is kept for reading
      // Without a target the crowd agent no longer counts as walking, and remainingDistance reads
      // 0.
      mesh->crowdIfAny()->resetMoveTarget(index_);
    }
  }
}

// Sums the way through the few corners the crowd keeps ahead. It also returns 0 when there is no
// path, so a 0 means arrival only if reachesEnd is true.
float NavMeshAgent::cornerDistance(bool& reachesEnd) const {
  reachesEnd = false;
  NavMesh* mesh = joinedMesh();
  if (!mesh) return 0;
  const dtCrowdAgent& ag = *mesh->crowdIfAny()->getAgent(index_);
  if (!walking(ag)) return 0;
  // The crowd drops corners it stands on: none left means it is at the end.
  reachesEnd = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
  float sum = 0;
  Vec3 at = toVec3(ag.npos);
  for (int i = 0; i < ag.ncorners; ++i) {
    Vec3 c = toVec3(&ag.cornerVerts[i * 3]);
    sum += distance(at, c);
    at = c;
  }
  return sum;
}

void NavMeshAgent::turnTowards(Vec3 v, float dt) {
  if (std::hypot(v.x, v.z) < 0.1f) return;
  float heading = turnedHeading(headingOf(object().forward()), headingOf(v), angularSpeed * dt);
  object().setRotation(Quat::euler(0, heading, 0));
}

// ---------------------------------------------------------------------------------------------- reads

float NavMeshAgent::remainingDistance() const {
  NavMesh* mesh = joinedMesh();
  if (!mesh) return wantsPath_ ? distance(object().position(), destination_) : 0;
  const dtCrowdAgent& ag = *mesh->crowdIfAny()->getAgent(index_);
  if (finding(ag) || (wantsPath_ && !requested_)) return distance(toVec3(ag.npos), destination_);
  if (!walking(ag)) return 0;
  bool reachesEnd = false;
  float nearPart = cornerDistance(reachesEnd);
  if (reachesEnd) return nearPart;
  // Beyond the corners the crowd keeps: walk the whole corridor.
  constexpr int kMax = 256;
  float corners[kMax * 3];
  int n = 0;
  mesh->query().findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(), ag.corridor.getPathCount(),
                                 corners, nullptr, nullptr, &n, kMax);
  float sum = 0;
  // The first corner is the start point itself, so summing begins at the second.
  for (int i = 1; i < n; ++i) sum += distance(toVec3(&corners[(i - 1) * 3]), toVec3(&corners[i * 3]));
  // If the query yields nothing, n stays 0 and the near part is the answer.
  return std::max(sum, nearPart);
}

Vec3 NavMeshAgent::velocity() const {
  NavMesh* mesh = joinedMesh();
  return mesh ? toVec3(mesh->crowdIfAny()->getAgent(index_)->vel) : Vec3{};
}

// Stays true while isStopped holds the agent, since its target is kept.
bool NavMeshAgent::hasPath() const {
  NavMesh* mesh = joinedMesh();
  return mesh && wantsPath_ && requested_ && walking(*mesh->crowdIfAny()->getAgent(index_));
}

bool NavMeshAgent::pathPending() const {
  if (!wantsPath_) return false;
  NavMesh* mesh = joinedMesh();
  return !mesh || !requested_ || finding(*mesh->crowdIfAny()->getAgent(index_));
}

}  // namespace tw
