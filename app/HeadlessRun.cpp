// The headless path: a fixed frame step, no window, the same engine and content.
#include <cstdio>
#include <filesystem>

#include "app/Autopilot.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingsStore.h"
#include "platform/nav/NavSystem.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/SocialClient.h"
#include "platform/services/WallClock.h"

namespace tw {

std::unique_ptr<SettingsStore> openStore(const Options& o) {
  std::string path = o.storePath.empty() ? SettingsStore::defaultPath() : o.storePath;
  if (o.freshStore) {
    std::error_code ec;
    // Files only: a folder or a link named by mistake is left for the store to refuse.
    for (const char* suffix : {"", "-wal", "-shm"})
      if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path + suffix, ec)))
        std::filesystem::remove(path + suffix, ec);
  }
  return std::make_unique<SettingsStore>(path);
}

void prepareRun(const Options& o) {
  if (!o.contentDir.empty()) content::setRoot(o.contentDir);
  // The generator takes 32 bits: a seed below 2^32 is used as it is, a larger one folded into them.
  if (o.seed) random::seed(uint32_t(*o.seed ^ (*o.seed >> 32)));
}

// The autopilot's run: as long as it plays, with a ceiling well above six variants' time limits.
int runAutoplay(const Options& o, double step) {
  Engine& engine = Engine::get();
  Autopilot pilot(o.variants);
  const long ceiling = std::lround((60 + 320.0 * o.variants) * o.fps);
  for (long i = 0; i < ceiling && !engine.app().quitRequested && pilot.step(); ++i) engine.frame(step);
  engine.store().save();
  if (pilot.succeeded()) return 0;
  if (pilot.failure().empty()) std::printf("Autoplay FAILED: still playing in scene \"%s\" when the run ran out\n", engine.sceneName().c_str());
  return 1;
}

int runHeadless(const Options& o) {
  prepareRun(o);
  // A scenario drives the ad networks itself: nothing loads or plays until a line of it says so.
  // The social client waits for the script's answers and the wall clock starts at 2026-01-01T00:00:00Z.
  if (!o.scenario.empty()) {
    ads::setDefaultAdNetworkKind(ads::AdNetworkKind::Scripted);
    social::setDefaultSocialClientKind(social::SocialClientKind::Scripted);
    setDefaultWallClockKind(WallClockKind::Scripted);
  }
  Engine engine(openStore(o));
  engine.app().headless = true;
  engine.app().developmentBuild = o.devBuild;
  engine.app().screenWidth = o.width;
  engine.app().screenHeight = o.height;
  engine.system<NavSystem>().bakeFolder = o.bakeNavDir;
  if (!o.scenario.empty()) return runScenarioFile(o.scenario, o.fps).ok() ? 0 : 1;

  const double step = 1.0 / o.fps;
  if (!loadStartScene(o)) return 1;
  if (o.autoplay) return runAutoplay(o, step);
  long frames = std::lround(o.seconds * o.fps);
  for (long i = 0; i < frames && !engine.app().quitRequested; ++i) engine.frame(step);
  engine.store().save();
  std::printf("Headless run ended after %.1f s in scene \"%s\"\n", engine.clock().realTime(), engine.sceneName().c_str());
  return 0;
}

}  // namespace tw
