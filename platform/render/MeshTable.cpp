#include "platform/render/MeshTable.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshSimplify.h"

namespace tw::render {
namespace {

constexpr int kCoarseCellsAcross = 5;  // a coarse level's grid

struct Entry {
  const MeshData* full;
  const MeshData* coarse;
  float radius;
  // A model's mesh: the file, and which of its meshes (-1: the whole). Its vertices can be let go once the GL
  // buffers hold them, and are read from the file again when asked for (a lost context, a collider).
  std::string model;
  int part = -1;
  bool letGo = false;
  std::vector<SurfaceLook> looks;  // per section, the same for both levels
};

struct Table {
  std::deque<Entry> meshes;
  std::map<std::string, int, std::less<>> byName;
  // A model's whole mesh and its parts' meshes are the same vertices twice, and most models are drawn only one
  // way (trees whole, the bus by parts): the first mesh asked of a model keeps its kind and lets the other go,
  // which is read again from the file should it be asked for later.
  struct KeptModel {
    std::unique_ptr<ModelFile> file;
    bool whole = false, parts = false;  // kept for a mesh number
    bool asRead = true;                 // both still there from the first read
  };
  std::map<std::string, KeptModel, std::less<>> models;
  std::map<std::string, std::string, std::less<>> modelErrors;
  std::deque<MeshData> coarseModels;
  int uploaded = 0;        // meshes below this number are held by GL buffers
  bool readAgain = false;  // some of them have their vertices back from the file

  Table() {
    for (const char* n : builtInMeshNames()) {
      byName[n] = int(meshes.size());
      const MeshData* full = builtInMesh(n, MeshDetail::Full);
      meshes.push_back({full, builtInMesh(n, MeshDetail::Coarse), full->radius, {}, -1, false, {SurfaceLook{}}});
    }
  }
  int add(std::string name, std::string_view model, int part, const MeshData* data) {
    int id = int(meshes.size());
    std::vector<SurfaceLook> looks;
    for (const MeshSection& s : data->drawnSections()) looks.push_back(s.look);
    meshes.push_back({data, coarseOf(*data), data->radius, std::string(model), part, false, std::move(looks)});
    byName[std::move(name)] = id;
    return id;
  }

