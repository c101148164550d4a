// SkyMaterial: what a camera shows where nothing is drawn. A vertical gradient (zenith, horizon, below the
// horizon) or, when `texture` is set, a picture stretched from the horizon (its bottom row) to the zenith (its
// top row). Cameras that clear to the sky use the scene's current one (RenderSettings); a behaviour may swap it.
// As an asset: content/assets/NAME.json {"type": "SkyMaterial", "texture": "sky_day.png"}.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace tw {

class SkyMaterial {
  TW_RECORD(SkyMaterial)
 public:
  static constexpr const char* kAssetType = "SkyMaterial";

  Color topColor{0.22f, 0.42f, 0.78f, 1};      // at the zenith; default deep blue
  Color horizonColor{0.74f, 0.85f, 0.96f, 1};  // at the horizon; default pale blue
  Color bottomColor{0.36f, 0.35f, 0.33f, 1};   // straight down; default grey-brown ground
  float exponent = 1;                          // > 1 keeps the horizon colour higher [Limit: 0.05 to 16]; default 1
  std::string texture;                         // picture under content/pictures; default none (the gradient)
  Color tint{1, 1, 1, 1};                      // multiplies the picture; default white
  float exposure = 1;                          // brightness factor [Limit: 0 to 8]; default 1
  std::string assetName;                       // the asset it was read from; empty when inline
};

using SkyMaterialRef = std::shared_ptr<SkyMaterial>;

}  // namespace tw

#include "platform/render/RenderAssets.h"
