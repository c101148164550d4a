// The command line of the tarnwick program.
//   tarnwick [--help] [--headless] [--scenario FILE] [--store PATH] [--fresh-store] [--seed N] [--fps N]
//            [--seconds N] [--content DIR] [--width W] [--height H] [--screenshot FILE --after SECONDS]
//            [--scene FILE] [--dev] [--gles] [--autoplay [--variants N]] [--bake-nav DIR]
// Every value is checked (a finite number in the option's range, a text that is not empty); a bad one or an
// unknown option is named on standard error and the program exits 2.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tw {

struct Options {
  bool help = false;            // --help: print the usage and exit 0
  bool headless = false;        // no window, fixed frame step
  std::string scenario;         // script to run headless
  std::string storePath;        // settings store file; the user's data folder when empty
  bool freshStore = false;      // remove the store file first (tests)
  std::optional<uint64_t> seed; // random seed
  int fps = 60;                 // headless frames per second
  double seconds = 30;          // headless run length without a scenario
  std::string contentDir;       // content folder override
  int width = 1280, height = 720;
  std::string screenshot;       // PNG to write...
  double screenshotAfter = 1;   // ...after this many seconds, then exit
  bool devBuild = false;        // --dev: the development-build flag
  bool gles = false;            // --gles: the window asks for OpenGL ES 3.0 before desktop OpenGL; default off
  std::string sceneFile;        // scene file to start in instead of the boot scene; none by default
  bool autoplay = false;        // --autoplay: the autopilot plays from the boot scene (with --screenshot in a
                                // window: the picture is taken when the first complete screen shows)
  int variants = 6;             // --variants N: how many level variants it plays
  std::string bakeNavDir;       // --bake-nav DIR: nav-meshes built are written there as baked data; none by default
};

// Parses argv; on a bad option prints why (and the usage, for an unknown one) and returns nothing.
std::optional<Options> parseOptions(int argc, char** argv);
// The --help text: one line per option.
const char* usage();

// Runs with a window and renderer; returns the exit code. Falls back to headless when no window can open.
int runWindowed(const Options& options);
// Runs the game from the boot scene with no window for options.seconds, or a scenario.
int runHeadless(const Options& options);
// Loads the scene a run starts in (options.sceneFile, else build index 0) into the current engine, at once;
// false after logging why when it does not load.
bool loadStartScene(const Options& options);

}  // namespace tw
