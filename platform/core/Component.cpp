/*
 * Registers the two base classes for reflection and passes enabling, reports and sequences on to
 * the engine. Component memory comes from the slot pool, through the class's own new and delete.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SlotPool.h"
#include "platform/core/TimedSequence.h"

namespace tw {

const ClassInfo& Component::staticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassInfo& i = reflection::add("Component");
    ClassBuilder<Component> b(i);
    Component::bind(b);
    return i;
  }();
  return info;
}
// Makes the registration happen during static initialisation, even if no other code asks for the
// class.
static const ClassInfo& tw_registered_Component = Component::staticClass();

void Component::bind(ClassBuilder<Component>& b) { b.method("SetEnabled", &Component::SetEnabled); }

void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // Until the component has both an object and an id, just the flag is stored.
  if (object_ && id_) Engine::get().componentEnabledChanged(*this);
}

// Answers from the engine's lifecycle flag, not from enabled_, which can be true while the object
// is inactive.
bool Component::isActiveAndEnabled() const { return enabledCalled_; }

void Component::reportMissing(const char* field) const {
  std::string key = "missing:" + std::to_string(id_.index) + ":" + std::to_string(id_.generation) + ":" + field;
  Engine::get().reportOnce(key, "Scene data: " + object().path() + " " + classInfo().name + "." + field +
                                    " refers to nothing; the step that needs it is skipped");
}

const ClassInfo& Behaviour::staticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassInfo& i = reflection::add("Behaviour");
    // This call registers Component first, whatever order the static initialisers run in.
    i.base = &Component::staticClass();
    return i;
  }();
  return info;
}
static const ClassInfo& tw_registered_Behaviour = Behaviour::staticClass();

void Behaviour::bind(ClassBuilder<Behaviour>&) {}

void* Component::operator new(std::size_t size) { return slots::takeObject(size); }
// The virtual destructor makes size that of the object's real class, matching what operator new
// received.
void Component::operator delete(void* memory, std::size_t size) noexcept { slots::giveObject(memory, size); }

void Behaviour::startSequence(TimedSequence sequence) { Engine::get().startSequence(*this, std::move(sequence)); }
void Behaviour::stopSequences() { Engine::get().stopSequences(id()); }

}  // namespace tw
