// The cap's reinforcement as it is given: the standard US bars, the readers
// of the bar, stirrup and crack-class texts, the layout at a point of the
// cap with its zones, and the checks that need the cap's size.
#include "analysis/resistance/reinforcement.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "records/number_chars.hpp"

namespace pierlive {

namespace {

// ASTM A615 bars: size, nominal diameter (in), nominal area (in^2).
constexpr std::array<BarSize, 11> kBars{{{3, 0.375, 0.11},
                                         {4, 0.500, 0.20},
                                         {5, 0.625, 0.31},
                                         {6, 0.750, 0.44},
                                         {7, 0.875, 0.60},
                                         {8, 1.000, 0.79},
                                         {9, 1.128, 1.00},
                                         {10, 1.270, 1.27},
                                         {11, 1.410, 1.56},
                                         {14, 1.693, 2.25},
                                         {18, 2.257, 4.00}}};

// Stores the reason only when the caller asked for one, and always returns false so each reader
// can end with a single `return fail(...)`.
bool fail(std::string* problem, std::string why) {
  if (problem != nullptr) *problem = std::move(why);
  return false;
}

// The whole text must be consumed, so "8x" fails while "8" reads 8. A leading minus still parses,
// and the callers' range checks reject it.
bool read_whole(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end && !text.empty();
}

// Digits with an optional point, as the bars' spacing is written: no sign,
// no exponent, no inf or nan.
bool read_real(std::string_view text, double& value) {
  // The character filter turns away signs, exponents, "inf" and "nan" before the number reader
  // sees the text, so only plain decimal digits with points get through.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = records::number_from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end;
}

// "N#S": a count and a size.
bool read_count_and_size(std::string_view text, int& count, int& size) {
  // Splits at the first '#': "8#9" gives count 8 and size 9. In "8#9#2" the size part "9#2" is not
  // wholly read, so it fails.
  const std::size_t hash = text.find('#');
  return hash != std::string_view::npos && read_whole(text.substr(0, hash), count) &&
         read_whole(text.substr(hash + 1), size);
}

// The weaker of two layers: the smaller area of steel.
BarLayer weaker(const BarLayer& a, const BarLayer& b) {
  // A layer that is not given gives way to the other, so an empty accumulator takes the first
  // zone's layer. On equal areas, a is kept.
  if (!a.given()) return b;
  if (!b.given()) return a;
  return b.area() < a.area() ? b : a;
}

Stirrups weaker(const Stirrups& a, const Stirrups& b) {
  if (!a.given()) return b;
  if (!b.given()) return a;
  // Compared by Av / s, so 2#5@6 (0.62 / 6 ≈ 0.103) is weaker than 2#5@4 (0.155). On equal values,
  // a is kept.
  return b.per_inch() < a.per_inch() ? b : a;
}

std::string zone_name(std::size_t k, const ReinforcementZone& z) {
  return "[[reinforcement]] zone " + std::to_string(k + 1) + " (from " + records::shortest_text(z.from) + " to " +
         records::shortest_text(z.to) + ")";
}

// The bars of a layer fit one layer when their clear spacing is at least
// 1.5 db and 1.5 in (AASHTO LRFD 5.10.3.1.1, cast-in-place concrete).
std::string fit_problem(std::string_view what, const BarLayer& bars, const Stirrups& stirrups, double cover,
                        double b_in) {
  // Spacing depends on both the bars and the stirrups that hold them, so nothing is checked until
  // both are given.
  if (!bars.given() || !stirrups.given()) return {};
  const double clear = clear_bar_spacing(bars, stirrups, cover, b_in);
  // For a #9 bar, 1.5 × 1.128 = 1.692 in governs. From #8 (1.5 in) down, the 1.5 in floor governs.
  const double least = std::max(1.5 * bars.bar.diameter, 1.5);
  if (clear >= least) return {};
  return std::string(what) + ": " + std::to_string(bars.count) + " #" + std::to_string(bars.bar.number) +
         " bars do not fit one layer of the cap's width: clear spacing " +
         records::shortest_text(std::round(clear * 1000) / 1000) +
         " in, below " + records::shortest_text(least) + " in";
}

}  // namespace

// Sizes outside the table, such as #12, return the zero BarSize, and callers test its number for
// 0.
BarSize bar_size(int number) {
  for (const BarSize& b : kBars) {
    if (b.number == number) return b;
  }
  return {};
}

bool parse_bar_layer(std::string_view option, std::string_view text, BarLayer& out, std::string* problem) {
  const std::string o(option);
  int count = 0, size = 0;
  if (!read_count_and_size(text, count, size)) {
    return fail(problem, o + " takes N#S: a count of bars and a US bar size, as 8#9");
  }
  const BarSize bar = bar_size(size);
  if (bar.number == 0) return fail(problem, o + " " + std::string(text) + ": no bar #" + std::to_string(size) +
                                                ": the sizes are #3 to #11, #14 and #18");
  // Checked after the size, so a text with both a bad size and a bad count reports the size.
  if (count < 2 || count > 99) return fail(problem, o + " " + std::string(text) + ": the count of bars is 2 to 99");
  out = BarLayer{count, bar};
  return true;
}

bool parse_stirrups(std::string_view option, std::string_view text, Stirrups& out, std::string* problem) {
  const std::string o(option);
  const std::string what = o + " takes LEGS#S@S: legs, a bar size #3 to #6 and the spacing in inches, as 2#5@6";
  // The first '@' parts the bars from the spacing: "2#5@6" gives 2 legs of #5 at 6 in.
  const std::size_t at = text.find('@');
  int legs = 0, size = 0;
  double spacing = 0;
  if (at == std::string_view::npos || !read_count_and_size(text.substr(0, at), legs, size) ||
      !read_real(text.substr(at + 1), spacing)) {
    return fail(problem, what);
  }
  // Every size from 3 to 6 is in the table, so the bar_size lookup below always finds a bar.
  if (size < 3 || size > 6) return fail(problem, o + " " + std::string(text) + ": stirrups are #3 to #6");
  if (legs < 1 || legs > 20) return fail(problem, o + " " + std::string(text) + ": the legs are 1 to 20");
  if (!(std::isfinite(spacing) && spacing > 0 && spacing <= 120)) {
    return fail(problem, o + " " + std::string(text) + ": the spacing is above 0 and at most 120 in");
  }
  out = Stirrups{legs, bar_size(size), spacing};
  return true;
}

bool parse_zone(std::string_view text, ReinforcementZone& out, std::string* problem) {
  ReinforcementZone z;
  bool from = false, to = false;
  const std::string what = "[[reinforcement]] " + std::string(text);
  std::size_t start = 0;
  // The `<=` lets the item after the last comma be read. For "from=0,to=10" the first pass reads
  // "from=0" and sets start to 7. The second pass finds no comma, so it takes "to=10" up to the
  // end, then sets start to 12 and stops. An empty text or a trailing comma yields an empty item,
  // which fails as an unknown key.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    start = comma + 1;
    const std::size_t eq = item.find('=');
    const std::string_view key = item.substr(0, eq), value = eq == item.npos ? std::string_view{} : item.substr(eq + 1);
    // An item without '=' leaves read false, so it falls to the unknown-key failure.
    bool read = eq != item.npos;
    if (read && key == "from") {
      // A key given twice is read again; the later value stands.
      read = read_real(value, z.from) && std::isfinite(z.from);
      from = true;
    } else if (read && key == "to") {
      read = read_real(value, z.to) && std::isfinite(z.to);
      to = true;
    } else if (read && (key == "top" || key == "bottom")) {
      // Bar and stirrup readers write their own problem, so failure returns at once. The position
      // message below is reached only by from and to.
      read = parse_bar_layer(what + ": " + std::string(key), value, key == "top" ? z.top : z.bottom, problem);
      if (!read) return false;
    } else if (read && key == "stirrups") {
      if (!parse_stirrups(what + ": stirrups", value, z.stirrups, problem)) return false;
    } else {
      return fail(problem, what + ": the keys of a zone are from, to, top, bottom and stirrups");
    }
    if (!read) return fail(problem, what + ": " + std::string(key) + " is a position in ft");
  }
  if (!from || !to) return fail(problem, what + ": a zone needs from and to (ft)");
  // `out` is written only when the whole zone reads, so a failed zone leaves it as it was.
  out = z;
  return true;
}

