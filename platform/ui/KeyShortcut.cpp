#include "platform/ui/KeyShortcut.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiPointer.h"

namespace tw {

TW_BIND(KeyShortcut) { b.field("key", &KeyShortcut::key); }

void KeyShortcut::onFrame() {
  if (!Input::get().keyDown(key)) return;
  auto* button = object().getComponent<Button>();
  // The key presses what a tap would reach: a button under a panel (the pause button under the pause panel) is not
  // pressed, so the key cannot act behind the screen the player sees.
  if (!button || !ui::whyNotPressable(*button).empty()) return;
  // The frame that last used each key: a second shortcut of the same key waits for the next key press.
  static std::map<std::string, uint64_t> usedAt;
  uint64_t now = Engine::get().clock().frameCount();
  auto it = usedAt.find(key);
  if (it != usedAt.end() && it->second == now) return;
  usedAt[key] = now;
  button->click();
}

}  // namespace tw
