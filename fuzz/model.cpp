// Model files (.glb): read with the model reader into nodes and meshes, as a renderer or collider asks for one.
#include "FileInput.h"
#include "FuzzSetup.h"
#include "platform/render/ModelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::quietEngine();
  static int n = 0;
  // A new name each time: the reader may keep what it read by name.
  const std::string name = tw::fuzz::asContentFile("models", "fuzz" + std::to_string(n++ % 64) + ".glb", data, size);
  tw::render::ModelFile model;
  std::string error;
  tw::render::readModelFile(name, model, error);
  return 0;
}
