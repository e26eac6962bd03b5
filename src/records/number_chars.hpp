// Number editing and reading: every float and double the program writes or
// reads as text goes through these functions. They are std::to_chars and
// std::from_chars where the C++ library has them for floating point, and a
// portable form where it has not (the WebAssembly build's library lacks them):
// {fmt} finds the shortest and the fixed digits, strtod and strtof read.
// Both forms give the same characters and the same values; the tests compare
// them.
#pragma once

#include <charconv>
#include <string>
#include <system_error>

namespace pierlive::records {

// Shortest text that reads back to the same value, in fixed or exponent form,
// whichever is shorter (fixed on a tie), as std::to_chars(first, last, v).
std::to_chars_result shortest_chars(char* first, char* last, double v);
std::to_chars_result shortest_chars(char* first, char* last, float v);

// The same as a string, for a message that names a value.
std::string shortest_text(double v);

// The exact value rounded to `decimals` decimals (ties to even), as
// std::to_chars(first, last, v, std::chars_format::fixed, decimals).
std::to_chars_result fixed_chars(char* first, char* last, double v, int decimals);

// A number in the form [-] digits [. digits] [e [sign] digits], or inf,
// infinity, nan, nan(...), read as std::from_chars(first, last, v): no blank,
// no '+', no hex; out of range (a result too large, or one that underflows
// to zero) leaves v as it was and says result_out_of_range.
std::from_chars_result number_from_chars(const char* first, const char* last, double& v);
std::from_chars_result number_from_chars(const char* first, const char* last, float& v);

// The portable form on its own, so that the two can be compared.
namespace portable {
std::to_chars_result shortest_chars(char* first, char* last, double v);
std::to_chars_result shortest_chars(char* first, char* last, float v);
std::to_chars_result fixed_chars(char* first, char* last, double v, int decimals);
std::from_chars_result number_from_chars(const char* first, const char* last, double& v);
std::from_chars_result number_from_chars(const char* first, const char* last, float& v);
}  // namespace portable

// True where the library's std::to_chars and std::from_chars take floating
// point, and the functions above are they.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
inline constexpr bool kLibraryFloatChars = true;
#else
inline constexpr bool kLibraryFloatChars = false;
#endif

}  // namespace pierlive::records
