// Input decoding: turns the columns of one Iw, Fw.d or Aw field of a card
// into the item it fills. Blanks are ignored in numbers, an all-blank number
// is 0, and Fw.d reads digits without a point as having d implied decimals.
#pragma once

#include <cstdint>
#include <string_view>

namespace pierlive::records {

// Both return false when the field holds a character that is not part of a
// number of its kind, or a value the item cannot hold.
bool decode_int(std::string_view field, std::int32_t& value);
bool decode_real(std::string_view field, int decimals, float& value);

// A number written out in full, as a command-line option gives it: the
// deck's real form (an optional sign, digits with at most one point, an
// optional exponent of E or D and an integer) with no blank, no implied
// decimals and nothing else (no hex, no "inf" or "nan", no empty text).
// The value is the nearest double; one beyond the range of a double reads
// as an infinity of its sign, one too small as 0, for the caller's bounds to
// refuse. False when the text is not of that form.
bool decode_number(std::string_view text, double& value);

// Aw into a text of `length` characters: the rightmost `length` characters of
// the field when it is at least that wide, else the field and trailing blanks.
void decode_text(std::string_view field, char* text, int length);

}  // namespace pierlive::records
