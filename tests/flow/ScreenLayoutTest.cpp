// The menu screens as shipped fit every screen we build for, landscape and portrait: each screen is drawn
// off-screen at 1920 x 1080, 1280 x 720, 1080 x 1920 and 720 x 1280, and every active button and text must lie
// inside the screen, every text's lines must fit its rectangle, no two texts overlap (a balance over a title),
// and no two buttons a player can press overlap; while a popup shows, only its own buttons can be pressed. In a
// level, the HUD's parts lie apart, and the dialogue boxes cover none of the HUD a player
// needs while they show.
// With TW_DUMP_DIR set, each drawn screen is also written there as a PNG, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "flow/AvatarSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/GlContext.h"
#include "platform/render/Pictures.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/render/Font.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw {
namespace {

struct ScreenSize {
  int width, height;
};
constexpr ScreenSize kSizes[] = {{1920, 1080}, {1280, 720}, {1080, 1920}, {720, 1280}, {824, 1830}};
constexpr float kSlack = 0.5f;  // canvas units of rounding allowed at an edge

std::string show(const Rect& r) {
  std::ostringstream o;
  o << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
  return o.str();
}

bool inside(const Rect& r, const Rect& bounds) {
  return r.x >= bounds.x - kSlack && r.y >= bounds.y - kSlack && r.x + r.width <= bounds.x + bounds.width + kSlack &&
         r.y + r.height <= bounds.y + bounds.height + kSlack;
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width - kSlack && b.x < a.x + a.width - kSlack && a.y < b.y + b.height - kSlack &&
         b.y < a.y + a.height - kSlack;
}

// The faults of a text: lines wider than its rectangle, or more lines than its rectangle is tall.
std::string textFault(const Text& text, const Canvas& canvas) {
  const Rect r = text.object().getComponent<RectTransform>()->rectInCanvas();
  float pxPerUnit = canvas.scaleFactor() * r.height / std::max(1e-3f, text.object().getComponent<RectTransform>()->size().y);
  float pixels = float(text.fontSize) * pxPerUnit;
  const render::FontAtlas* atlas = render::Font::game().atlas(render::Font::atlasSizeFor(pixels));
  if (!atlas) return "no font";
  float k = pixels / float(atlas->pixelSize);
  float widthPx = r.width * canvas.scaleFactor(), heightPx = r.height * canvas.scaleFactor();
  std::vector<render::TextLine> lines = render::layoutText(*atlas, text.text, widthPx, k);
  for (const render::TextLine& line : lines)
    if (line.width > widthPx + 1) return "a line " + std::to_string(line.width) + " px wide in " + std::to_string(widthPx);
  float block = atlas->lineHeight * k * float(lines.size());
  if (block > heightPx + 1) return std::to_string(lines.size()) + " lines " + std::to_string(block) + " px tall in " + std::to_string(heightPx);
  return "";
}

// What is on the screen's canvases now, checked; `state` names the screen's state in failures. Under a popup
// the texts behind it may overlap its own.
void checkScreen(Engine& engine, const std::string& state, bool popup) {
  auto& ui = engine.system<UiSystem>();
  std::vector<Button*> pressable;
  std::vector<Text*> shown;
  int buttons = 0, texts = 0;
  for (Canvas* canvas : ui.canvasesInDrawOrder()) {
    const float s = canvas->scaleFactor();
    const Rect screen{0, 0, float(engine.app().screenWidth) / s, float(engine.app().screenHeight) / s};
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
      if (!o.activeSelf()) return;
      auto* rt = o.getComponent<RectTransform>();
      if (auto* b = o.getComponent<Button>(); b && b->enabled() && rt) {
        ++buttons;
        EXPECT_TRUE(inside(rt->rectInCanvas(), screen)) << state << ": button " << o.path() << " at " << show(rt->rectInCanvas());
        if (ui::whyNotPressable(*b).empty()) pressable.push_back(b);
      }
      if (auto* t = o.getComponent<Text>(); t && t->enabled() && rt && !t->text.empty()) {
        ++texts;
        shown.push_back(t);
        EXPECT_TRUE(inside(rt->rectInCanvas(), screen)) << state << ": text " << o.path() << " at " << show(rt->rectInCanvas());
        std::string fault = textFault(*t, *canvas);
        EXPECT_EQ(fault, "") << state << ": text " << o.path() << " \"" << t->text << "\"";
      }
      for (SceneObject* child : o.children()) walk(*child);
    };
    walk(canvas->object());
  }
  EXPECT_GT(buttons + texts, 0) << state << ": nothing on screen";
  for (size_t i = 0; i < shown.size() && !popup; ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      Rect a = shown[i]->object().getComponent<RectTransform>()->rectInCanvas();
      Rect b = shown[j]->object().getComponent<RectTransform>()->rectInCanvas();
      EXPECT_FALSE(overlap(a, b)) << state << ": text " << shown[i]->object().path() << " " << show(a) << " overlaps "
                                  << shown[j]->object().path() << " " << show(b);
    }
  for (size_t i = 0; i < pressable.size(); ++i)
    for (size_t j = i + 1; j < pressable.size(); ++j) {
      Rect a = pressable[i]->object().getComponent<RectTransform>()->rectInCanvas();
      Rect b = pressable[j]->object().getComponent<RectTransform>()->rectInCanvas();
      EXPECT_FALSE(overlap(a, b)) << state << ": " << pressable[i]->object().path() << " " << show(a) << " overlaps "
                                  << pressable[j]->object().path() << " " << show(b);
    }
}

