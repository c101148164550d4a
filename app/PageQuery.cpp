#include "app/PageQuery.h"

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/services/VehicleService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPointer.h"

namespace tw {
namespace {

std::string numbers(std::initializer_list<float> values) {
  std::string out;
  char buf[32];
  for (float v : values) {
    std::snprintf(buf, sizeof buf, "%.3f", double(v));
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

std::string centre(std::string_view path) {
  SceneObject* o = Engine::get().findByPath(path);
  Canvas* canvas = o && o->activeInHierarchy() ? ui::canvasOf(*o) : nullptr;
  if (!canvas) return "";
  Vec2 p = ui::centreOnScreen(*o, *canvas);
  return numbers({p.x, p.y});
}

std::string position(std::string_view tag) {
  SceneObject* o = Engine::get().findByTag(tag);
  if (!o) return "";
  Vec3 p = o->position();
  return numbers({p.x, p.y, p.z});
}

// The stick push "x y" (right, up; each -1..1) that walks the rider towards the object tagged `tag`: on foot
// the stick is read relative to the camera, so the way the object lies on screen.
std::string towards(std::string_view tag) {
  Engine& e = Engine::get();
  SceneObject* rider = e.findByTag(VehicleService::kPlayerTag);
  SceneObject* target = e.findByTag(tag);
  Camera* cam = Camera::main();
  if (!rider || !target || !cam) return "";
  auto flat = [](Vec3 v) { return Vec3{v.x, 0, v.z}.normalized(); };
  Vec3 d = flat(target->position() - rider->position());
  return numbers({dot(d, flat(cam->object().right())), dot(d, flat(cam->object().forward()))});
}

}  // namespace

std::string pageQuery(std::string_view question) {
  if (!Engine::exists()) return "";
  Engine& e = Engine::get();
  auto after = [&](std::string_view verb) { return question.substr(verb.size()); };
  if (question == "scene") return e.sceneName();
  if (question == "frames") return std::to_string(e.clock().frameCount());
  if (question.starts_with("store ")) {
    std::string_view key = after("store ");
    return e.store().has(key) ? std::to_string(e.store().getInt(key)) : "";
  }
  if (question.starts_with("centre ")) return centre(after("centre "));
  if (question.starts_with("position ")) return position(after("position "));
  if (question.starts_with("towards ")) return towards(after("towards "));
  auto* vehicles = e.findSystem<VehicleService>();
  if (question == "prompt") return vehicles && vehicles->showPrompt() ? "1" : "0";
  if (question == "driving") return vehicles && vehicles->activeVehicle() && vehicles->driver() ? "1" : "0";
  return "";
}

}  // namespace tw

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE const char* tw_page_query(const char* question) {
  static std::string answer;
  answer = tw::pageQuery(question ? question : "");
  return answer.c_str();
}
#endif
