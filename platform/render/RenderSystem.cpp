#include "platform/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <limits>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPass.h"
#include "platform/render/ParticleHook.h"
#include "platform/render/Quality.h"
#include "platform/render/ScreenTarget.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyPass.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/TextMesh.h"

namespace tw::render {

Environment& environment() { return RenderSystem::get().environment(); }

namespace {

// Six planes taken from the rows of a view-projection matrix, with normals pointing inwards.
// Normals have unit length, so putting a point into a plane gives its signed distance in world
// units, which sees() compares with a radius.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& vp) {
    auto row = [&](int r) { return Vec4{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto plane = [](Vec4 a, Vec4 b, float s) {
      Vec4 p{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
      float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
      // A row combination without a usable normal is kept as it is, which avoids dividing by zero.
      return l > 1e-12f ? Vec4{p.x / l, p.y / l, p.z / l, p.w / l} : p;
    };
    // A clip-space point is inside when -w <= x <= w, and likewise for y and z, so each pair is
    // the w row plus and minus another row. With an identity matrix r3 + r0 is (1, 0, 0, 1), which
    // means x >= -1.
    planes[0] = plane(r3, r0, 1), planes[1] = plane(r3, r0, -1), planes[2] = plane(r3, r1, 1);
    planes[3] = plane(r3, r1, -1), planes[4] = plane(r3, r2, 1), planes[5] = plane(r3, r2, -1);
  }
  // Rejects a sphere only when it lies wholly behind one plane. For the plane (1, 0, 0, 1) a
  // centre at x = -3 gives -2: radius 1 is rejected, radius 2 just touches and is kept. A sphere
  // outside near a corner can still pass, which costs a draw but loses nothing visible.
  bool sees(Vec3 c, float radius) const {
    for (const Vec4& p : planes)
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    return true;
  }
};

// Mask 5 has bits 0 and 2 set, so it accepts layers 0 and 2. The layer must be 0 to 31, since a
// wider shift is undefined; the unsigned cast lets a mask of -1 accept all of those.
bool inMask(int mask, int layer) { return (unsigned(mask) >> unsigned(layer)) & 1u; }

// Ranks directional lights by their strongest channel, so a saturated colour counts as much as
// white of the same intensity.
float brightness(const Light& l) { return l.intensity * std::max({l.color.r, l.color.g, l.color.b}); }

// The main light, and the lights nearest the camera as the others.
PassLighting lightingFor(const DrawList& list, const Environment& env, Vec3 cameraPosition, const LightItem*& sun) {
  PassLighting out;
  out.ambient = {env.ambientColor.r, env.ambientColor.g, env.ambientColor.b};
  sun = nullptr;
  // The strict comparison keeps the first of equally bright lights, so the choice does not flip
  // between frames with the same list order. The pointer handed back refers into list.lights.
  for (const LightItem& l : list.lights)
    if (l.light->type == LightType::Directional && (!sun || brightness(*l.light) > brightness(*sun->light))) sun = &l;
  if (sun) {
    const Light& s = *sun->light;
    float k = std::max(s.intensity, 0.0f);
    // The light's direction is the way it travels; shading gets the opposite, from the surface to
    // the light.
    out.sunTowards = -sun->direction;
    out.sunColor = {s.color.r * k, s.color.g * k, s.color.b * k};
  }
  std::vector<std::pair<float, const LightItem*>> others;
  for (const LightItem& l : list.lights) {
    if (&l == sun) continue;
    // The key is the distance to the edge of the light's range, not to its centre. A light 12 away
    // with range 10 gets 2; one 5 away with the same range gets -5 and goes ahead of a second
    // directional light, whose key is 0.
    float d = l.light->type == LightType::Directional ? 0 : distance(l.position, cameraPosition) - l.light->range;
    others.push_back({d, &l});
  }
  std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [d, item] : others) {
    // The list is sorted by now, so the lights dropped at the limit are those whose reach ends
    // farthest from the camera.
    if (out.lightCount == PassLighting::kMaxLights) break;
    const Light& l = *item->light;
    // Each light fills four floats in each flat array, so the third light, with lightCount at 2,
    // starts at index 8.
    int i = out.lightCount++ * 4;
    float k = std::max(l.intensity, 0.0f);
    bool directional = l.type == LightType::Directional;
    Vec3 p = directional ? -item->direction : item->position;
    out.position[i] = p.x, out.position[i + 1] = p.y, out.position[i + 2] = p.z;
    // The fourth component doubles as a type mark: 0 means directional. The lower bound on the
    // range keeps a point or spot light from being taken for one.
    out.position[i + 3] = directional ? 0 : std::max(l.range, 1e-3f);
    out.color[i] = l.color.r * k, out.color[i + 1] = l.color.g * k, out.color[i + 2] = l.color.b * k;
    out.color[i + 3] = l.type == LightType::Spot ? 1 : 0;
    out.spot[i] = item->direction.x, out.spot[i + 1] = item->direction.y, out.spot[i + 2] = item->direction.z;
    // Holds the cosine of the half angle, so a cone can be tested with a dot product: a 60 degree
    // spot stores cos 30, about 0.866.
    out.spot[i + 3] = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDegToRad);
  }
  if (env.fog) {
    out.fogMode = int(env.fogMode);
    out.fogColor = {env.fogColor.r, env.fogColor.g, env.fogColor.b};
    out.fogParams = {std::max(env.fogDensity, 0.0f), env.fogStartDistance, env.fogEndDistance};
  }
  return out;
}

// How far a lit surface can be seen through the fog: beyond, it has the fog's colour to the last bit. Unlimited
// without fog.
float fogReach(const Environment& env) {
  if (!env.fog) return std::numeric_limits<float>::infinity();
  constexpr float kLastBit = 5.55f;  // -ln(1 / 256): where exp fog leaves under a 256th of the surface
  // The floor avoids a division by zero. At density 0.05 exponential fog reaches 5.55 / 0.05 = 111
  // units, and the squared kind about 2.36 / 0.05 = 47.
  float density = std::max(env.fogDensity, 1e-6f);
  switch (env.fogMode) {
    case FogMode::Linear: return std::max(env.fogEndDistance, 0.0f);
    case FogMode::Exponential: return kLastBit / density;
    case FogMode::ExponentialSquared: return std::sqrt(kLastBit) / density;
  }
  return std::numeric_limits<float>::infinity();
}

bool drawsSky(const Camera& cam, const Environment& env) {
  return cam.clearFlags == CameraClearFlags::Skybox && env.skybox;
}

// A sky is drawn after the opaque meshes, over what they left uncovered (so only those pixels pay for it).
// `colourOnly`: nothing this frame reads the depth or stencil the camera would clear (cameras that only clear);
// the sky then covers the picture without a depth test.
void clearTarget(const Camera& cam, const Environment& env, bool colourOnly) {
  const Color& c = cam.clearColor;
  const GLbitfield depth = colourOnly ? 0 : GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  glDepthMask(GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
      if (drawsSky(cam, env)) {
        if (depth) glClear(depth);
        return;
      }
      [[fallthrough]];
    case CameraClearFlags::SolidColor:
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | depth);
      return;
    case CameraClearFlags::Depth:
      if (depth) glClear(depth);
      return;
    case CameraClearFlags::Nothing:
      return;
  }
}
}  // namespace

