// The list of further cases: a placement is kept once, however many
// analyses find it on the same loads.
#include "analysis/basis/further_cases.hpp"

namespace pierlive {

namespace {

bool same_case(const CaseRecord& a, const CaseRecord& b) {
  if (a.trucks != b.trucks || a.wheel_lines != b.wheel_lines) return false;
  for (int k = 1; k <= a.wheel_lines; ++k) {
    if (a.wheels(k) != b.wheels(k)) return false;
  }
  if (a.ahead_beams != b.ahead_beams) return false;
  for (int i = 1; i <= kMaxBeams; ++i) {
    if (a.p_loads(i) != b.p_loads(i) || a.ahead_p_loads(i) != b.ahead_p_loads(i)) return false;
  }
  return true;
}

}  // namespace

bool same_loading(const CaseLoading& a, const CaseLoading& b) {
  return a.rule == b.rule && a.factored == b.factored && a.factor == b.factor && a.im == b.im &&
         a.lane_load == b.lane_load;
}

std::string_view loading_name(Family family) {
  switch (family) {
    case Family::Sweep: return "sweep";
    case Family::Cap: return "cap";
    case Family::Lrfd: return "lrfd";
    default: return "families";
  }
}

CaseLoading case_loading(const LoadBasis& basis, int trucks) {
  CaseLoading how;
  how.rule = basis.rule;
  how.factored = basis.presence.any();
  how.factor = how.factored ? basis.presence.of(trucks) : 1.0f;
  return how;
}

int FurtherCases::add(const CaseRecord& kase, const CaseLoading& how) {
  for (int k = 1; k <= count; ++k) {
    if (same_loading(loading(k), how) && same_case(cases(k), kase)) return k;
  }
  if (count >= kMaxFurtherCases) return 0;
  ++count;
  cases(count) = kase;
  loading(count) = how;
  return count;
}

}  // namespace pierlive
