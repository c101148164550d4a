/*
 * Sways a group of trees from a list of per-tree records. The start fills the list with one random
 * draw per child, each frame turns the records and the game clock into rotations, and a settings
 * change redraws the records in place. Frames only read the list, so a tree keeps its character
 * between draws.
 */
#include "ambience/TreeSwinger.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace tw {

TW_BIND(TreeSwinger) {
  b.field("swingSpeedX", &TreeSwinger::swingSpeedX);
  b.field("swingSpeedRandomnessX", &TreeSwinger::swingSpeedRandomnessX);
  b.field("swingSpeedY", &TreeSwinger::swingSpeedY);
  b.field("swingSpeedRandomnessY", &TreeSwinger::swingSpeedRandomnessY);
  b.field("swingMaxAngleX", &TreeSwinger::swingMaxAngleX);
  b.field("swingMaxAngleRandomnessX", &TreeSwinger::swingMaxAngleRandomnessX);
  b.field("swingMaxAngleY", &TreeSwinger::swingMaxAngleY);
  b.field("swingMaxAngleRandomnessY", &TreeSwinger::swingMaxAngleRandomnessY);
  b.field("direction", &TreeSwinger::direction);
  b.field("directionRandomness", &TreeSwinger::directionRandomness);
  b.field("enableYAxisSwinging", &TreeSwinger::enableYAxisSwinging);
  b.state("trees", &TreeSwinger::trees);
}

namespace {
// Symmetric around zero: a base speed of 2 with a randomness of 0.5 ends up between 1.5 and 2.5.
float spread(float amount) { return random::range(-amount, amount); }
}  // namespace

// The five draws, always in this order, so a seeded run gives every tree the same swing.
SwingingTree TreeSwinger::draw(SceneObject& tree) const {
  float speedX = swingSpeedX + spread(swingSpeedRandomnessX);
  float speedY = swingSpeedY + spread(swingSpeedRandomnessY);
  float maxAngleX = swingMaxAngleX + spread(swingMaxAngleRandomnessX);
  float maxAngleY = swingMaxAngleY + spread(swingMaxAngleRandomnessY);
  float heading = direction + spread(directionRandomness);
  return SwingingTree(&tree, speedX, speedY, maxAngleX, maxAngleY, heading);
}

void TreeSwinger::onStart() {
  if (object().childCount() == 0)
    Engine::get().reportOnce("no-trees:" + object().path(),
                             object().path() + " TreeSwinger: the group has no child trees; nothing sways");
  // The list is filled only here, so a child added later does not sway.
  for (SceneObject* tree : object().children()) trees.push_back(draw(*tree));
}

void TreeSwinger::onFrame() {
  float t = float(Engine::get().clock().time());
  for (const SwingingTree& record : trees) {
    SceneObject* tree = record.tree.get();
    // The record of a tree that no longer exists stays in the list and is skipped.
    if (!tree) continue;
    float tilt = record.maxAngleX * std::sin(t * record.speedX);
    // A sideways swing replaces the wind heading: with an amplitude of 10 the heading runs from
    // -10 to 10 degrees around zero, whatever direction says.
    float heading = enableYAxisSwinging ? record.maxAngleY * std::sin(t * record.speedY) : record.direction;
    // Tilt about the world's x axis first, then turn to the heading about the vertical: no roll.
    tree->setRotation(Quat::euler(tilt, heading, 0));
  }
}

void TreeSwinger::onValidate() {
  for (SwingingTree& record : trees) {
    SceneObject* tree = record.tree.get();
    if (!tree) continue;
    tree->setRotation(Quat::identity());
    // Overwrites the record in place, so the list keeps its length and order.
    record = draw(*tree);
  }
}

}  // namespace tw
