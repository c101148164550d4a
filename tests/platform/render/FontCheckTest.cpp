// Hostile font files: each is refused with one message naming the file, before stb_truetype reads it, and no
// text is drawn with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/Font.h"

namespace tw::render {
namespace {

using Bytes = std::string;

uint32_t be32(const Bytes& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint8_t(b[at + 3]);
}
uint16_t be16(const Bytes& b, size_t at) { return uint16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1])); }
void put16(Bytes& b, size_t at, uint16_t v) { b[at] = char(v >> 8), b[at + 1] = char(v); }
void put32(Bytes& b, size_t at, uint32_t v) { put16(b, at, uint16_t(v >> 16)), put16(b, at + 2, uint16_t(v)); }

// The directory record of `tag`: its offset is at +8, its length at +12.
size_t recordOf(const Bytes& font, const char* tag) {
  for (size_t i = 0, n = be16(font, 4); i < n; ++i)
    if (font.compare(12 + i * 16, 4, tag) == 0) return 12 + i * 16;
  ADD_FAILURE() << "the game font has no " << tag;
  return 0;
}
size_t tableOf(const Bytes& font, const char* tag) { return be32(font, recordOf(font, tag) + 8); }

// The offset of glyph `i` in the file (the game font has long locations).
size_t glyphAt(const Bytes& font, uint32_t i) { return tableOf(font, "glyf") + be32(font, tableOf(font, "loca") + i * 4); }

// The first composite glyph's index; with `wordOffsets`, the first whose first part has 16-bit offsets.
uint32_t firstComposite(const Bytes& font, bool wordOffsets = false) {
  const uint32_t glyphs = be16(font, tableOf(font, "maxp") + 4);
  for (uint32_t i = 0; i < glyphs; ++i) {
    const size_t g = glyphAt(font, i);
    if (glyphAt(font, i + 1) > g && int16_t(be16(font, g)) < 0 && (!wordOffsets || (be16(font, g + 10) & 1))) return i;
  }
  ADD_FAILURE() << "the game font has no composite glyph";
  return 0;
}

class FontCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(fontPath(), std::ios::binary);
    real_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_GT(real_.size(), 100000u);
    dir_ = std::filesystem::temp_directory_path() / ("tw-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir_);
    log::setEcho(false);
  }
  void TearDown() override {
    log::setEcho(true);
    std::filesystem::remove_all(dir_);
  }
  std::string write(const std::string& name, const Bytes& bytes) const {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
  }
  Bytes real_;
  std::filesystem::path dir_;
};

