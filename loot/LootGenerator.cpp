#include "loot/LootGenerator.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"

namespace tw {

TW_BIND(LootGenerator) {
  b.field("mountPoints", &LootGenerator::mountPoints);
  b.field("lootTypes", &LootGenerator::lootTypes);
  b.state("availableLoot", &LootGenerator::availableLoot);
  b.method("GenerateLoot", &LootGenerator::GenerateLoot);
  b.method("SpawnLootObject", &LootGenerator::SpawnLootObject);
}

void LootGenerator::onFrame() {
  if (Input::get().keyDown("G")) GenerateLoot();
}

void LootGenerator::GenerateLoot() {
  availableLoot.clear();
  for (const LootList& type : lootTypes)
    for (const ObjectTemplate& t : type.lootTemplates) availableLoot.push_back(t);  // empty ones keep their share
  if (availableLoot.empty()) {
    Engine::get().reportOnce("loot-pool:" + object().path(),
                             object().path() + " LootGenerator.lootTypes: no loot templates; nothing is spawned");
    return;
  }
  SceneObject* points = need(mountPoints, "mountPoints");
  if (!points) return;
  if (points->childCount() == 0) {
    SpawnLootObject(points);
    return;
  }
  for (SceneObject* point : points->children()) SpawnLootObject(point);
}

void LootGenerator::SpawnLootObject(SceneObject* mountPoint) {
  if (!mountPoint || availableLoot.empty()) return;
  const ObjectTemplate& pick = availableLoot[size_t(random::range(0, int(availableLoot.size())))];
  if (!pick) {
    Engine::get().reportOnce("loot-empty:" + object().path(),
                             object().path() + " LootGenerator.lootTypes: an empty template entry was drawn for " +
                                 mountPoint->path() + "; nothing is spawned there");
    return;
  }
  if (SceneObject* loot = pick.instantiate(mountPoint->position(), mountPoint->rotation()))
    loot->setParent(&object(), true);
}

}  // namespace tw
