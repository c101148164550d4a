#include "app/Options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tw {

std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs %s\n", argv[i], what);
        return nullptr;
      }
      return argv[++i];
    };
    auto number = [&](const char* what, double& out) {
      const char* v = value(what);
      if (!v) return false;
      char* end = nullptr;
      out = std::strtod(v, &end);
      if (!end || *end) {
        std::fprintf(stderr, "%s: \"%s\" is not a number\n", std::string(a).c_str(), v);
        return false;
      }
      return true;
    };
    double d = 0;
    if (a == "--headless") o.headless = true;
    else if (a == "--fresh-store") o.freshStore = true;
    else if (a == "--dev") o.devBuild = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--variants") { if (!number("a number", d) || d < 1 || d > 6) return {}; o.variants = int(d); }
    else if (a == "--scenario") { const char* v = value("a file"); if (!v) return {}; o.scenario = v; o.headless = true; }
    else if (a == "--store") { const char* v = value("a path"); if (!v) return {}; o.storePath = v; }
    else if (a == "--content") { const char* v = value("a folder"); if (!v) return {}; o.contentDir = v; }
    else if (a == "--scene") { const char* v = value("a scene file"); if (!v) return {}; o.sceneFile = v; }
    else if (a == "--screenshot") { const char* v = value("a file"); if (!v) return {}; o.screenshot = v; }
    else if (a == "--seed") { if (!number("a number", d)) return {}; o.seed = unsigned(d); }
    else if (a == "--fps") { if (!number("a number", d) || d < 1 || d > 1000) return {}; o.fps = int(d); }
    else if (a == "--seconds") { if (!number("a number", d) || d < 0) return {}; o.seconds = d; }
    else if (a == "--after") { if (!number("a number", d) || d < 0) return {}; o.screenshotAfter = d; }
    else if (a == "--width") { if (!number("a number", d) || d < 64) return {}; o.width = int(d); }
    else if (a == "--height") { if (!number("a number", d) || d < 64) return {}; o.height = int(d); }
    else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return {};
    }
  }
  return o;
}

}  // namespace tw
