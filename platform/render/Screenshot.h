// Screenshot: reading pictures back from GL, for --screenshot, tests and tools.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tw::render {

// RGBA pixels of the bound read framebuffer's `width` x `height` area from (0, 0), bottom row first.
std::vector<uint8_t> readPixels(int width, int height);
// Writes the window's picture (the frame about to be shown) to a PNG at `path`, top row first.
// False, with the reason in `why`, without a context or when the file cannot be written.
bool writeScreenshot(const std::string& path, std::string* why = nullptr);
// Writes bottom-first RGBA pixels as a PNG, top row first.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& bottomFirstRgba);

}  // namespace tw::render
