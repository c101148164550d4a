#include "platform/ui/ImmediateGui.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/FrameCounter.h"

namespace tw {
namespace {
constexpr float kLargeFontPixels = 40;
constexpr int kOverlayLogLines = 14;

ImU32 packColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Lines of `text` split at '\n' and, with `wrapWidth` > 0, at word boundaries that keep each within it.
std::vector<std::pair<const char*, const char*>> layoutLines(ImFont* font, float size, const std::string& text,
                                                             float wrapWidth) {
  // The pairs point into `text`, so they hold only while it lives unchanged.
  std::vector<std::pair<const char*, const char*>> lines;
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (true) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    if (!eol) eol = end;
    if (wrapWidth <= 0) {
      lines.emplace_back(p, eol);
    } else {
      const char* s = p;
      do {
        const char* cut = font->CalcWordWrapPositionA(size / font->FontSize, s, eol, wrapWidth);
        // When not even one character fits, the cut would not advance; taking one byte anyway lets
        // the loop end.
        if (cut <= s) cut = std::min(eol, s + 1);
        lines.emplace_back(s, cut);
        s = cut;
        while (s < eol && *s == ' ') ++s;
      } while (s < eol);
      if (p == eol) lines.emplace_back(p, eol);
    }
    // Tested after the line is added, so text without a newline still gives its one line.
    if (eol == end) break;
    p = eol + 1;
  }
  return lines;
}

}  // namespace

ImmediateGui::~ImmediateGui() { shutDown(); }

void ImmediateGui::box(const Rect& pixelsTopLeft, const std::string& text, const gui::Style& style) {
  boxes_.push_back({pixelsTopLeft, text, style});
}

bool ImmediateGui::bringUp() {
  if (context_) return true;
  if (failed_) return false;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext gl = SDL_GL_GetCurrentContext();
  if (!window || !gl) return false;
  // The renderer's shaders are written for the context's language: GLSL ES 3.00 on a phone or in a page.
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const bool es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  std::string fontFile = render::fontPath();
  std::error_code ec;
  if (std::filesystem::exists(fontFile, ec)) {
    smallFont_ = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), float(gui::kDefaultFontSize));
    largeFont_ = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kLargeFontPixels);
  }
  if (!smallFont_ || !largeFont_) {
    log::warning("Immediate-mode GUI: cannot read the font " + fontFile + "; using ImGui's own");
    io.Fonts->Clear();
    smallFont_ = largeFont_ = io.Fonts->AddFontDefault();
  }
  glContext_ = gl;
  if (!ImGui_ImplSDL2_InitForOpenGL(window, gl) || !ImGui_ImplOpenGL3_Init(es ? "#version 300 es" : "#version 330 core")) {
    log::warning("Immediate-mode GUI: the ImGui backends did not start; GUI boxes are not drawn");
    failed_ = true;
    shutDown();
    return false;
  }
  return true;
}

void ImmediateGui::shutDown() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // The renderer's GL objects can only go while their context is current; a window run that closed the
  // context first has freed them already.
  if (io.BackendRendererUserData && SDL_GL_GetCurrentContext() == glContext_) ImGui_ImplOpenGL3_Shutdown();
  if (io.BackendPlatformUserData) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  context_ = nullptr;
  glContext_ = nullptr;
}

// The switch lies midway between the two loaded sizes, 16 and 40, so glyphs are scaled from the
// nearer one.
ImFont* ImmediateGui::fontFor(int pixels) const { return pixels >= 28 ? largeFont_ : smallFont_; }

namespace {
// ImGui's renderer binds its own program and one texture, and makes a draw call per command.
void countDraws(const ImDrawData& drawn) {
  if (drawn.TotalIdxCount == 0) return;
  render::FrameCounter::program(~0u);
  for (int i = 0; i < drawn.CmdListsCount; ++i)
    for (const ImDrawCmd& cmd : drawn.CmdLists[i]->CmdBuffer) {
      if (cmd.UserCallback) continue;
      render::FrameCounter::texture(unsigned(reinterpret_cast<uintptr_t>(cmd.GetTexID())));
      render::FrameCounter::draw(cmd.ElemCount / 3);
    }
}
}  // namespace

void ImmediateGui::draw() {
  double dt = Engine::get().clock().realDeltaTime();
  if (smoothedFrameSeconds_ <= 0) smoothedFrameSeconds_ = dt;
  smoothedFrameSeconds_ += (dt - smoothedFrameSeconds_) * std::min(1.0, dt / 0.5);
  if (boxes_.empty() && !overlay_ && !context_) return;  // nothing to show: ImGui waits until it is needed
  if (!bringUp()) return;
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  for (const gui::DrawnBox& b : boxes_) drawBox(b);
  if (overlay_) drawOverlay();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  countDraws(*ImGui::GetDrawData());
}

