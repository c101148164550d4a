// WallClock: the date and time of day the game reads, one service for the whole engine. It normally follows
// the system clock; a scripted one (scenario runs, tests) starts at 2026-01-01T00:00:00Z, moves on with the
// engine's real time and can be set or moved by hand. Only the reward clock and calendar read it; the game
// clock (Clock.h) is a different thing.
//
// Times are kept in 100-nanosecond ticks, the precision of the stored text form
// "2026-01-01T00:00:00.0000000+00:00" (ISO 8601 with a seven-digit fraction and an offset).
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace tw {

using WallTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using WallTime = std::chrono::time_point<std::chrono::system_clock, WallTicks>;
using WallSpan = WallTicks;

// The earliest representable moment, 0001-01-01T00:00:00Z.
WallTime earliestWallTime();
// The stored form, in UTC: "YYYY-MM-DDThh:mm:ss.fffffff+00:00".
std::string formatIso8601(WallTime t);
// Reads "YYYY-MM-DDThh:mm:ss[.f...](Z|+hh:mm|-hh:mm)"; nothing for any other text.
std::optional<WallTime> parseIso8601(std::string_view text);
// A span truncated to whole seconds as "hh:mm:ss", with "d." in front when a day or more remains
// ("1.02:03:04"); a negative span reads "00:00:00".
std::string formatRemaining(WallSpan span);
WallSpan wallSeconds(double seconds);

enum class WallClockKind { System, Scripted };
// The kind an engine's wall clock starts as. Set by the app before the engine starts; System by default.
void setDefaultWallClockKind(WallClockKind kind);

class WallClock : public EngineSystem {
 public:
  WallClock();
  static WallClock& get() { return Engine::get().system<WallClock>(); }

  WallTime now() const;
  bool scripted() const { return scripted_; }
  // Both make the clock scripted: from now on it reads `t` (or itself moved by `by`) plus the real time since.
  void set(WallTime t);
  void advance(WallSpan by);

  static WallTime scriptedStart();  // 2026-01-01T00:00:00Z

 private:
  double realSeconds() const;

  bool scripted_ = false;
  WallTime base_{};         // the scripted reading at realAtBase_
  double realAtBase_ = 0;
};

}  // namespace tw
