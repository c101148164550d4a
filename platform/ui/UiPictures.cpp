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
}  // namespace

const Picture* picture(std::string_view name) {
  static std::map<std::string, std::unique_ptr<Picture>, std::less<>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second.get();
  std::string path = content::picturePath(name);
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    log::error("Picture \"" + std::string(name) + "\": cannot read " + path + " (" +
               (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")");
    return cache.emplace(std::string(name), nullptr).first->second.get();
  }
  auto pic = std::make_unique<Picture>();
  pic->name = std::string(name);
  pic->width = w;
  pic->height = h;
  pic->rgba.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  // Premultiplied alpha keeps filtered edges free of the dark fringe that transparent texels would bleed in.
  for (size_t i = 0; i < pic->rgba.size(); i += 4) {
    unsigned a = pic->rgba[i + 3];
    for (size_t k = 0; k < 3; ++k) pic->rgba[i + k] = uint8_t((pic->rgba[i + k] * a + 127) / 255);
  }
  auto b = borders().find(name);
  if (b != borders().end()) pic->border = b->second;
  return cache.emplace(pic->name, std::move(pic)).first->second.get();
}

}  // namespace tw::ui
