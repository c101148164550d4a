// Scene files: read as the loader reads them, built, and brought to life, so every component's onCreated and
// onEnabled run on what the file says (models, meshes and colliders read their files); then destroyed.
#include "FuzzSetup.h"
#include "platform/core/Content.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::Engine& engine = tw::fuzz::quietEngine();
  auto doc = tw::content::parseJson(tw::fuzz::text(data, size));
  if (!doc) return 0;
  tw::BuildResult built = tw::buildScene(*doc, "fuzz.json");
  for (tw::ObjectId root : built.roots) {
    if (tw::SceneObject* o = engine.object(root)) {
      engine.adopt(o, nullptr);
      engine.destroyImmediate(o);
    }
  }
  return 0;
}
