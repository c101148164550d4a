// The real program with a window on SDL's offscreen driver: --screenshot writes the picture of the frame shown
// after the given time, at the window's size, and the program exits 0.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace {

std::string run(const std::string& args) {
  return std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + TW_TARNWICK_EXE + " " + args +
         " > /dev/null 2>&1";
}

TEST(WindowedRunTest, ScreenshotOfAFixtureSceneHasTheWindowSizeAndShowsTheScene) {
  std::string dir = testing::TempDir();
  std::string png = dir + "/tw_window_shot.png", store = dir + "/tw_window_shot.db";
  std::filesystem::remove(png);
  std::string args = "--store " + store + " --fresh-store --width 320 --height 200 --after 0.2 --screenshot " + png +
                     " --scene " + std::string(TW_TEST_DIR) + "/fixtures/render_showcase.json";
  ASSERT_EQ(std::system(run(args).c_str()), 0);
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr) << "no PNG at " << png;
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  // Sky at the top (blue over red), ground at the bottom corners (green over blue): rows are top first.
  const unsigned char* top = pixels + (5 * w + w / 2) * 4;
  const unsigned char* bottomLeft = pixels + ((h - 3) * w + 3) * 4;
  EXPECT_GT(top[2], top[0]) << "sky";
  EXPECT_GT(bottomLeft[1], bottomLeft[2]) << "grass";
  stbi_image_free(pixels);
}

// A house-ad video covers the whole window, the canvases under it included, with its close box at the top right.
TEST(WindowedRunTest, AHouseAdVideoIsDrawnOverEverything) {
  std::string dir = testing::TempDir();
  std::string png = dir + "/tw_window_ad.png";
  std::filesystem::remove(png);
  std::string args = "--store " + dir + "/tw_window_ad.db --fresh-store --width 320 --height 200 --after 2.5 "
                     "--screenshot " + png + " --scene " + std::string(TW_TEST_DIR) + "/fixtures/house_ad_video.json";
  ASSERT_EQ(std::system(run(args).c_str()), 0);
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr) << "no PNG at " << png;
  auto at = [&](int x, int y) { return pixels + (y * w + x) * 4; };
  for (auto [x, y] : {std::pair{3, h - 3}, {3, 3}, {w / 2, h - 3}}) {
    const unsigned char* p = at(x, y);
    EXPECT_LT(p[1], 40) << "the green menu shows through at " << x << ", " << y;
  }
  const unsigned char* close = at(w - 16 - 8, 16 + 8);  // inside the 48-pixel grey close box, clear of its X
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(close[c], 77, 20) << "close box, channel " << c;
  stbi_image_free(pixels);
}

TEST(WindowedRunTest, SceneThatDoesNotLoadEndsTheRunWithAnError) {
  std::string dir = testing::TempDir();
  std::string args = "--store " + dir + "/tw_window_bad.db --fresh-store --width 64 --height 64 --after 0.1 "
                     "--screenshot " + dir + "/tw_window_bad.png --scene " + dir + "/no_such_scene.json";
  EXPECT_NE(std::system(run(args).c_str()), 0);
}

TEST(WindowedRunTest, WithoutAWindowTheGameRunsHeadlessAndSaysWhy) {
  std::string dir = testing::TempDir(), out = dir + "/tw_window_none.txt";
  std::string command = "SDL_VIDEODRIVER=offscreen SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so SDL_AUDIODRIVER=dummy " +
                        std::string(TW_TARNWICK_EXE) + " --store " + dir + "/tw_window_none.db --fresh-store --seconds 0.1" +
                        " --scene " + std::string(TW_TEST_DIR) + "/fixtures/render_showcase.json > " + out + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("running headless instead"), std::string::npos) << text;
  EXPECT_NE(text.find("EGL"), std::string::npos) << "names the reason: " << text;
}

}  // namespace
