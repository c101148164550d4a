// Canvases drawn for real into an off-screen GL window (SDL's offscreen driver) and read back pixel by pixel:
// masks clip to their picture's shape, fills, 9-slicing, button tints, text.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>

#include "platform/render/GlContext.h"
#include "platform/render/Material.h"
#include "platform/core/Log.h"
#include "platform/core/WindowEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/GlTestContext.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tw {
namespace {

constexpr int kW = 320, kH = 240;

// Asks for one GUI box every frame, as game behaviours do from onGui.
class GuiDrawProbe : public Behaviour {
  TW_CLASS(GuiDrawProbe, Behaviour)
 public:
  void onGui() override {
    gui::Style style = gui::defaultBoxStyle();
    style.fontSize = 40;
    style.alignment = TextAnchor::MiddleCenter;
    gui::box({60, 60, 200, 100}, "Box", style);
  }
};
TW_BIND(GuiDrawProbe) {}

struct Pixel {
  int r, g, b;
};

class CanvasDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    render::WindowSpec want;
    want.title = "canvas test";
    want.width = kW, want.height = kH;
    want.visible = false, want.vsync = false;
    want.preferEs = es_ || render_test::testsWantGlEs();
    gl_ = render::GlContext::open(want, &why);
    if (!gl_) GTEST_SKIP() << "no GL context can be made here (" << why << "), so nothing can be drawn";
    engine_ = std::make_unique<Engine>();
    int w = 0, h = 0;
    render::GlContext::drawableSize(w, h);
    ASSERT_EQ(w, kW);
    canvas_ = test::makeCanvas(*engine_, w, h);
    canvas_->getComponent<Canvas>()->referenceResolution = {float(kW), float(kH)};
  }
  // What a phone does when it takes the GL context away: the old one goes and a new one takes its place.
  void loseContext() {
    gl_.reset();
    render::WindowSpec want;
    want.width = kW, want.height = kH;
    want.visible = false, want.vsync = false;
    want.preferEs = es_ || render_test::testsWantGlEs();
    gl_ = render::GlContext::open(want);
    ASSERT_NE(gl_, nullptr);
  }
  void TearDown() override {
    engine_.reset();  // its GL objects go while their context is current
    gl_.reset();
  }

  // Clears to black, runs a frame (the UI draws in its GUI phase) and returns the pixel at screen (x, y),
  // origin top left.
  void drawFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kW, kH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    engine_->frame(1.0 / 60);
  }
  static Pixel at(int x, int y) {
    unsigned char p[4] = {};
    glReadPixels(x, kH - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }
  SceneObject* widget(SceneObject* parent, const char* name, Vec2 pos, Vec2 size, Color color, const char* sprite = "") {
    SceneObject* o = test::makeWidget(*engine_, parent, name, pos, size);
    auto* img = o->addComponent<Image>();
    img->color = color;
    img->sprite = sprite;
    return o;
  }

  // A red canvas under one GUI box: the box's dark background and white text are drawn over it.
  void expectGuiBoxOverRedCanvas() {
    widget(canvas_, "Red", {0, 0}, {float(kW), float(kH)}, {1, 0, 0, 1});
    engine_->createObject("Gui")->addComponent<GuiDrawProbe>();
    drawFrame();
    EXPECT_EQ(at(20, 20).r, 255) << "outside the box the canvas shows";
    EXPECT_LT(at(66, 66).r, 60) << "the skin's dark box background, over the canvas";
    int lit = 0;
    for (int y = 80; y < 140; ++y)
      for (int x = 100; x < 220; ++x) lit += at(x, y).g > 200;
    EXPECT_GT(lit, 100) << "white text in the middle of the box";
  }

  bool es_ = false;  // ask for OpenGL ES 3.0 first, as a phone or a browser has
  std::unique_ptr<render::GlContext> gl_;
  std::unique_ptr<Engine> engine_;
  SceneObject* canvas_ = nullptr;
};

class CanvasDrawOnEs : public CanvasDraw {
 protected:
  CanvasDrawOnEs() { es_ = true; }
};

