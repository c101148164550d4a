// The reward events a watched video raises: one subscriber list per event for the whole game.
//
//   reward type 1 RewardLife        handler type rewardLife
//               2 RewardDoubleCash  rewardDoubleCash
//               3 Reward50Cash      reward50Coin
//               4 RewardUnlock      watchVideoUnlockPlayer
//               5 RandomReward      watchVideoRandomReward
//
// A handler is one of a component's own operations (no arguments), named by its owner and the operation, so
// the owner can remove exactly what it added:
//   AdsManager::RewardDoubleCash.subscribe(rewardDoubleCash::of(*this, &LevelCompleteCanvas::DoubleCash));
//   AdsManager::RewardDoubleCash.unsubscribe(rewardDoubleCash::of(*this, &LevelCompleteCanvas::DoubleCash));
// Handlers run in the order of subscription; one subscribed twice runs twice; unsubscribing removes the
// occurrence added last. A handler whose owner is gone is skipped. Main loop only.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

template <class Tag>
class RewardHandler {
 public:
  template <class C>
  static RewardHandler of(C& owner, void (C::*operation)()) {
    RewardHandler h;
    h.call_ = std::make_shared<Bound<C>>(Ref<C>(&owner), operation);
    return h;
  }
  // Runs the operation if its owner still exists.
  void operator()() const {
    if (call_) call_->run();
  }
  bool operator==(const RewardHandler& o) const { return call_ && o.call_ && call_->same(*o.call_); }

 private:
  struct Call {
    virtual ~Call() = default;
    virtual void run() const = 0;
    virtual bool same(const Call& other) const = 0;
  };
  template <class C>
  struct Bound : Call {
    Bound(Ref<C> o, void (C::*op)()) : owner(o), operation(op) {}
    void run() const override {
      if (C* c = owner.get()) (c->*operation)();
    }
    bool same(const Call& other) const override {
      auto* b = dynamic_cast<const Bound*>(&other);
      return b && b->owner.id() == owner.id() && b->operation == operation;
    }
    Ref<C> owner;
    void (C::*operation)();
  };
  std::shared_ptr<const Call> call_;
};

using rewardLife = RewardHandler<struct RewardLifeTag>;
using rewardDoubleCash = RewardHandler<struct RewardDoubleCashTag>;
using reward50Coin = RewardHandler<struct Reward50CashTag>;
using watchVideoUnlockPlayer = RewardHandler<struct RewardUnlockTag>;
using watchVideoRandomReward = RewardHandler<struct RandomRewardTag>;

template <class Handler>
class RewardEvent {
 public:
  void subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  // Removes the occurrence added last; nothing when the handler is not subscribed.
  void unsubscribe(const Handler& handler) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
      if (*it == handler) {
        handlers_.erase(std::next(it).base());
        return;
      }
  }
  // Runs every handler subscribed when the event was raised, in order; changes made by a handler apply next time.
  void raise() const {
    std::vector<Handler> calls = handlers_;
    for (const Handler& h : calls) h();
  }
  size_t subscribers() const { return handlers_.size(); }
  void clear() { handlers_.clear(); }

 private:
  std::vector<Handler> handlers_;
};

// What a rewarded video pays, by the number scene data, the ad service and its log lines use.
enum class RewardType : int { Life = 1, DoubleCash = 2, FiftyCash = 3, Unlock = 4, Random = 5 };

namespace rewards {
inline RewardEvent<rewardLife> RewardLife;
inline RewardEvent<rewardDoubleCash> RewardDoubleCash;
inline RewardEvent<reward50Coin> Reward50Cash;
inline RewardEvent<watchVideoUnlockPlayer> RewardUnlock;
inline RewardEvent<watchVideoRandomReward> RandomReward;

// Raises the event of reward type 1 to 5; any other type raises nothing. Returns whether an event was raised.
bool raise(int rewardType);
// Empties every list (tests).
void clearAll();
}  // namespace rewards

}  // namespace tw
