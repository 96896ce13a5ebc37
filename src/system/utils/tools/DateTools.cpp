/*
 * Turns calendar fields and millisecond spans into display text. The date and clock functions join
 * fields that LocalDate has already worked out, so the time zone was applied before they run. The
 * count-down functions divide a plain span instead and use no calendar. Nothing is stored between
 * calls; getLostTime fetches its unit words anew on each call.
 */
#include "system/utils/tools/DateTools.h"

#include <cmath>

#include "system/utils/language/LocaleWords.h"

namespace dorvane {

std::string DateTools::twoDigits(long long value) {
  std::string s = std::to_string(value);
  // The sign check keeps negatives as they are: 7 gives "07", 123 gives "123" and -5 gives "-5".
  return value >= 0 && value < 10 ? "0" + s : s;
}

std::string DateTools::unix2ASDate(std::uint32_t seconds) {
  // The multiplication is done in double because the milliseconds of a present-day time overflow
  // 32 bits.
  return getDateString(LocalDate(static_cast<double>(seconds) * 1000.0), "-");
}

std::string DateTools::getDateString(const LocalDate& date, const std::string& separator) {
  return std::to_string(date.fullYear()) + separator + std::to_string(date.month()) + separator +
         std::to_string(date.date());
}

std::string DateTools::getDateStringShowZero(const LocalDate& date, const std::string& separator) {
  return std::to_string(date.fullYear()) + separator + twoDigits(date.month()) + separator + twoDigits(date.date());
}

std::string DateTools::getTimeString(const LocalDate& date, const std::string& separator) {
  return std::to_string(date.hours()) + separator + std::to_string(date.minutes()) + separator +
         std::to_string(date.seconds());
}

std::string DateTools::getTimeStringMin(const LocalDate& date, const std::string& separator) {
  return std::to_string(date.hours()) + separator + std::to_string(date.minutes());
}

std::string DateTools::getHoursTimeStr(const LocalDate& date) {
  return std::to_string(date.day() + date.hours()) + "小时 " + std::to_string(date.minutes()) + "分钟";
}

std::string DateTools::getLostTime(std::uint32_t milliseconds, bool showSec, bool allShow) {
  LocaleWords& words = LocaleWords::getInstance();
  const std::string D = words.getWord("day"), H = words.getWord("hour"), M = words.getWord("minutes"),
                    S = words.getWord("second");
  std::uint32_t rest = milliseconds;
  const std::uint32_t days = rest / 86400000u;
  rest %= 86400000u;
  const std::uint32_t hours = rest / 3600000u;
  rest %= 3600000u;
  const std::uint32_t minutes = rest / 60000u;
  rest %= 60000u;
  const std::uint32_t seconds = rest / 1000u;

  std::string text;
  // True once a larger unit has been written, or from the start with allShow; it decides whether a
  // zero unit is written as "00".
  auto begun = [&] { return !text.empty() || allShow; };
  if (days > 0) text += std::to_string(days) + D;
  if (hours > 0) text += std::to_string(hours) + H;
  if (minutes > 0) {
    // Fills the gap between days and minutes: 1 day and 5 minutes reads 1 day, 00 hours, 5
    // minutes.
    if (begun() && hours == 0) text += "00" + H;
    text += std::to_string(minutes) + M;
  }
  if (!showSec) {
    // Without seconds the text ends at the minutes, so exactly 2 hours gets "00" minutes, while
    // 30000 ms without allShow gives an empty text.
    if (begun() && minutes == 0) text += "00" + M;
    return text;
  }
  if (seconds > 0) {
    if (begun() && minutes == 0) text += "00" + M;
    text += std::to_string(seconds) + S;
  } else if (begun()) {
    text += "00" + S;
  }
  return text;
}

std::string DateTools::getHourMinutesTime(double milliseconds, bool showZero, bool notShowHour) {
  // NaN and infinity have no integer value, so they must be replaced before the cast below.
  if (!std::isfinite(milliseconds) || milliseconds < 0) milliseconds = 0;
  const auto ms = static_cast<long long>(std::floor(milliseconds));
  const long long hours = ms / 3600000;
  const long long minutes = (ms % 3600000) / 60000;
  const long long seconds = (ms % 60000) / 1000;
  auto num = [showZero](long long v) { return showZero ? twoDigits(v) : std::to_string(v); };
  // The hours are dropped, not added to the minutes: 3725000 ms gives "02:05" here and "01:02:05"
  // below.
  if (notShowHour) return num(minutes) + ":" + num(seconds);
  return num(hours) + ":" + num(minutes) + ":" + num(seconds);
}

}  // namespace dorvane
