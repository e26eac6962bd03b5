// The JSON writer's separators and escapes.
#include "outputs/text/json_text.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "outputs/text/real_text.hpp"

namespace pierlive {

namespace {

// Keys and the program's own names are plain printable ASCII and go out as
// they are; anything else (a deck's title) is escaped by the library.
void append_string(std::string& out, std::string_view value) {
  bool plain = true;
  for (char ch : value) plain = plain && ch >= 0x20 && ch < 0x7f && ch != '"' && ch != '\\';
  if (plain) {
    out.push_back('"');
    out.append(value);
    out.push_back('"');
    return;
  }
  out += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void JsonText::newline() {
  out_.push_back('\n');
  out_.append(static_cast<std::size_t>(2 * depth_), ' ');
}

void JsonText::item(std::string_view key) {
  const bool on_one_line = depth_ > 0 && (inline_levels_ >> depth_ & 1u) != 0;
  if (!first_) out_.push_back(',');
  if (on_one_line) {
    if (!first_) out_.push_back(' ');
  } else if (depth_ > 0) {
    newline();
  }
  first_ = false;
  if (!key.empty()) {
    append_string(out_, key);
    out_.append(": ");
  }
}

void JsonText::begin_object(std::string_view key) {
  item(key);
  out_.push_back('{');
  ++depth_;
  inline_levels_ &= ~(1u << depth_);
  first_ = true;
}

void JsonText::end_object() {
  const bool empty = first_;
  --depth_;
  if (!empty) newline();
  out_.push_back('}');
  first_ = false;
  if (depth_ == 0) out_.push_back('\n');
}

void JsonText::begin_array(std::string_view key, bool inline_items) {
  item(key);
  out_.push_back('[');
  ++depth_;
  if (inline_items) {
    inline_levels_ |= 1u << depth_;
  } else {
    inline_levels_ &= ~(1u << depth_);
  }
  first_ = true;
}

void JsonText::end_array() {
  const bool empty = first_;
  const bool on_one_line = (inline_levels_ >> depth_ & 1u) != 0;
  --depth_;
  if (!empty && !on_one_line) newline();
  out_.push_back(']');
  first_ = false;
}

// The arrays of a case are its bulk: their items go out through one buffer
// per item rather than one separator test and string append per character.
void JsonText::reals(std::string_view key, std::span<const float> values) {
  item(key);
  out_.push_back('[');
  char text[kRealTextRoom + 2];
  for (std::size_t k = 0; k < values.size(); ++k) {
    char* at = text;
    if (k > 0) {
      *at++ = ',';
      *at++ = ' ';
    }
    if (std::isfinite(values[k])) {
      at = write_real(at, values[k]);
    } else {
      at = std::copy_n("null", 4, at);
    }
    out_.append(text, static_cast<std::size_t>(at - text));
  }
  out_.push_back(']');
}

void JsonText::numbers(std::string_view key, std::span<const std::int32_t> values) {
  item(key);
  out_.push_back('[');
  char text[16];
  for (std::size_t k = 0; k < values.size(); ++k) {
    char* at = text;
    if (k > 0) {
      *at++ = ',';
      *at++ = ' ';
    }
    at = std::to_chars(at, text + sizeof text, values[k]).ptr;
    out_.append(text, static_cast<std::size_t>(at - text));
  }
  out_.push_back(']');
}

void JsonText::number(std::string_view key, long long n) {
  item(key);
  append_int(out_, n);
}

void JsonText::real(std::string_view key, float x) {
  item(key);
  append_real(out_, x, "null");
}

void JsonText::text(std::string_view key, std::string_view value) {
  item(key);
  append_string(out_, value);
}

void JsonText::boolean(std::string_view key, bool value) {
  item(key);
  out_.append(value ? "true" : "false");
}

void JsonText::null(std::string_view key) {
  item(key);
  out_.append("null");
}

}  // namespace pierlive
