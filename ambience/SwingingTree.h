// SwingingTree: one tree of a TreeSwinger group and the swing drawn for it around the group's settings.
#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/Reflection.h"

namespace tw {

struct SwingingTree {
  TW_RECORD(SwingingTree)

  SwingingTree() = default;
  SwingingTree(ObjectRef tree, float speedX, float speedY, float maxAngleX, float maxAngleY, float direction)
      : tree(tree), speedX(speedX), speedY(speedY), maxAngleX(maxAngleX), maxAngleY(maxAngleY), direction(direction) {}

  ObjectRef tree;        // the tree's scene object
  float speedX = 0;      // tilt frequency, radians per second
  float speedY = 0;      // sideways swing frequency, radians per second
  float maxAngleX = 0;   // tilt amplitude, degrees
  float maxAngleY = 0;   // sideways amplitude, degrees
  float direction = 0;   // wind heading about the vertical axis, degrees
};

}  // namespace tw
