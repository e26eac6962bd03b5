// The case record: one block on the report for every live-load case (heading,
// deck diagram, fractions and P-loads) and the case's column of the case
// table. Two blocks to a page.
#pragma once

#include "cases/case_model.hpp"
#include "records/connection.hpp"

namespace pierlive {

inline constexpr int kDiagramColumns = 127;

// The diagram column of a position: INT(x + 2.5), position 0 in column 2.
int diagram_column(float x);

// Prints case NCASE and stores PCASE(i, NCASE) = FRAC(i) x FORCE for beams
// 1..NBEAM. KPAGE runs 1, 0, 1, ...; a page eject begins every odd call.
void DIAG(records::Connections& c, const WheelList& wheel, const BeamList& BEAMX, int NWHEEL, int NCASE,
          const BeamList& FRAC, float FORCE, int NBEAM, BeamList& P, int NDECK, int NTRUCK, int& KPAGE,
          Table<float, kMaxBeams, kMaxCases>& PCASE);

}  // namespace pierlive