class ScreenLayout : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    render::WindowSpec want;
    want.title = "layout test";
    want.width = GetParam().width, want.height = GetParam().height;
    want.visible = false, want.vsync = false, want.resizable = false;
    want.preferEs = render_test::testsWantGlEs();
    gl_ = render::GlContext::open(want);  // drawn when a context can be made; the checks hold either way
  }

  // Loads `scene` on a fresh store at this size, lets it start, and checks it (after `then`, if given).
  void check(const std::string& scene, const std::function<void(Engine&)>& then = {}, const std::string& state = "",
             bool popup = false) {
    Engine engine;
    engine.app().screenWidth = GetParam().width;
    engine.app().screenHeight = GetParam().height;
    engine.app().headless = !gl_;
    ASSERT_TRUE(engine.scenes().loadNow(scene)) << scene;
    frames(engine, 2);
    if (then) then(engine), frames(engine, 1);
    std::string name = scene + (state.empty() ? "" : " " + state) + " at " + std::to_string(GetParam().width) + " x " +
                       std::to_string(GetParam().height);
    checkScreen(engine, name, popup);
    if (const char* dir = std::getenv("TW_DUMP_DIR"); dir && gl_) {
      std::string file = std::string(dir) + "/" + scene + (state.empty() ? "" : "-" + state) + "-" +
                         std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
      render::writeScreenshot(file);
    }
  }
  void frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }

  std::unique_ptr<render::GlContext> gl_;
};

TEST_P(ScreenLayout, BootAndLoadingScreensFit) {
  check("Boot");
  check("Loading");
}

TEST_P(ScreenLayout, MainMenuFitsWithItsDailyCalendarAndSettingsPanelOrNeither) {
  // A first run opens the daily calendar over the menu; the menu itself is checked once it is closed.
  auto closeDaily = [](Engine& e) { e.findByPath("MenuCanvas/Daily/Canvas")->SetActive(false); };
  check("MainMenu", {}, "daily", true);
  check("MainMenu", closeDaily);
  check("MainMenu", [&](Engine& e) {
    closeDaily(e);
    e.findByPath("MenuCanvas/SettingsPanel")->SetActive(true);
  }, "settings", true);
}

TEST_P(ScreenLayout, LevelSelectionFitsWithEveryLevelOpen) {
  check("LevelSelection", [](Engine& e) {
    for (int n = 1; n <= 6; ++n)
      if (SceneObject* play = e.findByPath("LevelCanvas/Levels/Level" + std::to_string(n) + "/Play")) play->SetActive(true);
  });
}

