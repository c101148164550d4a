#include "platform/core/Content.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"

namespace tw::content {
namespace {
std::string& rootDir() {
  static std::string dir = [] {
    const char* env = std::getenv("TW_CONTENT");
    // TW_CONTENT is read once, at the first use of the root; unset and empty both select the
    // compiled-in folder.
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
  // Two dots are refused anywhere, so "a..b" fails as well as "../a", and a separator fails even
  // when it leads to a subfolder.
  return !name.empty() && name.find("..") == std::string_view::npos && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}
std::string under(std::string_view folder, std::string_view name, std::string_view ext) {
  // Callers get a path, not an error to check; a refused name then shows up as this text in the
  // reader's failure message.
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
std::string navPath(std::string_view name) { return under("nav", name, ""); }

namespace {
// Builds the document while it is read, so a fault can name its place in the file, and refuses nesting deeper
// than kMaxJsonDepth before anything that walks the tree can run out of stack on it.
class DocumentReader : public nlohmann::json_sax<json> {
 public:
  json document;
  std::string fault;  // "<JSON pointer>: sentence" once reading stopped on a value

  bool null() override { return add(nullptr); }
  bool boolean(bool v) override { return add(v); }
  bool number_integer(number_integer_t v) override { return add(v); }
  bool number_unsigned(number_unsigned_t v) override { return add(v); }
  bool number_float(number_float_t v, const string_t&) override { return add(v); }
  bool string(string_t& v) override { return add(std::move(v)); }
  bool binary(binary_t& v) override { return add(json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool key(string_t& k) override {
    // The key arrives before its value, so place and pointer find the member's name here when the
    // value comes.
    open_.back().key = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override {
    // A number past the range of a double is well-formed text: name its place. Other faults are syntax.
    if (e.id == 406) fault = pointer() + ": the number " + token + " is outside the range of a double";
    // Kept for a range fault as well, but parseJson prefers fault when both are set.
    syntax_ = e.what();
    return false;
  }
  const std::string& syntax() const { return syntax_; }

 private:
  struct Level {
    // Points into the parent container. It stays valid because an open child is its parent list's
    // last element, and the parent gains no element until the child closes.
    json* container;
    std::string key;  // the member being read, in an object
  };

  // Gives the slot for the next value: the document itself at the top, a new element in a list, or
  // the member named by the last key. A repeated key finds the same member, so the later value
  // replaces the earlier one.
  json* place() {
    if (open_.empty()) return &document;
    Level& l = open_.back();
    if (l.container->is_array()) {
      l.container->push_back(nullptr);
      return &l.container->back();
    }
    return &(*l.container)[l.key];
  }
  template <class V>
  bool add(V&& v) {
    *place() = std::forward<V>(v);
    return true;
  }
  bool open(json empty) {
    // Tested before place adds an element, since pointer takes the innermost list's size as the
    // index of the value being read.
    if (open_.size() >= kMaxJsonDepth) {
      fault = pointer() + ": lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    json* at = place();
    *at = std::move(empty);
    open_.push_back({at, {}});
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }
  // The JSON pointer of the value being read.
  std::string pointer() const {
    std::string out;
    for (size_t i = 0; i < open_.size(); ++i) {
      const Level& l = open_[i];
      if (l.container->is_array()) {
        size_t n = l.container->size();
        // An outer list already holds the child being read, so its index is n - 1; the innermost
        // does not hold the value yet, so it is n. Failing at X in {"a":[[1,2],[3,X]]} gives
        // "/a/1/1": the outer list has two elements, the inner one has one.
        out += "/" + std::to_string(i + 1 < open_.size() ? n - 1 : n);
      } else {
        out += "/" + pointerKey(l.key);
      }
    }
    return out;
  }

  std::vector<Level> open_;
  std::string syntax_;
};
}  // namespace

std::string pointerKey(std::string_view key) {
  std::string out;
  for (char ch : key) {
    // Escapes for a JSON pointer, one character at a time so that an added ~ is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
    if (ch == '~') out += "~0";
    else if (ch == '/') out += "~1";
    else out += ch;
  }
  return out;
}

std::string fileMessage(const std::string& path, const std::string& reason) {
  // A reason that starts with a pointer joins the path without a space, as in "x.json:/a/1: ...",
  // while a plain sentence gets one.
  return path + (!reason.empty() && reason[0] == '/' ? ":" : ": ") + reason;
}

std::optional<json> parseJson(std::string_view text, std::string* error) {
  DocumentReader reader;
  // A stopped parse can leave a partly built document in the reader; it is discarded with the
  // reader.
  if (json::sax_parse(text, &reader)) return std::move(reader.document);
  if (error) {
    if (!reader.fault.empty()) {
      *error = reader.fault;
    } else {
      // Turn the byte offset into a line number a designer can find.
      size_t at = reader.syntax().find("at line ");
      size_t line = at == std::string::npos ? 0 : size_t(std::atol(reader.syntax().c_str() + at + 8));
      *error = (line ? "syntax error near line " + std::to_string(line) + ": " : "syntax error: ") + reader.syntax();
    }
  }
  return std::nullopt;
}

std::optional<std::string> readFile(const std::string& path, size_t maxBytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) return fail("is a folder, not a file");
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return fail("is not a regular file (a device, a pipe or a socket)");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open the file");
  // Read one byte past the limit, so a file that grows while it is read is caught as well.
  std::string bytes(std::min(maxBytes, size_t(1) << 16), '\0');
  size_t filled = 0;
  while (in) {
    if (filled == bytes.size()) {
      if (bytes.size() > maxBytes) break;
      bytes.resize(std::min(std::max<size_t>(bytes.size() * 2, 1), maxBytes + 1));
    }
    in.read(bytes.data() + filled, std::streamsize(bytes.size() - filled));
    filled += size_t(in.gcount());
  }
  if (filled > maxBytes) return fail("holds more than " + std::to_string(maxBytes) + " bytes, the most a file of its kind may");
  if (in.bad()) return fail("cannot be read");
  bytes.resize(filled);
  return bytes;
}

std::optional<json> readJson(const std::string& path, std::string* error) {
  std::optional<std::string> text = readFile(path, kMaxJsonBytes, error);
  if (!text) return std::nullopt;
  return parseJson(*text, error);
}

const json* templateTree(std::string_view name) {
  auto& cache = templateCache();
  auto it = cache.find(name);
  if (it != cache.end()) return &it->second;
  std::string path = templatePath(name), error;
  auto doc = readJson(path, &error);
  if (!doc) {
    log::error(fileMessage(path, error));
    return nullptr;
  }
  // Map entries do not move when others are added, so the returned pointer holds until
  // clearCaches.
  return &cache.emplace(std::string(name), std::move(*doc)).first->second;
}

void registerAssetClass(std::string className, std::function<std::unique_ptr<Asset>()> make, const ClassInfo* info) {
  // Registering a name again replaces the earlier entry.
  assetClasses()[std::move(className)] = {std::move(make), info};
}

std::unique_ptr<Asset> makeAsset(json doc, const std::string& path) {
  // The order matters: contains guards doc["type"], which would otherwise insert a null member
  // into the document.
  if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
    log::error(path + ":/type: an asset needs a \"type\" naming its class");
    return nullptr;
  }
  std::string type = doc["type"].get<std::string>();
  auto cls = assetClasses().find(type);
  if (cls == assetClasses().end()) {
    log::error(path + ":/type: unknown asset class \"" + type + "\"");
    return nullptr;
  }
  std::unique_ptr<Asset> asset = cls->second.make();
  // This member picked the class, so it is removed before the rest is read as the class's fields.
  doc.erase("type");
  ReadContext ctx;
  // dynamic_cast to void* gives the address of the complete object, which can differ from that of
  // its Asset base.
  std::string err = readRecord(dynamic_cast<void*>(asset.get()), *cls->second.info, doc, ctx);
  if (!err.empty()) {
    log::error(fileMessage(path, err));
    return nullptr;
  }
  return asset;
}

Asset* loadAsset(std::string_view name) {
  auto& cache = assetCache();
  auto it = cache.find(name);
  if (it != cache.end()) return it->second.get();
  std::string path = assetPath(name), error;
  auto doc = readJson(path, &error);
  if (!doc) {
    log::error(fileMessage(path, error));
    return nullptr;
  }
  std::unique_ptr<Asset> asset = makeAsset(std::move(*doc), path);
  if (!asset) return nullptr;
  return cache.emplace(std::string(name), std::move(asset)).first->second.get();
}

// Destroys the cached objects, so pointers obtained from templateTree and loadAsset must not be
// used afterwards.
void clearCaches() {
  templateCache().clear();
  assetCache().clear();
}

}  // namespace tw::content
