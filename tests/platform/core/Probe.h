// A behaviour that writes every lifecycle call it gets into a shared journal, for lifecycle tests.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/SceneObject.h"

namespace tw::test {

// Returns the list itself, not a copy, so a test can clear it between steps.
std::vector<std::string>& journal();

class TestProbe : public Behaviour {
  TW_CLASS(TestProbe, Behaviour)
 public:
  // The default name lets a probe be made without arguments, as addComponent<TestProbe>() does.
  explicit TestProbe(std::string name = "probe") : label(std::move(name)) {}
  std::string label;
  int count = 0;
  std::vector<ObjectRef> items;
  std::function<void(TestProbe&)> onFrameDo;  // extra work inside onFrame
  std::function<void(TestProbe&)> onCreatedDo;

  void Ping() { journal().push_back(label + ".Ping"); }
  void Add(int n) { count += n; }

  // The entry is written before the extra work runs, so calls set off by that work come later in
  // the journal: an object destroyed here gives "created", then "destroyed".
  void onCreated() override { note("created"); if (onCreatedDo) onCreatedDo(*this); }
  void onEnabled() override { note("enabled"); }
  void onStart() override { note("start"); }
  void onFrame() override { note("frame"); if (onFrameDo) onFrameDo(*this); }
  void onAfterFrame() override { note("after"); }
  void onPhysicsStep() override { note("physics"); }
  void onDisabled() override { note("disabled"); }
  void onDestroyed() override { note("destroyed"); }

 private:
  // A probe labelled "a" writes "a.start" for its start.
  void note(const char* what) { journal().push_back(label + "." + what); }
};

}  // namespace tw::test