TEST_F(CanvasDraw, MaskClipsChildrenToItsPicturesRoundShape) {
  // A 200 x 200 round mask at the centre (circle radius ~98 px) over a red square larger than the mask.
  SceneObject* mask = widget(canvas_, "Mask", {0, 0}, {200, 200}, {1, 1, 1, 1}, "map_mask.png");
  mask->addComponent<Mask>()->showMaskGraphic = false;
  widget(mask, "Map", {0, 0}, {300, 300}, {1, 0, 0, 1});
  drawFrame();
  auto* ui = engine_->findSystem<UiSystem>();
  ASSERT_NE(ui->canvasRenderer(), nullptr);
  ASSERT_TRUE(ui->canvasRenderer()->batch().hasStencil()) << "the window was made with a stencil buffer";
  EXPECT_EQ(at(160, 120).r, 255) << "inside the circle";
  EXPECT_EQ(at(160 + 60, 120 + 60).r, 255) << "inside the circle, off the axes";
  EXPECT_EQ(at(160 + 90, 120 + 90).r, 0) << "inside the mask's square, outside its circle";
  EXPECT_EQ(at(160 + 140, 120).r, 0) << "outside the mask";
  EXPECT_EQ(at(160, 120).g, 0) << "the mask's own picture is hidden";

  mask->getComponent<Mask>()->SetEnabled(false);
  drawFrame();
  EXPECT_EQ(at(160 + 90, 120 + 90).r, 255) << "without the mask the square shows whole";
}

TEST_F(CanvasDraw, MaskClipsWhateverTheStencilHeldBefore) {
  // The UI clears the stencil only where masks and their children draw; left-overs elsewhere must not show them.
  SceneObject* mask = widget(canvas_, "Mask", {0, 0}, {200, 200}, {1, 1, 1, 1}, "map_mask.png");
  mask->addComponent<Mask>()->showMaskGraphic = false;
  widget(mask, "Map", {0, 0}, {300, 300}, {1, 0, 0, 1});
  for (int stale : {1, 0x55, 0}) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClearStencil(stale);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    engine_->frame(1.0 / 60);
    EXPECT_EQ(at(160, 120).r, 255) << "inside the circle, stencil was " << stale;
    EXPECT_EQ(at(160 + 90, 120 + 90).r, 0) << "outside the circle, stencil was " << stale;
    EXPECT_EQ(at(160 + 140, 120).r, 0) << "the child past the mask, stencil was " << stale;
  }
}

TEST_F(CanvasDraw, AMaskAfterAnOverlappingOneClipsToItsOwnShape) {
  // The first mask's shape is stepped back before the second is drawn over the same pixels.
  SceneObject* first = widget(canvas_, "First", {-40, 0}, {200, 200}, {1, 1, 1, 1}, "map_mask.png");
  first->addComponent<Mask>()->showMaskGraphic = false;
  widget(first, "Red", {0, 0}, {200, 200}, {1, 0, 0, 1});
  SceneObject* second = widget(canvas_, "Second", {40, 0}, {200, 200}, {1, 1, 1, 1}, "map_mask.png");
  second->addComponent<Mask>()->showMaskGraphic = false;
  widget(second, "Green", {0, 0}, {200, 200}, {0, 1, 0, 1});
  drawFrame();
  EXPECT_EQ(at(160, 120).g, 255) << "where both circles overlap the second one's child is on top";
  EXPECT_EQ(at(160 - 120, 120).r, 255) << "in the first circle only";
  EXPECT_EQ(at(160 + 120, 120).g, 255) << "in the second circle only";
  EXPECT_EQ(at(160 + 120, 120).r, 0);
}

TEST_F(CanvasDraw, NestedMasksClipToBothShapes) {
  SceneObject* outer = widget(canvas_, "Outer", {-50, 0}, {200, 200}, {1, 1, 1, 1}, "map_mask.png");
  outer->addComponent<Mask>()->showMaskGraphic = false;
  SceneObject* inner = widget(outer, "Inner", {100, 0}, {200, 200}, {1, 1, 1, 1}, "map_mask.png");
  inner->addComponent<Mask>()->showMaskGraphic = false;
  widget(inner, "Fill", {0, 0}, {400, 400}, {0, 1, 0, 1});
  widget(canvas_, "After", {0, 100}, {40, 20}, {0, 0, 1, 1});
  drawFrame();
  EXPECT_EQ(at(160, 120).g, 255) << "where the two circles overlap";
  EXPECT_EQ(at(160 - 120, 120).g, 0) << "in the outer circle only";
  EXPECT_EQ(at(160 + 120, 120).g, 0) << "in the inner circle only";
  EXPECT_EQ(at(160, 20).b, 255) << "widgets after the masks draw unclipped again";
}

