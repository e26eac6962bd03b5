// The page of a run: one self-contained HTML5 document (inline CSS and SVG,
// nothing loaded from elsewhere, no script) that draws every case to scale
// with its P-loads, then the summary table, the envelope and the cards, in
// the order of the report. Its markup is also well-formed XML, so that any
// XML tool can read it.
#pragma once

#include <string>

#include "outputs/envelope.hpp"
#include "run/run_results.hpp"

namespace pierlive {

// Appends the whole page. `envelope` is compute_envelope of the same run.
void append_html_page(std::string& out, const RunResults& results, const Envelope& envelope);

}  // namespace pierlive
