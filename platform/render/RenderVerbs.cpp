// Scenario verbs for the renderer's cameras.
//   expect texture PATH W H      the Camera at PATH draws into an off-screen texture of W x H pixels whose storage is created
//   expect texture PATH none     the Camera at PATH has no off-screen texture with created storage
#include <string>

#include "platform/core/ScenarioVerbs.h"
#include "platform/render/Camera.h"

namespace tw {

TW_SCENARIO_VERBS(Render) {
  using S = ScenarioContext;
  scenario::addExpect("texture", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 2, "expect texture PATH W H | expect texture PATH none");
    bool none = a[1].is("none");
    int w = 0, h = 0;
    if (!none) {
      S::needArgs(a, 3, "expect texture PATH W H");
      w = S::integer(a[1]), h = S::integer(a[2]);
    }
    auto* camera = s.componentAt<Camera>(a[0].text);
    if (!camera) return;
    const RenderTexture* t = camera->targetTexture.get();
    bool created = t && t->IsCreated();
    std::string found = created ? std::to_string(t->width) + " x " + std::to_string(t->height) : t ? "a texture without storage" : "none";
    if (none) return s.check(!created, "no created texture at " + a[0].text, found);
    s.check(created && t->width == w && t->height == h,
            "a created " + std::to_string(w) + " x " + std::to_string(h) + " texture at " + a[0].text, found);
  });
}

}  // namespace tw
