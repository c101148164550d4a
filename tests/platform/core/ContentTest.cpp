// Reading content files: every reader (scenes, templates, assets, the build list) names the file, the JSON
// pointer and the fault of data it cannot take, logs it once and goes on; deep nesting is refused before
// anything walks it; and every input that once crashed a reader stays here as a regression case.
#include "platform/core/Content.h"

#include <gtest/gtest.h>

#include "../../flow/TempContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneLoader.h"

namespace tw::test {
namespace {

int linesWith(const std::string& text) {
  int n = 0;
  for (const LogLine& l : log::lines()) n += l.text.find(text) != std::string::npos;
  return n;
}

// Nesting `depth` levels of children below a root object.
std::string nestedChildren(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) open += R"({"name": "n", "children": [)", close += "]}";
  return R"({"name": "S", "objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
}

class ContentRead : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setEcho(false);
    log::clear();
  }
  void TearDown() override { log::setEcho(true); }
  Engine engine;
  TempContent content{"content-read"};
};

// A number past the double range is well-formed JSON that no double holds: each reader names its place.
TEST_F(ContentRead, ANumberOutsideTheDoubleRangeIsReportedByEveryReader) {
  const std::string huge = "the number 1e400 is outside the range of a double";
  content.write("scenes/S.json", R"({"name": "S", "objects": [{"name": "A", "position": [1e400, 0, 0]}]})");
  EXPECT_FALSE(engine.scenes().loadFileNow(content::scenePath("S")));
  EXPECT_EQ(linesWith("S.json:/objects/0/position/0: " + huge), 1);

  content.write("templates/T.json", R"({"name": "T", "components": [{"type": "Rigidbody", "mass": -1e400}]})");
  ObjectTemplate t;
  t.name = "T";
  EXPECT_EQ(t.instantiate({}, {}), nullptr);
  EXPECT_EQ(linesWith("T.json:/components/0/mass: the number -1e400"), 1);

  content.write("assets/PlayerBank.json", R"({"type": "PlayerBank", "players": [{"price": 1E+999}]})");
  EXPECT_EQ(content::loadAsset("PlayerBank"), nullptr);
  EXPECT_EQ(linesWith("PlayerBank.json:/players/0/price: the number 1E+999"), 1);

  content.write("build.json", R"({"scenes": ["A", 2e308]})");
  SceneLoader loader;
  EXPECT_TRUE(loader.buildList().empty());
  EXPECT_EQ(linesWith("build.json:/scenes/1: the number 2e308"), 1);
  EXPECT_EQ(log::lines().size(), 4u) << "each fault once";
}

TEST_F(ContentRead, NestingPastTheLimitIsRefusedWithItsPlace) {
  std::string error;
  EXPECT_TRUE(content::parseJson(nestedChildren(100), &error)) << error;
  EXPECT_FALSE(content::parseJson(nestedChildren(3000), &error));
  EXPECT_EQ(error.rfind("/objects/0/children/0/children/0/", 0), 0u) << error;
  EXPECT_NE(error.find(": lists and objects nest deeper than 256 levels"), std::string::npos) << error;
  // 30,000 levels in 60 KB: refused at the limit, long before the text ends.
  EXPECT_FALSE(content::parseJson(std::string(30000, '[') + std::string(30000, ']'), &error));
  EXPECT_EQ(error.substr(error.rfind(": ")), ": lists and objects nest deeper than 256 levels");
}

TEST_F(ContentRead, AFloatFieldPastTheFloatRangeIsRefused) {
  json doc = json::parse(R"({"name": "S", "objects": [{"name": "A", "scale": [1, 1e39, 1],
    "components": [{"type": "Rigidbody", "mass": -3.5e38}]}]})");
  BuildResult r = buildScene(doc, "f.json");
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_EQ(r.errors[0], "f.json:/objects/0/scale/1: the number 1e+39 is outside the range of a float");
  EXPECT_EQ(r.errors[1], "f.json:/objects/0/components/0/mass: the number -3.5e+38 is outside the range of a float");
}

TEST_F(ContentRead, AFolderIsNotAFile) {
  std::string error;
  EXPECT_FALSE(content::readJson(content::root() + "/scenes", &error));
  EXPECT_EQ(error, "is a folder, not a file");
}

// A device never ends (--scene /dev/zero), and a file past its kind's limit would crowd the phone's memory: both
// are refused before they are read, with the reason.
TEST_F(ContentRead, ReadsAreCappedAndOnlyFilesAreRead) {
  std::string error;
  EXPECT_FALSE(content::readJson("/dev/zero", &error));
  EXPECT_EQ(error, "is not a regular file (a device, a pipe or a socket)");
  const std::string path = content::root() + "/scenes/eleven.json";
  content.write("scenes/eleven.json", "[1, 2, 3, 4]");
  EXPECT_EQ(content::readFile(path, 12, &error), std::optional<std::string>("[1, 2, 3, 4]"));
  EXPECT_FALSE(content::readFile(path, 11, &error));
  EXPECT_EQ(error, "holds more than 11 bytes, the most a file of its kind may");
}

// Inputs that once crashed a reader (found by fuzzing and by hand), each with the message it now gets.
// reader: "scene" builds a scene file, "template" a template tree, "asset" fills a data asset.
struct Regression {
  const char* reader;
  std::string input;
  const char* message;
};

TEST_F(ContentRead, InputsThatOnceCrashedAreReportedAndSkipped) {
  const Regression cases[] = {
      {"scene", R"({"name":"S","objects":[{"name":"A","rotation":[0,1e400,0]}]})",
       "x.json:/objects/0/rotation/1: the number 1e400 is outside the range of a double"},
      {"scene", nestedChildren(3000), "nest deeper than 256 levels"},
      {"scene", [] { std::string s; for (int i = 0; i < 30000; ++i) s += R"({"a":)"; return s; }(), "nest deeper than 256 levels"},
      {"scene", R"({"name":"S","objects":[{"name":"A","position":[3e38,1e300,0]}]})",
       "x.json:/objects/0/position/1: the number 1e+300 is outside the range of a float"},
      {"template", R"({"name":"T","components":[{"type":"Text","fontSize":1e400}]})",
       "x.json:/components/0/fontSize: the number 1e400 is outside the range of a double"},
      {"asset", R"({"type":"PlayerBank","players":[{"maxHealth":1e39}]})",
       "x.json:/players/0/maxHealth: the number 1e+39 is outside the range of a float"},
  };
  for (const Regression& c : cases) {
    log::clear();
    std::string error;
    auto doc = content::parseJson(c.input, &error);
    std::vector<std::string> messages;
    if (!doc) {
      messages.push_back(content::fileMessage("x.json", error));
    } else if (std::string_view(c.reader) == "asset") {
      EXPECT_EQ(content::makeAsset(std::move(*doc), "x.json"), nullptr);
      for (const LogLine& l : log::lines()) messages.push_back(l.text);
    } else {
      BuildResult r = std::string_view(c.reader) == "scene" ? buildScene(*doc, "x.json") : buildTree(*doc, "x.json");
      EXPECT_TRUE(r.roots.empty());
      messages = r.errors;
    }
    ASSERT_EQ(messages.size(), 1u) << c.input.substr(0, 200);
    EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0].substr(0, 300);
  }
}

}  // namespace
}  // namespace tw::test
