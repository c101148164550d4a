// Material: how a renderer's surface looks. A colour (with alpha), an optional picture, and a main-texture
// slot that can hold an off-screen texture (the minimap's picture); lit by the scene's lights unless `unlit`.
// As an asset: content/assets/NAME.json {"type": "Material", "color": [1, 0, 0], "texture": "coin.png"};
// inline in a renderer: "material": {"color": [1, 0, 0, 0.5]}.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/render/RenderTexture.h"

namespace tw {

class Material {
  TW_RECORD(Material)
 public:
  static constexpr const char* kAssetType = "Material";

  Color color{1, 1, 1, 1};        // multiplies the texture; alpha below 1 blends; default opaque white
  std::string texture;            // picture under content/pictures ("grass.png"); default none
  RenderTextureRef mainTexture;   // wins over `texture` while it is created; default none
  Vec2 tiling{1, 1};              // texture repeats across the surface; default (1, 1)
  Vec2 offset{0, 0};              // texture shift, in repeats; default (0, 0)
  bool unlit = false;             // ignore lights and fog: full colour; default false
  bool transparent = false;       // blend by alpha even at alpha 1 (pictures with holes); default false
  bool doubleSided = false;       // draw back faces too; default false
  std::string assetName;          // the asset it was read from; empty when inline or made in code

  bool blends() const { return transparent || color.a < 0.999f; }
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace tw