TEST_F(CanvasDraw, NestedMasksClipRightFrameAfterFrameWhileTheyMove) {
  // The stencil is not cleared between frames here, as in the game: a frame leaves it stepped up where its last
  // masks were, and the next frame's masks elsewhere must still clip to their own shapes only. The masks are
  // small and move up and down too, so a cleared area misplaced on the screen shows.
  SceneObject* outer = widget(canvas_, "Outer", {-20, 0}, {80, 80}, {1, 1, 1, 1}, "map_mask.png");
  outer->addComponent<Mask>()->showMaskGraphic = false;
  SceneObject* inner = widget(outer, "Inner", {40, 0}, {80, 80}, {1, 1, 1, 1}, "map_mask.png");
  inner->addComponent<Mask>()->showMaskGraphic = false;
  widget(inner, "Fill", {0, 0}, {80, 80}, {0, 1, 0, 1});
  widget(canvas_, "After", {0, 100}, {40, 20}, {0, 0, 1, 1});
  auto* place = outer->getComponent<RectTransform>();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  for (Vec2 move : {Vec2{0, 0}, Vec2{30, 60}, Vec2{-30, 60}, Vec2{0, 0}, Vec2{-30, -60}, Vec2{60, -60}}) {
    place->anchoredPosition = {-20 + move.x, move.y};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    engine_->frame(1.0 / 60);
    // Circles of radius about 39 px round the two masks' centres, checked along the row through both (screen
    // rows run down); the band at their edges is skipped.
    const float outerX = 140 + move.x, innerX = 180 + move.x;
    const int row = 120 - int(move.y);
    for (int x = 0; x < kW; x += 2) {
      float toOuter = std::fabs(float(x) - outerX), toInner = std::fabs(float(x) - innerX);
      auto nearEdge = [](float d) { return d >= 32 && d <= 46; };
      if (nearEdge(toOuter) || nearEdge(toInner)) continue;
      bool inBoth = toOuter < 32 && toInner < 32;
      EXPECT_EQ(at(x, row).g, inBoth ? 255 : 0) << "x " << x << " with the masks moved by (" << move.x << ", " << move.y << ")";
    }
    EXPECT_EQ(at(160, 20).b, 255) << "widgets after the masks draw unclipped";
  }
}

TEST_F(CanvasDraw, FilledImagesShowTheirFillAmount) {
  SceneObject* bar = widget(canvas_, "Bar", {0, 80}, {200, 20}, {1, 1, 1, 1});
  auto* barImage = bar->getComponent<Image>();
  barImage->type = ImageType::Filled;
  barImage->setFillAmount(0.25f);
  SceneObject* dial = widget(canvas_, "Dial", {0, -40}, {100, 100}, {1, 1, 1, 1});
  auto* dialImage = dial->getComponent<Image>();
  dialImage->type = ImageType::Filled;
  dialImage->fillMethod = FillMethod::Radial360;
  dialImage->setFillAmount(0.25f);
  drawFrame();
  // The bar spans x 60..260 at y 40: a quarter is x 60..110.
  EXPECT_EQ(at(80, 40).r, 255);
  EXPECT_EQ(at(140, 40).r, 0);
  // The dial is centred at (160, 160): a quarter from straight down, clockwise, is the lower left quarter.
  EXPECT_EQ(at(160 - 20, 160 + 20).r, 255);
  EXPECT_EQ(at(160 + 20, 160 + 20).r, 0);
  EXPECT_EQ(at(160 - 20, 160 - 20).r, 0);
  dialImage->setFillAmount(0.75f);
  drawFrame();
  EXPECT_EQ(at(160 + 20, 160 - 20).r, 255) << "three quarters reach the upper right";
  EXPECT_EQ(at(160 + 20, 160 + 20).r, 0);
}

TEST_F(CanvasDraw, SlicedPictureKeepsItsBorderAtPictureSize) {
  SceneObject* sliced = widget(canvas_, "Sliced", {0, 60}, {300, 100}, {1, 1, 1, 1}, "button.png");
  sliced->getComponent<Image>()->type = ImageType::Sliced;
  widget(canvas_, "Stretched", {0, -60}, {300, 100}, {1, 1, 1, 1}, "button.png");
  drawFrame();
  // 8 px in from the left edge (x 10) at mid height: the sliced frame is past its 3 px rim, the stretched one
  // (64 px drawn 300 wide) is still on it.
  Pixel slicedAt = at(10 + 8, 60), stretchedAt = at(10 + 8, 180);
  EXPECT_GT(slicedAt.r, 180) << "light fill";
  EXPECT_LT(stretchedAt.r, 130) << "dark rim";
}

