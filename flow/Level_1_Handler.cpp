#include "flow/Level_1_Handler.h"

#include "platform/core/Engine.h"

namespace tw {

TW_BIND(Level_1_Handler) {
  b.field("OnStartGamePlay", &Level_1_Handler::OnStartGamePlay);
  b.field("crashAnim", &Level_1_Handler::crashAnim);
  b.method("StartGamePlay", &Level_1_Handler::StartGamePlay);
}

void Level_1_Handler::onStart() {
  if (!instance.claim(this)) Engine::get().destroy(&object());
  if (SceneObject* anim = need(crashAnim, "crashAnim")) anim->SetActive(true);
}

void Level_1_Handler::onDestroyed() {
  instance.release(this);
}

void Level_1_Handler::StartGamePlay() { OnStartGamePlay.invoke(); }

}  // namespace tw
