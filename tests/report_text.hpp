// Reading a report back in tests: capturing what a routine writes, the
// printed lines, and record columns of a line.
#pragma once

#include <string>
#include <vector>

#include "records/connection.hpp"

namespace pierlive::testing_support {

// The report bytes that `body` writes on a connection held in memory.
template <class Body>
std::string capture(Body&& body) {
  std::string bytes;
  records::Connections c;
  c.output.bytes().attach_memory(&bytes);
  c.output_open = true;
  body(c);
  c.close();
  return bytes;
}

// The report as lines of printed text: carriage returns and form feeds
// dropped, the carriage-control column already turned into spacing.
inline std::vector<std::string> report_lines(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (char ch : bytes) {
    if (ch == '\n') {
      lines.emplace_back();
    } else if (ch != '\r' && ch != '\f') {
      lines.back().push_back(ch);
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// Record columns first..last of a printed line (record column 1 is the
// carriage-control character and is not part of the printed text).
inline std::string cols(const std::string& text, int first, int last) {
  std::string out;
  for (int k = first; k <= last; ++k) {
    std::size_t i = static_cast<std::size_t>(k - 2);
    out.push_back(i < text.size() ? text[i] : ' ');
  }
  return out;
}

}  // namespace pierlive::testing_support