void ImmediateGui::drawBox(const gui::DrawnBox& b) {
  const gui::Style& st = b.style;
  // Box rectangles are in the app's screen pixels; ImGui's display may be in window points.
  const AppState& app = Engine::get().app();
  ImVec2 display = ImGui::GetIO().DisplaySize;
  // With 2400 screen pixels across a display 1200 wide, sx is 0.5 and a box at x 400 lands at 200.
  // An unknown screen size leaves coordinates unscaled.
  float sx = app.screenWidth > 0 ? display.x / float(app.screenWidth) : 1;
  float sy = app.screenHeight > 0 ? display.y / float(app.screenHeight) : 1;
  ImVec2 p0(b.rect.x * sx, b.rect.y * sy), p1((b.rect.x + b.rect.width) * sx, (b.rect.y + b.rect.height) * sy);
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  if (st.background.a > 0) dl->AddRectFilled(p0, p1, packColor(st.background), st.rounding);
  if (st.border.a > 0 && st.borderSize > 0) dl->AddRect(p0, p1, packColor(st.border), st.rounding, 0, st.borderSize);
  if (b.text.empty()) return;

  float size = float(st.fontSize > 0 ? st.fontSize : gui::kDefaultFontSize) * sy;
  ImFont* font = fontFor(int(size));
  ImVec2 in0(p0.x + st.padding.x * sx, p0.y + st.padding.y * sy), in1(p1.x - st.padding.x * sx, p1.y - st.padding.y * sy);
  auto lines = layoutLines(font, size, b.text, st.wordWrap ? in1.x - in0.x : 0);
  float blockHeight = size * float(lines.size());
  // anchorY gives the share of the spare height that goes above the block: 100 high with 40 of
  // text and a share of 0.5 starts 30 down. Taller text makes the spare height negative, and the
  // clip rectangle cuts what sticks out.
  float y = in0.y + (in1.y - in0.y - blockHeight) * render::anchorY(st.alignment);
  float ax = render::anchorX(st.alignment);
  dl->PushClipRect(p0, p1, true);
  for (auto [s, e] : lines) {
    float w = font->CalcTextSizeA(size, FLT_MAX, 0, s, e).x;
    float x = in0.x + (in1.x - in0.x - w) * ax;
    dl->AddText(font, size, ImVec2(std::floor(x), std::floor(y)), packColor(st.textColor), s, e);
    y += size;
  }
  dl->PopClipRect();
}

void ImmediateGui::drawOverlay() {
  Engine& engine = Engine::get();
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.8f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  if (ImGui::Begin("Development", nullptr, flags)) {
    ImGui::PushFont(smallFont_);
    double ms = smoothedFrameSeconds_ * 1000;
    ImGui::Text("%.1f fps   %.2f ms a frame", ms > 0 ? 1000 / ms : 0.0, ms);
    ImGui::Text("%zu objects   scene \"%s\"", engine.objectCount(), engine.sceneName().c_str());
    ImGui::Separator();
    const auto& lines = log::lines();
    // Sizes are unsigned, so subtracting from a shorter log would wrap round; 20 lines start at
    // index 6 and show the last 14.
    size_t from = lines.size() > size_t(kOverlayLogLines) ? lines.size() - kOverlayLogLines : 0;
    for (size_t i = from; i < lines.size(); ++i) {
      const LogLine& l = lines[i];
      ImVec4 col = l.level == LogLevel::Error     ? ImVec4(1, 0.45f, 0.4f, 1)
                   : l.level == LogLevel::Warning ? ImVec4(1, 0.85f, 0.35f, 1)
                                                  : ImVec4(0.85f, 0.85f, 0.85f, 1);
      ImGui::PushStyleColor(ImGuiCol_Text, col);
      ImGui::TextUnformatted(l.text.c_str(), l.text.c_str() + l.text.size());
      ImGui::PopStyleColor();
    }
    ImGui::PopFont();
  }
  // ImGui requires End after Begin even when Begin returned false.
  ImGui::End();
}

bool ImmediateGui::handleEvent(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1) {
    // A held key repeats; only its first press toggles, but the repeats are still consumed.
    if (!e.key.repeat) overlay_ = !overlay_;
    return true;
  }
  if (!context_) return false;
  ImGui::SetCurrentContext(context_);
  ImGui_ImplSDL2_ProcessEvent(&e);
  bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL ||
                 e.type == SDL_MOUSEMOTION;
  // ImGui has already had the event; the result only tells the caller whether to leave it alone.
  return overlay_ && pointer && ImGui::GetIO().WantCaptureMouse;
}

}  // namespace tw