TEST_F(CanvasDraw, SlicedPictureWithoutItsCentreDrawsOnlyItsBorder) {
  // As the danger edge is drawn: the frame of the picture, nothing over the middle.
  SceneObject* frame = widget(canvas_, "Frame", {0, 60}, {300, 100}, {1, 1, 1, 1}, "button.png");
  Image* image = frame->getComponent<Image>();
  image->type = ImageType::Sliced;
  drawFrame();
  EXPECT_GT(at(160, 60).r, 180) << "the middle, with its centre";
  image->fillCenter = false;
  drawFrame();
  EXPECT_EQ(at(160, 60).r, 0) << "the middle, without its centre";
  EXPECT_GT(at(10 + 8, 60).r, 180) << "the left border";
  EXPECT_GT(at(160, 60 - 50 + 8).r, 180) << "the top border";
}

TEST_F(CanvasDraw, ButtonTintsItsImageWhilePressed) {
  SceneObject* b = widget(canvas_, "Button", {0, 0}, {100, 60}, {1, 1, 1, 1});
  auto* button = b->addComponent<Button>();
  drawFrame();
  EXPECT_EQ(at(160, 120).r, 255);
  button->setPressed(true);
  drawFrame();
  EXPECT_NEAR(at(160, 120).r, 0.78 * 255, 2);
  button->setPressed(false);
  button->interactable = false;
  drawFrame();
  EXPECT_NEAR(at(160, 120).r, 0.78 * 0.5 * 255, 2) << "disabled colour, alpha 0.5 over black";
}

TEST_F(CanvasDraw, TextIsDrawnInsideItsRectangleWhereItsAlignmentPutsIt) {
  SceneObject* label = test::makeWidget(*engine_, canvas_, "Label", {0, 0}, {300, 80});
  auto* text = label->addComponent<Text>();
  text->text = "Hello";
  text->fontSize = 40;
  text->color = {1, 1, 1, 1};
  text->alignment = TextAnchor::MiddleLeft;
  drawFrame();
  // The rectangle spans x 10..310, y 80..160.
  auto lit = [&](int x0, int y0, int x1, int y1) {
    std::vector<unsigned char> px(size_t(x1 - x0) * size_t(y1 - y0) * 4);
    glReadPixels(x0, kH - y1, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int n = 0;
    for (size_t i = 0; i < px.size(); i += 4) n += px[i] > 128;
    return n;
  };
  EXPECT_GT(lit(10, 80, 160, 160), 200) << "glyphs in the left half";
  EXPECT_EQ(lit(160, 80, 320, 160), 0) << "a short left-aligned word leaves the right half empty";
  EXPECT_EQ(lit(0, 0, 320, 70), 0) << "nothing above the rectangle";
  text->alignment = TextAnchor::MiddleRight;
  drawFrame();
  EXPECT_EQ(lit(10, 80, 160, 160), 0);
  EXPECT_GT(lit(160, 80, 310, 160), 200);
}

TEST_F(CanvasDraw, ALostContextIsFollowedByTheUisObjectsMadeAgain) {
  widget(canvas_, "Disc", {0, 0}, {200, 200}, {1, 0, 0, 1}, "map_mask.png");
  SceneObject* label = test::makeWidget(*engine_, canvas_, "Label", {0, 90}, {300, 40});
  auto* text = label->addComponent<Text>();
  text->text = "WWW";
  text->fontSize = 36;
  text->color = {0, 1, 0, 1};
  drawFrame();
  CanvasRenderer* renderer = engine_->findSystem<UiSystem>()->canvasRenderer();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->batch().builds(), 1u);
  auto greenAcrossTheLabel = [&] {
    int n = 0;
    for (int x = 10; x < 310; ++x) n += at(x, 30).g > 128;
    return n;
  };
  int green = greenAcrossTheLabel();
  ASSERT_GT(green, 10) << "the label shows";
  ASSERT_EQ(at(160, 120).r, 255) << "the disc shows";

  loseContext();
  drawFrame();
  EXPECT_EQ(renderer->batch().builds(), 2u) << "shader, buffers and white texture made again";
  EXPECT_TRUE(renderer->batch().ready());
  EXPECT_EQ(at(160, 120).r, 255) << "the picture is placed again in the new context's atlas";
  EXPECT_EQ(at(160 + 90, 120 + 90).r, 0) << "with its own shape, not a white block";
  EXPECT_EQ(greenAcrossTheLabel(), green) << "the glyphs are placed again";
}

