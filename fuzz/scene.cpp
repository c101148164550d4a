// Scene files: read as the loader reads them, then built; nothing built is kept.
#include "FuzzSetup.h"
#include "platform/core/Content.h"
#include "platform/core/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::Engine& engine = tw::fuzz::quietEngine();
  auto doc = tw::content::parseJson(tw::fuzz::text(data, size));
  if (!doc) return 0;
  tw::BuildResult built = tw::buildScene(*doc, "fuzz.json");
  for (tw::ObjectId root : built.roots) engine.discardDetached(root);
  return 0;
}
