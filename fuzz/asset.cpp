// Data assets (rider banks and the like): read and filled as a level start loads them.
#include "FuzzSetup.h"
#include "platform/core/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::quietEngine();
  auto doc = tw::content::parseJson(tw::fuzz::text(data, size));
  if (doc) tw::content::makeAsset(std::move(*doc), "fuzz.json");
  return 0;
}
