// The build list read at start-up, and the loader resolving each of its entries.
#include "FuzzSetup.h"
#include "platform/core/Content.h"
#include "platform/core/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::quietEngine();
  auto doc = tw::content::parseJson(tw::fuzz::text(data, size));
  if (!doc) return 0;
  tw::SceneLoader loader(tw::buildListFrom(*doc, "build.json"));
  for (size_t i = 0; i < loader.buildList().size() && i < 16; ++i) loader.load(int(i));
  return 0;
}
