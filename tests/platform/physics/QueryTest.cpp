/*
 * Checks ray and sphere casts against the physics world, and how bodies and their objects'
 * placements follow each other. Tests that only query call syncPlacements after arranging the
 * scene, so that the casts see the final sizes and scales. Tests that need motion run steps
 * instead, each step being 0.02 s.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace tw::test {
namespace {

TEST(Queries, ARayMeetsTheNearestSolidColliderAndSkipsTriggersUnlessAsked) {
  Engine engine;
  box(engine, "Fog", {0, 3, 0}, {4, 1, 4}, true);
  box(engine, "Floor", {0, -0.5f, 0}, {4, 1, 4});
  PhysicsWorld::get().syncPlacements();  // the sizes were set after the colliders went in
  RaycastHit hit;
  // The direction has length 2, but the distance comes out as 10, the true gap to the floor's top
  // at y = 0. The fog's top at 3.5 is nearer and is skipped as a trigger.
  ASSERT_TRUE(PhysicsWorld::get().raycast({0, 10, 0}, {0, -2, 0}, 100, hit));
  EXPECT_EQ(hit.object->name(), "Floor");
  EXPECT_NEAR(hit.distance, 10, 1e-3);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3);
  QueryFilter withTriggers;
  withTriggers.hitTriggers = true;
  ASSERT_TRUE(PhysicsWorld::get().raycast({0, 10, 0}, {0, -1, 0}, 100, hit, withTriggers));
  EXPECT_EQ(hit.object->name(), "Fog");
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-3);
  // The floor is 10 away, so a reach of 9.9 falls just short.
  EXPECT_FALSE(PhysicsWorld::get().raycast({0, 10, 0}, {0, -1, 0}, 9.9f, hit));
}

TEST(Queries, TheObjectsScaleScalesItsColliderAndItsCentre) {
  Engine engine;
  SceneObject* o = box(engine, "Big", {0, 0, 0}, {1, 1, 1});
  o->getComponent<BoxCollider>()->center = {0, 1, 0};
  o->setLocalScale({1, 4, 1});
  PhysicsWorld::get().syncPlacements();
  RaycastHit hit;
  ASSERT_TRUE(PhysicsWorld::get().raycast({0, 20, 0}, {0, -1, 0}, 100, hit));
  EXPECT_NEAR(hit.point.y, 6, 1e-3);  // centre 1 x 4, half height 0.5 x 4
}

TEST(Queries, ChildCollidersRideOnTheirParentsBodyAndCastsCanPassThroughIt) {
  Engine engine;
  box(engine, "Ground", {0, -0.5f, 0}, {50, 1, 50});
  SceneObject* cart = engine.createObject("Cart");
  cart->setPosition({0, 1, 0});
  cart->addComponent<Rigidbody>();
  SceneObject* roof = box(engine, "Roof", {0, 0, 0}, {2, 0.2f, 2});
  // Parenting comes before the local position, which then counts from the cart: the roof starts at
  // 1 + 2 = 3.
  roof->setParent(cart);
  roof->setLocalPosition({0, 2, 0});
  steps(engine, 100);  // the cart falls: only the roof shapes it, 2 units above its origin
  // The roof comes to rest with its centre half its thickness, 0.1, above the ground, and the
  // cart's origin hangs 2 lower, at -1.9.
  EXPECT_NEAR(cart->position().y, -1.9f, 0.05f);
  EXPECT_NEAR(roof->position().y, 0.1f, 0.05f);
  EXPECT_EQ(roof->getComponent<BoxCollider>()->attachedRigidbody(), cart->getComponent<Rigidbody>());
  RaycastHit hit;
  QueryFilter passCart;
  // Ignoring the cart must also skip the roof, a child object whose collider belongs to the cart's
  // body.
  passCart.ignore = cart;
  ASSERT_TRUE(PhysicsWorld::get().raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.object, roof);
  ASSERT_TRUE(PhysicsWorld::get().raycast({0, 10, 0}, {0, -1, 0}, 100, hit, passCart));
  EXPECT_EQ(hit.object->name(), "Ground");
}

TEST(Queries, ASphereCastMeetsACapsuleAndAMeshPlane) {
  Engine engine;
  SceneObject* floor = engine.createObject("Floor");
  floor->addComponent<MeshCollider>()->shape = "Plane";
  SceneObject* post = engine.createObject("Post");
  post->setPosition({3, 0, 0});
  auto* capsule = post->addComponent<CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 4;
  capsule->direction = 1;
  PhysicsWorld& world = PhysicsWorld::get();
  world.syncPlacements();
  RaycastHit hit;
  ASSERT_TRUE(world.sphereCast({0, 5, 0}, 0.25f, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.object, floor);
  // Distance is how far the sphere's centre travels: it stops one radius above the plane, 5 - 0.25
  // = 4.75.
  EXPECT_NEAR(hit.distance, 4.75f, 1e-2);
  ASSERT_TRUE(world.sphereCast({0, 1.5f, 0}, 0.25f, {1, 0, 0}, 10, hit));
  EXPECT_EQ(hit.object, post);
  // The point is where the surfaces touch, 3 - 0.5 = 2.5, not the sphere's centre, which stops at
  // 2.25.
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-2);
  // The height of 4 includes the round ends, so the capsule's top is at y = 2, and the sphere's
  // underside passes at 2.55.
  EXPECT_FALSE(world.sphereCast({0, 2.8f, 0}, 0.25f, {1, 0, 0}, 10, hit));  // over the capsule's top
}

TEST(Queries, ADynamicBodyWritesItsPlacementBackAndATeleportKeepsItsVelocity) {
  Engine engine;
  SceneObject* b = ball(engine, "B", {0, 0, 0}, 0.5f, {0, 0, 2});
  // Fifty steps of 0.02 s make one second, so 2 units/s moves the ball to z = 2.
  steps(engine, 50);
  EXPECT_NEAR(b->position().z, 2, 1e-3);
  // Written to the object, not the body: the next steps must carry it over to the body, or x would
  // return to 0.
  b->setPosition({10, 0, 0});
  steps(engine, 50);
  EXPECT_NEAR(b->position().x, 10, 1e-3);
  EXPECT_NEAR(b->position().z, 2, 1e-3);  // from the teleport's z = 0, still at 2 units/s
}

}  // namespace
}  // namespace tw::test
