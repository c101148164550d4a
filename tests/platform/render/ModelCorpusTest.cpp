// An outside corpus of glTF files (Debian's assimp-testmodels: glTF 1.0 and 2.0, valid and deliberately broken),
// when it is installed: every file either draws (something shows where the camera looks at it) or is refused with
// a message naming it; none crashes. Skipped when the package is absent (apt-get install assimp-testmodels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshTable.h"
#include "tests/platform/render/GlTestContext.h"
#include "tests/platform/render/GltfWriter.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
const char* kCorpus = "/usr/share/assimp/models";

std::vector<fs::path> corpusFiles() {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const char* folder : {"glTF", "glTF2"})
    for (auto it = fs::recursive_directory_iterator(fs::path(kCorpus) / folder, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
      if (it->path().extension() == ".gltf" || it->path().extension() == ".glb") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

class ModelCorpusTest : public render_test::GlTest {};

TEST_F(ModelCorpusTest, EveryFileDrawsOrIsRefusedWithAMessage) {
  std::vector<fs::path> files = corpusFiles();
  if (files.empty()) GTEST_SKIP() << "assimp-testmodels is not installed (" << kCorpus << ")";
  if (!engine) return;
  Camera* camera = engine->createObject("Eye")->addComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->clearColor = {0.3f, 0, 0.3f, 1};
  int drawn = 0, refused = 0;
  for (size_t k = 0; k < files.size(); ++k) {
    // The file's folder becomes the models folder of a content folder of its own, the file renamed so that
    // files of the same name in other folders stay apart in the mesh table.
    render_test::ScratchContent scratch;
    fs::copy(files[k].parent_path(), scratch.models(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string name = "corpus" + std::to_string(k) + "_" + files[k].filename().string();
    fs::rename(fs::path(scratch.models()) / files[k].filename(), fs::path(scratch.models()) / name);
    std::string shown = files[k].string().substr(std::string(kCorpus).size() + 1), why;
    int mesh = render::findMesh(name, &why);
    if (mesh < 0) {
      ++refused;
      std::printf("refused %s: %s\n", shown.c_str(), why.c_str());
      EXPECT_NE(why.find(name), std::string::npos) << shown << ": " << why;
      continue;
    }
    SceneObject* o = engine->createObject("Model");
    float radius = std::max(render::meshRadius(mesh), 1e-4f);
    o->setPosition({0, 0, 3});
    o->setLocalScale(Vec3{1, 1, 1} * (1 / radius));
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = name;
    r->material = std::make_shared<Material>();
    r->material->unlit = true;
    r->material->doubleSided = true;
    engine->frame(1.0 / 60);
    render_test::Picture p = readScreen();
    engine->destroyImmediate(o);
    int covered = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) covered += !p.at(x, y).near(camera->clearColor, 2);
    std::printf("drew %s: %d of %d pixels\n", shown.c_str(), covered, p.width * p.height);
    EXPECT_GT(covered, 0) << shown << " reads but draws nothing";
    ++drawn;
  }
  std::printf("%d files drawn, %d refused\n", drawn, refused);
}

}  // namespace
}  // namespace tw
