#include "platform/render/MeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/FrameCounter.h"
#include "platform/render/Material.h"
#include "platform/render/MeshTable.h"
#include "platform/render/Pictures.h"

namespace tw::render {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aVertexColor;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;
#ifdef VERTEX_LIT
uniform vec3 uAmbient;
uniform vec3 uSunTowards;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCameraPosition;
out vec3 vFogAdd;
out vec3 vSunLight;
out float vFog;
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Inverse-transpose of a rotation-and-scale matrix, without inverting: divide by the squared axis scales.
  vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
  vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
  vWorld = world.xyz;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor * aVertexColor;
  vShadow = uShadowMatrix * world;
#ifdef VERTEX_LIT
  // Sun and fog at the corners, blended across the face: exact for the sun on a flat face, and the fog changes
  // little across one. The colour carries light and fog's share, vFogAdd the fog's own colour.
  float sun = max(dot(normalize(vNormal), uSunTowards), 0.0);
  float f = 1.0;
#if FOG_MODE != 0
  float dist = length(vWorld - uCameraPosition);
#if FOG_MODE == 1
  f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
  f = exp(-uFogParams.x * dist);
#else
  f = exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
#endif
#endif
#ifdef LIGHTS
  // The point and spot lights are added per pixel, before the fog.
  vSunLight = uAmbient + uSunColor * sun;
  vFog = f;
#else
  vColor.rgb *= (uAmbient + uSunColor * sun) * f;
  vFogAdd = uFogColor * (1.0 - f);
#ifndef TEXTURED
  vColor.rgb += vFogAdd;
#endif
#endif
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
#ifdef VERTEX_LIT
#ifdef LIGHTS
in vec3 vSunLight;
in float vFog;
#elif defined(TEXTURED)
in vec3 vFogAdd;
#endif
#endif
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uAmbient;
uniform vec3 uSunTowards;
uniform vec3 uSunColor;
uniform vec4 uLightPosition[4];
uniform vec4 uLightColor[4];
uniform vec4 uLightSpot[4];
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCameraPosition;
uniform float uShadowDistance;
uniform float uAlphaCutoff;
out vec4 fragColor;

float sunShadow(vec3 n) {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  // Shadows end at the shadow distance, whichever variant draws the surface.
  if (length(vWorld - uCameraPosition) > uShadowDistance) return 1.0;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = uShadowTexel * 1.5 * (1.0 + 2.0 * (1.0 - max(dot(n, uSunTowards), 0.0)));
  // One filtered tap: it compares the 2 x 2 texels around the point, so the edge is soft over a texel. (Four
  // taps cost a software renderer a quarter of the frame, times the samples of a multisampled picture.)
  return texture(uShadowMap, vec3(p.xy, p.z - bias));
}

vec3 otherLight(int i, vec3 n) {
  vec4 pos = uLightPosition[i];
  if (pos.w <= 0.0) return uLightColor[i].rgb * max(dot(n, pos.xyz), 0.0);
  vec3 d = pos.xyz - vWorld;
  float dist = length(d);
  vec3 l = d / max(dist, 1e-4);
  float t = clamp(1.0 - (dist * dist) / (pos.w * pos.w), 0.0, 1.0);
  float fade = t * t;
  if (uLightColor[i].w > 0.5) {
    float c = dot(-l, uLightSpot[i].xyz);
    float edge = uLightSpot[i].w;
    fade *= clamp((c - edge) / max((1.0 - edge) * 0.25, 1e-4), 0.0, 1.0);
  }
  return uLightColor[i].rgb * max(dot(n, l), 0.0) * fade;
}

void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
#ifdef CUTOUT
  if (base.a < uAlphaCutoff) discard;
#endif
  vec3 rgb = base.rgb;
#ifdef VERTEX_LIT
#ifdef LIGHTS
  vec3 n = normalize(vNormal);
  vec3 light = vSunLight;
  // A count known when the variant is built: the loop unrolls and every light's uniforms are read directly.
  for (int i = 0; i < LIGHT_COUNT; ++i) light += otherLight(i, n);
  rgb = mix(uFogColor, rgb * light, vFog);
#elif defined(TEXTURED)
  rgb += vFogAdd;
#endif
#elif defined(LIT)
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float sun = max(dot(n, uSunTowards), 0.0);
#ifdef SHADOWS
  if (sun > 0.0) sun *= sunShadow(n);
#endif
  vec3 light = uAmbient + uSunColor * sun;
#ifdef LIGHTS
  // A count known when the variant is built: the loop unrolls and every light's uniforms are read directly.
  for (int i = 0; i < LIGHT_COUNT; ++i) light += otherLight(i, n);
#endif
  rgb *= light;
#if FOG_MODE != 0
  float dist = length(vWorld - uCameraPosition);
#if FOG_MODE == 1
  float f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
  float f = exp(-uFogParams.x * dist);
#else
  float f = exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
#endif
  rgb = mix(uFogColor, rgb, f);
#endif
#endif
  fragColor = vec4(rgb, base.a);
}
)";

