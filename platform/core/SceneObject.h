// A scene object: name, tag, active flag, placement in a parent (position, rotation, scale) and components.
// The engine owns every object; code holds ObjectRef handles, or a pointer for the length of a call.
// Placement is stored local to the parent; world values are derived on each query (cost: the depth).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class SceneObject {
 public:
  static const ClassInfo& staticClass();  // "SceneObject": SetActive(bool) for scene bindings

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  // Render layer, 0 to 31: a camera draws the objects whose layer bit is in its culling mask. Default 0.
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer < 0 || layer > 31 ? 0 : layer; }
  ObjectId id() const { return id_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);

  // Placement.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 transformPoint(Vec3 local) const;          // local point -> world
  Vec3 inverseTransformPoint(Vec3 world) const;   // world point -> local frame (scale included)
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }  // rotation only
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

  void translate(Vec3 delta) { setPosition(position() + delta); }
  // Turns about `axis` given in the object's own frame (or the world's).
  void rotate(Vec3 axis, float degrees, bool worldSpace = false);
  // Points forward at `target`, keeping `up` (the world's up by default) up.
  void lookAt(Vec3 target, Vec3 up = Vec3::up());

  // Hierarchy.
  SceneObject* parent() const;
  // Re-parents; with keepWorld the world placement is kept, else the local one.
  void setParent(SceneObject* parent, bool keepWorld = true);
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t i) const;
  std::vector<SceneObject*> children() const;
  // A descendant by relative path ("Panel/Play"), or null. A segment "NAME#K" is the K-th child called NAME
  // (from 1), so repeated children can be told apart ("List/Tile#3").
  SceneObject* find(std::string_view path) const;
  SceneObject* root();
  std::string path() const;  // from its root, "Canvas/Menu/Play"

  // Components.
  template <class T, class... A>
  T* addComponent(A&&... args) {
    return static_cast<T*>(attach(std::unique_ptr<Component>(new T(std::forward<A>(args)...))));
  }
  Component* addComponent(const ClassInfo& cls);
  template <class T>
  T* getComponent() const { return static_cast<T*>(componentOf(T::staticClass())); }
  Component* componentOf(const ClassInfo& cls) const;
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->classInfo().isA(T::staticClass())) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  // This object's, else the first in its descendants (depth first); inactive ones too when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(componentInChildren(T::staticClass(), includeInactive));
  }
  Component* componentInChildren(const ClassInfo& cls, bool includeInactive) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  Component* attach(std::unique_ptr<Component> c);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  ObjectId id_;
  bool active_ = true;
  bool attached_ = false;  // a root that is in the world (not a tree still being built)
  bool survives_ = false;  // kept across scene loads (roots only)
  bool destroyed_ = false;
  int rootSlot_ = -1;      // index in the engine's root list while a root, or -1
  int tagSlot_ = -1;       // index in the engine's list of objects with this tag, or -1
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  ObjectId parent_;
  std::vector<ObjectId> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// The object at `path` whose first segment names one of `candidates` (in their order), or null.
SceneObject* findInList(const std::vector<SceneObject*>& candidates, std::string_view path);

}  // namespace tw
