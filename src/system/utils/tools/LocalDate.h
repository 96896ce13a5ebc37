#pragma once
// An instant and its calendar fields in the device's local time zone: the date object the date
// helpers format and UtilsDate hands out.

#include <cstdint>

namespace dorvane {

class LocalDate {
 public:
  LocalDate() { setTime(0); }
  explicit LocalDate(double milliseconds) { setTime(milliseconds); }

  // Milliseconds since 1970-01-01 00:00 UTC. A value the calendar cannot hold (not finite, or
  // beyond the years it reads) gives the start of 1970.
  void setTime(double milliseconds);
  double time() const { return time_; }

  int fullYear() const { return year_; }
  // 1 to 12.
  int month() const { return month_; }
  // Day of the month, 1 to 31.
  int date() const { return date_; }
  // 0 for Sunday to 6 for Saturday.
  int day() const { return day_; }
  int hours() const { return hours_; }
  int minutes() const { return minutes_; }
  int seconds() const { return seconds_; }
  int milliseconds() const { return ms_; }

 private:
  double time_ = 0;
  int year_ = 1970, month_ = 1, date_ = 1, day_ = 4, hours_ = 0, minutes_ = 0, seconds_ = 0, ms_ = 0;
};

}  // namespace dorvane