// What one camera sees this frame: its view and the mesh items that pass its culling.
struct CameraView {
  Camera* camera = nullptr;
  Vec3 position;
  Quat rotation;
  Mat4 view, viewProjection;
  float aspect = 1;
  std::vector<int> opaque, blended;
  bool sprites = false;  // texts or particle systems on its layers
  // Nothing but its clear (and sky) would be drawn.
  bool clearsOnly() const { return opaque.empty() && blended.empty() && !sprites; }
};

// Where a camera draws: its target texture, the screen's picture (ScreenTarget), or straight into the window.
enum class CameraTarget { Texture, ScreenPicture, Window };

struct RenderSystem::Gpu {
  DrawList list;
  MeshPass meshes;
  SkyPass sky;
  SpriteBatch sprites;
  ShadowMap shadow;
  ShadowMap noShadow;  // a 1 x 1 map bound while shadows are off, so the sampler always has a depth texture
  ScreenTarget screen;

  CameraView see(Camera& cam, float aspect, const Environment& env) const;
  void drawCamera(const CameraView& v, int width, int height, CameraTarget target, const QualityPreset& q,
                  const Environment& env, FrameStats& stats);
  // Draws the main light's depth for the part of `cam`'s view that shadows reach and sets the pass's shadow
  // inputs; false (and nothing drawn) when nothing there casts a shadow.
  bool fillShadowMap(const Camera& cam, const Mat4& view, float aspect, Vec3 lightTravel, float shadowDistance,
                     PassView& pv);
  void addSprites(const Camera& cam, Vec3 position, Vec3 right, Vec3 up, float particleFraction);
};

