// Window events (SDL_Event) handed from the window's loop to whoever wants them, without the core knowing SDL.
// The window loop calls dispatch() for each event; handlers run by ascending priority and a handler that
// returns true consumes the event (a touch on a button is not also game input).
// Priorities in use: 0 immediate-mode GUI, 10 user interface, 100 game input.
#pragma once
#include <functional>

namespace tw::window_events {
using Handler = std::function<bool(const void* sdlEvent)>;
// Returns an id for remove().
int add(int priority, Handler handler);
void remove(int id);
bool dispatch(const void* sdlEvent);
}  // namespace tw::window_events
