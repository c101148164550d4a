// UiSystem: the user interface's part in the frame. Once every behaviour and system has asked for its GUI
// boxes (the present step), and when a GL context is current, it draws the enabled canvases (by sortingOrder,
// then scene order) and then the immediate-mode GUI over them, so a box asked for by a system made after this
// one (a full-screen ad) is still drawn over everything; headless runs draw nothing but keep the same widget
// and GUI state. It takes window events for the GUI (priority 0:
// F1 overlay, ImGui) and for the canvases' pointer input (priority 10: buttons, sliders, scroll views).
// Made on first use: by the first enabled Canvas or GUI box, or by a window run that wants the overlay early.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/UiPointer.h"

namespace tw {

class Canvas;
class CanvasRenderer;

class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;

  void addCanvas(Canvas* c);
  void removeCanvas(Canvas* c);
  // The enabled canvases that are layers of their own (no canvas above them), in draw order.
  std::vector<Canvas*> canvasesInDrawOrder() const;

  ImmediateGui& immediate() { return immediate_; }
  UiPointer& pointer() { return pointer_; }
  // The canvases' drawer, once a GL context has been seen (null headless).
  CanvasRenderer* canvasRenderer() { return renderer_.get(); }

  void render() override { immediate_.beginPass(); }
  void present() override;
  void sceneWillUnload() override { pointer_.cancelAll(); }

 private:
  std::vector<Ref<Canvas>> canvases_;
  ImmediateGui immediate_;
  UiPointer pointer_;
  std::unique_ptr<CanvasRenderer> renderer_;
  int guiEvents_ = 0, pointerEvents_ = 0;
};

}  // namespace tw