void RenderSystem::Gpu::addSprites(const Camera& cam, Vec3 position, Vec3 right, Vec3 up, float particleFraction) {
  // Texts and particle systems, farthest first so that nearer ones blend over them; ties in world order.
  struct Entry {
    float distance2;
    uint32_t order;
    // Exactly one of text and source is set, and that tells the drawing loop which kind the entry
    // is.
    const TextItem* text;
    const SpriteSourceItem* source;
  };
  std::vector<Entry> entries;
  for (const TextItem& t : list.texts)
    if (inMask(cam.cullingMask, t.layer)) {
      // Column 3 of the model matrix is the item's origin, so a whole text is sorted by that one
      // point. Squared distances give the same order without a root.
      Vec3 d = t.model.column(3) - position;
      entries.push_back({dot(d, d), t.order, &t, nullptr});
    }
  for (const SpriteSourceItem& s : list.sprites)
    if (inMask(cam.cullingMask, s.layer)) {
      Vec3 d = s.model.column(3) - position;
      entries.push_back({dot(d, d), s.order, nullptr, &s});
    }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.distance2 != b.distance2 ? a.distance2 > b.distance2 : a.order < b.order;
  });
  // The atlas is asked for only when there are texts; without a texture the loop skips them and
  // still adds the particles.
  unsigned atlas = list.texts.empty() ? 0 : (TextMesh::atlas() ? TextMesh::atlas()->coverageTexture() : 0);
  for (const Entry& e : entries) {
    if (e.source) {
      // The qualified name is needed: inside this member function a plain addSprites would find
      // the member itself.
      render::addSprites(*e.source->component, right, up, particleFraction, sprites);
      continue;
    }
    if (!atlas) continue;
    const TextItem& item = *e.text;
    for (const TextMesh::Quad& g : item.text->layout()) {
      // Corners run around the quad from its minimum, and the texture coordinates below follow the
      // same order, so the two arrays must be changed together.
      Vec3 corners[4] = {item.model.transformPoint({g.min.x, g.min.y, 0}), item.model.transformPoint({g.max.x, g.min.y, 0}),
                         item.model.transformPoint({g.max.x, g.max.y, 0}), item.model.transformPoint({g.min.x, g.max.y, 0})};
      Vec2 uvs[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
      sprites.quad(corners, uvs, item.color, SpriteLook::Coverage, atlas);
    }
  }
}

bool RenderSystem::Gpu::fillShadowMap(const Camera& cam, const Mat4& view, float aspect, Vec3 lightTravel,
                                      float shadowDistance, PassView& pv) {
  // The camera's own view, cut at the shadow distance.
  float far = std::min(cam.farClip, shadowDistance);
  Mat4 slice = cam.orthographic
                   ? Mat4::orthographic(std::max(cam.orthographicSize, 1e-4f), aspect, cam.nearClip, far)
                   : Mat4::perspective(std::clamp(cam.fieldOfView, 1.0f, 179.0f), aspect, std::max(cam.nearClip, 1e-3f), far);
  Mat4 light = ShadowMap::fit(slice * view, lightTravel, shadow.size());
  Frustum lightFrustum(light);
  std::vector<int> casters;
  for (size_t i = 0; i < list.meshes.size(); ++i) {
    const MeshItem& m = list.meshes[i];
    if (m.castShadows && !m.blends() && inMask(cam.cullingMask, m.layer) && lightFrustum.sees(m.centre, m.radius))
      casters.push_back(int(i));
  }
  if (casters.empty()) return false;  // an empty map shadows nothing: the pass is left out
  shadow.beginDrawing();
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  meshes.drawDepth(list, casters, light);
  glDisable(GL_POLYGON_OFFSET_FILL);
  pv.shadows = true;
  pv.shadowMatrix = light;
  pv.shadowTexture = shadow.texture();
  pv.shadowTexel = 1.0f / float(shadow.size());
  pv.shadowDistance = far;
  return true;
}

