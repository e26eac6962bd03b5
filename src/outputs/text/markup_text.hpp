// Text inside the page's markup: the five markup characters escaped, and
// whatever is not valid UTF-8, or not a character that markup may hold (the
// control characters of a card image, say), replaced by U+FFFD, so that the
// page parses whatever bytes the deck's title carried.
#pragma once

#include <string>
#include <string_view>

namespace pierlive {

void append_markup_text(std::string& out, std::string_view bytes);

}  // namespace pierlive
