// Content: where the game's data lives and how files are read from it.
//   content/build.json          {"scenes": ["Boot", ...]} in build-index order
//   content/scenes/NAME.json    scene files
//   content/templates/NAME.json object templates (one OBJECT tree)
//   content/assets/NAME.json    data assets: {"type": "ClassName", "<field>": value, ...}
//   content/models/NAME.glb     glTF 2.0 models
//   content/nav/KEY.nav         baked nav data (platform/nav/NavBakeFile.h)
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Reflection.h"

namespace tw {

class SceneObject;

// A data object loaded by name (not a scene object), such as a rider bank.
class Asset {
 public:
  virtual ~Asset() = default;
  virtual const ClassInfo& classInfo() const = 0;
};

namespace content {
// The content folder: TW_CONTENT if set, else the source tree's content/. setRoot overrides both.
const std::string& root();
void setRoot(std::string dir);
std::string scenePath(std::string_view name);
std::string templatePath(std::string_view name);
std::string assetPath(std::string_view name);
std::string picturePath(std::string_view name);
std::string soundPath(std::string_view name);
std::string modelPath(std::string_view name);  // content/models/NAME (a file name, no folders)
std::string navPath(std::string_view name);    // content/nav/NAME (a file name, no folders)

// Deeper nesting than this is refused when a file is read: no designer's data comes near it, and walking a
// deeper tree could run out of stack.
constexpr size_t kMaxJsonDepth = 256;

// The most a content file may hold, by kind: far above what the game ships (the largest scene is 0.5 MB, the
// largest picture 80 kB), far below what would crowd a phone's memory. [Units: bytes]
constexpr size_t kMaxJsonBytes = size_t(32) << 20;
constexpr size_t kMaxPictureBytes = size_t(16) << 20;
constexpr size_t kMaxSoundBytes = size_t(16) << 20;
constexpr size_t kMaxFontBytes = size_t(8) << 20;
constexpr size_t kMaxScenarioBytes = size_t(8) << 20;

// Reads a whole regular file of at most `maxBytes`; on failure returns nothing and sets `error` to the reason
// ("is a folder, not a file", "is not a regular file", "cannot open the file", "holds more than N bytes").
// Devices and pipes are refused: /dev/zero would never end.
std::optional<std::string> readFile(const std::string& path, size_t maxBytes, std::string* error = nullptr);

// Reads and parses a JSON file (at most kMaxJsonBytes); on failure returns nothing and sets `error` to the reason, which starts with the
// JSON pointer of the fault when it has a place ("/objects/0/position/0: the number 1e400 is outside ...").
std::optional<json> readJson(const std::string& path, std::string* error = nullptr);
std::optional<json> parseJson(std::string_view text, std::string* error = nullptr);
// "<file>:<pointer>: <sentence>" for a reason that starts with a pointer, else "<file>: <reason>".
std::string fileMessage(const std::string& path, const std::string& reason);
// A member name as a JSON pointer segment ("~" and "/" escaped).
std::string pointerKey(std::string_view key);

// A template's parsed tree (cached); null, after logging, when missing or broken.
const json* templateTree(std::string_view name);
// Loads a data asset by name (cached for the run); null, after logging, when missing or broken.
Asset* loadAsset(std::string_view name);
// An asset from its parsed file (uncached); null, after logging with `path`, when broken.
std::unique_ptr<Asset> makeAsset(json doc, const std::string& path);
void registerAssetClass(std::string className, std::function<std::unique_ptr<Asset>()> make, const ClassInfo* info);
void clearCaches();
}  // namespace content

// Registers an asset class for loading by name; put it in the class's .cpp after TW_BIND_RECORD.
#define TW_REGISTER_ASSET(Type)                                                                    \
  static const bool tw_asset_##Type = [] {                                                         \
    ::tw::content::registerAssetClass(#Type, [] { return std::unique_ptr<::tw::Asset>(new Type()); }, \
                                      &Type::staticClass());                                       \
    return true;                                                                                   \
  }();

}  // namespace tw
