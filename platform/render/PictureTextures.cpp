/*
 * Turns picture names into GL textures and remembers the result, failures included. A lookup first
 * checks that the cache belongs to the current context, then answers from the map or decodes and
 * uploads the file. Callers get a bare texture name that the cache still owns, so they must not
 * delete it.
 */
#include "platform/render/PictureTextures.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/render/GlContext.h"

namespace tw::render {
namespace {
struct Cache {
  GlStamp stamp;
  std::map<std::string, unsigned, std::less<>> textures;  // 0: failed, not tried again
};
Cache& cache() {
  static Cache c;
  return c;
}

unsigned upload(const std::string& name) {
  std::string path = content::picturePath(name);
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!pixels) {
    static std::set<std::string> reported;
    // The set outlives the cache, so trying the file again in a new context does not log it again.
    if (reported.insert(path).second) log::error(path + ": cannot read the picture (" + stbi_failure_reason() + ")");
    return 0;
  }
  // GL's first row is the bottom one.
  std::vector<unsigned char> flipped(size_t(w) * h * 4);
  // With three rows, row 0 is copied from source row 2.
  for (int y = 0; y < h; ++y) std::memcpy(&flipped[size_t(y) * w * 4], pixels + size_t(h - 1 - y) * w * 4, size_t(w) * 4);
  stbi_image_free(pixels);
  GLint previous = 0;
  // The caller's binding is put back after the upload, so a texture can be made in the middle of
  // drawing.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // This filter needs the full mipmap chain generated above.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  return t;
}
}  // namespace

unsigned pictureTexture(std::string_view name) {
  // Not cached, so the name can still load once a context exists.
  if (name.empty() || !GlContext::exists()) return 0;
  Cache& c = cache();
  if (!c.stamp.isCurrent()) {
    c.textures.clear();  // made in a context that is gone
    c.stamp = GlStamp::now();
  }
  auto it = c.textures.find(name);
  if (it != c.textures.end()) return it->second;
  unsigned t = upload(std::string(name));
  c.textures.emplace(std::string(name), t);
  return t;
}

void forgetPictureTextures() {
  Cache& c = cache();
  // Texture names from an earlier context may now belong to other textures, so they are only
  // dropped, not deleted.
  if (c.stamp.isCurrent())
    for (auto& [name, t] : c.textures)
      if (t) glDeleteTextures(1, &t);
  c.textures.clear();
}

}  // namespace tw::render
