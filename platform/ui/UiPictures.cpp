/*
 * Pictures are loaded on first request, turned into premultiplied RGBA and kept in one cache by
 * name. picture() fills the cache from files and adds the 9-slice border; addPicture() puts
 * run-time pixels in the same cache, so picture() finds them by the returned name. Nothing here
 * erases an entry, so the pointers handed out stay good for the run.
 */
#include "platform/ui/UiPictures.h"

#include <stb/stb_image.h>

#include <filesystem>
#include <map>
#include <memory>

#include "platform/core/Content.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"

namespace tw::ui {
namespace {
// borders.json: {"button.png": [left, bottom, right, top], ...}; read once.
const std::map<std::string, SliceBorder, std::less<>>& borders() {
  // A missing or unreadable file leaves an empty table, and it is not read again.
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
      // The four numbers land in consecutive floats from b.left on, so the member order of
      // SliceBorder must match the order in the JSON array.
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

std::map<std::string, std::unique_ptr<Picture>, std::less<>>& pictureCache() {
  static std::map<std::string, std::unique_ptr<Picture>, std::less<>> cache;
  return cache;
}

void premultiply(Picture& pic) {
  // Adding 127 rounds to the nearest value: colour 200 at alpha 127 gives 25527 / 255 = 100, where
  // plain division would give 99. Alpha stays as it is, so a second pass would darken the picture.
  for (size_t i = 0; i + 3 < pic.rgba.size(); i += 4) {
    unsigned a = pic.rgba[i + 3];
    for (size_t k = 0; k < 3; ++k) pic.rgba[i + k] = uint8_t((pic.rgba[i + k] * a + 127) / 255);
  }
}
}  // namespace

const Picture* picture(std::string_view name) {
  auto& cache = pictureCache();
  auto it = cache.find(name);
  if (it != cache.end()) return it->second.get();
  std::string path = content::picturePath(name);
  int w = 0, h = 0, channels = 0;
  // The 4 asks for RGBA whatever the file holds, which the size sum below relies on.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    log::error("Picture \"" + std::string(name) + "\": cannot read " + path + " (" +
               (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")");
    // The failure is cached as null, so later calls return null without another read or log line.
    return cache.emplace(std::string(name), nullptr).first->second.get();
  }
  auto pic = std::make_unique<Picture>();
  pic->name = std::string(name);
  pic->width = w;
  pic->height = h;
  pic->rgba.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  // Premultiplied alpha keeps filtered edges free of the dark fringe that transparent texels would bleed in.
  premultiply(*pic);
  auto b = borders().find(name);
  if (b != borders().end()) pic->border = b->second;
  return cache.emplace(pic->name, std::move(pic)).first->second.get();
}

std::string addPicture(std::string_view baseName, int width, int height, std::vector<uint8_t> rgbaStraight) {
  static int made = 0;
  // A 3 x 2 picture needs exactly 24 bytes. A refused call uses up no number.
  if (width <= 0 || height <= 0 || rgbaStraight.size() != size_t(width) * size_t(height) * 4) return {};
  // A fresh name each time: the UI atlas keeps a picture's place for the run, so a name is never reused.
  auto pic = std::make_unique<Picture>();
  pic->name = std::string(baseName) + "#" + std::to_string(++made);
  pic->width = width;
  pic->height = height;
  pic->rgba = std::move(rgbaStraight);
  premultiply(*pic);
  // Copied first, because pic is null after the move.
  std::string name = pic->name;
  pictureCache().emplace(name, std::move(pic));
  return name;
}

}  // namespace tw::ui
