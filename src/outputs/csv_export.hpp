// The case table for spreadsheets and data frames: RFC 4180 text with one
// header row, then one row per case and beam.
#pragma once

#include <string>

#include "analysis/findings.hpp"

namespace pierlive {

inline constexpr std::string_view kCsvHeader =
    "case,family,trucks,beam,beam_position,fraction,p_load,feasible,presence_factor,lever_rule,loading,"
    "presence_applied,im,report_p_load";

// Each family case's fractions and P-loads on the findings' lever rule, with
// the presence factor of its truck count (the envelope's load is p_load x
// presence_factor); then every further case as its cards have it.
void append_case_csv(std::string& out, const RunResults& results, const Findings& findings);

}  // namespace pierlive