TEST_F(FontCheck, AHostileFontIsRefusedOnceAndDrawsNothing) {
  struct Case {
    const char* name;
    std::function<Bytes(Bytes)> make;
    const char* says;
  };
  const Case cases[] = {
      {"not a font", [](Bytes) { return Bytes("Currency=1000\nLevel=3\n"); }, "not a TrueType font"},
      {"the header alone", [](Bytes b) { return b.substr(0, 12); }, "table directory runs past"},
      {"cut in half", [](Bytes b) { return b.substr(0, b.size() / 2); }, "runs past the end of the file"},
      {"a collection", [](Bytes b) { return b.replace(0, 4, "ttcf"); }, "collection"},
      {"no glyf table", [](Bytes b) { return b.replace(recordOf(b, "glyf"), 4, "gly_"); }, "no glyf table"},
      {"ascent on its descent",
       [](Bytes b) {
         put16(b, tableOf(b, "hhea") + 4, 0), put16(b, tableOf(b, "hhea") + 6, 0);
         return b;
       },
       "ascent is not above"},
      {"a glyph past its table",
       [](Bytes b) {
         put32(b, tableOf(b, "loca") + 4, 0xFFFFFF00);
         return b;
       },
       "past the end of its glyf table"},
      {"a character map past its table",
       [](Bytes b) {
         for (size_t i = 0, cmap = tableOf(b, "cmap"); i < be16(b, cmap + 2); ++i) put32(b, cmap + 8 + i * 8, 0x7FFFFFF0);
         return b;
       },
       "character map lies past"},
      {"a composite that contains itself",
       [](Bytes b) {
         const uint32_t g = firstComposite(b);
         put16(b, glyphAt(b, g) + 12, uint16_t(g));
         return b;
       },
       "contains itself"},
      {"a composite moved past 16 bits",
       [](Bytes b) {
         put16(b, glyphAt(b, firstComposite(b, true)) + 14, 0x7FFF);  // its first part's x offset
         return b;
       },
       "past the 16-bit coordinates"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = write(std::string(c.name) + ".ttf", c.make(real_));
    log::clear();
    Font font(path);
    EXPECT_FALSE(font.ok());
    EXPECT_EQ(font.atlas(20), nullptr) << "texts are not drawn";
    ASSERT_EQ(log::lines().size(), 1u);
    EXPECT_NE(log::lines()[0].text.find(path + ": "), std::string::npos) << log::lines()[0].text;
    EXPECT_NE(log::lines()[0].text.find(c.says), std::string::npos) << log::lines()[0].text;
  }
  log::clear();
  EXPECT_TRUE(Font(write("whole.ttf", real_)).ok()) << "the game font itself passes";
  EXPECT_TRUE(log::lines().empty());
}

// Fonts that once crashed (found by fuzzing), each with the message it now gets.
TEST_F(FontCheck, FontsThatOnceCrashedAreRefused) {
  struct Regression {
    std::string bytes;
    const char* says;
  };
  const Regression cases[] = {
      // A glyph whose points lie above the box it declares: stb_truetype's rasterizer asserted.
      {std::string(
        "\x00\x01\x00\x00\x00\x07\x00\x00\x00\x68\x00\x00\x63\x6d\x61\x70\x00\x00\x00\x00\x00\x00\x00\x7c"
        "\x00\x00\x00\x34\x67\x6c\x79\x66\x00\x00\x00\x00\x00\x00\x00\xb0\x00\x00\x00\x36\x68\x65\x61\x64"
        "\x00\x00\x00\x00\x00\x00\x00\xe8\x00\x00\x00\x36\x68\x68\x65\x61\x00\x00\x00\x00\x00\x00\x01\x20"
        "\x00\x00\x00\x24\x68\x6d\x74\x78\x00\x00\x00\x00\x00\x00\x01\x44\x00\x00\x00\x0c\x6c\x6f\x63\x61"
        "\x00\x00\x00\x00\x00\x00\x01\x50\x00\x00\x00\x10\x6d\x61\x78\x70\x00\x00\x00\x00\x00\x00\x01\x60"
        "\x00\x00\x00\x06\x00\x00\x00\x01\x00\x03\x00\x01\x00\x00\x00\x0c\x00\x04\x00\x28\x00\x00\x00\x06"
        "\x00\x04\x00\x01\x00\x02\x00\x41\x00\x42\xff\xff\x00\x00\x00\x41\x00\x42\xff\xff\xff\xc0\xff\xc0"
        "\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x64\x80\x00\x01\x00\x00\x00\x00\x00\x00\x05\x00\x00"
        "\x82\xff\x5f\xb0\x00\x00\x73\x41\x00\x00\x00\x00\x00\x00\x02\xbc\x00\x00\x00\x00\xff\xff\x00\x96"
        "\x00\x00\x02\x26\x02\xbc\x00\x03\x00\x01\x00\x32\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x5f\x0f\x3c\xf5\x00\x00\x03\xe8\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x02\x58\x02\xbc\x00\x00\x00\x08\x00\x02\x00\x01\x00\x00\x00\x00"
        "\x00\x01\x00\x00\x03\x20\xff\x38\x00\x00\x02\x58\x00\x00\x00\x00\x02\x26\x00\x01\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x03\x02\x58\x00\x00\x02\x58\x00\x64\x02\x58\x00\x96"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x24\x00\x00\x00\x36\x00\x00\x50\x00\x00\x03\x00\x00",
           360),
       "its points lie outside its box"},
  };
  for (const Regression& c : cases) {
    const std::string path = write("regression.ttf", c.bytes);
    log::clear();
    Font font(path);
    EXPECT_EQ(font.atlas(8), nullptr);
    ASSERT_EQ(log::lines().size(), 1u);
    EXPECT_NE(log::lines()[0].text.find(c.says), std::string::npos) << log::lines()[0].text;
  }
}

}  // namespace
}  // namespace tw::render
