// Reflection: each class registers, beside its definition, its designer fields (with their defaults, which are
// the values its constructor sets), the private state it shows for inspection, and the operations that scene
// data may call by name (no argument, or one int, float, bool, string or object argument).
// Scene loading, event lists, buttons, call-later, animation moments and the scenario runner all use it.
//
//   class Door : public Behaviour {
//     TW_CLASS(Door, Behaviour)
//   public:
//     float speed = 2;            // designer field
//     void Open();
//   private:
//     bool opened = false;        // inspection state
//   };
//   TW_BIND(Door) {
//     b.field("speed", &Door::speed);
//     b.state("opened", &Door::opened);
//     b.method("Open", &Door::Open);
//   }
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Handle.h"

namespace tw {

using json = nlohmann::json;
class Component;
class SceneObject;

// Resolves an object path ("Canvas/Menu/Play") while data is being read.
struct ReadContext {
  std::function<ObjectId(std::string_view path)> resolve;
  // Set while a scene file is read, so template references can be checked; empty at run time.
  bool checkTemplates = true;
};

// Reads one value of type T from JSON; returns an error sentence, or empty on success.
template <class T, class Enable = void>
struct FieldCodec;

enum class ArgKind { None, Int, Float, Bool, String, Object };
using Arg = std::variant<std::monostate, int, float, bool, std::string, ObjectId>;
const char* argKindName(ArgKind kind);
// Converts scene data to an argument of `kind`; returns an error sentence or empty.
std::string readArg(ArgKind kind, const json& value, const ReadContext& ctx, Arg& out);

struct FieldInfo {
  std::string name;
  bool designer = true;  // false: private state, reachable by scenarios only
  std::function<std::string(void* self, const json& value, const ReadContext& ctx)> set;
  std::function<json(const void* self)> get;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  // `self` is the Component* (or SceneObject* for the object's own operations).
  std::function<void(void* self, const Arg& arg)> call;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes and records
  bool isObject = false;  // the "SceneObject" class: operations act on the object itself
  unsigned hooks = 15;    // frame hooks the class overrides (BehaviourHook bits); all when unknown
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* field(std::string_view n) const;    // searches base classes too
  const MethodInfo* method(std::string_view n) const;  // searches base classes too
  bool isA(const ClassInfo& other) const;
};

// Turns the untyped `self` of a field or method back into the class; defined with Component.
template <class T>
T* castSelf(void* p);
// The live object behind a handle, or null.
SceneObject* lookupObject(ObjectId id);

namespace reflection {
const ClassInfo* find(std::string_view className);
ClassInfo& add(std::string name);
std::vector<const ClassInfo*> all();
}  // namespace reflection

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class M>
  ClassBuilder& field(std::string name, M T::*member) { return add(std::move(name), member, true); }
  template <class M>
  ClassBuilder& state(std::string name, M T::*member) { return add(std::move(name), member, false); }

