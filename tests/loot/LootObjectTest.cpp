/*
 * Follows loot from its first frame to its removal: drawing a value, playing sounds, showing
 * effects and being collected. Tests move a tagged body onto the trigger sphere and let the
 * physics report the contact, or call CollectLoot directly. Collection passes the value to the
 * tally, hides the loot and puts its effects under a shared container, then removes the object at
 * once or after the collect sound. Because objects vanish during a test, ObjectRef is used where
 * survival is checked: it turns false once its object is gone.
 */
#include "loot/LootObject.h"

#include <set>

#include "../flow/LogMatch.h"
#include "LootFixture.h"
#include "ambience/DestroyParticleSystem.h"
#include "loot/TextBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

namespace tw::test {
namespace {

// Thirty units from where bodies wait at z -20, so nothing is collected until a test moves them.
constexpr Vec3 kAt{0, 0, 10};

class Loot : public LootFixture {
 protected:
  Loot() {
    random::seed(11);
    log::clear();
    // Made here so that a tally exists before any loot is collected; the tests reach it again
    // through tally().
    tally();
  }
  // A coin dressed as the shipped one: a visual child, a collect sound, a spark and a "+N" value text.
  LootObject* coin(int value, const char* collectClip = "coin.wav") {
    LootObject* l = loot(kAt, [&](LootObject& c) {
      c.lootValueMin = value;
      c.playAudio = true;
      c.collectClip = collectClip;
      c.showEffects = true;
      c.lootCollectEffect.name = "FX_LootSpark";
      c.displayValue = true;
      c.valueText.name = "FX_LootValue";
      c.valuePrefix = "+";
    });
    // Loot becomes active without this child, which is added before the first frame; collection
    // must still find and hide its renderer.
    engine.createObject("Visual", &l->object())->addComponent<MeshRenderer>();
    return l;
  }
  static double length(const char* clip) { return AudioClip::load(clip)->length; }
  SceneObject* container() const { return engine.findByName("LootFXContainer"); }
};

// The first case would fail if the upper bound were left out, the second if a maximum below the
// minimum were taken as a range.
TEST_F(Loot, TheValueIsDrawnWithBothBoundsIncluded) {
  struct { int min, max; std::set<int> expected; } cases[] = {
      {5, 10, {5, 6, 7, 8, 9, 10}},
      {5, 0, {5}},  // max 0: a fixed value
      {7, 7, {7}},
  };
  for (auto& c : cases) {
    std::vector<LootObject*> pile;
    // With six possible values, 120 draws miss one of them about twice in a billion runs, and the
    // seed fixes the outcome anyway. The pile lies at y -50, out of the player's reach.
    for (int i = 0; i < 120; ++i)
      pile.push_back(loot({float(i), -50, 0}, [&](LootObject& l) {
        l.lootValueMin = c.min;
        l.lootValueMax = c.max;
      }));
    // Values are read after one frame, once the loot has started.
    run(kFrame);
    std::set<int> seen;
    for (LootObject* l : pile) seen.insert(l->value());
    EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
  }
}

TEST_F(Loot, ThePlayerWalkingThroughCollectsItWithSoundSparkAndFloatingValue) {
  engine.store().setInt("Currency", 750);
  LootObject* l = coin(10);
  ObjectRef loot = &l->object();
  run(0.1);
  player->setPosition(kAt);
  run(0.05);
  // The tally counts from zero, so the stored 750 is not added.
  EXPECT_EQ(text(tally()->labelTotalMoney), "10");
  auto* source = loot->getComponent<AudioSource>();
  EXPECT_EQ(source->clip, "coin.wav");
  EXPECT_TRUE(source->isPlaying());
  // The collider is off while the sound still plays, so the player standing there cannot collect
  // it twice.
  EXPECT_FALSE(loot->getComponent<SphereCollider>()->enabled());
  EXPECT_FALSE(loot->find("Visual")->getComponent<MeshRenderer>()->enabled()) << "the visual child is hidden too";

  ASSERT_NE(container(), nullptr);
  SceneObject* spark = container()->find("FX_LootSpark");
  ASSERT_NE(spark, nullptr);
  EXPECT_NE(spark->getComponent<DestroyParticleSystem>(), nullptr);
  auto* burst = spark->getComponent<ParticleSystem>();
  ASSERT_GT(burst->particleCount(), 0);
  EXPECT_LT(distance(burst->particles()[0].position, kAt), 1.0f) << "the burst leaves from the loot";
  SceneObject* value = container()->find("FX_LootValue");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->getComponent<TextMesh>()->text, "+10");

