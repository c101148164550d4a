// Sounds: the header read for the length, as a clip is loaded by name.
#include "FileInput.h"
#include "FuzzSetup.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::quietEngine();
  static int n = 0;
  // Clips are kept by name for the run: a fresh name per input.
  const std::string name = "fuzz" + std::to_string(n++) + ".wav";
  tw::fuzz::asContentFile("sounds", name, data, size);
  tw::AudioClip::load(name);
  std::filesystem::remove(tw::content::soundPath(name));
  return 0;
}
