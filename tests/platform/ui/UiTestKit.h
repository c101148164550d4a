// Small builders for user-interface tests: a 1920 x 1080 canvas on a 1920 x 1080 screen (one layout unit is
// one pixel, y up), widgets placed by anchored position and size, and synthetic SDL pointer events.
#pragma once
#include <SDL.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tw::test {

inline SceneObject* makeCanvas(Engine& engine, int screenW = 1920, int screenH = 1080) {
  engine.app().screenWidth = screenW;
  engine.app().screenHeight = screenH;
  SceneObject* c = engine.createObject("Canvas");
  c->addComponent<Canvas>();
  return c;
}

// A centre-anchored widget whose pivot sits `pos` from its parent's centre.
inline SceneObject* makeWidget(Engine& engine, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
  SceneObject* o = engine.createObject(name, parent);
  auto* rt = o->addComponent<RectTransform>();
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

// Mouse events at window pixels (origin top left), as SDL hands them over.
inline SDL_Event mouseEvent(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
  }
  return e;
}

inline SDL_Event fingerEvent(Uint32 type, float x01, float y01, SDL_FingerID finger = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x01, e.tfinger.y = y01;
  return e;
}

}  // namespace tw::test