// A panel that runs to the very edge of the screen reads as cut off: the rider screen's card, detail panel and
// browse buttons keep a margin from every edge.
void expectMargin(Engine& engine, const char* path, float margin) {
  SceneObject* o = engine.findByPath(path);
  ASSERT_NE(o, nullptr) << path;
  const Canvas* canvas = engine.findByPath("RiderCanvas")->getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr) << path;
  const float s = canvas->scaleFactor();
  const Rect r = o->getComponent<RectTransform>()->rectInCanvas();
  const Rect within{margin, margin, float(engine.app().screenWidth) / s - 2 * margin,
                    float(engine.app().screenHeight) / s - 2 * margin};
  EXPECT_TRUE(inside(r, within)) << path << " at " << show(r) << " comes within " << margin << " of the edge";
}

TEST_P(ScreenLayout, RiderScreenFitsForOwnedAndLockedRidersAndTheOutOfCashPopup) {
  check("RiderSelection", [](Engine& e) {
    for (const char* part : {"RiderCanvas/RiderScreen/Riders/Ranger", "RiderCanvas/RiderScreen/Details/RangerDetail",
                             "RiderCanvas/RiderScreen/LeftKey", "RiderCanvas/RiderScreen/RightKey"})
      expectMargin(e, part, 32);
  }, "owned");
  auto browse = [](Engine& e) { e.findComponent<AvatarSelection>()->RightKey(); };
  check("RiderSelection", browse, "locked");
  check("RiderSelection", [&](Engine& e) {
    browse(e);
    e.findComponent<AvatarSelection>()->outOfCash->SetActive(true);
  }, "out-of-cash", true);
}

// Every part of the HUD a player reads or presses, shown or not at this moment (the driving and walking
// controls take turns).
constexpr const char* kHudParts[] = {"GamePlayCanvas/TouchControls/Stick", "GamePlayCanvas/TouchControls/Gas",
                                     "GamePlayCanvas/TouchControls/Brake", "GamePlayCanvas/TouchControls/Jump",
                                     "GamePlayCanvas/TouchControls/Crouch", "GamePlayCanvas/TouchControls/Enter",
                                     "GamePlayCanvas/CanvasMiniMap/Border", "GamePlayCanvas/PauseBtn",
                                     "GamePlayCanvas/TimeLeft", "GamePlayCanvas/LootTally",
                                     "GamePlayCanvas/RouteProgress", "GamePlayCanvas/EnterPrompt",
                                     "GamePlayCanvas/Health"};

// The cues that show over play while a dialogue may be on: the stop's boarding and go, the rex's bite, a catch.
constexpr const char* kCues[] = {"AlertCanvas/Boarding", "AlertCanvas/Go", "AlertCanvas/Bitten", "AlertCanvas/Caught"};

