// LootGenerator: scatters loot over spawn points on key G (in every build) or when an event calls GenerateLoot.
// Each spawn point (a direct child of `mountPoints`, or `mountPoints` itself when it has none) gets one
// template drawn uniformly from all templates of all types, so a type with more templates comes up more often.
// An empty template entry keeps its share of the draw: a point that draws it gets nothing (said once).
// Spawned loot becomes a child of the generator, keeping its world placement, and stays until collected.
#pragma once
#include <vector>

#include "loot/LootList.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class LootGenerator : public Behaviour {
  TW_CLASS(LootGenerator, Behaviour)
 public:
  ObjectRef mountPoints;            // = none; the parent of the spawn points
  std::vector<LootList> lootTypes;  // = none; the loot types and their templates

  void GenerateLoot();
  void SpawnLootObject(SceneObject* mountPoint);

  void onFrame() override;

 private:
  std::vector<ObjectTemplate> availableLoot;  // the pool, rebuilt by each generation
};

}  // namespace tw
