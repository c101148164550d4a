// UiPictures: the pictures that images show (content/pictures/*.png, read with stb_image), kept for the run,
// with their 9-slice borders from content/pictures/borders.json. Pure CPU: the canvas renderer uploads them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::ui {

// 9-slice border, picture pixels from each edge.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Picture {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // premultiplied alpha, rows top first
  SliceBorder border;
};

// The picture for `name` (e.g. "button.png"), or null after one log line naming the file when it is missing or
// not a picture.
const Picture* picture(std::string_view name);
// Adds a picture made at run time (straight-alpha RGBA, rows top first) and returns the name images show it
// by: `baseName` with "#" and a number, new on every call. "" when the size and the pixels do not agree.
std::string addPicture(std::string_view baseName, int width, int height, std::vector<uint8_t> rgbaStraight);

}  // namespace tw::ui