TEST_P(ScreenLayout, LevelDialoguesCoverNoHudControlTheMinimapOrTheCounters) {
  // Every HUD part and cue against every dialogue's boxes.
  const auto& needed = kHudParts;
  Engine engine;
  engine.app().screenWidth = GetParam().width;
  engine.app().screenHeight = GetParam().height;
  engine.app().headless = !gl_;
  engine.store().setInt("LevelUnlocked", 2);  // a variant whose opening dialogue shows at once
  ASSERT_TRUE(engine.scenes().loadNow("Level_1"));
  frames(engine, 2);
  ASSERT_TRUE(engine.findByPath("GamePlayCanvas/Story/Start_2/BoxA")->activeInHierarchy());
  const std::string at = " at " + std::to_string(GetParam().width) + " x " + std::to_string(GetParam().height);
  const Canvas* canvas = engine.findByPath("GamePlayCanvas")->getComponent<Canvas>();
  const float s = canvas->scaleFactor();
  const Rect screen{0, 0, float(GetParam().width) / s, float(GetParam().height) / s};
  auto rectOf = [&](const std::string& path) {
    SceneObject* o = engine.findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
    return rt ? rt->rectInCanvas() : Rect{};
  };
  const Canvas* alerts = engine.findByPath("AlertCanvas")->getComponent<Canvas>();
  SceneObject* story = engine.findByPath("GamePlayCanvas/Story");
  ASSERT_NE(story, nullptr);
  int dialogues = 0;
  for (SceneObject* dialogue : story->children()) {
    ++dialogues;
    for (const char* part : {"BoxA", "BoxB"}) {
      std::string path = dialogue->path() + "/" + part;
      Rect r = rectOf(path);
      EXPECT_TRUE(inside(r, screen)) << path << at << ": " << show(r);
      for (const char* hud : needed) {
        Rect h = rectOf(hud);
        EXPECT_FALSE(overlap(r, h)) << path << " " << show(r) << " covers " << hud << " " << show(h) << at;
      }
      // The level's cues are on a canvas of their own, with its own scale: compared in screen pixels.
      for (const char* cue : kCues) {
        Rect c = rectOf(cue);
        const float k = alerts->scaleFactor() / s;  // the cue canvas's units in the HUD's
        Rect inHud{c.x * k, c.y * k, c.width * k, c.height * k};
        EXPECT_FALSE(overlap(r, inHud)) << path << " " << show(r) << " covers " << cue << " " << show(inHud) << at;
      }
    }
  }
  EXPECT_GE(dialogues, 6);
  if (const char* dir = std::getenv("TW_DUMP_DIR"); dir && gl_)
    render::writeScreenshot(std::string(dir) + "/Level_1-dialogue-" + std::to_string(GetParam().width) + "x" +
                            std::to_string(GetParam().height) + ".png");
}

// A popup takes every touch: while it shows, the only buttons a player can press are its own. A panel drawn
// under its screen's other buttons would leave them pressable through its backing.
TEST_P(ScreenLayout, APopupLeavesOnlyItsOwnButtonsPressable) {
  struct Popup {
    const char* scene;
    const char* root;  // the popup's object, shown for the check
    int level;         // the stored level the scene opens with
  };
  const Popup popups[] = {{"MainMenu", "MenuCanvas/SettingsPanel", 0}, {"MainMenu", "MenuCanvas/Timed/Panel", 0},
                          {"MainMenu", "MenuCanvas/Daily/Canvas", 0},
                          {"RiderSelection", "RiderCanvas/RiderScreen/OutOfCash", 0},
                          {"Level_1", "GamePlayCanvas/PausePanel", 1}};
  for (const Popup& popup : popups) {
    Engine engine;
    engine.app().screenWidth = GetParam().width;
    engine.app().screenHeight = GetParam().height;
    engine.app().headless = !gl_;
    engine.store().setInt("LevelUnlocked", popup.level);
    ASSERT_TRUE(engine.scenes().loadNow(popup.scene)) << popup.scene;
    frames(engine, 2);
    if (SceneObject* daily = engine.findByPath("MenuCanvas/Daily/Canvas")) daily->SetActive(false);
    SceneObject* root = engine.findByPath(popup.root);
    ASSERT_NE(root, nullptr) << popup.root;
    root->SetActive(true);
    frames(engine, 1);
    const std::string at = " at " + std::to_string(GetParam().width) + " x " + std::to_string(GetParam().height);
    int own = 0;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
      if (auto* b = o.getComponent<Button>(); b && ui::whyNotPressable(*b).empty()) {
        bool inPopup = false;
        for (const SceneObject* p = &o; p && !inPopup; p = p->parent()) inPopup = p == root;
        own += inPopup;
        EXPECT_TRUE(inPopup) << o.path() << " can be pressed through " << popup.root << at;
      }
      for (SceneObject* child : o.children()) walk(*child);
    };
    for (Canvas* canvas : engine.system<UiSystem>().canvasesInDrawOrder()) walk(canvas->object());
    EXPECT_GT(own, 0) << popup.root << " has no button a player can press" << at;
  }
}