// Uses the same locations as the lit shader for position and model, so both passes can draw from
// one vertex array per mesh.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Copied byte for byte into the instance buffer: 64 bytes of matrix, then 16 of colour, 80 in all.
// A change of layout must be matched by the attribute pointers in drawGroup and drawDepth.
struct Instance {
  float model[16];
  float color[4];
};

struct MeshBuffers {
  unsigned vao = 0, vbo = 0, ibo = 0;
  unsigned indexType = GL_UNSIGNED_SHORT;  // 16-bit wherever the vertices allow: phones read them faster
  std::vector<MeshSection> sections;       // index ranges (looks unused here: MeshTable keeps them)
  bool owner = true;  // false for a level of detail that shares another's buffers

  void drawSection(int section, int instances) const {
    if (size_t(section) >= sections.size()) return;  // a model that no longer reads as it did is drawn empty
    const MeshSection& s = sections[size_t(section)];
    size_t bytes = indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(s.count), indexType, reinterpret_cast<void*>(size_t(s.first) * bytes), instances);
    FrameCounter::draw(int64_t(s.count / 3) * instances);
  }
};

// A vertex as the GL buffers hold it: the position and uv at full precision (the terrain spans hundreds of
// units), the normal in 16 bits a component and the colour in 8; 32 bytes instead of MeshVertex's 48. Against
// floats, one pixel in four thousand of Level_1 comes out one level apart (10-bit normals, 4 bytes less, moved
// one in a hundred and fifty).
struct GpuVertex {
  float position[3];
  int16_t normal[4];  // normalized; the fourth pads to 4 bytes
  float uv[2];
  uint8_t color[4];
};
static_assert(sizeof(GpuVertex) == 32);

int16_t signedUnitShort(float c) { return int16_t(std::lround(std::clamp(c, -1.0f, 1.0f) * 32767.0f)); }

