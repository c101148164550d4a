#include "platform/core/EventList.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tw {

bool invokeOn(SceneObject& target, const ClassInfo& cls, const MethodInfo& method, const Arg& arg) {
  // For the object class the method's receiver is the SceneObject itself, so no component lookup
  // is made.
  if (cls.isObject) {
    method.call(&target, arg);
    return true;
  }
  Component* c = target.componentOf(cls);
  if (!c) {
    log::error("Event: " + target.path() + " has no " + cls.name + " for " + cls.name + "." + method.name);
    return false;
  }
  method.call(c, arg);
  return true;
}

void EventList::invoke() const {
  // A copy, so a call that changes this list (or destroys its owner) cannot pull the floor away.
  std::vector<EventEntry> calls = entries_;
  for (const EventEntry& e : calls) {
    // The target is resolved when its turn comes, not before the loop, so an object that an
    // earlier call destroyed at once is skipped here.
    SceneObject* target = e.target.get();
    if (!target) {
      // The key joins the target's index and the method name, so a list invoked every frame logs a
      // missing target once per method.
      Engine::get().reportOnce("event-target:" + std::to_string(e.target.id().index) + ":" + e.method->name,
                               "Event: the target of " + e.cls->name + "." + e.method->name +
                                   " is gone; the call is skipped");
      continue;
    }
    invokeOn(*target, *e.cls, *e.method, e.arg);
  }
}

std::string resolveCall(std::string_view call, const ClassInfo*& cls, const MethodInfo*& method) {
  size_t dot = call.rfind('.');
  if (dot == std::string_view::npos) return "\"call\" must be \"Class.Method\", found \"" + std::string(call) + "\"";
  std::string className(call.substr(0, dot)), methodName(call.substr(dot + 1));
  cls = reflection::find(className);
  if (!cls) return "unknown class \"" + className + "\"";
  method = cls->method(methodName);
  if (!method) return className + " has no operation \"" + methodName + "\"";
  return {};
}

// GCC 12 at -O3 warns, wrongly, that the "/" + std::to_string(i) join below copies overlapping memory (-Wrestrict, its bug
// 105329); the code is sound, so the false alarm is silenced here only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string FieldCodec<EventList>::read(EventList& out, const json& v, const ReadContext& ctx) {
  if (!v.is_array()) return expected("a list of calls", v);
  EventList list;
  for (size_t i = 0; i < v.size(); ++i) {
    const json& e = v[i];
    std::string at = "/" + std::to_string(i);
    if (!e.is_object()) return at + ": " + expected("{\"target\", \"call\", \"arg\"}", e);
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
        return at + "/" + it.key() + ": unknown key \"" + it.key() + "\" in a call";
    if (!e.contains("call") || !e["call"].is_string()) return at + "/call: expected \"Class.Method\"";
    if (!e.contains("target")) return at + "/target: a call needs a target object path";
    EventEntry entry;
    std::string err = resolveCall(e["call"].get<std::string>(), entry.cls, entry.method);
    if (!err.empty()) return at + "/call: " + err;
    ObjectId target;
    err = readObjectId(target, e["target"], ctx);
    if (!err.empty()) return at + "/target: " + err;
    if (!target) return at + "/target: a call needs a target object path";
    entry.target = ObjectRef(target);
    if (!entry.cls->isObject) {
      SceneObject* o = lookupObject(target);
      if (!o || !o->componentOf(*entry.cls))
        return at + "/target: the object at \"" + e["target"].get<std::string>() + "\" has no " + entry.cls->name;
    }
    static const json kNoArg;
    const json& arg = e.contains("arg") ? e["arg"] : kNoArg;  // a reference both ways: the arg is never copied
    if (entry.method->arg != ArgKind::None && arg.is_null())
      return at + "/arg: " + entry.cls->name + "." + entry.method->name + " takes " + argKindName(entry.method->arg);
    err = readArg(entry.method->arg, arg, ctx, entry.arg);
    if (!err.empty()) return at + "/arg: " + err;
    list.add(entry);
  }
  out = std::move(list);
  return {};
}
#pragma GCC diagnostic pop

json FieldCodec<EventList>::write(const EventList& list) {
  json a = json::array();
  for (const EventEntry& e : list.entries()) {
    json o = {{"target", e.target.get() ? json(e.target->path()) : json(nullptr)},
              {"call", e.cls->name + "." + e.method->name}};
    // An object argument is written as its path rather than its id, and an entry without an
    // argument gets no "arg" key.
    std::visit([&](auto&& v) {
      using V = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<V, ObjectId>) o["arg"] = pathOf(v);
      else if constexpr (!std::is_same_v<V, std::monostate>) o["arg"] = v;
    }, e.arg);
    a.push_back(o);
  }
  return a;
}

}  // namespace tw
