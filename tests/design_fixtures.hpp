// The loads of the design and verdict tests and what the analyses find
// with them on an example deck: one lane's truck 66.40 and lane 64 kips,
// IM 0.33; DC 103.11 and DW 9.92 kips at every beam; a cap 3.5 by 3.5 ft.
#pragma once

#include <memory>
#include <string>

#include "analysis/design/design_request.hpp"
#include "analysis/findings.hpp"
#include "example_results.hpp"

namespace pierlive::testing_support {

inline FindingsRequest acceptance_design_request() {
  FindingsRequest q;
  q.lrfd.on = true;
  q.lrfd.given = LrfdLoads{66.40, 64.0, 0.33};
  q.design = standard_design_request();
  q.design.on = true;
  q.design.dc.count = 1;
  q.design.dc.value(1) = 103.11;
  q.design.dw.count = 1;
  q.design.dw.value(1) = 9.92;
  q.design.section = CapSection{3.5, 3.5};
  return q;
}

inline std::unique_ptr<Findings> example_findings(const std::string& deck, const FindingsRequest& q) {
  auto results = run_example(deck);
  auto f = std::make_unique<Findings>();
  make_findings(*results, q, *f);
  return f;
}

}  // namespace pierlive::testing_support
