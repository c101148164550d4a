/*
 * Checks wall-clock times as text and as a running clock. Times go out through formatIso8601 and
 * come back through parseIso8601, which yields an empty optional for text it refuses. Remaining
 * spans have their own format, and a scripted clock is driven by engine frames and manual shifts.
 */
#include "platform/services/WallClock.h"

#include <gtest/gtest.h>

namespace tw::test {
namespace {

using namespace std::chrono;

TEST(WallClock, StoredFormIsUtcWithSevenFractionDigitsAndOffset) {
  // A tick is 100 ns, so 1234567 of them fill the seven fraction digits exactly.
  WallTime t = WallClock::scriptedStart() + hours(13) + minutes(5) + seconds(9) + WallTicks(1234567);
  EXPECT_EQ(formatIso8601(t), "2026-01-01T13:05:09.1234567+00:00");
  EXPECT_EQ(parseIso8601(formatIso8601(t)), t);
  EXPECT_EQ(formatIso8601(earliestWallTime()), "0001-01-01T00:00:00.0000000+00:00");
  EXPECT_EQ(parseIso8601(formatIso8601(earliestWallTime())), earliestWallTime());
}

TEST(WallClock, ReadsOffsetsAndShortFractionsAndRefusesEverythingElse) {
  // The offset is subtracted to reach UTC: 02:30 at +02:30 is midnight, and 23:00 at -01:00 is
  // midnight of the next day.
  const WallTime start = WallClock::scriptedStart();
  struct Case {
    const char* text;
    std::optional<WallTime> want;
  } cases[] = {
      {"2026-01-01T00:00:00Z", start},
      {"2026-01-01T02:30:00+02:30", start},
      {"2025-12-31T23:00:00-01:00", start},
      {"2026-01-01T00:00:00.5Z", start + milliseconds(500)},
      {"2026-01-01 00:00:00Z", start},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"2026-01-01T00:00:00", std::nullopt},        // no offset
      {"2026-02-30T00:00:00Z", std::nullopt},       // no such day
      {"2026-01-01T24:00:00Z", std::nullopt},
      {"2026-01-01T00:00:00.Z", std::nullopt},
      {"2026-01-01T00:00:00Zjunk", std::nullopt},
      {"2026-01-01T00:00:00+0200", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseIso8601(c.text), c.want) << c.text;
}

// Negative spans clamp to zero, and the day prefix appears only from 24 hours on: 74 hours, 3
// minutes and 4 seconds give 3.02:03:04.
TEST(WallClock, RemainingTimeIsTruncatedToWholeSecondsWithDaysInFront) {
  struct Case {
    WallSpan span;
    const char* want;
  } cases[] = {
      {seconds(0), "00:00:00"},
      {-seconds(5), "00:00:00"},
      {milliseconds(59999), "00:00:59"},
      {hours(23) + minutes(59) + seconds(59) + milliseconds(999), "23:59:59"},
      {hours(24), "1.00:00:00"},
      {hours(24 * 3 + 2) + minutes(3) + seconds(4), "3.02:03:04"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatRemaining(c.span), c.want) << c.want;
}

TEST(WallClock, ScriptedClockRunsOnWithRealTimeAndMovesByHand) {
  Engine engine;
  WallClock clock;
  clock.set(WallClock::scriptedStart());
  engine.frame(0.5);
  EXPECT_EQ(clock.now(), WallClock::scriptedStart() + milliseconds(500));
  // A shift adds to the running time instead of restarting it, so the earlier 500 ms still count
  // and the next frame brings them to 750.
  clock.advance(-hours(1));
  engine.frame(0.25);
  EXPECT_EQ(clock.now(), WallClock::scriptedStart() - hours(1) + milliseconds(750));
  EXPECT_TRUE(clock.scripted());
}

}  // namespace
}  // namespace tw::test
