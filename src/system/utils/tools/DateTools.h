#pragma once
// Dates, clock times and count-downs as the screens show them. Calendar fields are read in the
// device's local time zone.

#include <cstdint>
#include <string>

#include "system/utils/tools/LocalDate.h"

namespace dorvane {

class DateTools {
 public:
  DateTools() = delete;

  // Seconds since 1970 -> "2014-3-5".
  static std::string unix2ASDate(std::uint32_t seconds);
  // "2014/3/5".
  static std::string getDateString(const LocalDate& date, const std::string& separator = "/");
  // "2014/03/05".
  static std::string getDateStringShowZero(const LocalDate& date, const std::string& separator = "/");
  // "8:4:9".
  static std::string getTimeString(const LocalDate& date, const std::string& separator = ":");
  // "8:4".
  static std::string getTimeStringMin(const LocalDate& date, const std::string& separator = ":");
  // An hour count, "小时 ", the minutes, "分钟"; the hour count is the weekday number plus the
  // hour of the day.
  static std::string getHoursTimeStr(const LocalDate& date);
  // A count-down with unit words, such as 1 day 2 hours (words from LocaleWords).
  static std::string getLostTime(std::uint32_t milliseconds, bool showSec = true, bool allShow = false);
  // A clock-style count-down: minutes:seconds, or hours:minutes:seconds with notShowHour false.
  static std::string getHourMinutesTime(double milliseconds, bool showZero = true, bool notShowHour = true);

  // A value in two digits: one leading "0" below 10, all digits above.
  static std::string twoDigits(long long value);
};

}  // namespace dorvane