uint8_t unitByte(float c) { return uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

std::vector<GpuVertex> packVertices(const std::vector<MeshVertex>& vertices) {
  std::vector<GpuVertex> out;
  out.reserve(vertices.size());
  for (const MeshVertex& v : vertices)
    out.push_back({{v.position.x, v.position.y, v.position.z},
                   {signedUnitShort(v.normal.x), signedUnitShort(v.normal.y), signedUnitShort(v.normal.z), 0},
                   {v.uv.x, v.uv.y},
                   {unitByte(v.color.r), unitByte(v.color.g), unitByte(v.color.b), unitByte(v.color.a)}});
  return out;
}

// A mesh's vertex and index buffers, in a vertex array that also reads per-instance data from `instances`.
MeshBuffers uploadMesh(const MeshData& data, unsigned instances) {
  MeshBuffers m;
  m.sections = data.drawnSections();
  for (MeshSection& s : m.sections) s.look = {};
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  std::vector<GpuVertex> packed = packVertices(data.vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(GpuVertex)), packed.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(GpuVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_SHORT, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  if (data.vertices.size() <= 65535) {
    std::vector<uint16_t> narrow(data.indices.begin(), data.indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(narrow.size() * sizeof(uint16_t)), narrow.data(), GL_STATIC_DRAW);
  } else {
    m.indexType = GL_UNSIGNED_INT;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  for (GLuint loc = 3; loc <= 7; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  return m;
}

// Whether light `l` of the pass can light anything within `radius` of `centre`: a directional light always; a
// point light within its range; a spot light within its range and its cone (outside the cone it adds nothing).
bool lightReaches(const PassLighting& light, int l, Vec3 centre, float radius) {
  const float* p = &light.position[l * 4];
  if (p[3] <= 0) return true;
  Vec3 apart = centre - Vec3{p[0], p[1], p[2]};
  float d = apart.length();
  if (d >= p[3] + radius) return false;
  if (light.color[l * 4 + 3] < 0.5f || d <= radius) return true;
  // Off the spot's axis by more than its half angle plus the angle the sphere takes up as seen from the light.
  const float* s = &light.spot[l * 4];
  Vec3 axis = Vec3{s[0], s[1], s[2]}.normalized();
  float offAxis = std::acos(std::clamp(dot(apart, axis) / d, -1.0f, 1.0f));
  float halfAngle = std::acos(std::clamp(s[3], -1.0f, 1.0f));
  return offAxis < halfAngle + std::asin(std::clamp(radius / d, 0.0f, 1.0f));
}

// The material's own texture wins; else the model's base colour texture for the section.
unsigned textureOf(const Material& m, const SurfaceLook* look, unsigned exclude) {
  if (m.mainTexture && m.mainTexture->IsCreated()) {
    unsigned t = m.mainTexture->colorTexture();
    if (t) return t == exclude ? 0 : t;
  }
  if (!m.texture.empty()) return pictureTexture(m.texture);
  return look && !look->texture.empty() ? pictureTexture(look->texture) : 0;
}
}  // namespace

// The lit shader comes in variants, one per combination of what a draw needs (texture, lighting, shadows,
// extra lights, fog mode), so that no fragment pays for a branch it does not take: a software renderer
// shades both sides of a branch.
namespace {
// Bits 6-7: the fog mode; bits 8-9: the number of extra lights less one (with kLights).
enum VariantBits {
  kTextured = 1, kLit = 2, kShadowed = 4, kLights = 8, kCutout = 16, kVertexLit = 32, kFogShift = 6, kLightCountShift = 8
};
constexpr int kVariantCount = 1024;

struct LitUniforms {
  int viewProjection, shadowMatrix, uvTransform, texture, shadowMap, shadowTexel, shadowDistance, ambient, sunTowards,
      sunColor, lightPosition, lightColor, lightSpot, fogColor, fogParams, cameraPosition, alphaCutoff;
};
}  // namespace

struct MeshPass::Group {
  int mesh;  // buffers index: mesh x 2 + detail
  int section;
  unsigned texture;
  float uv[4];
  float cutoff;  // alpha below it is cut out; 0 for none
  bool lit, doubleSided, mirrored, receiveShadows;
  int first = 0, count = 0;  // instance range
  float nearest = 0;         // distance from the camera to the nearest of its items' bounding spheres
  unsigned lights = 0;       // the pass's other lights (bit i: PassLighting light i) that reach any of its items

  auto key() const {
    return std::tie(mesh, section, texture, uv[0], uv[1], uv[2], uv[3], cutoff, lit, doubleSided, mirrored, receiveShadows);
  }
};

// Everything that belongs to one GL context, kept together so that a change of context replaces it
// as a whole.
struct MeshPass::Gpu {
  GlStamp stamp;
  struct Variant {
    GlShader shader;
    LitUniforms u{};
    bool tried = false;
    unsigned litPass = 0;  // the pass whose view and lights its uniforms hold
    unsigned lightsSet = 0;  // the lights its light uniforms hold (a Group::lights mask) in that pass
  };
  Variant lit[kVariantCount];
  GlShader depth;
  // Two entries per mesh number, full at id * 2 and coarse at id * 2 + 1; Group::mesh indexes this
  // directly.
  std::vector<MeshBuffers> meshes;
  unsigned instances = 0;
  size_t instanceCapacity = 0;
  std::vector<Instance> staging;
  int depthViewProjection = -1;
  unsigned pass = 0;  // counts lit passes, so each variant sets a pass's uniforms once

  ~Gpu() {
    // Names are only meaningful in the context that made them; deleting them in another could
    // destroy unrelated objects there.
    if (!stamp.isCurrent()) return;
    for (MeshBuffers& m : meshes) {
      // A shared coarse entry repeats the names of the full entry before it, which deletes them.
      if (!m.owner) continue;
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
    if (instances) glDeleteBuffers(1, &instances);
  }
};

// Constructor and destructor are defined here because unique_ptr needs the complete Gpu type to
// destroy it, and the header only declares it.
MeshPass::MeshPass() = default;
MeshPass::~MeshPass() = default;

// Each draw method calls this first. After a failure gpu_ is empty, so the next call tries the
// build again.
bool MeshPass::ready() {
  if (gpu_ && gpu_->stamp.isCurrent()) return true;
  if (gpu_) gpu_->stamp = {};  // from a context that is gone: drop the names without deleting them
  gpu_ = std::make_unique<Gpu>();
  Gpu& g = *gpu_;
  // The plain lit variant is built at once as a test that lit shaders work here; the others wait
  // until a group needs them. variant() reads gpu_, so gpu_ must already be set.
  if (!g.depth.build("shadow depth", kDepthVertex, kDepthFragment) || !variant(kLit)) {
    gpu_.reset();
    return false;
  }
  g.stamp = GlStamp::now();
  g.depthViewProjection = g.depth.uniform("uViewProjection");
  // The instance buffer has to exist before the meshes are uploaded, since uploadMesh is given its
  // name.
  glGenBuffers(1, &g.instances);
  uploadNewMeshes();
  return true;
}

const GlShader* MeshPass::variant(int bits) {
  Gpu::Variant& v = gpu_->lit[bits];
  if (v.tried) return v.shader.ready() ? &v.shader : nullptr;
  v.tried = true;
  std::string defines;
  if (bits & kTextured) defines += "#define TEXTURED\n";
  if (bits & kLit) defines += "#define LIT\n";
  if (bits & kShadowed) defines += "#define SHADOWS\n";
  if (bits & kLights) defines += "#define LIGHTS\n#define LIGHT_COUNT " + std::to_string((bits >> kLightCountShift) + 1) + "\n";
  if (bits & kCutout) defines += "#define CUTOUT\n";
  if (bits & kVertexLit) defines += "#define VERTEX_LIT\n";
  defines += "#define FOG_MODE " + std::to_string((bits >> kFogShift) & 3) + "\n";
  if (!v.shader.build("lit meshes", (defines + kVertex).c_str(), (defines + kFragment).c_str())) return nullptr;
  const GlShader& s = v.shader;
  LitUniforms& u = v.u;
  u.viewProjection = s.uniform("uViewProjection"), u.shadowMatrix = s.uniform("uShadowMatrix");
  u.uvTransform = s.uniform("uUvTransform"), u.texture = s.uniform("uTexture"), u.shadowMap = s.uniform("uShadowMap");
  u.shadowTexel = s.uniform("uShadowTexel"), u.shadowDistance = s.uniform("uShadowDistance");
  u.ambient = s.uniform("uAmbient"), u.sunTowards = s.uniform("uSunTowards"), u.sunColor = s.uniform("uSunColor");
  u.lightPosition = s.uniform("uLightPosition");
  u.lightColor = s.uniform("uLightColor"), u.lightSpot = s.uniform("uLightSpot");
  u.fogColor = s.uniform("uFogColor"), u.fogParams = s.uniform("uFogParams");
  u.cameraPosition = s.uniform("uCameraPosition"), u.alphaCutoff = s.uniform("uAlphaCutoff");
  return &v.shader;
}

void MeshPass::uploadNewMeshes() {
  Gpu& g = *gpu_;
  for (int id = int(g.meshes.size() / 2); id < meshCount(); ++id) {
    const MeshData& full = meshAt(id, MeshDetail::Full);
    const MeshData& coarse = meshAt(id, MeshDetail::Coarse);
    g.meshes.push_back(uploadMesh(full, g.instances));
    if (&coarse == &full) {
      g.meshes.push_back(g.meshes.back());
      g.meshes.back().owner = false;
    } else {
      g.meshes.push_back(uploadMesh(coarse, g.instances));
    }
  }
  letUploadedMeshesGo(meshCount());  // the buffers hold them now
  glBindVertexArray(0);
}

MeshPass::Group MeshPass::lookOf(const MeshItem& it, const PassView& view) {
  const Material& m = *it.material;
  Group k{};
  float pixels = it.radius * view.pixelsPerUnit;
  if (!view.orthographic) pixels /= std::max(distance(it.centre, view.cameraPosition), 1e-3f);
  k.mesh = it.mesh * 2 + (pixels < PassView::kCoarseBelowPixels ? 1 : 0);
  k.section = it.section;
  k.texture = textureOf(m, it.look, view.excludeTexture);
  k.cutoff = it.look && it.look->alpha == AlphaMode::Mask ? std::max(it.look->cutoff, 1e-3f) : 0.0f;
  k.uv[0] = m.tiling.x, k.uv[1] = m.tiling.y, k.uv[2] = m.offset.x, k.uv[3] = m.offset.y;
  k.lit = !m.unlit;
  k.doubleSided = m.doubleSided;
  k.mirrored = it.mirrored;
  k.receiveShadows = it.receiveShadows;
  return k;
}

std::vector<MeshPass::Group> MeshPass::makeGroups(const DrawList& list, const std::vector<int>& order,
                                                  const std::vector<Group>& looks, Vec3 cameraPosition,
                                                  const PassLighting& light) {
  std::vector<Group> groups;
  Gpu& g = *gpu_;
  g.staging.clear();
  for (size_t i = 0; i < order.size(); ++i) {
    const MeshItem& it = list.meshes[size_t(order[i])];
    float nearest = std::max(distance(it.centre, cameraPosition) - it.radius, 0.0f);
    unsigned lights = 0;
    for (int l = 0; l < light.lightCount; ++l)
      if (lightReaches(light, l, it.centre, it.radius)) lights |= 1u << unsigned(l);
    if (groups.empty() || groups.back().key() != looks[i].key()) {
      groups.push_back(looks[i]);
      groups.back().first = int(g.staging.size());
      groups.back().count = 0;
      groups.back().nearest = nearest;
    }
    Instance inst;
    std::memcpy(inst.model, it.model.m, sizeof inst.model);
    const Color& c = it.material->color;
    inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = c.a;
    g.staging.push_back(inst);
    groups.back().count++;
    groups.back().nearest = std::min(groups.back().nearest, nearest);
    groups.back().lights |= lights;
  }
  return groups;
}

void MeshPass::upload() {
  Gpu& g = *gpu_;
  glBindBuffer(GL_ARRAY_BUFFER, g.instances);
  // With nothing staged the store still has room for one instance, and only the copy is skipped.
  size_t bytes = g.staging.size() * sizeof(Instance);
  // A fresh store each pass, so the driver need not wait for the last pass's draws.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::max<size_t>(bytes, sizeof(Instance))), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), g.staging.data());
}

int MeshPass::variantBits(const Group& grp, const PassView& view, const PassLighting& l) {
  int bits = (grp.texture ? kTextured : 0) | (grp.cutoff > 0 ? kCutout : 0);
  if (!grp.lit) return bits;
  bits |= kLit | (std::clamp(l.fogMode, 0, 3) << kFogShift);
  if (grp.lights) bits |= kLights | ((std::popcount(grp.lights) - 1) << kLightCountShift);
  // Past the shadow distance no fragment of the group is shadowed: the cheaper variant draws it the same.
  if (view.shadows && grp.receiveShadows && grp.nearest <= view.shadowDistance) bits |= kShadowed;
  // Sun and fog per vertex where no shadow needs them per fragment and one face is shown (point and spot lights
  // stay per fragment: a headlight's pool is smaller than a face of the ground).
  if (view.vertexLighting && !(bits & kShadowed) && !grp.doubleSided) bits |= kVertexLit;
  return bits;
}

bool MeshPass::useVariant(int bits, const PassView& view, const PassLighting& l) {
  Gpu& g = *gpu_;
  const GlShader* shader = variant(bits);
  if (!shader) return false;  // reported when it failed to build
  shader->use();
  Gpu::Variant& v = g.lit[bits];
  // Uniform values stay with their program, so coming back to a variant within a pass needs only
  // the bind. The pass count is raised before drawing, so a new variant's 0 never matches.
  if (v.litPass == g.pass) return true;
  v.litPass = g.pass;
  // The mask numbers the lights of one pass; the same bits may mean other lights in the next. A
  // group that uses lights has a nonzero mask, so 0 forces them to be set.
  v.lightsSet = 0;
  const LitUniforms& u = v.u;
  // The whole list is set whatever the variant uses: OpenGL ignores a write to location -1, which
  // it reports for a uniform the program does not have.
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, view.viewProjection.m);
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, view.shadowMatrix.m);
  // Units 0 and 1 must match the binds in drawGroups. They must also differ, since OpenGL refuses
  // a draw in which two sampler types share a unit.
  glUniform1i(u.texture, 0);
  glUniform1i(u.shadowMap, 1);
  glUniform1f(u.shadowTexel, view.shadowTexel);
  glUniform1f(u.shadowDistance, view.shadowDistance);
  glUniform3f(u.ambient, l.ambient.x, l.ambient.y, l.ambient.z);
  glUniform3f(u.sunTowards, l.sunTowards.x, l.sunTowards.y, l.sunTowards.z);
  glUniform3f(u.sunColor, l.sunColor.x, l.sunColor.y, l.sunColor.z);
  glUniform3f(u.fogColor, l.fogColor.x, l.fogColor.y, l.fogColor.z);
  glUniform3f(u.fogParams, l.fogParams.x, l.fogParams.y, l.fogParams.z);
  glUniform3f(u.cameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
  return true;
}

void MeshPass::setLights(const PassLighting& l, unsigned mask, int bits) {
  Gpu::Variant& v = gpu_->lit[bits];
  if (v.lightsSet == mask) return;
  v.lightsSet = mask;
  // Only the lights that reach the group, so a fragment far from the headlights loops over none.
  float position[PassLighting::kMaxLights * 4] = {}, color[PassLighting::kMaxLights * 4] = {};
  float spot[PassLighting::kMaxLights * 4] = {};
  int n = 0;
  for (int i = 0; i < l.lightCount; ++i) {
    if (!((mask >> unsigned(i)) & 1u)) continue;
    std::copy_n(&l.position[i * 4], 4, &position[n * 4]);
    std::copy_n(&l.color[i * 4], 4, &color[n * 4]);
    std::copy_n(&l.spot[i * 4], 4, &spot[n * 4]);
    ++n;
  }
  glUniform4fv(v.u.lightPosition, PassLighting::kMaxLights, position);
  glUniform4fv(v.u.lightColor, PassLighting::kMaxLights, color);
  glUniform4fv(v.u.lightSpot, PassLighting::kMaxLights, spot);
}

void MeshPass::drawGroups(const std::vector<Group>& groups, const PassView& view, const PassLighting& light) {
  Gpu& g = *gpu_;
  ++g.pass;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, view.shadowTexture);
  glActiveTexture(GL_TEXTURE0);
  int current = -1;
  bool usable = false;
  for (const Group& grp : groups) {
    int bits = variantBits(grp, view, light);
    if (bits != current) usable = useVariant(bits, view, light), current = bits;
    if (!usable) continue;
    if (bits & kLights) setLights(light, grp.lights, bits);
    const Gpu::Variant& v = g.lit[bits];
    glUniform4f(v.u.uvTransform, grp.uv[0], grp.uv[1], grp.uv[2], grp.uv[3]);
    if (bits & kCutout) glUniform1f(v.u.alphaCutoff, grp.cutoff);
    glBindTexture(GL_TEXTURE_2D, grp.texture);
    FrameCounter::texture(grp.texture);
    drawGroup(grp);
  }
  glBindVertexArray(0);
}

void MeshPass::drawGroup(const Group& grp) {
  Gpu& g = *gpu_;
  const MeshBuffers& m = g.meshes[size_t(grp.mesh)];
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.instances);
  const GLsizei stride = sizeof(Instance);
  size_t base = size_t(grp.first) * sizeof(Instance);
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(GLuint(3 + c), 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + size_t(c) * 16));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
  if (grp.doubleSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  // The view turns the world's counter-clockwise faces clockwise on screen; a mirroring placement turns them back.
  glFrontFace(grp.mirrored ? GL_CCW : GL_CW);
  m.drawSection(grp.section, grp.count);
}

void MeshPass::drawOpaque(const DrawList& list, const std::vector<int>& items, const PassView& view, const PassLighting& light) {
  if (items.empty() || !ready()) return;
  // ready() uploads meshes only when it builds the Gpu; this picks up those added since, before a
  // group can index them.
  uploadNewMeshes();
  // Grouped by look, so that each look is one draw, and the groups drawn nearest first, so that the depth test
  // rejects hidden fragments before they are shaded.
  struct Keyed {
    Group look;
    int item;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(items.size());
  for (int i : items) keyed.push_back({lookOf(list.meshes[size_t(i)], view), i});
  // Brings equal looks together so makeGroups can merge them; items of one look keep their
  // incoming order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.look.key() < b.look.key(); });
  std::vector<int> order;
  std::vector<Group> looks;
  order.reserve(keyed.size());
  looks.reserve(keyed.size());
  for (const Keyed& k : keyed) order.push_back(k.item), looks.push_back(k.look);
  std::vector<Group> groups = makeGroups(list, order, looks, view.cameraPosition, light);
  // Groups can be reordered after staging, because each carries its own first and count and the
  // instances stay where they are.
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
  upload();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  drawGroups(groups, view, light);
}

void MeshPass::drawBlended(const DrawList& list, const std::vector<int>& items, const PassView& view, const PassLighting& light) {
  if (items.empty() || !ready()) return;
  uploadNewMeshes();
  // Farthest first, so that nearer surfaces blend over them; neighbours of one look still share a draw.
  std::vector<std::pair<float, int>> byDistance;
  byDistance.reserve(items.size());
  for (int i : items) {
    // Squared distance sorts the same as distance and saves the root.
    Vec3 d = list.meshes[size_t(i)].centre - view.cameraPosition;
    byDistance.push_back({dot(d, d), i});
  }
  std::stable_sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<int> order;
  std::vector<Group> looks;
  order.reserve(items.size());
  looks.reserve(items.size());
  for (const auto& [d, i] : byDistance) order.push_back(i), looks.push_back(lookOf(list.meshes[size_t(i)], view));
  // These groups keep their order: sorting them by look or nearness would undo the farthest-first
  // order that blending needs.
  std::vector<Group> groups = makeGroups(list, order, looks, view.cameraPosition, light);
  upload();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Blended surfaces are tested against the depth already drawn but write none, so they cannot
  // hide one another.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawGroups(groups, view, light);
  // Put back because clearing the depth buffer obeys this mask too.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void MeshPass::drawDepth(const DrawList& list, const std::vector<int>& items, const Mat4& viewProjection) {
  if (items.empty() || !ready()) return;
  uploadNewMeshes();
  Gpu& g = *gpu_;
  // Group by mesh and section only: depth needs no look.
  std::vector<int> order(items);
  auto part = [&](int i) { return std::pair(list.meshes[size_t(i)].mesh, list.meshes[size_t(i)].section); };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return part(a) < part(b); });
  g.staging.clear();
  struct Run {
    int mesh, section, count;
  };
  std::vector<Run> runs;
  for (int index : order) {
    const MeshItem& it = list.meshes[size_t(index)];
    // Built-in shapes cast with their coarse level; a model's coarse level is too rough a shape for a shadow.
    int detail = it.mesh * 2 + (it.mesh < int(builtInMeshNames().size()) ? 1 : 0);
    if (runs.empty() || runs.back().mesh != detail || runs.back().section != it.section) runs.push_back({detail, it.section, 0});
    runs.back().count++;
    Instance inst{};
    std::memcpy(inst.model, it.model.m, sizeof inst.model);
    g.staging.push_back(inst);
  }
  upload();
  g.depth.use();
  glUniformMatrix4fv(g.depthViewProjection, 1, GL_FALSE, viewProjection.m);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // both faces cast: open meshes (planes) and thin walls shadow too
  int first = 0;
  for (auto [mesh, section, count] : runs) {
    const MeshBuffers& m = g.meshes[size_t(mesh)];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.instances);
    size_t base = size_t(first) * sizeof(Instance);
    for (int c = 0; c < 4; ++c)
      glVertexAttribPointer(GLuint(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + size_t(c) * 16));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + offsetof(Instance, color)));
    m.drawSection(section, count);
    first += count;
  }
  glBindVertexArray(0);
}

}  // namespace tw::render
