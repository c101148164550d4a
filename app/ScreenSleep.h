// ScreenSleep: the window's side of the app's sleep setting. While AppState::sleepTimeout is kNeverSleep the
// screen saver (dimming, locking) is held off through SDL; any other value leaves sleeping to the system.
#pragma once

namespace tw {

struct AppState;

// Brings SDL's screen-saver control in line with `app.sleepTimeout`; call once a frame while the window is open.
void applySleepTimeout(const AppState& app);

}  // namespace tw
