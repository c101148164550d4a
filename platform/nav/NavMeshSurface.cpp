#include "platform/nav/NavMeshSurface.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavBakeFile.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

// The fields are read when a build starts; changing one leaves the present mesh as it is until the
// next build.
TW_BIND(NavMeshSurface) {
  b.field("collectObjects", &NavMeshSurface::collectObjects);
  b.field("agentRadius", &NavMeshSurface::agentRadius);
  b.field("agentHeight", &NavMeshSurface::agentHeight);
  b.field("agentMaxClimb", &NavMeshSurface::agentMaxClimb);
  b.field("agentMaxSlope", &NavMeshSurface::agentMaxSlope);
  b.field("voxelSize", &NavMeshSurface::voxelSize);
  b.field("minRegionArea", &NavMeshSurface::minRegionArea);
  b.method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
  b.method("RemoveData", &NavMeshSurface::RemoveData);
}

NavBuildSettings NavMeshSurface::settings() const {
  NavBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentMaxClimb = agentMaxClimb;
  s.agentMaxSlope = agentMaxSlope;
  s.voxelSize = voxelSize;
  s.minRegionArea = minRegionArea;
  return s;
}

namespace {

// World corners of a box of `size` about `center` in `o`'s frame (bit 1: +x, 2: +y, 4: +z).
void boxCorners(const SceneObject& o, Vec3 center, Vec3 size, Vec3 out[8]) {
  Vec3 h = size * 0.5f;
  // The order matches what addBlock expects: i = 5 is +x, -y, +z. Each corner is transformed by
  // itself, so rotation and scale carry over.
  for (int i = 0; i < 8; ++i) out[i] = o.transformPoint(center + Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
}

// The solid box and mesh colliders of an object that nothing moves: no Rigidbody, no NavMeshAgent.
void collectStaticColliders(const SceneObject& o, NavTriangles& out) {
  // A moving object would otherwise leave an obstacle fixed at the place where it stood during the
  // build.
  if (o.getComponent<Rigidbody>() || o.getComponent<NavMeshAgent>()) return;
  for (BoxCollider* box : o.getComponents<BoxCollider>()) {
    if (!box->enabled() || box->isTrigger) continue;
    Vec3 corners[8];
    boxCorners(o, box->center, box->size, corners);
    // One corner out of reach drops the whole box; the object's other colliders are still taken.
    if (std::string fault = navReachFault(corners, 8); !fault.empty()) {
      Engine::get().reportOnce("navbox-reach:" + o.path(), "BoxCollider on " + o.path() + ": the box (its center and size, "
                               "the object's position, rotation and scale) is left out of the nav-mesh: " + fault);
      continue;
    }
    out.addBlock(corners, true);
  }
  for (MeshCollider* mesh : o.getComponents<MeshCollider>()) {
    if (!mesh->enabled() || mesh->isTrigger) continue;
    std::vector<Vec3> corners;
    mesh->meshTriangles(corners);
    // Moved to world space before the check, because the reach is measured from the world origin.
    for (Vec3& c : corners) c = o.transformPoint(c);
    if (std::string fault = navReachFault(corners.data(), corners.size()); !fault.empty()) {
      Engine::get().reportOnce("navmesh-reach:" + o.path(), "MeshCollider on " + o.path() + ": the mesh (its vertices, "
                               "the object's position, rotation and scale) is left out of the nav-mesh: " + fault);
      continue;
    }
    // Three corners in a row make a triangle, each with vertices of its own. An incomplete rest is
    // ignored: 7 corners give two triangles. Unlike a box, the inside is not filled.
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
      int a = out.addVertex(corners[i]);
      int b = out.addVertex(corners[i + 1]);
      int c = out.addVertex(corners[i + 2]);
      out.addTriangle(a, b, c, true);
    }
  }
}

}  // namespace

