#include "platform/render/Pictures.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/core/Content.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlTexture.h"

namespace tw::render {
namespace {
// borders.json: {"button.png": [left, bottom, right, top], ...}; read once.
const std::map<std::string, SliceBorder, std::less<>>& borders() {
  static const auto table = [] {
    std::map<std::string, SliceBorder, std::less<>> t;
    std::string path = content::picturePath("borders.json");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return t;  // no sliced pictures in this content
    std::string error;
    auto doc = content::readJson(path, &error);
    if (!doc) {
      log::error(content::fileMessage(path, error));
      return t;
    }
    if (!doc->is_object()) {
      log::error(path + ": expected an object of picture names");
      return t;
    }
    for (auto& [name, v] : doc->items()) {
      if (!v.is_array() || v.size() != 4 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number() ||
          !v[3].is_number()) {
        log::error(path + ": /" + name + ": expected [left, bottom, right, top] in pixels");
        continue;
      }
      SliceBorder b;
      if (!readFloats(&b.left, 4, v).empty()) {
        log::error(path + ":/" + name + ": expected [left, bottom, right, top] in pixels");
        continue;
      }
      t[name] = b;
    }
    return t;
  }();
  return table;
}

std::string failure() { return stbi_failure_reason() ? stbi_failure_reason() : "unknown"; }

struct TextureCache {
  GlStamp stamp;
  std::map<std::string, unsigned, std::less<>> textures;  // 0: failed, not tried again
};
TextureCache& textureCache() {
  static TextureCache c;
  return c;
}

std::map<std::string, std::unique_ptr<Picture>, std::less<>>& pictureCache() {
  static std::map<std::string, std::unique_ptr<Picture>, std::less<>> cache;
  return cache;
}
}  // namespace

std::string addPicture(std::string_view baseName, int width, int height, std::vector<uint8_t> rgbaStraight) {
  static int madeCount = 0;
  if (width <= 0 || height <= 0 || rgbaStraight.size() != size_t(width) * size_t(height) * 4) return {};
  auto pic = std::make_unique<Picture>();
  pic->name = std::string(baseName) + "#" + std::to_string(++madeCount);
  pic->width = width;
  pic->height = height;
  pic->made = std::move(rgbaStraight);
  std::string name = pic->name;
  pictureCache().emplace(name, std::move(pic));
  return name;
}

bool addEncodedPicture(std::string_view name, std::vector<uint8_t> encoded, std::string& error) {
  auto& cache = pictureCache();
  if (auto it = cache.find(name); it != cache.end() && it->second) return true;
  int w = 0, h = 0, channels = 0;
  if (encoded.size() > size_t(INT32_MAX) || !stbi_info_from_memory(encoded.data(), int(encoded.size()), &w, &h, &channels) ||
      w <= 0 || h <= 0)
    return error = "not a picture (" + failure() + ")", false;
  auto pic = std::make_unique<Picture>();
  pic->name = std::string(name);
  pic->width = w;
  pic->height = h;
  pic->encoded = std::move(encoded);
  cache[pic->name] = std::move(pic);
  return true;
}

const Picture* picture(std::string_view name) {
  auto& cache = pictureCache();
  auto it = cache.find(name);
  if (it != cache.end()) return it->second.get();
  std::string path = content::picturePath(name);
  int w = 0, h = 0, channels = 0;
  // The header alone says the size; a file that does not decode is reported when its pixels are read.
  if (!stbi_info(path.c_str(), &w, &h, &channels) || w <= 0 || h <= 0) {
    log::error("Picture \"" + std::string(name) + "\": cannot read " + path + " (" + failure() + ")");
    return cache.emplace(std::string(name), nullptr).first->second.get();
  }
  auto pic = std::make_unique<Picture>();
  pic->name = std::string(name);
  pic->width = w;
  pic->height = h;
  auto b = borders().find(name);
  if (b != borders().end()) pic->border = b->second;
  return cache.emplace(pic->name, std::move(pic)).first->second.get();
}

std::vector<uint8_t> pixels(const Picture& picture, PixelLayout layout) {
  const bool made = !picture.made.empty(), encoded = !picture.encoded.empty();
  std::string path = made || encoded ? picture.name : content::picturePath(picture.name);
  int w = picture.width, h = picture.height, channels = 4;
  const unsigned char* data = made      ? picture.made.data()
                              : encoded ? stbi_load_from_memory(picture.encoded.data(), int(picture.encoded.size()), &w, &h, &channels, 4)
                                        : stbi_load(path.c_str(), &w, &h, &channels, 4);
  auto release = [&] {
    if (!made) stbi_image_free(const_cast<unsigned char*>(data));
  };
  if (!data || w != picture.width || h != picture.height) {
    static std::set<std::string> reported;
    if (reported.insert(path).second) log::error(path + ": cannot read the picture (" + failure() + ")");
    release();
    return {};
  }
  size_t row = size_t(w) * 4;
  std::vector<uint8_t> out(row * size_t(h));
  if (layout == PixelLayout::StraightBottomFirst) {
    for (int y = 0; y < h; ++y) std::memcpy(&out[size_t(y) * row], data + size_t(h - 1 - y) * row, row);
  } else {
    std::memcpy(out.data(), data, out.size());
    for (size_t i = 0; i < out.size(); i += 4) {
      unsigned a = out[i + 3];
      for (size_t k = 0; k < 3; ++k) out[i + k] = uint8_t((out[i + k] * a + 127) / 255);
    }
  }
  release();
  return out;
}

unsigned pictureTexture(std::string_view name) {
  if (name.empty() || !GlContext::exists()) return 0;
  TextureCache& c = textureCache();
  if (!c.stamp.isCurrent()) {
    c.textures.clear();  // made in a context that is gone
    c.stamp = GlStamp::now();
  }
  auto it = c.textures.find(name);
  if (it != c.textures.end()) return it->second;
  unsigned t = 0;
  if (const Picture* p = picture(name)) {
    std::vector<uint8_t> rgba = pixels(*p, PixelLayout::StraightBottomFirst);
    if (!rgba.empty())
      t = makeTexture({.width = p->width, .height = p->height, .pixels = rgba.data(), .mipmaps = true, .repeat = true});
  }
  c.textures.emplace(std::string(name), t);
  return t;
}

void forgetPictureTextures() {
  TextureCache& c = textureCache();
  if (c.stamp.isCurrent())
    for (auto& [name, t] : c.textures)
      if (t) glDeleteTextures(1, &t);
  c.textures.clear();
}

}  // namespace tw::render
