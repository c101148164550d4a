// NavGeometry: a piece of static level geometry that nav-mesh surfaces build from, a box or a triangle list in
// its object's frame (position, rotation and scale of the object when the mesh is built).
// Walkable: its upward faces no steeper than the surface's slope limit, with room for an agent above them.
// Everything else it has (sides, tall blocks, overhangs) is an obstacle. With `walkable` false the piece only
// blocks, and no agent stands in the column over its outline (its convex outline seen from above, from its
// lowest to its highest point), even where other floor lies in it: water, hazards, props to keep off.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {

struct NavTriangles;

enum class NavShape { Box, Mesh };

class NavGeometry : public Component {
  TW_CLASS(NavGeometry, Component)
 public:
  NavShape shape = NavShape::Box;  // = Box
  Vec3 center;                     // = (0, 0, 0); box centre in the object's frame [Units: wu]
  Vec3 size{1, 1, 1};              // = (1, 1, 1); box edge lengths in the object's frame [Units: wu]
  std::vector<Vec3> vertices;      // Mesh: points in the object's frame
  std::vector<int> triangles;      // Mesh: three vertex indices per triangle
  bool walkable = true;            // = true; false: blocks but is never walked on

  // Adds this piece, in world space, to `out`. A broken triangle list is logged (object, field) and skipped.
  void collect(NavTriangles& out) const;
};

}  // namespace tw
