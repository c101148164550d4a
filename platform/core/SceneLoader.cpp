#include "platform/core/SceneLoader.h"

#include <filesystem>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"

namespace tw {

std::vector<std::string> buildListFrom(const json& doc, const std::string& path) {
  std::vector<std::string> list;
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    log::error(path + ":/scenes: expected a list of scene names in build-index order");
    return list;
  }
  const json& scenes = doc["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    // A dropped entry would shift every later build index, so the list is kept whole and the fault named.
    if (!scenes[i].is_string())
      log::error(path + ":/scenes/" + std::to_string(i) + ": " + expected("a scene name", scenes[i]));
    // ["A", 5, "B"] gives "A", "" and "B", so "B" keeps index 2. resolve refuses the empty name.
    list.push_back(scenes[i].is_string() ? scenes[i].get<std::string>() : std::string());
  }
  return list;
}

SceneLoader::SceneLoader(std::vector<std::string> buildList) : buildList_(std::move(buildList)) {
  // A list given by the caller wins and build.json is not read. If that file can't be read the
  // list stays empty: loads by index are refused, while loads by name still work with build index
  // -1.
  if (!buildList_.empty()) return;
  std::string path = content::root() + "/build.json", error;
  auto doc = content::readJson(path, &error);
  if (!doc) {
    log::error(content::fileMessage(path, error));
    return;
  }
  buildList_ = buildListFrom(*doc, path);
}

SceneLoader::~SceneLoader() = default;

int SceneLoader::indexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return int(i);
  return -1;
}

bool SceneLoader::resolve(std::string_view name, Request& out) const {
  std::string file = content::scenePath(name);
  std::error_code ec;
  // Passing ec keeps is_regular_file from throwing. A missing file and an empty name both get the
  // "there is no" message; other errors give the system's reason.
  const bool found = !name.empty() && std::filesystem::is_regular_file(file, ec);
  if (!found) {
    std::string why = ec && ec != std::errc::no_such_file_or_directory ? file + ": " + ec.message() : "there is no " + file;
    log::error("Scene \"" + std::string(name) + "\" cannot be loaded: " + why);
    return false;
  }
  out = {std::string(name), file, indexOf(name)};
  return true;
}

bool SceneLoader::resolve(int index, Request& out) const {
  // The negative test comes before the cast, which would turn -1 into a huge index.
  if (index < 0 || size_t(index) >= buildList_.size()) {
    log::error("Scene #" + std::to_string(index) + " cannot be loaded: the build list has " +
               std::to_string(buildList_.size()) + " scenes");
    return false;
  }
  return resolve(buildList_[size_t(index)], out);
}

void SceneLoader::load(std::string_view name) {
  Request r;
  // A later request replaces one still waiting, while a refused name leaves the waiting one in
  // place.
  if (resolve(name, r)) immediate_ = std::make_unique<Request>(r);
}

void SceneLoader::load(int buildIndex) {
  Request r;
  if (resolve(buildIndex, r)) immediate_ = std::make_unique<Request>(r);
}

std::shared_ptr<AsyncLoad> SceneLoader::startAsync(const Request& r) {
  auto load = std::make_shared<AsyncLoad>();
  load->name_ = r.name;
  load->file_ = r.file;
  load->buildIndex_ = r.buildIndex;
  // The list shares ownership with the caller, so a load goes on even if the caller drops its
  // handle.
  async_.push_back(load);
  return load;
}

std::shared_ptr<AsyncLoad> SceneLoader::loadAsync(std::string_view name) {
  Request r;
  if (resolve(name, r)) return startAsync(r);
  // A refused load returns a handle that is already done and failed, not null, and it never enters
  // the queue.
  auto failed = std::make_shared<AsyncLoad>();
  failed->failed_ = failed->done_ = true;
  return failed;
}

std::shared_ptr<AsyncLoad> SceneLoader::loadAsync(int buildIndex) {
  Request r;
  if (resolve(buildIndex, r)) return startAsync(r);
  auto failed = std::make_shared<AsyncLoad>();
  failed->failed_ = failed->done_ = true;
  return failed;
}

