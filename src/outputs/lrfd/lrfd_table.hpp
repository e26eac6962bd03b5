// The AASHTO LRFD loading on standard output: per action the LRFD largest
// and smallest with the lanes loaded and the placement, beside the
// families' values; and the pier reactions of one lane from the spans. Every
// text says which loads it used.
#pragma once

#include <string>

#include "analysis/findings.hpp"
#include "analysis/lrfd/lrfd_findings.hpp"
#include "analysis/lrfd/span_reactions.hpp"

namespace pierlive {

// A length or load rounded to thousandths, trailing zeros dropped: "2", "13.5".
std::string lrfd_number(double value);

// The reactions of one lane from the spans, as `pierlive --spans` prints them.
void append_spans_text(std::string& out, const PierSpans& spans, const PierReactions& r);

// One line per loading: what a lane carries and where it comes from.
std::string lrfd_loads_text(const LrfdFindings& f);

// What the LRFD values are set beside, in two lines: the families "as
// designed" (the deck's own truck rows at FORCE per wheel line, on the run's
// basis) and what comparing the two means.
std::string as_designed_lines(const Findings& findings);

// The table of every action's LRFD extremes; `NCASE` numbers the further cases.
void append_lrfd_table(std::string& out, const Findings& findings, int NCASE);

}  // namespace pierlive
