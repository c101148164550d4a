/*
 * Loads a named JSON asset once and hands the same object to later callers. The template in the
 * header supplies the class through make and casts the untyped result back.
 */
#include "platform/render/RenderAssets.h"

#include <map>

#include "platform/core/Content.h"

namespace tw::render {
namespace {
std::map<std::string, std::shared_ptr<void>, std::less<>>& shared() {
  static std::map<std::string, std::shared_ptr<void>, std::less<>> assets;
  return assets;
}
}  // namespace

std::shared_ptr<void> loadSharedAsset(std::string_view name, const char* type, const ClassInfo& info,
                                      void* (*make)(std::shared_ptr<void>&), std::string* error) {
  // The type is part of the key, so a name cached as one class is never returned, and wrongly
  // cast, as another.
  std::string key = std::string(type) + "/" + std::string(name);
  auto& cache = shared();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto fail = [&](const std::string& why) -> std::shared_ptr<void> {
    if (error) *error = "no " + std::string(type) + " \"" + std::string(name) + "\": " + why;
    return nullptr;
  };
  std::string path = content::assetPath(name), readError;
  auto doc = content::readJson(path, &readError);
  if (!doc) return fail(content::fileMessage(path, readError));
  if (!doc->is_object() || !doc->contains("type") || (*doc)["type"] != type)
    return fail(path + ":/type: expected \"" + std::string(type) + "\"");
  doc->erase("type");
  std::shared_ptr<void> out;
  // out owns the new object; self is the plain pointer readRecord fills.
  void* self = make(out);
  ReadContext ctx;
  ctx.checkTemplates = false;
  std::string err = readRecord(self, info, *doc, ctx);
  if (!err.empty()) return fail(content::fileMessage(path, err));
  // Only a fully read asset is cached, so a failed one is tried again next time.
  cache.emplace(std::move(key), out);
  return out;
}

void clearSharedAssets() { shared().clear(); }

}  // namespace tw::render
