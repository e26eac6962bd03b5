// The two bearing lines of a pier that carries them (the back span's beams
// and the ahead span's on one cap) as the tables on standard output name
// them: one line with each line's beams, their positions (ft from the left
// deck edge) and, where a table's loads stand on it, the reaction FORCE of
// one wheel line on each; a legend of the actions named by line; and each
// line's reactions per lane of the LRFD loading. A pier with one line has
// none of these.
#pragma once

#include <string>
#include <string_view>

#include "analysis/lrfd/lrfd_findings.hpp"
#include "model/case_model.hpp"

namespace pierlive {

struct BearingLineShown {
  std::int32_t beams = 0;
  BeamList x{};             // positions of beams 1..beams
  bool has_force = false;   // FORCE is shown
  float force = 0;          // the reaction of one wheel line on the line
};

// " BEARING LINES: BACK 5 BEAMS AT 4, 12, 20, 28, 36, FORCE 16.000; AHEAD 4
// BEAMS AT 5, 15, 25, 35, FORCE 20.000", ending in a new line.
std::string bearing_lines_line(const BearingLineShown& back, const BearingLineShown& ahead);

// What the names of the cap's sections and loads say of the lines.
inline constexpr std::string_view kBearingLinesLegend =
    " BY LINE: M@B<i> UNDER AND P<i> AT BEAM i OF THE BACK LINE; M@A<i> UNDER AND A<i> AT BEAM i OF THE AHEAD LINE\n";

// The LRFD loading's lines (back and ahead, with their FORCE) and each
// loading's reactions per lane on each, one line per loading:
// " REACTIONS PER LANE, BACK / AHEAD, LOADING GIVEN: RT 66.400 / 66.400, RL 64.000 / 64.000 KIPS".
// Empty on a pier with one line.
std::string lrfd_lines_text(const LrfdFindings& lrfd);

}  // namespace pierlive
