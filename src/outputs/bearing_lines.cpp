// The lines of the tables that name a pier's two bearing lines. Positions to
// 3 decimals at most, as every table gives them; forces and reactions with
// three decimals, as the tables give their values.
#include "outputs/bearing_lines.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>

#include "outputs/text/real_text.hpp"

namespace pierlive {

namespace {

void append_line(std::string& out, std::string_view name, const BearingLineShown& line) {
  const int beams = std::clamp(line.beams, 0, kMaxBeams);
  fmt::format_to(std::back_inserter(out), "{} {} BEAM{} AT ", name, beams, beams == 1 ? "" : "S");
  for (int i = 1; i <= beams; ++i) {
    if (i > 1) out += ", ";
    append_length(out, line.x(i), "?");
  }
  if (line.has_force) fmt::format_to(std::back_inserter(out), ", FORCE {:.3f}", line.force);
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  return out;
}

}  // namespace

std::string bearing_lines_line(const BearingLineShown& back, const BearingLineShown& ahead) {
  std::string text = " BEARING LINES: ";
  append_line(text, "BACK", back);
  text += "; ";
  append_line(text, "AHEAD", ahead);
  text += '\n';
  return text;
}

std::string lrfd_lines_text(const LrfdFindings& lrfd) {
  if (lrfd.ahead_beams <= 0 || lrfd.loadings <= 0) return {};
  const LrfdSetup& setup = lrfd.setup[0];
  BearingLineShown back{.beams = std::clamp(setup.beams, 0, kMaxBeams), .has_force = true, .force = lrfd.deck_force};
  BearingLineShown ahead{.beams = std::clamp(setup.ahead.beams, 0, kMaxBeams), .has_force = true,
                         .force = lrfd.ahead_force};
  for (int i = 1; i <= back.beams; ++i) back.x(i) = static_cast<float>(setup.beam_x(i));
  for (int i = 1; i <= ahead.beams; ++i) ahead.x(i) = static_cast<float>(setup.ahead.beam_x(i));
  std::string text = bearing_lines_line(back, ahead);
  // Each line's pier reactions of one lane: a lane loads both lines at once.
  for (int l = 0; l < lrfd.loadings; ++l) {
    const auto k = static_cast<std::size_t>(l);
    fmt::format_to(std::back_inserter(text),
                   " REACTIONS PER LANE, BACK / AHEAD, LOADING {}: RT {:.3f} / {:.3f}, RL {:.3f} / {:.3f} KIPS\n",
                   upper(lrfd_loading_name(lrfd.kind[k])), lrfd.loading[k].truck, lrfd.ahead_loading[k].truck,
                   lrfd.loading[k].lane, lrfd.ahead_loading[k].lane);
  }
  return text;
}

}  // namespace pierlive
