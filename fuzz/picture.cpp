// Pictures: the header read for the size, then the pixels decoded in both layouts, as the UI and materials do.
#include "FileInput.h"
#include "FuzzSetup.h"
#include "platform/render/Pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::quietEngine();
  static int n = 0;
  // The picture cache keeps every name for the run: a fresh name per input.
  const std::string name = tw::fuzz::asContentFile("pictures", "fuzz" + std::to_string(n++) + ".png", data, size);
  if (const tw::render::Picture* p = tw::render::picture(name)) {
    tw::render::pixels(*p, tw::render::PixelLayout::PremultipliedTopFirst);
    tw::render::pixels(*p, tw::render::PixelLayout::StraightBottomFirst);
  }
  std::filesystem::remove(tw::content::picturePath(name));
  return 0;
}
