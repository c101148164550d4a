// A graphics-quality button: pressing it switches the renderer to its quality level, and every frame the
// button of the current level is drawn grey while the others keep their own colour.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Button.h"

namespace tw {

enum class graphicsLevel { Low = 0, Medium = 1, High = 2 };

class GraphicsLevel : public Behaviour {
  TW_CLASS(GraphicsLevel, Behaviour)
 public:
  static constexpr Color kCurrentColor{0.458f, 0.458f, 0.458f, 1};

  graphicsLevel _graphicsLevel = graphicsLevel::Low;  // = Low (0); the level this button stands for

  // Switches the platform's quality level to this button's.
  void OnClick();
  // This button's level is the platform's current one.
  bool current() const;

  void onCreated() override;
  void onFrame() override;

 private:
  Ref<Button> button;    // the button on this object
  Color defButtonColor;  // its image's colour when created
};

}  // namespace tw
