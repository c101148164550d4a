/*
 * Binds the fields of one tree's swing by name, so that a group's list of records goes through
 * reflection too.
 */
#include "ambience/SwingingTree.h"

#include "platform/core/Component.h"

namespace tw {

TW_BIND_RECORD(SwingingTree) {
  b.field("tree", &SwingingTree::tree);
  b.field("speedX", &SwingingTree::speedX);
  b.field("speedY", &SwingingTree::speedY);
  b.field("maxAngleX", &SwingingTree::maxAngleX);
  b.field("maxAngleY", &SwingingTree::maxAngleY);
  b.field("direction", &SwingingTree::direction);
}

}  // namespace tw
