/*
 * Supplies the game's date and time, and converts moments and spans to and from text. A clock in
 * system mode reads the system time on each call; a scripted one adds the engine's real seconds
 * since realAtBase_ to base_. The constructor and advance() both go through set(), which writes
 * those two together, so a reading runs on from the moment it was set. The default kind is read
 * only at construction, so it must be chosen before then.
 */
#include "platform/services/WallClock.h"

#include <cmath>
#include <cstdio>

namespace tw {

namespace {
WallClockKind defaultKind = WallClockKind::System;

using namespace std::chrono;

// Reads exactly `count` decimal digits at `at`, with no sign or spaces accepted. It checks the
// length itself, so callers may pass a position past the end; on failure `out` may hold a partial
// value.
bool digits(std::string_view s, size_t at, size_t count, int& out) {
  if (at + count > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}
}  // namespace

void setDefaultWallClockKind(WallClockKind kind) { defaultKind = kind; }

WallTime earliestWallTime() { return WallTime(time_point_cast<WallTicks>(sys_days(year{1} / January / 1))); }

// Rounds to the nearest 100 ns tick: 1.5 seconds becomes 15,000,000.
WallSpan wallSeconds(double seconds) { return WallSpan(int64_t(std::llround(seconds * 1e7))); }

std::string formatIso8601(WallTime t) {
  // floor, unlike a truncating cast, goes back to the earlier midnight for times before 1970 too,
  // so inDay is never negative: one tick before 1970 prints as 1969-12-31T23:59:59.9999999.
  sys_days day = floor<days>(t);
  year_month_day ymd(day);
  WallTicks inDay = t - time_point_cast<WallTicks>(day);
  int64_t ticks = inDay.count();
  int64_t secs = ticks / 10'000'000, fraction = ticks % 10'000'000;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lld+00:00", int(ymd.year()),
                unsigned(ymd.month()), unsigned(ymd.day()), (long long)(secs / 3600), (long long)(secs / 60 % 60),
                (long long)(secs % 60), (long long)fraction);
  return buf;
}

std::optional<WallTime> parseIso8601(std::string_view s) {
  int y, mo, d, h, mi, sec;
  // The size test must precede the direct s[...] reads, the furthest of which is s[16].
  if (!digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
      !digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !digits(s, 11, 2, h) || s[13] != ':' ||
      !digits(s, 14, 2, mi) || s[16] != ':' || !digits(s, 17, 2, sec))
    return std::nullopt;
  year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
  if (!ymd.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  size_t i = 19;
  int64_t fraction = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    size_t first = i;
    // The first digit is worth a tenth of a second, so ".25" gives 2,000,000 + 500,000 ticks. From
    // the eighth digit on, scale is 0.
    int64_t scale = 1'000'000;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      fraction += (s[i] - '0') * scale;  // digits past the seventh are below a tick
      scale /= 10;
    }
    if (i == first) return std::nullopt;
  }
  int offsetMinutes = 0;
  if (i < s.size() && s[i] == 'Z') {
    ++i;
  } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    int oh, om;
    if (!digits(s, i + 1, 2, oh) || i + 3 >= s.size() || s[i + 3] != ':' || !digits(s, i + 4, 2, om) || oh > 23 || om > 59)
      return std::nullopt;
    offsetMinutes = (s[i] == '-' ? -1 : 1) * (oh * 60 + om);
    i += 6;
  } else {
    return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  WallTime t = time_point_cast<WallTicks>(sys_days(ymd)) + hours(h) + minutes(mi) + seconds(sec) + WallTicks(fraction);
  // The text gives local time, so the offset is taken off to reach UTC: 12:00+02:00 becomes 10:00.
  return t - minutes(offsetMinutes);
}

std::string formatRemaining(WallSpan span) {
  long long total = span.count() <= 0 ? 0 : (long long)(span.count() / 10'000'000);
  long long daysLeft = total / 86400, rest = total % 86400;
  char buf[48];
  if (daysLeft > 0)
    std::snprintf(buf, sizeof buf, "%lld.%02lld:%02lld:%02lld", daysLeft, rest / 3600, rest / 60 % 60, rest % 60);
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", rest / 3600, rest / 60 % 60, rest % 60);
  return buf;
}

WallTime WallClock::scriptedStart() { return WallTime(time_point_cast<WallTicks>(sys_days(year{2026} / January / 1))); }

WallClock::WallClock() {
  if (defaultKind == WallClockKind::Scripted) set(scriptedStart());
}

double WallClock::realSeconds() const { return Engine::exists() ? Engine::get().clock().realTime() : 0; }

WallTime WallClock::now() const {
  if (!scripted_) return time_point_cast<WallTicks>(system_clock::now());
  return base_ + wallSeconds(realSeconds() - realAtBase_);
}

void WallClock::set(WallTime t) {
  scripted_ = true;
  base_ = t;
  realAtBase_ = realSeconds();
}

// On a clock that follows the system, this fixes the current system time plus `by` as the base and
// makes it scripted.
void WallClock::advance(WallSpan by) { set(now() + by); }

}  // namespace tw
