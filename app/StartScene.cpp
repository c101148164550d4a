// The scene a run starts in: a scene file named with --scene (fixtures, screenshots), else the boot scene.
#include "app/Options.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace tw {

bool loadStartScene(const Options& o) {
  SceneLoader& loader = Engine::get().scenes();
  if (!o.sceneFile.empty()) {
    if (loader.loadFileNow(o.sceneFile)) return true;
    log::error("The scene file " + o.sceneFile + " could not be loaded");
    return false;
  }
  if (loader.buildList().empty() || !loader.loadNow(loader.buildList().front())) {
    log::error("The boot scene could not be loaded");
    return false;
  }
  return true;
}

}  // namespace tw
