// The JSON's "design" member: the inputs (dead loads, the cap, stations,
// combinations and their factors), and per section and station action every
// component (DC of the beams and of the cap, DW, the live load's extremes
// with their placements and further cases) and each combination's largest
// and smallest with its factors and concurrent actions; null when the run
// was not asked for it.
#pragma once

#include "analysis/findings.hpp"
#include "outputs/text/json_text.hpp"

namespace pierlive {

// The dead loads of `beams` beams as an array of `key`, one per beam: [] when
// none is given.
void dead_loads_json(JsonText& json, std::string_view key, const DeadLoads& loads, int beams);

// `NCASE` numbers the further cases.
void append_design_json(JsonText& json, const Findings& findings, int NCASE);

}  // namespace pierlive
