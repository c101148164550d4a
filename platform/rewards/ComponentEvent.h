// ComponentEvent: an event of a reward component that other components subscribe their own operations to.
// Handlers run in the order of subscription; unsubscribing removes the occurrence of that owner and operation
// added last; a handler whose owner is gone is skipped. Main loop only.
//   clock.onCanClaim.subscribe(*this, &TimedRewardsInterface::OnCanClaim);
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

template <class... A>
class ComponentEvent {
 public:
  template <class C>
  void subscribe(C& owner, void (C::*operation)(A...)) {
    handlers_.push_back(std::make_shared<Bound<C>>(Ref<C>(&owner), operation));
  }
  template <class C>
  void unsubscribe(C& owner, void (C::*operation)(A...)) {
    Bound<C> probe(Ref<C>(&owner), operation);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
      if ((*it)->same(probe)) {
        handlers_.erase(std::next(it).base());
        return;
      }
  }
  // Runs the handlers subscribed when it was raised; changes made by a handler apply next time.
  void raise(A... args) const {
    auto calls = handlers_;
    for (auto& h : calls) h->run(args...);
  }
  size_t subscribers() const { return handlers_.size(); }

 private:
  struct Call {
    virtual ~Call() = default;
    virtual void run(A... args) const = 0;
    virtual bool same(const Call& other) const = 0;
  };
  template <class C>
  struct Bound : Call {
    Bound(Ref<C> o, void (C::*op)(A...)) : owner(o), operation(op) {}
    void run(A... args) const override {
      if (C* c = owner.get()) (c->*operation)(args...);
    }
    bool same(const Call& other) const override {
      auto* b = dynamic_cast<const Bound*>(&other);
      return b && b->owner.id() == owner.id() && b->operation == operation;
    }
    Ref<C> owner;
    void (C::*operation)(A...);
  };
  std::vector<std::shared_ptr<const Call>> handlers_;
};

}  // namespace tw
