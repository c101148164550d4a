// Fonts: checked, and when they pass, one small atlas baked from them, as the first text of a size does.
#include "FileInput.h"
#include "FuzzSetup.h"
#include "platform/render/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::quietEngine();
  tw::fuzz::asContentFile("fonts", "fuzz.ttf", data, size);
  tw::render::Font font(tw::content::root() + "/fonts/fuzz.ttf");
  if (tw::render::FontAtlas* atlas = font.atlas(8)) tw::render::layoutText(*atlas, "Cash 1000 \xE2\x82\xAC", 40, 1);
  return 0;
}