  // The frames already run since the contact make up for run() rounding the length to whole
  // frames.
  run(length("coin.wav"));
  EXPECT_FALSE(loot) << "removed once the collect sound has played";
  player->setPosition({0, 0, -20});
  run(3);
  EXPECT_EQ(container()->childCount(), 0u) << "the spark and the value text have gone by themselves";
  // Still 10 after the player has walked away: the loot was counted once.
  EXPECT_EQ(tally()->totalMoney, 10);
}

TEST_F(Loot, HealthPickupsOfTenAndFifteenShowTwentyFive) {
  loot(kAt, LootType::Health, 10);
  loot(kAt + Vec3{0, 0, 5}, LootType::Health, 15);
  run(kFrame);
  touch(player, kAt);
  touch(player, kAt + Vec3{0, 0, 5});
  EXPECT_EQ(text(tally()->labelTotalHP), "HP - 25");
}

TEST_F(Loot, AnotherTagDoesNotCollect) {
  ObjectRef l = &loot(kAt, LootType::Money, 10)->object();
  SceneObject* crate = body("Crate", "Untagged");
  run(kFrame);
  touch(crate, kAt);
  EXPECT_TRUE(l);
  EXPECT_TRUE(l->getComponent<SphereCollider>()->enabled());
  EXPECT_EQ(tally()->totalMoney, 0);
}

TEST_F(Loot, WithoutSoundItGoesAtOnceAndOnlyOnce) {
  ObjectRef l = &loot(kAt, LootType::Money, 10)->object();
  run(kFrame);
  touch(player, kAt);
  // The second walk over the same spot must find nothing and add nothing.
  touch(player, kAt);
  EXPECT_FALSE(l);
  EXPECT_EQ(tally()->totalMoney, 10);
}

// Two loots with the same clips are compared, one left lying and one taken while its spawn sound
// still plays. The idle loop is due when the spawn clip's length has passed and replaces the
// collect clip on the taken one, yet the removal time still comes from the collect clip.
TEST_F(Loot, TheIdleLoopFollowsTheSpawnSoundAlsoDuringCollection) {
  auto dressed = [](LootObject& l) {
    l.playAudio = true;
    l.spawnClip = "loot_spawn.wav";
    l.idleClip = "loot_idle_loop.wav";
    l.collectClip = "crash.wav";  // longer than what is left of the spawn sound
  };
  LootObject* lying = loot({0, -50, 0}, dressed);
  LootObject* taken = loot(kAt, dressed);
  ObjectRef takenObject = &taken->object();
  double spawn = length("loot_spawn.wav");
  // Collection falls within the first 0.15 s; with 0.1 s to spare, the spawn sound must not have
  // ended by then.
  ASSERT_LT(0.15 + 0.1, spawn);
  // Otherwise the taken loot could be removed before its idle loop is due, and the checks on
  // source would have no object to read.
  ASSERT_GT(length("crash.wav"), spawn);

  run(0.1);
  EXPECT_EQ(lying->object().getComponent<AudioSource>()->clip, "loot_spawn.wav");
  player->setPosition(kAt);
  run(0.05);
  AudioSource* source = taken->object().getComponent<AudioSource>();
  EXPECT_EQ(source->clip, "crash.wav");
  EXPECT_FALSE(source->loop);

  // 0.15 s have passed, so this stops 0.05 s after the end of the spawn sound.
  run(spawn - 0.1);
  for (AudioSource* s : {lying->object().getComponent<AudioSource>(), source}) {
    EXPECT_EQ(s->clip, "loot_idle_loop.wav");
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->isPlaying());
  }
  run(length("crash.wav"));
  EXPECT_FALSE(takenObject) << "removed after the collect clip's length all the same";
}

TEST_F(Loot, AHighlightRidesWithTheLoot) {
  LootObject* l = loot(kAt, [](LootObject& c) {
    c.showHighlight = true;
    c.highlightEffect.name = "FX_LootGlow";
  });
  run(kFrame);
  SceneObject* glow = l->object().find("FX_LootGlow");
  ASSERT_NE(glow, nullptr);
  // The glow is found under the loot itself, not in the effects container, and so moves with it.
  EXPECT_NEAR(distance(glow->position(), kAt), 0, 1e-5);
}

TEST_F(Loot, LootWithoutAColliderSaysSoOnceAndCanStillBeCollectedByEvent) {
  SceneObject* o = engine.createObject("Bare");
  auto* l = o->addComponent<LootObject>();
  l->lootValueMin = 4;
  run(0.1);
  EXPECT_EQ(logLinesWith("Bare LootObject", "no collider"), 1);
  // No contact can happen without a collider, so the event is called by hand.
  l->CollectLoot();
  EXPECT_EQ(tally()->totalMoney, 4);
}

TEST_F(Loot, AContainerGoneBeforeCollectionLeavesNothingBehindAndSaysSo) {
  LootObject* l = coin(10);
  run(kFrame);
  // The container exists after the first frame; collection must not make a new one or drop effects
  // loose in the scene.
  engine.destroyImmediate(container());
  l->CollectLoot();
  run(kFrame);
  // Spark and value text both lack their container, yet one line is logged for the two.
  EXPECT_EQ(logLinesWith("Loot LootObject.lootFXContainer", "LootFXContainer"), 1);
  EXPECT_EQ(engine.findByName("FX_LootValue"), nullptr);
  EXPECT_EQ(engine.findByName("FX_LootSpark"), nullptr);
  EXPECT_EQ(tally()->totalMoney, 10);
}

TEST_F(Loot, WithoutATallyCollectionGoesOnUncounted) {
  // The fixture keeps its pointer after this, so tally() must not be called again in this test.
  engine.destroyImmediate(&tally()->object());
  ObjectRef l = &loot(kAt, LootType::Money, 10)->object();
  run(kFrame);
  touch(player, kAt);
  EXPECT_FALSE(l);
}

}  // namespace
}  // namespace tw::test