void NavMeshSurface::collectGeometry(NavTriangles& out) const {
  std::vector<const SceneObject*> todo;
  if (collectObjects == NavCollect::All)
    for (SceneObject* r : Engine::get().roots()) todo.push_back(r);
  else
    todo.push_back(&object());
  while (!todo.empty()) {
    const SceneObject* o = todo.back();
    todo.pop_back();
    // Its children are never pushed, so an inactive object takes its whole subtree out of the
    // build.
    if (!o->activeInHierarchy()) continue;
    // These are taken even from objects with a Rigidbody or NavMeshAgent; that test applies to
    // colliders alone.
    for (NavGeometry* g : o->getComponents<NavGeometry>())
      if (g->enabled()) g->collect(out);
    collectStaticColliders(*o, out);
    for (SceneObject* c : o->children()) todo.push_back(c);
  }
}

namespace {

constexpr uintmax_t kMostBakedBytes = uintmax_t(64) << 20;  // far past any level's baked nav data

// The file's bytes, or nothing with a sentence in `error`.
std::optional<std::string> readBytes(const std::string& path, std::string& error) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || !std::filesystem::is_regular_file(path, ec)) return error = "it cannot be read", std::nullopt;
  if (size > kMostBakedBytes) return error = "it is " + std::to_string(size) + " bytes, too big", std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string bytes(size_t(size), '\0');
  if (!in.read(bytes.data(), std::streamsize(size))) return error = "it cannot be read", std::nullopt;
  return bytes;
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshSurface::loadBaked(const NavTriangles& input, uint64_t key) const {
  const std::string where = "NavMeshSurface on " + object().path() + ": ";
  const std::string path = content::navPath(navBakeFileName(key));
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    log::info(where + "no baked nav data for its geometry and settings (" + path + "); building it now");
    return nullptr;
  }
  std::string error;
  std::optional<std::string> bytes = readBytes(path, error);
  std::optional<NavPolygons> polygons;
  if (bytes) polygons = readNavBake(*bytes, key, error);
  std::unique_ptr<NavMesh> mesh = polygons ? NavMesh::fromPolygons(*polygons, settings(), error) : nullptr;
  if (!mesh) {
    log::error(where + path + " is not used: " + error + "; building the nav-mesh now");
    return nullptr;
  }
  log::info(where + "loaded " + std::to_string(mesh->polygonCount()) + " polygons baked from " +
            std::to_string(input.triangleCount()) + " triangles");
  return mesh;
}

std::unique_ptr<NavMesh> NavMeshSurface::buildNow(const NavTriangles& input, uint64_t key) const {
  const std::string where = "NavMeshSurface on " + object().path() + ": ";
  NavPolygons polygons;
  std::string error;
  std::unique_ptr<NavMesh> built;
  if (NavMesh::buildPolygons(input, settings(), polygons, error)) built = NavMesh::fromPolygons(polygons, settings(), error);
  if (!built) {
    log::error(where + "no nav-mesh built: " + error);
    return nullptr;
  }
  log::info(where + "built " + std::to_string(built->polygonCount()) + " polygons from " +
            std::to_string(input.triangleCount()) + " triangles");
  const std::string& folder = Engine::get().system<NavSystem>().bakeFolder;
  if (!folder.empty()) {
    const std::string path = folder + "/" + navBakeFileName(key);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = writeNavBake(key, polygons);
    if (out.write(bytes.data(), std::streamsize(bytes.size())) && out.flush()) log::info(where + "baked into " + path);
    else log::error(where + "could not write " + path);
  }
  return built;
}

bool NavMeshSurface::build() {
  NavTriangles input;
  collectGeometry(input);
  const uint64_t key = navBakeKey(input, settings());
  std::unique_ptr<NavMesh> built;
  if (Engine::get().system<NavSystem>().bakeFolder.empty() && input.triangleCount() > 0) built = loadBaked(input, key);
  if (!built) built = buildNow(input, key);
  if (!built) return false;
  mesh_ = std::move(built);
  return true;
}

void NavMeshSurface::BuildNavMesh() { build(); }

void NavMeshSurface::RemoveData() { mesh_.reset(); }

void NavMeshSurface::onEnabled() { Engine::get().system<NavSystem>().add(this); }

// Agents can't remove themselves from a disabled surface, since joinedMesh refuses it; dropping
// the crowd keeps their old entries from lingering until it is enabled again.
void NavMeshSurface::onDisabled() {
  // Agents on it let go; they take a surface again when one is there.
  if (mesh_) mesh_->dropCrowd();
  Engine::get().system<NavSystem>().remove(this);
}

}  // namespace tw
