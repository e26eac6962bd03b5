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

// Aw into a text of `length` characters: the rightmost `length` characters of
// the field when it is at least that wide, else the field and trailing blanks.
void decode_text(std::string_view field, char* text, int length);

}  // namespace pierlive::records
