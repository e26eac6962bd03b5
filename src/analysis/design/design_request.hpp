// What the command line asks of the cap's design forces: the dead loads of
// the beams (DC and DW pier reactions, one for every beam or one per beam,
// of the back line's beams and of the ahead line's) and of the cap itself (its section and ends), the step of the stations,
// the load combinations and the load modifier. Forces in kips, lengths in
// feet from the left deck edge.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "analysis/basis/cap_section.hpp"
#include "model/deck.hpp"
#include "model/fixed_arrays.hpp"

namespace pierlive {

// Unit weight of normal-weight reinforced concrete, kips per cubic foot.
inline constexpr double kConcreteWeight = 0.150;

// The stations' step unless told (the finest allowed, 0.1 ft, is the
// option's bound, so that a cap of any deck has a bounded number of stations).
inline constexpr double kDefaultStationStep = 0.5;

// The dead-load reactions of the beams: none, one for every beam, or one per
// beam (beam 1 first).
struct DeadLoads {
  std::int32_t count = 0;  // 0, 1 or NBEAM
  Row<double, kMaxBeams> value{};

  // The load of beam i.
  double at(int i) const { return count == 1 ? value(1) : (count == 0 ? 0.0 : value(i)); }
};

// Reads "W" or "W1,W2,...": each a finite number not below zero, at most
// kMaxBeams of them. False, with the reason naming `option`, otherwise.
bool parse_dead_loads(std::string_view option, std::string_view text, DeadLoads& loads, std::string* problem);

// A load combination: the factor of each load type, the permanent ones a
// largest (max) and a smallest (min) factor, and whether it is one of the
// strength limit states, the only ones the load modifier applies to.
struct Combination {
  std::array<char, 24> text{};  // the name, padded with NULs
  double dc_max = 1, dc_min = 1, dw_max = 1, dw_min = 1, ll = 1;
  bool strength = false;        // takes the load modifier eta; every other combination takes 1

  std::string_view name() const;
};

inline constexpr int kMaxCombinations = 8;

// Reads "NAME:DC=a/b,DW=c/d,LL=e" (each factor finite and not below zero,
// a max not below its min), with ",strength" after the factors for a
// strength combination. False, with the reason naming --combination.
bool parse_combination(std::string_view text, Combination& out, std::string* problem);

Combination make_combination(std::string_view name, double dc_max, double dc_min, double dw_max, double dw_min,
                             double ll, bool strength);

struct DesignRequest {
  bool on = false;  // --design
  DeadLoads dc{}, dw{};
  DeadLoads dc_ahead{}, dw_ahead{};  // of the ahead line's beams (--ahead), counted against its NBEAM
  CapSection section{};      // the cap's self weight, with it
  bool ends_given = false;   // --cap-ends; else the deck edges
  double end_left = 0, end_right = 0;
  double station = kDefaultStationStep;
  double eta = 1.0;          // the load modifier
  std::int32_t combinations = 0;
  std::array<Combination, kMaxCombinations> combination{};

  // Any dead load at all: beams' DC or DW, or the cap's weight.
  bool any_dead_load() const {
    return dc.count > 0 || dw.count > 0 || dc_ahead.count > 0 || dw_ahead.count > 0 || section.given();
  }
};

// A request with AASHTO LRFD Strength I and Service I and nothing else.
DesignRequest standard_design_request();

// Adds `c`, or replaces the combination of the same name. False when the
// list is full.
bool add_combination(DesignRequest& request, const Combination& c);

// Reads "A,B" into the cap's ends: two finite lengths, A below B.
bool parse_cap_ends(std::string_view text, DesignRequest& request, std::string* problem);

// What is wrong with the request for a deck of NBEAM beams and WIDTH, with
// an ahead deck of ahead_NBEAM beams (the count of per-beam loads of each
// line, cap ends beyond the deck edges), naming the option; empty when
// nothing is.
std::string design_request_problem(const DesignRequest& request, int NBEAM, double WIDTH, int ahead_NBEAM = 0);

// Cap ends given that leave out a beam (beam_x, 1..NBEAM) or a column (its
// faces on the square cross-section, 1..2 NCOL): the cap carries every beam
// and stands on every column whole. The problem naming --cap-ends, or empty.
std::string cap_ends_problem(const DesignRequest& request, std::span<const float> beam_x,
                             std::span<const float> faces);

}  // namespace pierlive
