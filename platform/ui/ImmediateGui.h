// ImmediateGui: the immediate-mode GUI pass on Dear ImGui. Keeps the boxes asked for in the current pass
// (headless runs stop there) and, when a GL context is current, draws them with ImGui's foreground draw list,
// then the development overlay (F1: frame rate, frame time, object count, the log's tail).
// ImGui is brought up on the first draw with a context, on the context's window.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/Gui.h"

struct ImFont;
struct ImGuiContext;
union SDL_Event;

namespace tw {

class ImmediateGui {
 public:
  ImmediateGui() = default;
  ~ImmediateGui();
  ImmediateGui(const ImmediateGui&) = delete;
  ImmediateGui& operator=(const ImmediateGui&) = delete;

  // Starts a pass: the previous pass's boxes are dropped.
  void beginPass() { boxes_.clear(); }
  void box(const Rect& pixelsTopLeft, const std::string& text, const gui::Style& style);
  const std::vector<gui::DrawnBox>& boxes() const { return boxes_; }

  // Draws the pass with ImGui into the current GL context's window.
  void draw();

  // Window events: F1 toggles the overlay; ImGui sees every event once it is up. True when ImGui wants
  // the event to itself (the pointer is over the overlay).
  bool handleEvent(const SDL_Event& e);
  bool overlayVisible() const { return overlay_; }
  void setOverlayVisible(bool on) { overlay_ = on; }

 private:
  bool bringUp();
  void shutDown();
  void drawBox(const gui::DrawnBox& b);
  void drawOverlay();
  ImFont* fontFor(int pixels) const;

  std::vector<gui::DrawnBox> boxes_;
  bool overlay_ = false;
  bool failed_ = false;           // ImGui could not be brought up; not tried again
  ImGuiContext* context_ = nullptr;
  void* glContext_ = nullptr;     // the GL context ImGui's renderer was made in
  ImFont* smallFont_ = nullptr;   // the default size
  ImFont* largeFont_ = nullptr;   // 40 px, for big boxes
  // Frame timing shown by the overlay, smoothed over about half a second.
  double smoothedFrameSeconds_ = 0;
};

}  // namespace tw
