// Pictures that cannot be shown: each is refused when first named, with one message naming the file and saying
// why, before anything decodes it; a picture that can be shown still is.
#include "platform/render/Pictures.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../flow/TempContent.h"
#include "platform/core/Log.h"

namespace tw::render {
namespace {

std::string pngOf(int width, int height) {
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 200);
  std::string out;
  stbi_write_png_to_func([](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), size_t(size)); },
                         &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

void putBigEndian(std::string& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + size_t(k)] = char(v >> (24 - 8 * k));
}

TEST(Pictures, APictureThatCannotBeShownIsRefusedWithItsReason) {
  test::TempContent content("pictures");
  std::filesystem::create_directories(content::root() + "/pictures");
  const std::string good = pngOf(4, 2);
  std::string huge = good;
  putBigEndian(huge, 16, 16000), putBigEndian(huge, 20, 16000);
  std::string wrongMagic = good;
  wrongMagic[3] = 'X';
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"huge.png", huge, "too large: 16000 x 16000 pixels, where a picture may have at most 4096 x 4096"},
      {"wrong-magic.png", wrongMagic, "not a PNG, JPEG, BMP, GIF, TGA, PSD, HDR or PNM picture"},
      {"cut.png", good.substr(0, 20), "a damaged PNG picture"},
      {"empty.png", "", "not a PNG"},
  };
  log::setEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = content::picturePath(c.name);
    std::ofstream(path, std::ios::binary).write(c.bytes.data(), std::streamsize(c.bytes.size()));
    log::clear();
    EXPECT_EQ(picture(c.name), nullptr);
    ASSERT_EQ(log::lines().size(), 1u);
    EXPECT_NE(log::lines()[0].text.find(path + " (" + c.says), std::string::npos) << log::lines()[0].text;
  }
  const std::string path = content::picturePath("good.png");
  std::ofstream(path, std::ios::binary).write(good.data(), std::streamsize(good.size()));
  const Picture* shown = picture("good.png");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width, 4);
  EXPECT_EQ(pixels(*shown, PixelLayout::StraightBottomFirst).size(), 4u * 2 * 4);
  log::setEcho(true);
}

}  // namespace
}  // namespace tw::render
