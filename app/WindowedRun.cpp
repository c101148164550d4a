// The windowed path. Until the renderer is in, it says so and runs headless.
#include <cstdio>

#include "app/Options.h"

namespace tw {

int runWindowed(const Options& options) {
  std::printf("No renderer in this build yet: running headless instead.\n");
  Options headless = options;
  headless.headless = true;
  return runHeadless(headless);
}

}  // namespace tw
