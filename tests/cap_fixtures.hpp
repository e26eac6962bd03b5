// A pier cap built from plain lists for the cap and frame tests: beams and
// column centres from the left deck edge, columns `colwid` wide, on knife
// edges or on the frame.
#pragma once

#include <memory>
#include <vector>

#include "analysis/cap/cap_model.hpp"

namespace pierlive::testing_support {

inline std::unique_ptr<CapModel> cap_model_of(const std::vector<double>& beams, const std::vector<double>& columns,
                                              double colwid, float skew_factor = 1,
                                              const FrameParameters& support = {}) {
  BeamList B;
  for (std::size_t i = 0; i < beams.size(); ++i) B(static_cast<int>(i) + 1) = static_cast<float>(beams[i]);
  PierColumns pier;
  pier.skew_factor = skew_factor;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const int c = static_cast<int>(k) + 1;
    pier.centres(c) = static_cast<float>(columns[k]);
    pier.faces(2 * c - 1) = static_cast<float>(columns[k] - colwid / 2);
    pier.faces(2 * c) = static_cast<float>(columns[k] + colwid / 2);
  }
  auto m = std::make_unique<CapModel>();
  build_cap_model(B, static_cast<int>(beams.size()), pier, static_cast<int>(columns.size()), support, *m);
  return m;
}

}  // namespace pierlive::testing_support
