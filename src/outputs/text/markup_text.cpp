// UTF-8 is checked by hand, sequence by sequence: overlong forms, surrogates
// and values above U+10FFFF are refused like stray bytes, one replacement
// character for each byte that cannot start or continue a sequence.
#include "outputs/text/markup_text.hpp"

#include <cstdint>

namespace pierlive {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Characters that markup may carry: tab, line feed, carriage return and
// everything from the blank on, less the two noncharacters U+FFFE, U+FFFF.
bool allowed(std::uint32_t cp) {
  if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
  if (cp >= 0x7F && cp <= 0x9F) return false;  // C1 controls
  return cp != 0xFFFE && cp != 0xFFFF;
}

// Length of the valid sequence at `s`, and its character, or 0.
std::size_t decode(std::string_view s, std::uint32_t& cp) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// Printable ASCII other than the markup characters goes through as it is.
bool plain(char ch) { return ch >= 0x20 && ch < 0x7F && ch != '&' && ch != '<' && ch != '>' && ch != '"' && ch != '\''; }

}  // namespace

void append_markup_text(std::string& out, std::string_view bytes) {
  while (!bytes.empty()) {
    // Runs of plain text (nearly all of a card file) are appended whole.
    std::size_t run = 0;
    while (run < bytes.size() && plain(bytes[run])) ++run;
    if (run > 0) {
      out.append(bytes.substr(0, run));
      bytes.remove_prefix(run);
      continue;
    }
    std::uint32_t cp = 0;
    const std::size_t length = decode(bytes, cp);
    if (length == 0 || !allowed(cp)) {
      out.append(kReplacement);
      bytes.remove_prefix(length == 0 ? 1 : length);
      continue;
    }
    switch (cp) {
      case '&': out.append("&amp;"); break;
      case '<': out.append("&lt;"); break;
      case '>': out.append("&gt;"); break;
      case '"': out.append("&quot;"); break;
      case '\'': out.append("&#39;"); break;
      default: out.append(bytes.substr(0, length));
    }
    bytes.remove_prefix(length);
  }
}

}  // namespace pierlive
