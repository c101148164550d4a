// Object templates: read and built as a spawn builds them; nothing built is kept.
#include "FuzzSetup.h"
#include "platform/core/Content.h"
#include "platform/core/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::Engine& engine = tw::fuzz::quietEngine();
  auto doc = tw::content::parseJson(tw::fuzz::text(data, size));
  if (!doc) return 0;
  tw::BuildResult built = tw::buildTree(*doc, "fuzz.json");
  for (tw::ObjectId root : built.roots) engine.discardDetached(root);
  return 0;
}
