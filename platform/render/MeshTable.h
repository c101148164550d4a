// MeshTable: every mesh a renderer can draw, numbered for the run: the built-in shapes first (in
// builtInMeshNames() order), then model meshes in the order they are first named. A mesh name is one of:
//   "box", "sphere", ...   a built-in shape (Meshes.h), case-insensitive
//   "bus.glb"              a whole model (content/models) at its rest pose, drawn as one mesh
//   "bus.glb/WheelFL"      one node's own mesh, in the node's frame (for parts that move)
// Models are read on first use and kept for the run, each mesh once (see findModel); a model that cannot be
// read is reported by the caller and not read again. A model mesh's vertices are let go once the GL buffers
// hold them (letUploadedMeshesGo) and read from the file again if asked for.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Meshes.h"
#include "platform/render/ModelFile.h"

namespace tw::render {

// The number of the mesh called `name`, or -1 with the reason in `error`.
int findMesh(std::string_view name, std::string* error = nullptr);
// A mesh by number (0 <= id < meshCount()). A model's coarse level merges its vertices (MeshSimplify.h); one
// with few triangles is its own coarse level.
// Its vertices are read from the model file again when they were let go (empty, after one log line, when the
// file no longer reads as it did).
const MeshData& meshAt(int id, MeshDetail detail = MeshDetail::Full);
// The mesh's bounding sphere radius, without its vertices.
float meshRadius(int id);
// The looks of the mesh's sections (MeshData::drawnSections; one plain look for a built-in shape), without its
// vertices: a renderer's mesh is drawn as one item per section.
const std::vector<SurfaceLook>& meshLooks(int id);
// The GL buffers hold meshes 0 to count - 1: lets both levels of their vertices go (models' meshes; built-in
// shapes stay), again for any that were read back since. Cheap when there is nothing new.
void letUploadedMeshesGo(int count);
// For checks: whether the table holds the mesh's vertices now.
bool meshVerticesHeld(int id);
int meshCount();
// The model file called `name` ("bus.glb"), read on first use; null with the reason in `error`. Its nodes are
// always there; its whole mesh or its parts' meshes may have been let go (draw them through findMesh).
const ModelFile* findModel(std::string_view name, std::string* error = nullptr);

}  // namespace tw::render
