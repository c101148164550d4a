// EventList: a designer-set list of calls, invoked in order at a named moment; an empty list calls nothing.
// Scene data: [{"target": "Canvas/Panel", "call": "SceneObject.SetActive", "arg": false}, ...]
// ("arg" is left out for an operation without argument). Every entry is checked when the data is read.
#pragma once
#include <string>
#include <vector>

#include "platform/core/ObjectRef.h"
#include "platform/core/Reflection.h"

namespace tw {

struct EventEntry {
  ObjectRef target;
  const ClassInfo* cls = nullptr;
  const MethodInfo* method = nullptr;
  Arg arg;
};

class EventList {
 public:
  // Runs every entry in order. A target gone at run time is logged and skipped.
  void invoke() const;
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  // By reference: moving a by-value entry's argument makes GCC 12 warn, wrongly, that it may be uninitialized.
  void add(const EventEntry& entry) { entries_.push_back(entry); }
  void clear() { entries_.clear(); }
  const std::vector<EventEntry>& entries() const { return entries_; }

 private:
  std::vector<EventEntry> entries_;
};

// Calls `method` of class `cls` on `target` (the object itself for SceneObject, else its first component
// of that class). Returns false, after logging why, when there is nothing to call it on.
bool invokeOn(SceneObject& target, const ClassInfo& cls, const MethodInfo& method, const Arg& arg);
// Parses "Class.Method" and finds both; returns an error sentence or empty.
std::string resolveCall(std::string_view call, const ClassInfo*& cls, const MethodInfo*& method);

template <>
struct FieldCodec<EventList> {
  static std::string read(EventList& out, const json& v, const ReadContext& ctx);
  static json write(const EventList& list);
};

}  // namespace tw
