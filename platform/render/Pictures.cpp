#include "platform/render/Pictures.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <optional>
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
  // Built on the first call, so later edits to the file have no effect during the run.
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
        // A bad entry loses only its own border; the rest of the table still loads.
        continue;
      }
      SliceBorder b;
      // Fills four floats starting at left, so the order of SliceBorder's fields must match the
      // order in the file.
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

// The largest side a phone's GPU takes for one texture; a picture at most this on each side decodes to at most
// 64 MB of RGBA. [Units: pixels]
constexpr int kMaxPictureSide = 4096;

uint32_t bigEndian32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint32_t(uint8_t(b[at + 3]));
}

// What kind of picture the first bytes announce, "" when none that stb_image reads.
std::string_view kindOf(std::string_view b) {
  struct Magic {
    std::string_view bytes, kind;
  };
  static constexpr Magic kMagic[] = {{"\x89PNG\r\n\x1a\n", "PNG"}, {"\xFF\xD8\xFF", "JPEG"}, {"BM", "BMP"},
                                     {"GIF8", "GIF"}, {"8BPS", "PSD"}, {"#?RADIANCE", "HDR"}, {"#?RGBE", "HDR"},
                                     {"P5", "PGM"}, {"P6", "PPM"}};
  for (const Magic& m : kMagic)
    if (b.compare(0, m.bytes.size(), m.bytes) == 0) return m.kind;
  return {};
}

// Checks a picture file's bytes before anything decodes them: "" and its size when it is a picture of at most
// kMaxPictureSide on each side, else the reason.
std::string headerFault(std::string_view bytes, int& width, int& height) {
  const std::string_view kind = kindOf(bytes);
  uint64_t w = 0, h = 0;
  if (kind == "PNG" && bytes.size() >= 24 && bytes.compare(12, 4, "IHDR") == 0) {
    // Read here, so a size past what stb_image takes is still named as a size.
    w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
  } else {
    int x = 0, y = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!stbi_info_from_memory(data, int(bytes.size()), &x, &y, &channels)) {
      // TGA has no magic number: stb_image knows one by its header alone.
      if (kind.empty()) return "not a PNG, JPEG, BMP, GIF, TGA, PSD, HDR or PNM picture";
      const char* why = stbi_failure_reason();
      return "a damaged " + std::string(kind) + " picture" + (why && *why ? std::string(": ") + why : "");
    }
    w = uint64_t(std::max(x, 0)), h = uint64_t(std::max(y, 0));
  }
  if (w == 0 || h == 0) return "a picture of no pixels";
  if (w > uint64_t(kMaxPictureSide) || h > uint64_t(kMaxPictureSide))
    return "too large: " + std::to_string(w) + " x " + std::to_string(h) + " pixels, where a picture may have at most " +
           std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide);
  width = int(w), height = int(h);
  return {};
}

// The RGBA pixels of a picture's encoded bytes, to be freed with stbi_image_free; null with the reason in `why`.
unsigned char* decode(const unsigned char* bytes, size_t size, int& width, int& height, std::string& why) {
  int channels = 4;
  unsigned char* data = stbi_load_from_memory(bytes, int(size), &width, &height, &channels, 4);
  const char* failure = stbi_failure_reason();
  if (!data) why = std::string("its pixels do not decode") + (failure && *failure ? std::string(": ") + failure : "");
  return data;
}

// The file's bytes once its header has passed headerFault; nothing, with the reason, otherwise.
std::optional<std::string> pictureFile(const std::string& path, int& width, int& height, std::string& why) {
  std::optional<std::string> bytes = content::readFile(path, content::kMaxPictureBytes, &why);
  if (!bytes) return std::nullopt;
  why = headerFault(*bytes, width, height);
  if (!why.empty()) return std::nullopt;
  return bytes;
}

struct TextureCache {
  GlStamp stamp;
  std::map<std::string, unsigned, std::less<>> textures;  // 0: failed, not tried again
};
TextureCache& textureCache() {
  static TextureCache c;
  return c;
}

// A null entry marks a name that could not be read, so it is not tried or logged again.
std::map<std::string, std::unique_ptr<Picture>, std::less<>>& pictureCache() {
  static std::map<std::string, std::unique_ptr<Picture>, std::less<>> cache;
  return cache;
}
}  // namespace

std::string addPicture(std::string_view baseName, int width, int height, std::vector<uint8_t> rgbaStraight) {
  static int madeCount = 0;
  // Multiplied as size_t so that large sizes do not overflow int; a 64 x 64 picture needs 16384
  // bytes.
  if (width <= 0 || height <= 0 || rgbaStraight.size() != size_t(width) * size_t(height) * 4) return {};
  auto pic = std::make_unique<Picture>();
  // The first picture made from "avatar" is called "avatar#1". The counter is shared by all base
  // names, and rejected input does not use up a number.
  pic->name = std::string(baseName) + "#" + std::to_string(++madeCount);
  pic->width = width;
  pic->height = height;
  pic->made = std::move(rgbaStraight);
  // Copied out first, because pic is moved into the cache on the next line.
  std::string name = pic->name;
  pictureCache().emplace(name, std::move(pic));
  return name;
}

bool addEncodedPicture(std::string_view name, std::vector<uint8_t> encoded, std::string& error) {
  auto& cache = pictureCache();
  if (auto it = cache.find(name); it != cache.end() && it->second) return true;
  int w = 0, h = 0;
  if (encoded.size() > content::kMaxPictureBytes) return error = "not a picture (larger than a picture file may be)", false;
  const std::string fault = headerFault({reinterpret_cast<const char*>(encoded.data()), encoded.size()}, w, h);
  if (!fault.empty()) return error = "not a picture (" + fault + ")", false;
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
  std::string path = content::picturePath(name), why;
  int w = 0, h = 0;
  // The header alone says the size; a file that does not decode is reported when its pixels are read.
  if (!pictureFile(path, w, h, why)) {
    log::error("Picture \"" + std::string(name) + "\": cannot read " + path + " (" + why + ")");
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
  std::string path = made || encoded ? picture.name : content::picturePath(picture.name), why;
  int w = picture.width, h = picture.height;
  const unsigned char* data = picture.made.data();
  if (encoded) {
    data = decode(picture.encoded.data(), picture.encoded.size(), w, h, why);
  } else if (!made) {
    std::optional<std::string> bytes = pictureFile(path, w, h, why);
    data = bytes ? decode(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(), w, h, why) : nullptr;
  }
  auto release = [&] {
    if (!made) stbi_image_free(const_cast<unsigned char*>(data));
  };
  if (!data || w != picture.width || h != picture.height) {
    if (data) why = "its size changed since it was first read";
    static std::set<std::string> reported;
    if (reported.insert(path).second) log::error(path + ": cannot read the picture (" + why + ")");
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
  // A failure is stored as 0 too, so the file is not decoded again in this context.
  c.textures.emplace(std::string(name), t);
  return t;
}

}  // namespace tw::render
