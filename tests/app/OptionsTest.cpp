// The command line: every value checked, with a message and exit 2; --help; runs that cannot do what was
// asked (a folder as scenario, a screenshot with no display) fail and say so.
#include "app/Options.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tw {
namespace {

std::optional<Options> parse(std::vector<std::string> args) {
  // parseOptions() gets its arguments as main() would, program name first. The insertion comes
  // before the pointers are collected, because it may move the strings; after that args stays
  // unchanged, so the pointers hold during the call.
  args.insert(args.begin(), "tarnwick");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return parseOptions(int(argv.size()), argv.data());
}

TEST(Options, BadValuesAreRefused) {
  const std::vector<std::vector<std::string>> refused = {
      {"--fps", "0"}, {"--fps", "-5"}, {"--fps", "inf"}, {"--fps", "nan"}, {"--fps", "1001"}, {"--fps", "30.5"},
      {"--seconds", "-1"}, {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "1e400"},
      {"--width", "0"}, {"--width", "nan"}, {"--width", "1e12"}, {"--height", "-10"}, {"--height", "63"},
      {"--after", "-1"}, {"--after", "nan"}, {"--seed", "-1"}, {"--seed", "1e20"}, {"--seed", "nan"},
      {"--seed", "18446744073709551616"}, {"--seed", "+3"}, {"--seed", ""}, {"--store", ""}, {"--scenario", ""},
      {"--content", ""}, {"--variants", "0"}, {"--variants", "7"}, {"--fps"}, {"--store"}, {"--bogus"}, {"extra"},
  };
  for (const auto& args : refused) {
    std::string shown;
    for (const std::string& a : args) shown += "[" + a + "] ";
    EXPECT_FALSE(parse(args)) << shown;
  }
}

TEST(Options, GoodValuesAreTaken) {
  auto o = parse({"--seed", "18446744073709551615", "--fps", "1000", "--seconds", "0", "--width", "64", "--height",
                  "16384", "--after", "2.5", "--store", "s.db"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->seed, std::optional<uint64_t>(18446744073709551615ull));
  EXPECT_EQ(o->fps, 1000);
  EXPECT_EQ(o->seconds, 0);
  EXPECT_EQ(o->width, 64);
  EXPECT_EQ(o->height, 16384);
  EXPECT_EQ(o->screenshotAfter, 2.5);
  EXPECT_EQ(o->storePath, "s.db");
  EXPECT_FALSE(o->gles);
  EXPECT_TRUE(parse({"--gles"})->gles);
  EXPECT_EQ(parse({"--seed", "0"})->seed, std::optional<uint64_t>(0));
}

struct Outcome {
  int exitCode;
  std::string output;
};

// Runs the built program through the shell. By default SDL gets its offscreen and dummy drivers,
// so neither a screen nor a sound device is needed.
Outcome tarnwick(const std::string& args, const std::string& env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy") {
  const std::string out = testing::TempDir() + "/tw_options_run.txt";
  // Each run overwrites the same file. The 2>&1 stands after the file redirection so that error
  // messages land there too.
  const int status = std::system((env + " " + TW_TARNWICK_EXE + " " + args + " > " + out + " 2>&1").c_str());
  std::ifstream in(out);
  // WEXITSTATUS means something only if WIFEXITED holds; -1 marks a run that did not end normally.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
}

TEST(Options, TheProgramSaysWhatIsWrongAndExitsAsItShould) {
  Outcome help = tarnwick("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--scenario", "--store", "--fresh-store", "--seed", "--fps", "--seconds",
                             "--content", "--scene", "--width", "--height", "--screenshot", "--after", "--autoplay", "--variants", "--dev", "--gles", "--bake-nav", "--help"})
    EXPECT_NE(help.output.find(std::string("\n  ") + option + " "), std::string::npos) << option;

  Outcome unknown = tarnwick("--frobnicate");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.output.find("--frobnicate is not an option"), std::string::npos) << unknown.output;
  EXPECT_NE(unknown.output.find("usage: tarnwick"), std::string::npos);

  Outcome fps = tarnwick("--headless --fps 0");
  EXPECT_EQ(fps.exitCode, 2);
  EXPECT_NE(fps.output.find("--fps takes a whole number from 1 to 1000, not \"0\""), std::string::npos) << fps.output;

  const std::string store = " --store " + testing::TempDir() + "/tw_options.db --fresh-store";
  Outcome folder = tarnwick("--scenario " + testing::TempDir() + store);
  EXPECT_NE(folder.exitCode, 0);
  EXPECT_NE(folder.output.find("it is a folder, not a file"), std::string::npos) << folder.output;
  Outcome device = tarnwick("--scenario /dev/null" + store);
  EXPECT_NE(device.exitCode, 0);
  EXPECT_NE(device.output.find("/dev/null: it is not a regular file"), std::string::npos) << device.output;

  Outcome hex = tarnwick("--headless --seconds 0x10");
  EXPECT_EQ(hex.exitCode, 2) << "a hex number is not read as sixteen seconds";
  EXPECT_NE(hex.output.find("--seconds takes a number from 0 to 1e+06, not \"0x10\""), std::string::npos) << hex.output;

  Outcome shot = tarnwick("--screenshot " + testing::TempDir() + "/tw_options.png" + store,
                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(shot.exitCode, 1);
  EXPECT_NE(shot.output.find("no screenshot can be taken"), std::string::npos) << shot.output;
}

}  // namespace
}  // namespace tw