bool parse_crack_class(std::string_view text, std::int32_t& out, std::string* problem) {
  // Only the exact texts are accepted; " 1" or "01" fail.
  if (text == "1" || text == "2") {
    out = text == "1" ? 1 : 2;
    return true;
  }
  return fail(problem, "--crack-class is 1 (gamma_e 1.00) or 2 (gamma_e 0.75)");
}

BarLayout layout_at(const ResistanceRequest& request, double x) {
  BarLayout zoned;
  bool covered_top = false, covered_bottom = false, covered_stirrups = false;
  for (const ReinforcementZone& z : request.zones) {
    // The interval is closed, so a point where two zones meet is covered by both, and the weaker
    // of the two governs there.
    if (x < z.from || x > z.to) continue;
    if (z.top.given()) {
      zoned.top = weaker(zoned.top, z.top);
      covered_top = true;
    }
    if (z.bottom.given()) {
      zoned.bottom = weaker(zoned.bottom, z.bottom);
      covered_bottom = true;
    }
    if (z.stirrups.given()) {
      zoned.stirrups = weaker(zoned.stirrups, z.stirrups);
      covered_stirrups = true;
    }
  }
  // Each part is replaced only where some zone gave it. A zone giving only stirrups leaves the
  // command line's top and bottom bars in place.
  BarLayout out = request.layout;
  if (covered_top) out.top = zoned.top;
  if (covered_bottom) out.bottom = zoned.bottom;
  if (covered_stirrups) out.stirrups = zoned.stirrups;
  return out;
}

