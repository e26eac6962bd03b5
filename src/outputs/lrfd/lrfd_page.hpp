// The page's section of the AASHTO LRFD loading: each governing LRFD
// placement drawn across the roadway (design lanes as bands, the loaded
// width with its lane load as a shaded strip, the wheel lines) over the
// deck, its beams on the pier cap and columns, with the placement's P-loads,
// and under it a table of the actions it governs against the families'
// values.
#pragma once

#include <string>

#include "analysis/findings.hpp"
#include "model/run_results.hpp"

namespace pierlive {

// Appends the section when the findings hold the LRFD loading, else nothing.
void append_lrfd_page(std::string& out, const RunResults& results, const Findings& findings);

}  // namespace pierlive
