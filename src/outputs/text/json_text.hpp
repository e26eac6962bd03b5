// A small streaming JSON writer: members one per line, indented by two, and
// arrays of numbers on one line, appended straight to the output text with
// no document tree in between. Reals are single-precision values written as
// their shortest round-trip decimal; text goes through nlohmann/json, which
// escapes it and replaces bytes that are not valid UTF-8.
#pragma once

#include <algorithm>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pierlive {

class JsonText {
 public:
  explicit JsonText(std::string& out) : out_(out) {}

  void begin_object(std::string_view key = {});
  void end_object();
  // An array of objects (`inline_items` false) or of numbers and texts.
  void begin_array(std::string_view key = {}, bool inline_items = false);
  void end_array();

  void number(std::string_view key, long long n);
  void real(std::string_view key, float x);  // null when not finite
  void text(std::string_view key, std::string_view value);
  void boolean(std::string_view key, bool value);
  void null(std::string_view key);
  // A whole array of reals or of whole numbers on one line.
  void reals(std::string_view key, std::span<const float> values);
  void numbers(std::string_view key, std::span<const std::int32_t> values);
  // Array items.
  void number(long long n) { number({}, n); }
  void real(float x) { real({}, x); }
  void text(std::string_view value) { text({}, value); }

 private:
  void item(std::string_view key);  // the separator, indentation and key of the next item
  void newline();

  std::string& out_;
  int depth_ = 0;
  bool first_ = true;
  std::uint32_t inline_levels_ = 0;  // bit d: the array at depth d keeps its items on one line
};

// The first `count` entries of a row of the data model (Row<float, N> or
// Row<std::int32_t, N>) as an array of `key`; a count beyond the row is cut.
template <class R>
void row_reals(JsonText& json, std::string_view key, const R& row, int count) {
  json.reals(key, std::span<const float>(row.v.data(), static_cast<std::size_t>(std::clamp(count, 0, R::size()))));
}

template <class R>
void row_numbers(JsonText& json, std::string_view key, const R& row, int count) {
  json.numbers(key,
               std::span<const std::int32_t>(row.v.data(), static_cast<std::size_t>(std::clamp(count, 0, R::size()))));
}

}  // namespace pierlive
