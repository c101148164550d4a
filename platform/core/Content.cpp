#include "platform/core/Content.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"

namespace tw::content {
namespace {
std::string& rootDir() {
  static std::string dir = [] {
    const char* env = std::getenv("TW_CONTENT");
    return std::string(env && *env ? env : TW_SOURCE_CONTENT_DIR);
  }();
  return dir;
}

struct AssetClass {
  std::function<std::unique_ptr<Asset>()> make;
  const ClassInfo* info;
};
std::map<std::string, AssetClass, std::less<>>& assetClasses() {
  static std::map<std::string, AssetClass, std::less<>> classes;
  return classes;
}
std::map<std::string, json, std::less<>>& templateCache() {
  static std::map<std::string, json, std::less<>> cache;
  return cache;
}
std::map<std::string, std::unique_ptr<Asset>, std::less<>>& assetCache() {
  static std::map<std::string, std::unique_ptr<Asset>, std::less<>> cache;
  return cache;
}

// Names come from scene data; keep them inside their folder.
bool safeName(std::string_view name) {
  return !name.empty() && name.find("..") == std::string_view::npos && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}
std::string under(std::string_view folder, std::string_view name, std::string_view ext) {
  if (!safeName(name)) return root() + "/" + std::string(folder) + "/<invalid name>";
  return root() + "/" + std::string(folder) + "/" + std::string(name) + std::string(ext);
}
}  // namespace

const std::string& root() { return rootDir(); }
void setRoot(std::string dir) { rootDir() = std::move(dir); }
std::string scenePath(std::string_view name) { return under("scenes", name, ".json"); }
std::string templatePath(std::string_view name) { return under("templates", name, ".json"); }
std::string assetPath(std::string_view name) { return under("assets", name, ".json"); }
std::string picturePath(std::string_view name) { return under("pictures", name, ""); }
std::string soundPath(std::string_view name) { return under("sounds", name, ""); }
std::string modelPath(std::string_view name) { return under("models", name, ""); }

std::optional<json> readJson(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open the file";
    return std::nullopt;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  try {
    return json::parse(buf.str());
  } catch (const json::parse_error& e) {
    if (error) {
      // Turn the byte offset into a line number a designer can find.
      std::string text = buf.str();
      size_t upTo = std::min<size_t>(e.byte, text.size());
      size_t line = 1 + size_t(std::count(text.begin(), text.begin() + long(upTo), '\n'));
      *error = "syntax error near line " + std::to_string(line) + ": " + e.what();
    }
    return std::nullopt;
  }
}

const json* templateTree(std::string_view name) {
  auto& cache = templateCache();
  auto it = cache.find(name);
  if (it != cache.end()) return &it->second;
  std::string path = templatePath(name), error;
  auto doc = readJson(path, &error);
  if (!doc) {
    log::error(path + ": " + error);
    return nullptr;
  }
  return &cache.emplace(std::string(name), std::move(*doc)).first->second;
}

void registerAssetClass(std::string className, std::function<std::unique_ptr<Asset>()> make, const ClassInfo* info) {
  assetClasses()[std::move(className)] = {std::move(make), info};
}

Asset* loadAsset(std::string_view name) {
  auto& cache = assetCache();
  auto it = cache.find(name);
  if (it != cache.end()) return it->second.get();
  std::string path = assetPath(name), error;
  auto doc = readJson(path, &error);
  if (!doc) {
    log::error(path + ": " + error);
    return nullptr;
  }
  if (!doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) {
    log::error(path + ":/type: an asset needs a \"type\" naming its class");
    return nullptr;
  }
  std::string type = (*doc)["type"].get<std::string>();
  auto cls = assetClasses().find(type);
  if (cls == assetClasses().end()) {
    log::error(path + ":/type: unknown asset class \"" + type + "\"");
    return nullptr;
  }
  std::unique_ptr<Asset> asset = cls->second.make();
  json fields = *doc;
  fields.erase("type");
  ReadContext ctx;
  std::string err = readRecord(dynamic_cast<void*>(asset.get()), *cls->second.info, fields, ctx);
  if (!err.empty()) {
    size_t colon = err[0] == '/' ? err.find(": ") : std::string::npos;
    log::error(path + ":" + (colon == std::string::npos ? " " + err : err.substr(0, colon) + err.substr(colon)));
    return nullptr;
  }
  return cache.emplace(std::string(name), std::move(asset)).first->second.get();
}

void clearCaches() {
  templateCache().clear();
  assetCache().clear();
}

}  // namespace tw::content
