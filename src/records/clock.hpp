// Clock strings for the report headers: the time of day as HH:MM:SS and the
// date as DD-MON-YY. The clock sits behind a small interface so that a run
// can be given fixed strings (tests, reports compared across days).
#pragma once

#include <array>
#include <ctime>
#include <functional>

namespace pierlive::records {

using TimeString = std::array<char, 8>;
using DateString = std::array<char, 9>;

TimeString time_string(const std::tm& local);
DateString date_string(const std::tm& local);

// Two separate readings, the time first, as the run takes them.
struct Clock {
  std::function<TimeString()> read_time;
  std::function<DateString()> read_date;
};

// The local clock of the machine.
Clock local_clock();

// A clock that always shows the same instant.
Clock fixed_clock(const TimeString& time, const DateString& date);

}  // namespace pierlive::records
