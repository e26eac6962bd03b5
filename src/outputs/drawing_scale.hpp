// The one place where deck lengths become drawing units: the horizontal
// scale that fits the whole cross-section of a run into every case figure,
// and the heights of the bands a figure is drawn in (P-load bars, wheel-line
// labels, trucks, deck, beams, pier cap, columns). Every figure of a run
// shares one scale, so that cases can be compared by eye.
#pragma once

#include <algorithm>
#include <cmath>

#include "model/run_results.hpp"

namespace pierlive {

// A figure's drawing units: the width of its viewBox and the margins left
// for labels that stand centred on the outermost beams and wheel lines.
inline constexpr double kFigureWidth = 1000;
inline constexpr double kFigureMargin = 40;

// Printed, a figure spans at least this many CSS pixels (96 to the inch):
// A4, the narrower of A4 and Letter, is 210 mm, less the page's margins of
// 12 mm a side and the frame of a figure.
inline constexpr double kPrintedFigureWidth = 680;

// The least size of printed text, 7 pt, in CSS pixels (72 pt to the inch).
inline constexpr double kLeastPrintedText = 7.0 * 96 / 72;

// The least font size, in drawing units, of a figure whose viewBox is
// `width` units wide and which is printed at its full width: what prints at
// 7 pt or more on A4 or Letter. Whole units, rounded up.
constexpr double legible_font(double width) {
  const double size = kLeastPrintedText * width / kPrintedFigureWidth;
  const double whole = static_cast<double>(static_cast<long long>(size));
  return whole < size ? whole + 1 : whole;
}

// A truck body reaches this far beyond each of its wheel lines, in deck
// length units: a rear view, wider than the wheel-line spacing.
inline constexpr float kTruckOverhang = 1.0f;

// Heights down a case figure (y grows downward), in drawing units, below
// the band of P-load values over it (whose rows the run's beams decide) and
// with the cap and columns lowered by any further rows of beam labels. The
// bands for upright and upward texts are sized for labels of 7 printed
// points (legible_font) and positions of up to seven characters.
struct FigureBands {
  static constexpr double centre_label = 16;    // "CL" at the top of the centre line
  static constexpr double bar_base = 112;       // P-load bars stand on this line
  static constexpr double bar_height = 78;      // the largest P-load of the run
  static constexpr double wheel_label = 184;    // wheel-line positions, written upward from here
  static constexpr double truck_top = 192;
  static constexpr double tyre_top = 218;
  static constexpr double deck_top = 248;       // the roadway surface
  static constexpr double curb_height = 10;     // curb blocks stand this high on the deck
  static constexpr double deck_bottom = 260;
  static constexpr double beam_bottom = 298;
  static constexpr double beam_label = 316;     // the first row of beam labels
  static constexpr double cap_top = 324;
  static constexpr double cap_bottom = 340;
  static constexpr double column_bottom = 388;
  static constexpr double face_label = 392;     // face positions, written downward from here
  static constexpr double height = 462;
};

struct DrawingScale {
  float left = 0;            // the deck position drawn at the left margin
  double units_per_length = 1;

  double x(float position) const { return kFigureMargin + (double(position) - left) * units_per_length; }
  double length(float l) const { return double(l) * units_per_length; }
};

// Spans the deck edges, every beam (of both lines on a pier with two),
// every column face and every truck of the run, so that nothing of any case
// falls outside its figure however wide the deck or wherever a wheel line
// stands.
inline DrawingScale fit_cross_section(const RunResults& r) {
  float lo = std::min(0.0f, r.deck.WIDTH);
  float hi = std::max(0.0f, r.deck.WIDTH);
  const auto take = [&](float v) {
    if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  };
  const int beams = std::clamp(r.deck.NBEAM, 0, kMaxBeams);
  for (int i = 1; i <= beams; ++i) take(r.table.BEAMX(i));
  // The ahead line's beams, on a pier with two bearing lines.
  if (r.has_ahead) {
    for (int i = 1; i <= std::clamp(r.ahead.NBEAM, 0, kMaxBeams); ++i) take(r.ahead_beams(i));
  }
  const int faces = 2 * std::clamp(r.deck.NCOL, 0, kMaxColumns);
  for (int f = 1; f <= faces; ++f) take(r.pier.faces(f));
  take(r.deck.X1);
  take(r.deck.WIDTH - r.deck.X2);
  take(r.deck.DISTANCE);
  const int cases = r.end == DeckEnd::Cases ? std::clamp(r.table.NCASE, 0, kMaxCases) : 0;
  for (int c = 1; c <= cases; ++c) {
    const CaseRecord& kept = r.table.cases(c);
    for (int k = 1; k <= kept.wheel_lines; ++k) {
      take(kept.wheels(k) - kTruckOverhang);
      take(kept.wheels(k) + kTruckOverhang);
    }
  }
  DrawingScale scale;
  scale.left = lo;
  const double span = double(hi) - lo;
  scale.units_per_length = (kFigureWidth - 2 * kFigureMargin) / (span > 0 ? span : 1.0);
  return scale;
}

}  // namespace pierlive
