#include "platform/hit2d/Collider2D.h"

#include "platform/core/SceneObject.h"
#include "platform/hit2d/Physics2D.h"

namespace tw::hit2d {

// Written out rather than with TW_BIND: the class is abstract, so it has no factory.
const ClassInfo& Collider2D::staticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassInfo& i = reflection::add("Collider2D");
    i.base = &Component::staticClass();
    ClassBuilder<Collider2D> b(i);
    Collider2D::bind(b);
    return i;
  }();
  return info;
}
static const ClassInfo& tw_registered_Collider2D = Collider2D::staticClass();
void Collider2D::bind(ClassBuilder<Collider2D>&) {}

Affine2 Collider2D::frame() const {
  const SceneObject& o = object();
  if (auto* rt = o.getComponent<RectTransform>()) {
    RectFrame f = ui::contentFrame(o);
    Vec2 pivot{f.rect.x + f.rect.width * rt->pivot.x, f.rect.y + f.rect.height * rt->pivot.y};
    return f.toCanvas * Affine2::translation(pivot);
  }
  Vec3 origin = o.transformPoint({0, 0, 0});
  Vec3 x = o.transformPoint({1, 0, 0}) - origin, y = o.transformPoint({0, 1, 0}) - origin;
  return {x.x, x.y, y.x, y.y, origin.x, origin.y};
}

void Collider2D::onEnabled() { Engine::get().system<Physics2D>().add(*this); }
void Collider2D::onDisabled() { Engine::get().system<Physics2D>().remove(*this); }

}  // namespace tw::hit2d
