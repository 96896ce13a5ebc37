/*
 * Splits an instant into local calendar fields through localtime_r and stores them together, so
 * the getters only read.
 */
#include "system/utils/tools/LocalDate.h"

#include <cmath>
#include <ctime>

namespace dorvane {

namespace {
// About ±285,000 years; far beyond any date a reply carries, and inside what time_t holds.
constexpr double kMaxMilliseconds = 8.64e15;
}  // namespace

void LocalDate::setTime(double milliseconds) {
  if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > kMaxMilliseconds) milliseconds = 0;
  // Floor, not truncation, keeps the millisecond field from going negative before 1970: -1 ms
  // becomes second -1 with 999 ms.
  const double secondsFloor = std::floor(milliseconds / 1000.0);
  const auto t = static_cast<std::time_t>(secondsFloor);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) {
    time_ = 0;
    // 1 January 1970 was a Thursday, hence day 4.
    year_ = 1970, month_ = 1, date_ = 1, day_ = 4, hours_ = minutes_ = seconds_ = ms_ = 0;
    return;
  }
  time_ = milliseconds;
  year_ = tm.tm_year + 1900;
  month_ = tm.tm_mon + 1;
  date_ = tm.tm_mday;
  day_ = tm.tm_wday;
  hours_ = tm.tm_hour;
  minutes_ = tm.tm_min;
  seconds_ = tm.tm_sec;
  ms_ = static_cast<int>(milliseconds - secondsFloor * 1000.0);
}

}  // namespace dorvane