// Inside the stirrups the width is b - 2 (cover + stirrup diameter); n bars
// take n db of it and leave n - 1 gaps.
double clear_bar_spacing(const BarLayer& bars, const Stirrups& stirrups, double cover, double b_in) {
  if (bars.count < 2) return 0;
  // For example, with b 48 in, cover 2 in and #5 stirrups, inside is 48 − 2 × 2.625 = 42.75. Eight
  // #9 bars take 9.024, leaving (42.75 − 9.024) / 7 ≈ 4.818 in clear.
  const double inside = b_in - 2 * (cover + stirrups.bar.diameter);
  return (inside - bars.count * bars.bar.diameter) / (bars.count - 1);
}

double bar_spacing(const BarLayer& bars, const Stirrups& stirrups, double cover, double b_in) {
  // Continuing the example, 4.818 + 1.128 ≈ 5.946 in centre to centre.
  return clear_bar_spacing(bars, stirrups, cover, b_in) + bars.bar.diameter;
}

std::string resistance_request_problem(const ResistanceRequest& request, double width_ft, double depth_ft,
                                       double cap_from, double cap_to) {
  if (!request.on) return {};
  // The negated test also rejects a NaN f'c.
  if (!(request.fc > 0)) return "--resistance needs --concrete FC, f'c in ksi";
  if (!request.layout.top.given()) return "--resistance needs --top-bars N#S";
  if (!request.layout.bottom.given()) return "--resistance needs --bottom-bars N#S";
  if (!request.layout.stirrups.given()) return "--resistance needs --stirrups LEGS#S@S";
  if (!(width_ft > 0 && depth_ft > 0)) return "--resistance needs --cap-section B,D, the cap's width and depth";
  // For example, 0.90 × 0.90 = 0.81 is rejected.
  if (request.condition * request.system < kLeastConditionTimesSystem) {
    return "--condition-factor and --system-factor: their product is not below 0.85";
  }
  const double b_in = 12 * width_ft;
  const double h_in = 12 * depth_ft;
  // True when a layer's far face reaches mid-depth, where the top and bottom layers would meet.
  auto too_deep = [&](const BarLayer& bars, const Stirrups& s) {
    return bars.given() && s.given() && request.cover + s.bar.diameter + bars.bar.diameter >= h_in / 2;
  };
  const BarLayout& l = request.layout;
  if (too_deep(l.top, l.stirrups) || too_deep(l.bottom, l.stirrups)) {
    return "--cover " + records::shortest_text(request.cover) +
           ": the cover, stirrups and bars take half the cap's depth";
  }
  // Problems are returned one at a time: the top bars, then the bottom, then the zones in order.
  for (const auto& [what, bars] : {std::pair{"--top-bars", l.top}, std::pair{"--bottom-bars", l.bottom}}) {
    std::string p = fit_problem(what, bars, l.stirrups, request.cover, b_in);
    if (!p.empty()) return p;
  }
  for (std::size_t k = 0; k < request.zones.size(); ++k) {
    const ReinforcementZone& z = request.zones[k];
    const std::string name = zone_name(k, z);
    // The strict `<` rejects a zone of no length as well as a reversed one.
    if (!(std::isfinite(z.from) && std::isfinite(z.to) && z.from < z.to)) return name + ": from is not below to";
    // The 1e-9 ft tolerance admits a zone whose ends equal the cap's ends after rounding.
    if (z.from < cap_from - 1e-9 || z.to > cap_to + 1e-9) {
      return name + ": outside the cap, from " + records::shortest_text(cap_from) + " to " +
             records::shortest_text(cap_to);
    }
    if (!z.top.given() && !z.bottom.given() && !z.stirrups.given()) {
      return name + ": gives none of top, bottom and stirrups";
    }
    // Each zone's bars with the stirrups they stand in (its own, else the
    // command line's).
    const Stirrups& s = z.stirrups.given() ? z.stirrups : l.stirrups;
    if (too_deep(z.top, s) || too_deep(z.bottom, s)) {
      return name + ": the cover, stirrups and bars take half the cap's depth";
    }
    for (const auto& [what, bars] : {std::pair{"top", z.top}, std::pair{"bottom", z.bottom}}) {
      std::string p = fit_problem(name + " " + what, bars, s, request.cover, b_in);
      if (!p.empty()) return p;
    }
    // A zone's own stirrups narrow or widen the width inside them, so the command line's bars are
    // checked again with those stirrups. Without zone stirrups, these bars were already checked
    // above.
    for (const auto& [what, bars] : {std::pair{"top", l.top}, std::pair{"bottom", l.bottom}}) {
      if (!z.stirrups.given()) continue;
      std::string p = fit_problem(name + " stirrups with the --" + std::string(what) + "-bars", bars, s,
                                  request.cover, b_in);
      if (!p.empty()) return p;
    }
  }
  return {};
}

}  // namespace pierlive
