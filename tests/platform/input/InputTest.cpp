// Key state across frames: what a key event between two frames leaves held and down.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace tw::test {
namespace {

struct Frame {
  bool down, held;
};

TEST(KeyState, EventsBetweenTwoFramesLeaveEachKeyInTheStateThePlayerLeftIt) {
  struct Row {
    const char* what;
    bool heldBefore;
    std::vector<const char*> events;  // "down"/"up", in the order they came between the frames
    Frame first, second;
  };
  const Row rows[] = {
      {"a press", false, {"down"}, {true, true}, {false, true}},
      {"a release", true, {"up"}, {false, false}, {false, false}},
      {"a quick tap on one frame", false, {"down", "up"}, {true, true}, {false, false}},
      {"released and pressed again", true, {"up", "down"}, {true, true}, {false, true}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Engine engine;
    Input& input = Input::get();
    if (r.heldBefore) {
      input.pressKey("W");
      input.input();
    }
    for (const char* e : r.events) std::string(e) == "down" ? input.pressKey("W") : input.releaseKey("W");
    input.input();
    EXPECT_EQ(input.keyDown("W"), r.first.down);
    EXPECT_EQ(input.keyHeld("W"), r.first.held);
    input.input();
    EXPECT_EQ(input.keyDown("W"), r.second.down);
    EXPECT_EQ(input.keyHeld("W"), r.second.held);
  }
}

}  // namespace
}  // namespace tw::test
