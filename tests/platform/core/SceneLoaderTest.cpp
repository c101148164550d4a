/*
 * Runs the scene loader on a temporary content folder and checks when the current scene changes:
 * at once with loadNow, at the end of a frame with load, and with loadAsync after some frames and
 * once its gate is open. The content root and the log echo are shared by the whole process, so the
 * fixture changes them in SetUp and puts them back in TearDown. A refused load leaves the current
 * scene in place and logs its reason, which later tests read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Component.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"

namespace tw {
namespace {

constexpr double kFrame = 1.0 / 60;

// Counts how many times scene data made it, so a test can tell how often a scene was built.
class BuiltCount : public Behaviour {
  TW_CLASS(BuiltCount, Behaviour)
 public:
  // Static, because the build under test waits detached and no lookup can reach its instance. A
  // test sets it to 0 before the load it counts.
  static inline int made = 0;
  BuiltCount() { ++made; }
};
// There are no fields to bind, but scene data still has to find the class by its name.
TW_BIND(BuiltCount) {}

// A content folder of its own: two scenes and a broken one.
class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("tw-loader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The order gives the build indexes: First is 0, Second 1, Broken 2.
    write("build.json", R"({"scenes": ["First", "Second", "Broken"]})");
    write("scenes/First.json", R"({"name": "First", "objects": [{"name": "One"}]})");
    write("scenes/Second.json", R"({"name": "Second", "objects": [{"name": "Two"}]})");
    write("scenes/Broken.json", R"({"name": "Broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    savedRoot = content::root();
    content::setRoot(dir.string());
    // Made after the root is set, so whatever the engine reads from content comes from this
    // folder.
    engine = std::make_unique<Engine>();
    log::setEcho(false);
  }
  void TearDown() override {
    // The engine goes first, while its content folder still exists and is still the root.
    engine.reset();
    content::setRoot(savedRoot);
    log::setEcho(true);
    std::filesystem::remove_all(dir);
  }
  // The stream is a temporary, so the file is written out and closed by the end of the statement
  // and can be loaded right after.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

  std::filesystem::path dir;
  std::string savedRoot;
  std::unique_ptr<Engine> engine;
};

TEST_F(Loader, LoadsByNameOrIndexAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine->scenes().loadNow("First"));
  EXPECT_EQ(engine->sceneBuildIndex(), 0);
  engine->scenes().load(1);
  EXPECT_EQ(engine->sceneName(), "First");
  engine->frame(kFrame);
  EXPECT_EQ(engine->sceneName(), "Second");
  EXPECT_EQ(engine->findByPath("One"), nullptr);
  EXPECT_NE(engine->findByPath("Two"), nullptr);
}

TEST_F(Loader, AsyncProgressStopsAtNineTenthsWhileTheGateIsClosed) {
  ASSERT_TRUE(engine->scenes().loadNow("First"));
  auto load = engine->scenes().loadAsync("Second");
  load->allowSceneActivation = false;
  // Far more frames than the three it takes to reach 0.9, so it is the gate that holds the load
  // back.
  for (int i = 0; i < 30; ++i) engine->frame(kFrame);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine->sceneName(), "First");
  load->allowSceneActivation = true;
  engine->frame(kFrame);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(engine->sceneName(), "Second");
}

TEST_F(Loader, AnAsyncLoadBuildsTheSceneOnceAndActivatesThatBuild) {
  // This scene is not in build.json, so loading by name works for a file outside the build list.
  write("scenes/Counted.json", R"({"name": "Counted", "objects": [{"name": "C", "components": [{"type": "BuiltCount"}]}]})");
  ASSERT_TRUE(engine->scenes().loadNow("First"));
  BuiltCount::made = 0;
  auto load = engine->scenes().loadAsync("Counted");
  load->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) engine->frame(kFrame);
  EXPECT_EQ(BuiltCount::made, 1) << "built and checked while the gate is closed";
  EXPECT_EQ(engine->findByPath("C"), nullptr) << "the build waits detached";
  load->allowSceneActivation = true;
  engine->frame(kFrame);
  ASSERT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_EQ(BuiltCount::made, 1) << "activation brings the checked build to life instead of building again";
  SceneObject* c = engine->findByPath("C");
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->getComponent<BuiltCount>(), nullptr);
  EXPECT_EQ(engine->findByPath("One"), nullptr);
}

TEST_F(Loader, AProgressReportRisesFrameByFrame) {
  auto load = engine->scenes().loadAsync("Second");
  std::vector<float> seen;
  // The limit of 10 ends the loop if the load never finishes; the list check below then fails.
  while (!load->isDone() && seen.size() < 10) {
    engine->frame(kFrame);
    seen.push_back(load->progress());
  }
  // Three frames of progress, then activation in the fourth. The floats are compared exactly, so a
  // running sum of 0.3f in the loader could fail here by rounding.
  EXPECT_EQ(seen, (std::vector<float>{0.3f, 0.6f, 0.9f, 1.0f}));
}

TEST_F(Loader, ABrokenOrMissingSceneDoesNotLoadAndTheCurrentOneStays) {
  ASSERT_TRUE(engine->scenes().loadNow("First"));
  size_t objects = engine->objectCount();
  EXPECT_FALSE(engine->scenes().loadNow("Broken"));
  EXPECT_FALSE(engine->scenes().loadNow("Nowhere"));
  // Past the end of the three-entry list. load reports nothing back here, so the checks after the
  // frames have to show that it had no effect.
  engine->scenes().load(17);
  auto failed = engine->scenes().loadAsync("Broken");
  for (int i = 0; i < 5; ++i) engine->frame(kFrame);
  // A failed load is done as well, so code that waits for isDone() does not hang but has to ask
  // failed() too.
  EXPECT_TRUE(failed->isDone());
  EXPECT_TRUE(failed->failed());
  EXPECT_EQ(engine->sceneName(), "First");
  EXPECT_EQ(engine->objectCount(), objects);
}

TEST_F(Loader, ANameThatLeavesTheSceneFolderIsRefused) {
  // The name would lead to build.json, which does exist, so a missing file is not what makes this
  // fail.
  EXPECT_FALSE(engine->scenes().loadNow("../build"));
}

// Counts the log lines that hold both texts, in either order; each comparison adds 0 or 1.
int linesWith(const std::string& a, const std::string& b = "") {
  int n = 0;
  for (const LogLine& l : log::lines()) n += l.text.find(a) != std::string::npos && l.text.find(b) != std::string::npos;
  return n;
}

// Each refused load says what is wrong, once: the index past the list, a name too long for the file system, a
// folder given as a scene file.
TEST_F(Loader, ARefusedLoadSaysWhy) {
  log::clear();
  EXPECT_FALSE(engine->scenes().loadNow(7));
  EXPECT_EQ(linesWith("Scene #7 cannot be loaded: the build list has 3 scenes"), 1);
  EXPECT_FALSE(engine->scenes().loadNow(std::string(300, 'n')));
  EXPECT_EQ(linesWith("cannot be loaded", "File name too long"), 1);
  // No frame runs after this call, so load has to check the name and log the reason at once,
  // although the switch itself would wait.
  engine->scenes().load(std::string(4000, 'n'));  // from scene data, as SelectScene asks
  // One line from loadNow above and one from load.
  EXPECT_EQ(linesWith("cannot be loaded", "File name too long"), 2);
  std::filesystem::create_directories(dir / "scenes" / "Folder.json");
  EXPECT_FALSE(engine->scenes().loadFileNow((dir / "scenes" / "Folder.json").string()));
  EXPECT_EQ(linesWith("Folder.json: is a folder, not a file"), 1);
}

TEST_F(Loader, BuildListEntriesThatAreNotNamesAreNamedAndKeepTheirIndex) {
  log::clear();
  std::vector<std::string> list = buildListFrom(json::parse(R"({"scenes": ["First", 3, null, "Second"]})"), "b.json");
  // A bad entry becomes an empty name instead of being dropped; otherwise Second would move from
  // index 3 to 1.
  EXPECT_EQ(list, (std::vector<std::string>{"First", "", "", "Second"}));
  EXPECT_EQ(linesWith("b.json:/scenes/1: expected a scene name, found an integer"), 1);
  EXPECT_EQ(linesWith("b.json:/scenes/2: expected a scene name, found null"), 1);
  EXPECT_EQ(log::lines().size(), 2u);
}

}  // namespace
}  // namespace tw