bool SceneLoader::read(const std::string& file, json& doc) {
  std::string error;
  auto read = content::readJson(file, &error);
  if (!read) {
    log::error(content::fileMessage(file, error));
    return false;
  }
  doc = std::move(*read);
  return true;
}

bool SceneLoader::build(const json& doc, Request& r, std::vector<ObjectId>& built) const {
  // The requested name must match the one in the file; an empty name, from a load by path, skips
  // that check.
  BuildResult result = buildScene(doc, r.file, r.name);
  for (const std::string& e : result.errors) log::error(e);
  if (!result.errors.empty()) {
    for (ObjectId root : result.roots) Engine::get().discardDetached(root);
    return false;
  }
  if (r.name.empty()) {  // a file loaded by path names its scene inside
    // Reading the name needs no test here, because buildScene reports an error unless it is
    // present and a string.
    r.name = doc["name"].get<std::string>();
    r.buildIndex = indexOf(r.name);
  }
  built = std::move(result.roots);
  return true;
}

bool SceneLoader::loadRequest(Request r) {
  json doc;
  std::vector<ObjectId> built;
  // Each step runs only if the one before it succeeded, so a failure returns before the switch.
  if (!read(r.file, doc) || !build(doc, r, built)) return false;
  Engine::get().switchScene(r.name, r.buildIndex, std::move(built));
  return true;
}

bool SceneLoader::loadNow(std::string_view name) {
  Request r;
  return resolve(name, r) && loadRequest(std::move(r));
}

bool SceneLoader::loadNow(int buildIndex) {
  Request r;
  return resolve(buildIndex, r) && loadRequest(std::move(r));
}

bool SceneLoader::loadFileNow(const std::string& path) { return loadRequest({"", path, -1}); }

void SceneLoader::endFrame() {
  if (immediate_) {
    // Copied and cleared before loading, so that a load() made while the scene switches is kept
    // for the next frame and not wiped.
    Request r = *immediate_;
    immediate_.reset();
    loadRequest(std::move(r));
  }
  // Each asynchronous load moves one stage per frame: read, build and check, then wait for the gate.
  for (size_t i = 0; i < async_.size(); ++i) {
    // The index and this extra owner stay valid if a call in the loop appends to async_ and the
    // vector reallocates.
    std::shared_ptr<AsyncLoad> load = async_[i];
    // With the gate open, the first three calls bring progress to 0.3, 0.6 and 0.9, and the fourth
    // switches the scene.
    switch (load->stage_) {
      case 0:
        if (!read(load->file_, load->doc_)) {
          load->failed_ = load->done_ = true;
          break;
        }
        load->progress_ = 0.3f;
        load->stage_ = 1;
        break;
      case 1: {
        // Built detached, every fault found before the scene may switch; the build waits for activation.
        Request r{load->name_, load->file_, load->buildIndex_};
        bool ok = build(load->doc_, r, load->built_);
        // The fields were filled inside build(), so nothing points into the JSON any more and its
        // memory can go.
        load->doc_ = json();
        if (!ok) {
          load->failed_ = load->done_ = true;
          break;
        }
        load->progress_ = 0.6f;
        load->stage_ = 2;
        break;
      }
      case 2:
        load->progress_ = 0.9f;
        load->stage_ = 3;
        break;
      default:
        // A closed gate leaves the stage as it is, so it is tested again on each later frame.
        if (!load->allowSceneActivation) break;
        Engine::get().switchScene(load->name_, load->buildIndex_, std::move(load->built_));
        load->built_.clear();
        load->progress_ = 1.0f;
        load->done_ = true;
        break;
    }
  }
  // Removed after the loop so that indices don't shift during it. Failed loads go too, since a
  // failure also sets done_.
  std::erase_if(async_, [](const std::shared_ptr<AsyncLoad>& l) { return l->done_; });
}

}  // namespace tw