  // A designer field read and written through the class's own accessors (to clamp, say).
  template <class V, class S>
  ClassBuilder& property(std::string name, V (T::*getter)() const, void (T::*setter)(S)) {
    using M = std::remove_cvref_t<V>;
    FieldInfo f;
    f.name = std::move(name);
    f.set = [getter, setter](void* s, const json& v, const ReadContext& ctx) {
      M value = (self(s)->*getter)();
      std::string err = FieldCodec<M>::read(value, v, ctx);
      if (err.empty()) (self(s)->*setter)(value);
      return err;
    };
    f.get = [getter](const void* s) { return FieldCodec<M>::write((self(const_cast<void*>(s))->*getter)()); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R>
  ClassBuilder& method(std::string name, R (T::*fn)()) {
    info_.methods.push_back({std::move(name), ArgKind::None, [fn](void* s, const Arg&) { (self(s)->*fn)(); }});
    return *this;
  }
  template <class R, class A>
  ClassBuilder& method(std::string name, R (T::*fn)(A)) {
    using P = std::remove_cvref_t<A>;
    info_.methods.push_back({std::move(name), kindOf<P>(), [fn](void* s, const Arg& a) {
                               (self(s)->*fn)(argAs<P>(a));
                             }});
    return *this;
  }

 private:
  template <class M>
  ClassBuilder& add(std::string name, M T::*member, bool designer) {
    FieldInfo f;
    f.name = std::move(name);
    f.designer = designer;
    f.set = [member](void* s, const json& v, const ReadContext& ctx) {
      return FieldCodec<M>::read(self(s)->*member, v, ctx);
    };
    f.get = [member](const void* s) { return FieldCodec<M>::write(self(const_cast<void*>(s))->*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  static T* self(void* p) { return castSelf<T>(p); }
  template <class P>
  static constexpr ArgKind kindOf() {
    if constexpr (std::is_same_v<P, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<P, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<P, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<P, std::string>) return ArgKind::String;
    else {
      static_assert(std::is_same_v<P, SceneObject*>, "operations take no argument or one int, float, bool, string or SceneObject*");
      return ArgKind::Object;
    }
  }
  template <class P>
  static P argAs(const Arg& a) {
    if constexpr (std::is_same_v<P, SceneObject*>) {
      auto* id = std::get_if<ObjectId>(&a);
      return id ? lookupObject(*id) : nullptr;
    } else {
      auto* v = std::get_if<P>(&a);
      return v ? *v : P{};
    }
  }

  ClassInfo& info_;
};

}  // namespace tw

// Declares the class's reflection hooks; put it first in the class body.
#define TW_CLASS(Type, Base)                                      \
 public:                                                          \
  using Super = Base;                                             \
  static const ::tw::ClassInfo& staticClass();                    \
  const ::tw::ClassInfo& classInfo() const override { return staticClass(); } \
  static void bind(::tw::ClassBuilder<Type>& b);                  \
                                                                  \
 private:

// Registers a component class and opens the body of its bind function (`b` is the builder).
#define TW_BIND(Type)                                                                       \
  const ::tw::ClassInfo& Type::staticClass() {                                             \
    static const ::tw::ClassInfo& info = [] () -> const ::tw::ClassInfo& {                 \
      ::tw::ClassInfo& i = ::tw::reflection::add(#Type);                                   \
      i.base = &Type::Super::staticClass();                                                \
      i.create = ::tw::factoryFor<Type>();                                                 \
      i.hooks = ::tw::overriddenHooks<Type>();                                             \
      ::tw::ClassBuilder<Type> builder(i);                                                 \
      Type::bind(builder);                                                                 \
      return i;                                                                            \
    }();                                                                                   \
    return info;                                                                           \
  }                                                                                        \
  static const ::tw::ClassInfo& tw_registered_##Type = Type::staticClass();                \
  void Type::bind([[maybe_unused]] ::tw::ClassBuilder<Type>& b)

// A plain record (a list entry, an asset's element): fields only, no lifecycle.
#define TW_RECORD(Type)                         \
 public:                                        \
  static const ::tw::ClassInfo& staticClass();  \
  static void bind(::tw::ClassBuilder<Type>& b);

#define TW_BIND_RECORD(Type)                                                \
  const ::tw::ClassInfo& Type::staticClass() {                              \
    static const ::tw::ClassInfo& info = [] () -> const ::tw::ClassInfo& { \
      ::tw::ClassInfo& i = ::tw::reflection::add(#Type);                    \
      ::tw::ClassBuilder<Type> builder(i);                                  \
      Type::bind(builder);                                                  \
      return i;                                                             \
    }();                                                                    \
    return info;                                                            \
  }                                                                         \
  static const ::tw::ClassInfo& tw_registered_##Type = Type::staticClass(); \
  void Type::bind([[maybe_unused]] ::tw::ClassBuilder<Type>& b)

#include "platform/core/FieldCodec.h"
