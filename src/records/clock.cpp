// Clock strings from the local time.
#include "records/clock.hpp"

namespace pierlive::records {
namespace {

constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

void two_digits(char* out, int value) {
  out[0] = static_cast<char>('0' + value / 10 % 10);
  out[1] = static_cast<char>('0' + value % 10);
}

std::tm now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

}  // namespace

TimeString time_string(const std::tm& local) {
  TimeString s{};
  two_digits(&s[0], local.tm_hour);
  s[2] = ':';
  two_digits(&s[3], local.tm_min);
  s[5] = ':';
  two_digits(&s[6], local.tm_sec);
  return s;
}

DateString date_string(const std::tm& local) {
  DateString s{};
  two_digits(&s[0], local.tm_mday);
  s[2] = '-';
  const char* month = kMonths[(local.tm_mon % 12 + 12) % 12];
  s[3] = month[0];
  s[4] = month[1];
  s[5] = month[2];
  s[6] = '-';
  two_digits(&s[7], ((local.tm_year + 1900) % 100 + 100) % 100);
  return s;
}

Clock local_clock() {
  return Clock{[] { return time_string(now()); }, [] { return date_string(now()); }};
}

Clock fixed_clock(const TimeString& time, const DateString& date) {
  return Clock{[time] { return time; }, [date] { return date; }};
}

}  // namespace pierlive::records
