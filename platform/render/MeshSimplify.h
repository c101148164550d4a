// MeshSimplify: a coarse level of detail for a model's mesh, for when it covers few pixels on screen.
#pragma once
#include "platform/render/Meshes.h"

namespace tw::render {

// `mesh` with its vertices merged on a grid of `cellsAcross` cells along the longest side of its bounds (vertex
// clustering): each cell's vertices become one at their mean position, normal, uv and colour, and triangles
// that collapse are dropped. The radius stays the original's, so culling and detail choice see the same bounds.
MeshData clusterVertices(const MeshData& mesh, int cellsAcross);

}  // namespace tw::render