TEST_F(CanvasDraw, AnOffScreenTextureShowsUprightInPlaceOfThePicture) {
  // A 1 x 2 texture as a camera leaves it: bottom row first (red), then the top row (green).
  const unsigned char texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  SceneObject* map = widget(canvas_, "Map", {0, 0}, {100, 100}, {1, 1, 1, 1}, "coin.png");
  map->getComponent<Image>()->externalTexture = [texture] { return unsigned(texture); };
  drawFrame();
  Pixel top = at(160, 100), bottom = at(160, 140);
  EXPECT_EQ(top.g, 255);
  EXPECT_EQ(top.r, 0);
  EXPECT_EQ(bottom.r, 255);
  glDeleteTextures(1, &texture);
}

TEST_F(CanvasDraw, AMaterialsCreatedMainTextureReplacesThePicture) {
  auto target = std::make_shared<RenderTexture>(8, 8, 24);
  ASSERT_TRUE(target->Create());
  ASSERT_TRUE(target->bindFramebuffer());
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  auto material = std::make_shared<Material>();
  material->mainTexture = target;
  material->color = {1, 1, 1, 0.5f};
  SceneObject* map = widget(canvas_, "Map", {0, 0}, {100, 100}, {1, 1, 1, 1});
  map->getComponent<Image>()->material = material;
  drawFrame();
  EXPECT_NEAR(at(160, 120).g, 128, 2) << "the off-screen picture, at the material's alpha";
  EXPECT_EQ(at(160, 120).r, 0);
  target->Release();
  drawFrame();
  EXPECT_NEAR(at(160, 120).r, 128, 2) << "released: the plain image shows again";
}

TEST_F(CanvasDraw, GuiBoxesAndTheOverlayDrawOverTheCanvases) {
  expectGuiBoxOverRedCanvas();

  SDL_Event f1{};
  f1.type = SDL_KEYDOWN;
  f1.key.keysym.sym = SDLK_F1;
  EXPECT_TRUE(window_events::dispatch(&f1));
  EXPECT_TRUE(engine_->findSystem<UiSystem>()->immediate().overlayVisible());
  drawFrame();  // ImGui sizes a new window in its first frame and shows it from the next
  drawFrame();
  EXPECT_LT(at(14, 14).r, 128) << "the development overlay sits at the top left";
}

// A phone's context is OpenGL ES: the boxes (the "video not available" notice, the login screen) draw there too.
TEST_F(CanvasDrawOnEs, GuiBoxesDrawOnAnOpenGlEsContext) {
  if (!gl_->isEs()) GTEST_SKIP() << "no OpenGL ES 3.0 context here";
  expectGuiBoxOverRedCanvas();
}

// The development overlay draws itself and nothing else: the canvas under and beside it is the same, pixel for
// pixel, with the overlay open.
TEST_F(CanvasDraw, TheOverlayLeavesTheCanvasDrawingAsItWas) {
  log::clear();  // a short overlay: frame time and object count only
  widget(canvas_, "Back", {0, 0}, {float(kW), float(kH)}, {0.2f, 0.3f, 0.4f, 1}, "panel.png");
  SceneObject* label = test::makeWidget(*engine_, canvas_, "Label", {60, -60}, {180, 60});
  auto* text = label->addComponent<Text>();
  text->text = "Play 10000";
  text->fontSize = 28;
  text->color = {1, 1, 1, 1};
  // Below and right of where the overlay sits (top left), the label and its background.
  auto region = [&] {
    std::vector<unsigned char> px(size_t(kW / 2) * size_t(kH / 2) * 4);
    glReadPixels(kW / 2, 0, kW / 2, kH / 2, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  drawFrame();
  drawFrame();
  std::vector<unsigned char> closed = region();
  engine_->findSystem<UiSystem>()->immediate().setOverlayVisible(true);
  for (int i = 0; i < 3; ++i) {
    drawFrame();
    std::vector<unsigned char> open = region();
    size_t differ = 0;
    for (size_t j = 0; j < open.size(); ++j) differ += open[j] != closed[j];
    EXPECT_EQ(differ, 0u) << "frame " << i << " with the overlay open";
  }
  EXPECT_LT(at(14, 14).r, 128) << "the overlay is up";
}

}  // namespace
}  // namespace tw
