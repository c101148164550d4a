/*
 * Copies a template to the spawn point at scene start, and again whenever an event calls
 * SpawnPlayerpoint. Placement goes through the helper that mission start uses, so both follow the
 * same rule for angles.
 */
#include "flow/SpawnPlayer.h"

#include "flow/MissionManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tw {

TW_BIND(SpawnPlayer) {
  b.field("player", &SpawnPlayer::player);
  b.field("spawnLocation", &SpawnPlayer::spawnLocation);
  b.state("playerObject", &SpawnPlayer::playerObject);
  b.method("SpawnPlayerpoint", &SpawnPlayer::SpawnPlayerpoint);
  b.method("DestroyPlayer", &SpawnPlayer::DestroyPlayer);
}

void SpawnPlayer::onStart() { SpawnPlayerpoint(); }

// A missing template or spawn point ends the call before playerObject changes. Each further call
// makes another copy, and DestroyPlayer acts on the latest.
void SpawnPlayer::SpawnPlayerpoint() {
  if (!player) return reportMissing("player");
  SceneObject* spawn = need(spawnLocation, "spawnLocation");
  if (!spawn) return;
  SceneObject* copy = player.instantiate(spawn->position(), Quat::euler(spawn->localEulerAngles()));
  if (!copy) return;  // the template's fault is logged by the loader
  playerObject = copy;
  placeAtSpawn(*copy, *spawn);
  log::info("Done");
}

void SpawnPlayer::DestroyPlayer() { Engine::get().destroy(playerObject.get()); }

}  // namespace tw
