// SceneLoader: loads a scene by name or build index, at once or asynchronously.
// Every load replaces the current scene; only objects marked to survive remain. A load asked for during a
// frame switches at the end of that frame (phase 6); one asked for outside a frame, at the end of the next.
// An asynchronous load reads, parses and builds the scene over three frames (progress 0.3, 0.6, 0.9);
// while its activation gate is closed progress stops at 0.9 and the scene does not switch. The scene is built
// once, detached, and that build is what activation brings to life.
// A scene file with errors does not load: every fault is logged with file and place, and the current scene stays.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Reflection.h"

namespace tw {

class AsyncLoad {
 public:
  float progress() const { return progress_; }   // 0 to 1
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;              // the activation gate

 private:
  friend class SceneLoader;
  std::string name_, file_;
  int buildIndex_ = -1;
  int stage_ = 0;
  float progress_ = 0;
  bool done_ = false, failed_ = false;
  json doc_;                   // read at stage 0, dropped once built
  std::vector<ObjectId> built_;  // the detached roots built and checked at stage 1
};

// The scene names of a build list file {"scenes": [NAME...]}, faults logged with `path`; an entry that is not a
// name keeps its index and loads nothing.
std::vector<std::string> buildListFrom(const json& doc, const std::string& path);

class SceneLoader {
 public:
  explicit SceneLoader(std::vector<std::string> buildList = {});
  ~SceneLoader();

  void load(std::string_view name);
  void load(int buildIndex);
  std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> loadAsync(int buildIndex);
  // Loads at once, outside the frame loop: used to start the game and by tests. Returns false on errors.
  bool loadNow(std::string_view name);
  bool loadNow(int buildIndex);
  bool loadFileNow(const std::string& path);

  // Build list: scene names in build-index order (content/build.json unless given).
  const std::vector<std::string>& buildList() const { return buildList_; }
  int indexOf(std::string_view name) const;   // -1 when not in the build list
  bool pending() const { return bool(immediate_) || !async_.empty(); }

  // Engine phase 6.
  void endFrame();

 private:
  struct Request {
    std::string name, file;
    int buildIndex = -1;
  };
  bool resolve(std::string_view name, Request& out) const;
  bool resolve(int index, Request& out) const;
  std::shared_ptr<AsyncLoad> startAsync(const Request& r);
  // Reads a scene file; false after logging why.
  static bool read(const std::string& file, json& doc);
  // Builds a read scene detached and checks it: false (every fault logged, nothing kept) when it has errors.
  // An empty `name` is taken from the file.
  bool build(const json& doc, Request& r, std::vector<ObjectId>& built) const;
  // Read, build and switch: the one way every load at once goes.
  bool loadRequest(Request r);

  std::vector<std::string> buildList_;
  std::unique_ptr<Request> immediate_;
  std::vector<std::shared_ptr<AsyncLoad>> async_;
};

}  // namespace tw
