/*
 * Holds the table of class descriptions by name, answers lookups in it, and converts JSON into
 * typed operation arguments. The bind macros fill the table through add() during static
 * initialization; field(), method() and isA() then walk from a class up its base chain. Entries
 * are not removed or replaced, so pointers to them stay valid until exit.
 */
#include "platform/core/Reflection.h"

#include <map>

#include "platform/core/ObjectRef.h"

namespace tw {
namespace {
std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& registry() {
  // A function-local static is built on first use, so registrations from other source files find
  // it ready whatever their initialization order. std::less<> lets find() search by string_view
  // without building a string.
  static std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes;
  return classes;
}
}  // namespace

const FieldInfo* ClassInfo::field(std::string_view n) const {
  // The class itself is searched before its bases, so a derived entry hides a base one of the same
  // name.
  for (const ClassInfo* c = this; c; c = c->base)
    for (const FieldInfo& f : c->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const MethodInfo& m : c->methods)
      if (m.name == n) return &m;
  return nullptr;
}

bool ClassInfo::isA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

namespace reflection {
const ClassInfo* find(std::string_view className) {
  auto& r = registry();
  auto it = r.find(className);
  return it == r.end() ? nullptr : it->second.get();
}

ClassInfo& add(std::string name) {
  auto& slot = registry()[name];
  if (!slot) {
    slot = std::make_unique<ClassInfo>();
    slot->name = std::move(name);
  }
  return *slot;
}

std::vector<const ClassInfo*> all() {
  std::vector<const ClassInfo*> out;
  for (auto& [name, info] : registry()) out.push_back(info.get());
  return out;
}
}  // namespace reflection

const char* argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Bool: return "a bool";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object path";
  }
  return "?";
}

std::string readArg(ArgKind kind, const json& v, const ReadContext& ctx, Arg& out) {
  // The type stored in out must match the kind exactly: a bound method that wants a float but
  // finds an int in the Arg gets 0.
  switch (kind) {
    case ArgKind::None:
      if (!v.is_null()) return "the operation takes no argument";
      out = std::monostate{};
      return {};
    case ArgKind::Int: {
      int i = 0;
      std::string err = FieldCodec<int>::read(i, v, ctx);
      if (err.empty()) out = i;
      return err;
    }
    case ArgKind::Float: {
      float f = 0;
      std::string err = FieldCodec<float>::read(f, v, ctx);
      if (err.empty()) out = f;
      return err;
    }
    case ArgKind::Bool: {
      bool b = false;
      std::string err = FieldCodec<bool>::read(b, v, ctx);
      if (err.empty()) out = b;
      return err;
    }
    case ArgKind::String: {
      std::string s;
      std::string err = FieldCodec<std::string>::read(s, v, ctx);
      if (err.empty()) out = s;
      return err;
    }
    case ArgKind::Object: {
      ObjectId id;
      std::string err = readObjectId(id, v, ctx);
      // The handle is stored rather than a pointer, so the object is looked up when the operation
      // is called.
      if (err.empty()) out = id;
      return err;
    }
  }
  return "unknown argument kind";
}

}  // namespace tw
