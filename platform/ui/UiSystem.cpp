/*
 * Window events go to the immediate GUI and the pointer, and present() draws the canvases with the
 * GUI on top. The handlers capture this object, so the destructor has to remove them. Drawing and
 * hit testing share canvasesInDrawOrder(), which keeps what is seen and what is pressed in
 * agreement.
 */
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/WindowEvents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"

namespace tw {

UiSystem::UiSystem() {
  guiEvents_ = window_events::add(0, [this](const void* e) { return immediate_.handleEvent(*static_cast<const SDL_Event*>(e)); });
  pointerEvents_ = window_events::add(10, [this](const void* e) { return pointer_.handleEvent(*static_cast<const SDL_Event*>(e)); });
}

UiSystem::~UiSystem() {
  window_events::remove(guiEvents_);
  window_events::remove(pointerEvents_);
}

void UiSystem::addCanvas(Canvas* c) {
  // Keeps one entry per canvas, and a canvas added again moves to the end.
  removeCanvas(c);
  canvases_.push_back(c);
}

void UiSystem::removeCanvas(Canvas* c) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return r.id() == c->id() || !r.get(); });
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& r : canvases_) {
    Canvas* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    bool nested = false;
    // A canvas above counts even when it is disabled.
    for (SceneObject* p = c->object().parent(); p && !nested; p = p->parent()) nested = p->getComponent<Canvas>() != nullptr;
    if (!nested) out.push_back(c);
  }
  // Stable, so canvases with equal sortingOrder keep the order they were added in.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UiSystem::present() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GL_GetCurrentContext()) return;  // headless: the state is all there is
  if (!renderer_) renderer_ = std::make_unique<CanvasRenderer>();
  renderer_->draw(canvasesInDrawOrder());
  immediate_.draw();
}

}  // namespace tw
