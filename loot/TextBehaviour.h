// TextBehaviour: the floating value a collected loot leaves behind. It drifts and turns toward its target (moved
// under the "LootFXContainer" at start, so the target stays put while the text moves), stays fully visible for
// `timeVisible` seconds, then fades at `fadeSpeed` and removes itself and its target when it is gone.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class TextBehaviour : public Behaviour {
  TW_CLASS(TextBehaviour, Behaviour)
 public:
  Color textColour{0, 0, 0, 0};  // = transparent black; the text's colour (its alpha is replaced while fading)
  ObjectRef targetTransform;     // = none; the point the text drifts and turns toward
  float moveSpeed = 0;           // = 0; drift rate (interpolation parameter per second)
  float rotateSpeed = 0;         // = 0; turn rate (interpolation parameter per second)
  float timeVisible = 0;         // = 0 seconds before fading starts
  float fadeSpeed = 0;           // = 0; opacity lost per second while fading

  void onStart() override;
  void onFrame() override;

 private:
  void setColour(Color c);

  float alpha = 1;
  bool fadeOut = false;
  ObjectRef lootFXContainer;
};

}  // namespace tw
