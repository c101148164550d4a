#include "app/Options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/core/FieldCodec.h"

namespace tw {
namespace {

// One line of --help per option, in the order they are listed.
constexpr const char* kUsage =
    "usage: tarnwick [OPTION...]\n"
    "  --help               print this list and exit\n"
    "  --headless           run with no window, at a fixed frame step\n"
    "  --scenario FILE      run a scenario script headless; exits 1 when an expectation fails\n"
    "  --store PATH         the settings store file (default: the user's data folder)\n"
    "  --fresh-store        remove the store file before starting\n"
    "  --seed N             random seed, a whole number from 0 to 18446744073709551615\n"
    "  --fps N              headless frames per second, 1 to 1000 (default 60)\n"
    "  --seconds S          headless run length without a scenario, 0 to 1000000 (default 30)\n"
    "  --content DIR        the content folder\n"
    "  --scene FILE         start in this scene file instead of the boot scene\n"
    "  --width W            window or screen width in pixels, 64 to 16384 (default 1280)\n"
    "  --height H           window or screen height in pixels, 64 to 16384 (default 720)\n"
    "  --screenshot FILE    write a PNG of the window after --after seconds, then exit (needs a display)\n"
    "  --after S            seconds before the screenshot, 0 to 1000000 (default 1)\n"
    "  --autoplay           play from the boot scene through the level variants; headless unless\n"
    "                       --screenshot asks for a window; exits 1 when a variant cannot be completed\n"
    "  --variants N         how many level variants --autoplay plays, 1 to 6 (default 6)\n"
    "  --dev                run as a development build\n"
    "  --gles               ask for an OpenGL ES 3.0 context first, as a phone or a browser has\n"
    "  --bake-nav DIR       build every nav-mesh with Recast and write it to DIR as baked nav data\n";

constexpr double kMaxSeconds = 1e6;
constexpr int kMinPixels = 64, kMaxPixels = 16384;

class Reader {
 public:
  Reader(int argc, char** argv) : argc_(argc), argv_(argv) {}

  bool next() {
    if (++i_ >= argc_) return false;
    option_ = argv_[i_];
    return true;
  }
  std::string_view option() const { return option_; }

  // The option's value; false after saying what was missing.
  bool text(const char* what, std::string& out) {
    if (i_ + 1 >= argc_) return fail(std::string("needs ") + what);
    out = argv_[++i_];
    if (out.empty()) return fail(std::string("needs ") + what + ", not an empty text");
    return true;
  }
  bool real(double lo, double hi, double& out) {
    std::string v;
    if (!text("a number", v)) return false;
    const std::optional<double> d = readDecimal(v);  // decimal only: "0x10" is not sixteen seconds
    if (!d || *d < lo || *d > hi) return range(v, lo, hi);
    out = *d;
    return true;
  }
  bool whole(int lo, int hi, int& out) {
    std::string v;
    if (!text("a whole number", v)) return false;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (*end || errno == ERANGE || n < lo || n > hi) return range(v, lo, hi, "a whole number");
    out = int(n);
    return true;
  }
  bool unsigned64(uint64_t& out) {
    std::string v;
    if (!text("a whole number", v)) return false;
    char* end = nullptr;
    errno = 0;
    // strtoull would take "-1" as the largest value: digits only.
    const bool digits = v.find_first_not_of("0123456789") == std::string::npos;
    const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    if (!digits || *end || errno == ERANGE)
      return fail("takes a whole number from 0 to 18446744073709551615, not \"" + v + "\"");
    out = n;
    return true;
  }
  bool fail(const std::string& why) const {
    std::fprintf(stderr, "tarnwick: %s %s\n", option_, why.c_str());
    return false;
  }

 private:
  bool range(const std::string& v, double lo, double hi, const char* kind = "a number") const {
    char bounds[96];
    std::snprintf(bounds, sizeof bounds, "%s from %g to %g", kind, lo, hi);
    return fail(std::string("takes ") + bounds + ", not \"" + v + "\"");
  }

  int argc_;
  char** argv_;
  int i_ = 0;
  const char* option_ = "";
};

bool readOption(Reader& r, Options& o) {
  const std::string_view a = r.option();
  if (a == "--help") return o.help = true;
  if (a == "--headless") return o.headless = true;
  if (a == "--fresh-store") return o.freshStore = true;
  if (a == "--dev") return o.devBuild = true;
  if (a == "--gles") return o.gles = true;
  if (a == "--autoplay") return o.autoplay = true;
  if (a == "--variants") return r.whole(1, 6, o.variants);
  if (a == "--scenario") return r.text("a scenario file", o.scenario) && (o.headless = true);
  if (a == "--store") return r.text("a path", o.storePath);
  if (a == "--content") return r.text("a folder", o.contentDir);
  if (a == "--scene") return r.text("a scene file", o.sceneFile);
  if (a == "--bake-nav") return r.text("a folder", o.bakeNavDir);
  if (a == "--screenshot") return r.text("a file", o.screenshot);
  if (a == "--seed") {
    uint64_t seed = 0;
    if (!r.unsigned64(seed)) return false;
    o.seed = seed;
    return true;
  }
  if (a == "--fps") return r.whole(1, 1000, o.fps);
  if (a == "--seconds") return r.real(0, kMaxSeconds, o.seconds);
  if (a == "--after") return r.real(0, kMaxSeconds, o.screenshotAfter);
  if (a == "--width") return r.whole(kMinPixels, kMaxPixels, o.width);
  if (a == "--height") return r.whole(kMinPixels, kMaxPixels, o.height);
  r.fail("is not an option");
  std::fputs(kUsage, stderr);
  return false;
}

}  // namespace

const char* usage() { return kUsage; }

std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  Reader r(argc, argv);
  while (r.next())
    if (!readOption(r, o)) return {};
  return o;
}

}  // namespace tw