CameraView RenderSystem::Gpu::see(Camera& cam, float aspect, const Environment& env) const {
  CameraView v;
  v.camera = &cam;
  const SceneObject& o = cam.object();
  v.position = o.position();
  v.rotation = o.rotation();
  v.aspect = aspect;
  v.view = Mat4::view(v.position, v.rotation);
  v.viewProjection = cam.projectionMatrix(aspect) * v.view;
  Frustum frustum(v.viewProjection);
  // What lies wholly in the fog is not drawn.
  const float reach = fogReach(env);
  for (size_t i = 0; i < list.meshes.size(); ++i) {
    const MeshItem& m = list.meshes[i];
    if (!inMask(cam.cullingMask, m.layer) || !frustum.sees(m.centre, m.radius)) continue;
    if (!m.material->unlit && distance(m.centre, v.position) - m.radius > reach) continue;
    (m.blends() ? v.blended : v.opaque).push_back(int(i));
  }
  auto onLayers = [&](const auto& items) {
    return std::any_of(items.begin(), items.end(), [&](const auto& t) { return inMask(cam.cullingMask, t.layer); });
  };
  v.sprites = onLayers(list.texts) || onLayers(list.sprites);
  return v;
}

void RenderSystem::Gpu::drawCamera(const CameraView& v, int width, int height, CameraTarget target,
                                   const QualityPreset& q, const Environment& env, FrameStats& stats) {
  Camera& cam = *v.camera;
  stats.meshesDrawn += int(v.opaque.size() + v.blended.size());
  const LightItem* sun = nullptr;
  PassLighting lighting = lightingFor(list, env, v.position, sun);
  PassView pv;
  pv.viewProjection = v.viewProjection;
  pv.cameraPosition = v.position;
  pv.orthographic = cam.orthographic;
  pv.pixelsPerUnit = cam.orthographic ? float(height) / (2 * std::max(cam.orthographicSize, 1e-4f))
                                      : float(height) / (2 * std::tan(std::clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.5f * kDegToRad));
  pv.excludeTexture = target == CameraTarget::Texture ? cam.targetTexture->colorTexture() : 0;
  pv.vertexLighting = q.vertexLighting;

  bool shadows = target != CameraTarget::Texture && q.shadows && sun && sun->light->shadows &&
                 sun->light->intensity > 0 && shadow.prepare(q.shadowMapSize) &&
                 fillShadowMap(cam, v.view, v.aspect, sun->direction, q.shadowDistance, pv);
  if (!shadows) {
    noShadow.prepare(1);
    pv.shadowTexture = noShadow.texture();
  }

  switch (target) {
    case CameraTarget::Texture:
      cam.targetTexture->bindFramebuffer();
      glViewport(0, 0, width, height);
      break;
    case CameraTarget::ScreenPicture: screen.bind(); break;
    case CameraTarget::Window:
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width, height);
      break;
  }
  const bool colourOnly = target == CameraTarget::Window;
  clearTarget(cam, env, colourOnly);
  meshes.drawOpaque(list, v.opaque, pv, lighting);
  if (drawsSky(cam, env)) sky.draw(*env.skybox, v.viewProjection, !colourOnly);
  meshes.drawBlended(list, v.blended, pv, lighting);
  if (v.sprites) {
    addSprites(cam, v.position, v.rotation * Vec3{1, 0, 0}, v.rotation * Vec3{0, 1, 0}, q.particleFraction);
    glEnable(GL_DEPTH_TEST);
    sprites.flush(v.viewProjection);
  }
  stats.cameras++;
}

