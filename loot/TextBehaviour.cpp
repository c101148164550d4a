/*
 * Runs a left-behind text from start to removal. onStart colours it and moves the target under the
 * shared container; onFrame then counts down, drifts, fades and finally destroys both, with
 * timeVisible, fadeOut and alpha carrying the progress between frames.
 */
#include "loot/TextBehaviour.h"

#include <algorithm>

#include "loot/LootFXContainer.h"
#include "platform/anim/KeyedClip.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace tw {

TW_BIND(TextBehaviour) {
  b.field("textColour", &TextBehaviour::textColour);
  b.field("targetTransform", &TextBehaviour::targetTransform);
  b.field("moveSpeed", &TextBehaviour::moveSpeed);
  b.field("rotateSpeed", &TextBehaviour::rotateSpeed);
  b.field("timeVisible", &TextBehaviour::timeVisible);
  b.field("fadeSpeed", &TextBehaviour::fadeSpeed);
  b.state("alpha", &TextBehaviour::alpha);
  b.state("fadeOut", &TextBehaviour::fadeOut);
  b.state("lootFXContainer", &TextBehaviour::lootFXContainer);
}

void TextBehaviour::setColour(Color c) {
  if (Renderer* r = object().getComponent<Renderer>()) r->ownMaterial().color = c;
}

void TextBehaviour::onStart() {
  setColour(textColour);
  SceneObject* container = loot::findOrCreateFXContainer();
  lootFXContainer = container;
  if (SceneObject* target = need(targetTransform, "targetTransform")) target->setParent(container, true);
}

void TextBehaviour::onFrame() {
  float dt = float(Engine::get().clock().deltaTime());
  if (timeVisible > 0) timeVisible -= dt;
  else fadeOut = true;

  SceneObject& o = object();
  SceneObject* target = targetTransform.get();
  if (target) {
    // Each frame covers a share of the gap still left: 0.02 s at moveSpeed 5 covers a tenth. The
    // clamp keeps a long frame from overshooting the target.
    float move = std::clamp(dt * moveSpeed, 0.0f, 1.0f);
    o.setPosition(o.position() + (target->position() - o.position()) * move);
    o.setRotation(slerp(o.rotation(), target->rotation(), std::clamp(dt * rotateSpeed, 0.0f, 1.0f)));
  }
  if (fadeOut) {
    alpha -= dt * fadeSpeed;
    setColour({textColour.r, textColour.g, textColour.b, alpha});
  }
  if (alpha <= 0) {
    // The target is no child of the text after onStart, so it has to be destroyed separately.
    if (target) Engine::get().destroy(target);
    Engine::get().destroy(&o);
  }
}

}  // namespace tw
