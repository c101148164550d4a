// Quality: what the quality levels 0 (low) to 2 (high) of AppState::qualityLevel change in the renderer.
// The level is read every frame, so a settings button takes effect on the next frame.
//   level  resolution  MSAA  shadows (map, distance)  particles  off-screen pictures (the minimap)  sun and fog
//   0      50 %        off   off                      25 %       every second frame                per vertex
//   1      75 %        2x    1024 px, 40 units        50 %       every frame                       per pixel
//   2      100 %       4x    2048 px, 60 units        100 %      every frame                       per pixel
// A first run starts at the level the machine can hold (see startingQuality), and play steps it down while
// frames are slow (QualityAdapter.h); the current level, the player's choice or the machine's, is kept in the
// settings store under "QualitySettingLevel" and restored on later runs.
#pragma once
#include <string_view>

namespace tw {
class SettingsStore;
struct AppState;
}  // namespace tw

namespace tw::render {

struct QualityPreset {
  float resolutionScale;  // of the window's pixels the 3D scene is drawn at (the UI stays sharp)
  int msaaSamples;        // 0: off
  bool shadows;           // the main light's shadows
  int shadowMapSize;      // pixels per side
  float shadowDistance;   // units from the camera that shadows reach
  float particleFraction; // share of each particle system's live particles that are drawn (and should be emitted)
  int targetRedrawFrames; // an off-screen picture is redrawn once in this many frames, and shown meanwhile
  bool vertexLighting;    // sun, ambient light and fog per vertex where no shadow or point light needs a pixel's
};

// The preset of `level`, clamped to 0..2.
const QualityPreset& qualityPreset(int level);
// The preset of the running engine's current level.
const QualityPreset& currentQuality();

// Whether `glRenderer` (GL_RENDERER) names a software renderer: llvmpipe, softpipe or SwiftShader.
bool softwareRenderer(std::string_view glRenderer);
// Whether the current context rasterizes on the CPU (a software renderer); false without a context. Every clear
// costs such a renderer a pass over the pixels, where a tiled GPU is told by a whole clear that it need not load
// the old ones.
bool rasterizesOnCpu();

// The level for a first run on `glRenderer` (GL_RENDERER) with `cores` usable cores: a software renderer
// (llvmpipe, softpipe, SwiftShader) gets 0 on up to 4 cores and 1 on more; any GPU gets 1, since a phone's may
// be weak, and play steps it down if frames are slow (QualityAdapter.h); the player may raise it.
int startingQuality(std::string_view glRenderer, unsigned cores);
// Whether the store holds a quality level (chosen by the player or kept from an earlier run).
bool hasQualityChoice(const SettingsStore& store);
// The cores this process may run on (its affinity mask, which a container or `taskset` narrows), not those the
// machine has; at least 1.
unsigned usableCores();
// Sets app.qualityLevel from the stored choice, or, on a first run, from startingQuality.
void restoreQuality(AppState& app, SettingsStore& store, std::string_view glRenderer, unsigned cores);
// Stores app.qualityLevel when it differs from the stored choice (call once a frame; a write only on change).
void keepQuality(const AppState& app, SettingsStore& store);

}  // namespace tw::render
