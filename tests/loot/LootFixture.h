// A level with a loot tally and its four HUD labels, and a player body that walks into loot on demand.
#pragma once
#include <gtest/gtest.h>

#include "loot/LootManager.h"
#include "loot/LootObject.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"

namespace tw::test {

class LootFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  LootFixture() { player = body("Player", "Player"); }

  // The tally, made after the test has set the stored currency it starts from.
  LootManager* tally() {
    if (tally_) return tally_;
    SceneObject* hud = engine.createObject("LootTally");
    hud->SetActive(false);
    tally_ = hud->addComponent<LootManager>();
    tally_->labelTotalMoney = label("Money");
    tally_->labelTotalHP = label("HP");
    tally_->labelTotalAmmo = label("Ammo");
    tally_->labelTotalXP = label("XP");
    hud->SetActive(true);
    return tally_;
  }
  Text* label(const char* name) { return engine.createObject(name, tally_ ? &tally_->object() : nullptr)->addComponent<Text>(); }
  std::string text(const Ref<Text>& label) const { return label.get() ? label->text : "<gone>"; }

  // A loot object with a trigger sphere of radius 1, set up by `configure` before it enters the level.
  template <class F>
  LootObject* loot(Vec3 at, F&& configure) {
    SceneObject* o = engine.createObject("Loot");
    o->SetActive(false);
    o->setPosition(at);
    o->addComponent<SphereCollider>()->isTrigger = true;
    o->getComponent<SphereCollider>()->radius = 1;
    auto* l = o->addComponent<LootObject>();
    configure(*l);
    o->SetActive(true);
    return l;
  }
  LootObject* loot(Vec3 at, LootType type, int value) {
    return loot(at, [&](LootObject& l) {
      l.lootType = type;
      l.lootValueMin = value;
    });
  }

  SceneObject* body(const char* name, const char* tag) {
    SceneObject* o = engine.createObject(name);
    o->setTag(tag);
    o->setPosition({0, 0, -20});
    o->addComponent<BoxCollider>();
    o->addComponent<Rigidbody>()->useGravity = false;
    return o;
  }
  void run(double seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) engine.frame(kFrame);
  }
  // Walks `who` onto `at` and lets the physics see it, then back out.
  void touch(SceneObject* who, Vec3 at) {
    who->setPosition(at);
    run(0.1);
    who->setPosition({0, 0, -20});
    run(0.1);
  }

  Engine engine;
  SceneObject* player = nullptr;

 private:
  LootManager* tally_ = nullptr;
};

}  // namespace tw::test
