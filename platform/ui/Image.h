// Image: a picture (or a plain colour) in a widget's rectangle, optionally filled part-way
// (horizontal, vertical or radial fill), as progress bars and timers use. With a material it shows the
// material's main texture while that is created (the minimap's off-screen picture).
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace tw {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Behaviour {
  TW_CLASS(Image, Behaviour)
 public:
  std::string sprite;                 // picture file under content/pictures ("" draws a plain colour)
  Color color{1, 1, 1, 1};
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Sliced only: whether the middle of the picture is drawn (default true); a frame without it costs only its
  // border.
  bool fillCenter = true;
  bool raycastTarget = true;          // takes touches (buttons need it)
  // A shared material asset (scene data: its name) or none: its colour multiplies `color`, its main texture
  // (while created) replaces the picture, and its own picture stands in for an empty `sprite`. Default none.
  MaterialRef material;
  // Set at run time by whoever owns an off-screen texture: a GL texture name (bottom row first) shown in place
  // of the picture while it returns non-zero. Not scene data.
  std::function<unsigned()> externalTexture;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float v);        // clamped to 0..1

 private:
  float fillAmount_ = 1;
};

}  // namespace tw