// Defined here, where Gpu is a complete type, because the unique_ptr in the header needs that to
// destroy it.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

void RenderSystem::sceneWillUnload() { environment_ = Environment{}; }

void RenderSystem::render() {
  if (!GlContext::exists()) return;  // headless: state only
  if (!gpu_) gpu_ = std::make_unique<Gpu>();
  Gpu& g = *gpu_;
  FrameCounter::begin();
  FrameStats& stats = FrameCounter::stats();
  if (countFragments_ && epoxy_is_desktop_gl()) {
    glGenQueries(1, &fragmentQuery_);
    glBeginQuery(GL_SAMPLES_PASSED, fragmentQuery_);
  }
  int ww = 0, wh = 0;
  if (!GlContext::drawableSize(ww, wh)) ww = Engine::get().app().screenWidth, wh = Engine::get().app().screenHeight;
  const QualityPreset& q = currentQuality();
  g.list.gather();

  std::vector<Camera*> targets, screens;
  for (const CameraItem& c : g.list.cameras) (c.camera->targetTexture ? targets : screens).push_back(c.camera);
  auto byDepth = [](const Camera* a, const Camera* b) { return a->depth < b->depth; };
  std::stable_sort(targets.begin(), targets.end(), byDepth);
  std::stable_sort(screens.begin(), screens.end(), byDepth);

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  for (Camera* cam : targets) {
    RenderTexture& rt = *cam->targetTexture;
    if (!rt.IsCreated()) rt.Create();  // a target given in scene data is created on its first use
    if (!rt.bindFramebuffer()) continue;
    FrameCounter::offscreenPass();
    g.drawCamera(g.see(*cam, float(rt.width) / float(std::max(rt.height, 1)), environment_), rt.width, rt.height,
                 CameraTarget::Texture, q, environment_, stats);
  }
  // The screen's cameras see with the window's shape, whatever the resolution of the picture they draw.
  std::vector<CameraView> views;
  for (Camera* cam : screens) views.push_back(g.see(*cam, float(ww) / float(std::max(wh, 1)), environment_));
  // Cameras that only clear (and show the sky) draw straight into the window: an off-screen picture of them would
  // be copied onto the window for nothing.
  const bool straight = std::all_of(views.begin(), views.end(), [](const CameraView& v) { return v.clearsOnly(); });
  if (screens.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, ww, wh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  } else if (straight) {
    for (const CameraView& v : views) g.drawCamera(v, ww, wh, CameraTarget::Window, q, environment_, stats);
  } else {
    g.screen.prepare(ww, wh, q.resolutionScale, q.msaaSamples);
    for (const CameraView& v : views)
      g.drawCamera(v, g.screen.width(), g.screen.height(), CameraTarget::ScreenPicture, q, environment_, stats);
    g.screen.present();
  }

  // Leave the window's framebuffer ready for the UI.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, ww, wh);
  glDepthMask(GL_TRUE);
  // The UI clears the stencil where it tests it, and the window's depth is read again only when next frame's
  // cameras draw straight into the window (one that clears nothing keeps what is here). A GPU clears both
  // anyway, which tells a tiled one that it need not load them; a software renderer would pay a pass over every
  // pixel.
  // (Cameras that draw straight because they only clear leave the depth and stencil as they found them.)
  const bool windowDepthRead = !screens.empty() && !straight && g.screen.drawsToWindow();
  if (!rasterizesOnCpu() || windowDepthRead) {
    glClearStencil(0);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
}

void RenderSystem::endFrame() {
  if (!fragmentQuery_) return;
  if (GlContext::exists()) {
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(fragmentQuery_, GL_QUERY_RESULT, &samples);
    int ww = 0, wh = 0;
    if (GlContext::drawableSize(ww, wh) && ww > 0 && wh > 0)
      FrameCounter::stats().fragmentsPerPixel = double(samples) / (double(ww) * double(wh));
    glDeleteQueries(1, &fragmentQuery_);
  }
  fragmentQuery_ = 0;
}

}  // namespace tw::render
