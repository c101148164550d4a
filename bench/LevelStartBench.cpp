// How long a level takes to start: the whole program, from process start to exit, running headless the
// scenario "scene Level_1" / "frames 1", beside the same run with "scene MainMenu" ("ratio" = level / menu,
// the interleaved median of runs taken in turn). The level's nav data comes baked from content/nav.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchRatio.h"

extern char** environ;

namespace {

std::string scratch() {
  static const std::string dir = [] {
    std::filesystem::path d = std::filesystem::temp_directory_path() / ("tw_level_start_" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  return dir;
}

std::string scenario(const char* scene) {
  const std::string path = scratch() + "/" + scene + ".scenario";
  std::ofstream(path) << "scene " << scene << "\nframes 1\n";
  return path;
}

// One headless run of the program on `script`, its output dropped; aborts the benchmark when it fails.
void run(const std::string& script) {
  const std::string store = scratch() + "/store.db";
  const char* argv[] = {TW_TARNWICK_EXE, "--headless", "--fresh-store", "--store", store.c_str(),
                        "--content", TW_CONTENT_DIR, "--scenario", script.c_str(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &quiet, nullptr, const_cast<char**>(argv), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&quiet);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

void BM_LevelStartAgainstMenu(benchmark::State& state) {
  const std::string level = scenario("Level_1"), menu = scenario("MainMenu");
  for (auto _ : state) run(level);
  state.counters["level_ms"] = tw::bench::nanosPerCall([&] { run(level); }, 3) / 1e6;
  state.counters["menu_ms"] = tw::bench::nanosPerCall([&] { run(menu); }, 3) / 1e6;
  state.counters["ratio"] = tw::bench::medianRatio([&] { run(level); }, [&] { run(menu); }, 1, 5);
}
BENCHMARK(BM_LevelStartAgainstMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