  // A model's coarse level of detail, from merging its vertices on a grid; the model itself when that saves
  // little (a mesh with few triangles already).
  const MeshData* coarseOf(const MeshData& full) {
    MeshData coarse = clusterVertices(full, kCoarseCellsAcross);
    if (coarse.indices.empty() || coarse.indices.size() * 3 > full.indices.size() * 2) return &full;
    return &coarseModels.emplace_back(std::move(coarse));
  }
};

Table& table() {
  static Table t;
  return t;
}

bool isModelName(std::string_view n) {
  auto ends = [&](std::string_view ext) { return n.size() > ext.size() && n.substr(n.size() - ext.size()) == ext; };
  return ends(".glb") || ends(".gltf");
}

// Reads the model's file again for its whole mesh or its parts' meshes, which no mesh number points at yet.
bool readMeshesAgain(ModelFile& model, bool whole, std::string* error) {
  ModelFile again;
  std::string why;
  if (!readModelFile(model.name, again, why) || again.meshes.size() != model.meshes.size()) {
    if (error) *error = "model \"" + model.name + "\": " + (why.empty() ? "changed since it was first read" : why);
    return false;
  }
  if (whole) model.merged = std::move(again.merged);
  else model.meshes = std::move(again.meshes);
  return true;
}

// Gives the vertices of every let-go mesh of `file` back from the file; false (the meshes stay empty) when it
// cannot be read as it was.
bool readLetGoMeshes(std::string_view file, std::string* error = nullptr) {
  Table& t = table();
  ModelFile& model = *t.models.find(file)->second.file;
  ModelFile again;
  std::string why;
  if (!readModelFile(model.name, again, why) || again.meshes.size() != model.meshes.size()) {
    why = "model \"" + model.name + "\" read again for its meshes: " + (why.empty() ? "it has changed" : why);
    if (error) *error = why;
    else log::error(why + "; they are drawn empty");
    return false;
  }
  std::set<const MeshData*> filled;  // nodes that share a mesh share its entry's vertices
  for (Entry& e : t.meshes) {
    if (!e.letGo || e.model != file) continue;
    MeshData& full = e.part < 0 ? model.merged : model.meshes[size_t(e.part)];
    if (filled.insert(&full).second) full = std::move(e.part < 0 ? again.merged : again.meshes[size_t(e.part)]);
    if (e.coarse != e.full) const_cast<MeshData&>(*e.coarse) = clusterVertices(full, kCoarseCellsAcross);
    e.letGo = false;
  }
  t.readAgain = true;
  return true;
}

}  // namespace

void letUploadedMeshesGo(int count) {
  Table& t = table();
  count = std::min(count, int(t.meshes.size()));
  if (count <= t.uploaded && !t.readAgain) return;
  // The table owns a model's meshes (the model file's lists and the coarse copies).
  for (int id = 0; id < count; ++id) {
    Entry& e = t.meshes[size_t(id)];
    if (e.model.empty() || e.letGo) continue;
    const_cast<MeshData&>(*e.full) = {};
    const_cast<MeshData&>(*e.coarse) = {};
    e.letGo = true;
  }
  t.uploaded = std::max(t.uploaded, count);
  t.readAgain = false;
}

float meshRadius(int id) { return table().meshes[size_t(id)].radius; }

const std::vector<SurfaceLook>& meshLooks(int id) { return table().meshes[size_t(id)].looks; }

bool meshVerticesHeld(int id) { return !table().meshes[size_t(id)].letGo; }

const ModelFile* findModel(std::string_view name, std::string* error) {
  Table& t = table();
  if (auto it = t.models.find(name); it != t.models.end()) return it->second.file.get();
  if (auto it = t.modelErrors.find(name); it != t.modelErrors.end()) {
    if (error) *error = it->second;
    return nullptr;
  }
  std::string why;
  if (!isModelName(name)) why = "not a model file name (NAME.glb or NAME.gltf)";
  auto model = std::make_unique<ModelFile>();
  if (why.empty() && readModelFile(name, *model, why)) return (t.models[std::string(name)].file = std::move(model)).get();
  why = "model \"" + std::string(name) + "\": " + why;
  t.modelErrors[std::string(name)] = why;
  if (error) *error = why;
  return nullptr;
}

int findMesh(std::string_view name, std::string* error) {
  Table& t = table();
  if (auto it = t.byName.find(name); it != t.byName.end()) return it->second;
  std::string_view builtIn = canonicalMeshName(name);
  if (!builtIn.empty()) return t.byName.find(builtIn)->second;
  size_t slash = name.find('/');
  std::string_view file = name.substr(0, slash);
  if (!isModelName(file)) {
    if (error) *error = "not a built-in mesh (box, sphere, cylinder, capsule, cone, plane, quad) or a model";
    return -1;
  }
  if (!findModel(file, error)) return -1;
  const bool whole = slash == std::string_view::npos;
  std::string_view node = whole ? std::string_view() : name.substr(slash + 1);
  Table::KeptModel& kept = t.models.find(file)->second;
  ModelFile& model = *kept.file;
  int n = whole ? -1 : model.findNode(node);
  if (!whole && (n < 0 || model.nodes[size_t(n)].mesh < 0)) {
    if (error) *error = "model \"" + std::string(file) + "\" has no node \"" + std::string(node) + "\" with a mesh";
    return -1;
  }
  bool& keptKind = whole ? kept.whole : kept.parts;
  if (!keptKind) {
    if (kept.asRead) {
      if (whole) for (MeshData& m : model.meshes) m = {};
      else model.merged = {};
      kept.asRead = false;
    } else if (!readMeshesAgain(model, whole, error)) {
      return -1;
    }
    keptKind = true;
  }
  int part = whole ? -1 : model.nodes[size_t(n)].mesh;
  const MeshData* data = whole ? &model.merged : &model.meshes[size_t(part)];
  // A node sharing a mesh that is drawn already: its vertices come back from the file first.
  bool dataLetGo = std::any_of(t.meshes.begin(), t.meshes.end(), [&](const Entry& e) { return e.letGo && e.full == data; });
  if (dataLetGo && !readLetGoMeshes(file, error)) return -1;
  return t.add(std::string(name), file, part, data);
}

const MeshData& meshAt(int id, MeshDetail detail) {
  Entry& e = table().meshes[size_t(id)];
  if (e.letGo && !readLetGoMeshes(e.model)) e.letGo = false;  // reported; stays empty
  return detail == MeshDetail::Coarse ? *e.coarse : *e.full;
}

int meshCount() { return int(table().meshes.size()); }

}  // namespace tw::render