// The timed reward's list opens over its panel without a dim of its own, so it must hide the panel's window
// whole: an edge left showing would show the panel's Close button beside the list's own.
TEST_P(ScreenLayout, TheTimedRewardListHidesThePanelItOpensOver) {
  Engine engine;
  engine.app().screenWidth = GetParam().width;
  engine.app().screenHeight = GetParam().height;
  engine.app().headless = !gl_;
  ASSERT_TRUE(engine.scenes().loadNow("MainMenu"));
  frames(engine, 2);
  engine.findByPath("MenuCanvas/Timed/Panel")->SetActive(true);
  engine.findByPath("MenuCanvas/Timed/List")->SetActive(true);
  frames(engine, 1);
  Rect list = engine.findByPath("MenuCanvas/Timed/List")->getComponent<RectTransform>()->rectInCanvas();
  Rect window = engine.findByPath("MenuCanvas/Timed/Panel/Window")->getComponent<RectTransform>()->rectInCanvas();
  EXPECT_TRUE(inside(window, list)) << "the panel " << show(window) << " shows round the list " << show(list);
}

TEST_P(ScreenLayout, LevelHudPartsLieOnTheScreenApartFromEachOther) {
  // The counters, the route bar, the timer, the minimap and the controls all show at once on some screen
  // of a run, so none may lie over another: a bar drawn over the counters hides what they count.
  Engine engine;
  engine.app().screenWidth = GetParam().width;
  engine.app().screenHeight = GetParam().height;
  engine.app().headless = !gl_;
  ASSERT_TRUE(engine.scenes().loadNow("Level_1"));
  frames(engine, 2);
  const Canvas* canvas = engine.findByPath("GamePlayCanvas")->getComponent<Canvas>();
  const float s = canvas->scaleFactor();
  const Rect screen{0, 0, float(GetParam().width) / s, float(GetParam().height) / s};
  const std::string at = " at " + std::to_string(GetParam().width) + " x " + std::to_string(GetParam().height);
  std::vector<std::pair<std::string, Rect>> parts;
  for (const char* path : kHudParts) {
    SceneObject* o = engine.findByPath(path);
    ASSERT_NE(o, nullptr) << path;
    parts.emplace_back(path, o->getComponent<RectTransform>()->rectInCanvas());
    EXPECT_TRUE(inside(parts.back().second, screen)) << path << at << ": " << show(parts.back().second);
  }
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(overlap(parts[i].second, parts[j].second))
          << parts[i].first << " " << show(parts[i].second) << " overlaps " << parts[j].first << " "
          << show(parts[j].second) << at;
}

INSTANTIATE_TEST_SUITE_P(FourScreens, ScreenLayout, ::testing::ValuesIn(kSizes), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

// The out-of-cash popup says something the player must read before going on: its panel hides what is behind it
// (opaque in its picture and its colour), where the menu panels let the screen show through.
TEST(PopupPanel, TheOutOfCashPanelHidesWhatIsBehindIt) {
  Engine engine;
  ASSERT_TRUE(engine.scenes().loadNow("RiderSelection"));
  SceneObject* panel = engine.findByPath("RiderCanvas/RiderScreen/OutOfCash/Panel");
  ASSERT_NE(panel, nullptr);
  const Image* image = panel->getComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->color.a, 1);
  const render::Picture* picture = render::picture(image->sprite);
  ASSERT_NE(picture, nullptr);
  std::vector<uint8_t> rgba = render::pixels(*picture, render::PixelLayout::PremultipliedTopFirst);
  ASSERT_EQ(rgba.size(), size_t(picture->width) * picture->height * 4);
  for (int y : {picture->height / 4, picture->height / 2})
    EXPECT_EQ(rgba[(size_t(y) * picture->width + picture->width / 2) * 4 + 3], 255) << "row " << y;
}

}  // namespace
}  // namespace tw
