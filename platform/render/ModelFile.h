// ModelFile: a glTF 2.0 model (.glb or .gltf) under content/models, read with tinygltf into plain node and mesh
// lists (no GL here). Each node keeps its rest placement relative to its parent and, when it has one, its own
// mesh in its own frame. Of a primitive's material, the metallic-roughness base colour is drawn: its factor
// multiplies the vertex colours (COLOR_0, white where absent), its texture (embedded, or a file inside the
// content folder) goes to the picture cache, and its alpha mode picks the opaque, cut-out or blended path; a
// node's primitives are merged into one mesh with a section per look. Triangle lists, strips and fans are read;
// points and lines are refused, as are glTF 1.0 files, files over 64 MB, nodes nested past kMaxJsonDepth, and
// any buffer or image file outside the content folder, each with a message saying so.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Meshes.h"

namespace tw::render {

struct ModelNode {
  std::string name;
  int parent = -1;        // index into ModelFile::nodes, -1 for a root
  Vec3 position;          // rest placement relative to the parent
  Quat rotation;
  Vec3 scale{1, 1, 1};
  int mesh = -1;          // index into ModelFile::meshes, -1 for none
};

struct ModelFile {
  std::string name;               // as named in scene data: "bus.glb"
  std::vector<ModelNode> nodes;   // parents before children
  std::vector<MeshData> meshes;
  MeshData merged;                // every node's mesh at its rest placement, in the model's frame

  // The node called `name` (the first, walking parents first), or -1.
  int findNode(std::string_view name) const;
};

// Reads `name` (a file name inside content/models, no folders) into `out`; false with the reason in `error`.
bool readModelFile(std::string_view name, ModelFile& out, std::string& error);

}  // namespace tw::render
