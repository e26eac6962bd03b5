// Output editing: the exact characters of Iw, Fw.d and Aw fields. Every
// number the report shows passes through these three functions.
#pragma once

#include <cstdint>
#include <string_view>

namespace pierlive::records {

// Each writes exactly `width` characters at `out`.

// Iw: right-justified decimal, minus sign when negative, asterisks when the
// digits and sign need more than w columns.
void edit_int(char* out, int width, std::int32_t value);

// Fw.d: the exact binary value of the single-precision number, rounded to d
// decimals with ties to even; no sign on a value that rounds to zero; the
// 0 before the point only when there is room for it; asterisks when too wide.
// A value that is not finite has no decimal form and prints as asterisks.
void edit_real(char* out, int width, int decimals, float value);

// Aw: w - L blanks and the text when w >= L, else the first w characters.
void edit_text(char* out, int width, std::string_view text);

}  // namespace pierlive::records
