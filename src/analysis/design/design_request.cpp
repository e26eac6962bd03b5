// Reading the design options: dead loads, cap ends and combinations, each
// refused with a reason that names its option.
#include "analysis/design/design_request.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "records/number_chars.hpp"

namespace pierlive {

namespace {

// A length with three decimals, as the tables print them.
std::string length_text(double x) {
  // Writes into a stack buffer and returns the characters up to where fixed_chars stopped, so a
  // refusal can quote a length the way the tables print it.
  char buffer[64];
  const auto end = records::fixed_chars(buffer, buffer + sizeof buffer, x, 3).ptr;
  return {buffer, end};
}

// Succeeds only when the whole text is the number: the parse must report no error, consume every
// character, and the text must not be empty, so "1.5x" or an empty item is refused rather than
// read as a prefix.
bool read_number(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = records::number_from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end && !text.empty();
}

// The last item of a strength combination's text.
constexpr std::string_view kStrengthMark = "strength";

// Stores the reason only when the caller asked for one, and always returns false so each refusal
// is a single return.
bool fail(std::string* problem, std::string why) {
  if (problem != nullptr) *problem = std::move(why);
  return false;
}

// A factor "a" or a pair "a/b" (largest / smallest) of a combination.
bool read_factors(std::string_view text, bool pair, double& first, double& second) {
  // A single factor, the live load's, sets the second to 0 and needs the first finite and not
  // negative.
  if (!pair) {
    second = 0;
    return read_number(text, first) && std::isfinite(first) && first >= 0;
  }
  // A pair splits at the first slash: "1.25/0.90" gives 1.25 and 0.90, while "0.90/1.25" is
  // refused because the smallest may not exceed the largest; a second slash makes the second
  // number unreadable.
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  return read_number(text.substr(0, slash), first) && read_number(text.substr(slash + 1), second) &&
         std::isfinite(first) && std::isfinite(second) && first >= 0 && second >= 0 && second <= first;
}

}  // namespace

bool parse_dead_loads(std::string_view option, std::string_view text, DeadLoads& loads, std::string* problem) {
  // Reads into a local value and copies it out only after every item passed, so a refused text
  // leaves `loads` as it was.
  DeadLoads read;
  const std::string what = std::string(option) + " takes one load for every beam or one per beam, in kips: each a finite number, not negative";
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = text.find(',', from);
    // Each comma ends an item; an empty item, as in a trailing comma or "1,,2", fails read_number
    // and refuses the whole text.
    const std::string_view item = text.substr(from, comma == std::string_view::npos ? text.npos : comma - from);
    double v = 0;
    if (!read_number(item, v) || !std::isfinite(v) || v < 0) return fail(problem, what);
    // The count is checked before the store, so it never passes kMaxBeams.
    if (read.count == kMaxBeams) return fail(problem, std::string(option) + " takes at most 20 loads, one per beam");
    // Values are numbered from 1, so the pre-increment puts the first load at 1.
    read.value(++read.count) = v;
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  loads = read;
  return true;
}

// The name ends at the first zero character or at the buffer's end.
std::string_view Combination::name() const {
  std::size_t n = 0;
  while (n < text.size() && text[n] != '\0') ++n;
  return {text.data(), n};
}

Combination make_combination(std::string_view name, double dc_max, double dc_min, double dw_max, double dw_min,
                             double ll, bool strength) {
  Combination c;
  c.strength = strength;
  // At most one character fewer than the buffer holds is copied, leaving its last character
  // unwritten; a longer name is cut.
  std::copy_n(name.begin(), std::min(name.size(), c.text.size() - 1), c.text.begin());
  c.dc_max = dc_max;
  c.dc_min = dc_min;
  c.dw_max = dw_max;
  c.dw_min = dw_min;
  c.ll = ll;
  return c;
}

bool parse_combination(std::string_view text, Combination& out, std::string* problem) {
  const std::string form = "--combination takes NAME:DC=a/b,DW=c/d,LL=e, and ,strength for a strength combination";
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return fail(problem, form);
  const std::string_view name = text.substr(0, colon);
  // The name is everything before the first colon: 1 to 23 printable ASCII characters, without a
  // comma or a double quote.
  if (name.empty() || name.size() > 23 ||
      !std::all_of(name.begin(), name.end(), [](char ch) { return ch >= ' ' && ch <= '~' && ch != ',' && ch != '"'; })) {
    return fail(problem, "--combination takes a name of 1 to 23 printable characters before its colon");
  }
  double f[5] = {};
  bool seen[3] = {};
  bool strength = false;
  std::string_view rest = text.substr(colon + 1);
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    // The mark of a strength combination, once, after the factors.
    if (item == kStrengthMark) {
      // The mark may come only once and only as the last item, so a comma after it refuses the
      // text.
      if (strength || comma != std::string_view::npos) return fail(problem, form);
      strength = true;
      break;
    }
    const std::size_t eq = item.find('=');
    const std::string_view key = item.substr(0, eq == std::string_view::npos ? 0 : eq);
    // DC, DW and LL map to 0, 1 and 2; any other key, or an item without '=', is refused.
    const int k = key == "DC" ? 0 : key == "DW" ? 1 : key == "LL" ? 2 : -1;
    if (eq == std::string_view::npos || k < 0) {
      return fail(problem, "--combination knows the factors DC, DW and LL, not '" + std::string(item) + "'");
    }
    if (seen[k]) return fail(problem, "--combination gives " + std::string(key) + " twice");
    seen[k] = true;
    // The factors' slots are f[0] and f[1] for DC's largest and smallest, f[2] and f[3] for DW's,
    // and f[4] for LL, whose unused second value goes to a local that is dropped.
    double& first = f[k == 2 ? 4 : 2 * k];
    double ignored = 0;
    double& second = k == 2 ? ignored : f[2 * k + 1];
    if (!read_factors(item.substr(eq + 1), k < 2, first, second)) {
      return fail(problem, k < 2 ? "--combination takes " + std::string(key) +
                                       "=MAX/MIN, two finite factors not below zero, the first not below the second"
                                 : std::string("--combination takes LL=FACTOR, a finite factor not below zero"));
    }
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  // All three factors are required, in any order.
  if (!(seen[0] && seen[1] && seen[2])) return fail(problem, form);
  out = make_combination(name, f[0], f[1], f[2], f[3], f[4], strength);
  return true;
}

DesignRequest standard_design_request() {
  // AASHTO LRFD Table 3.4.1-1 (load factors of the limit states) and Table
  // 3.4.1-2 (the largest and smallest factors of the permanent loads).
  DesignRequest r;
  add_combination(r, make_combination("Strength I", 1.25, 0.90, 1.50, 0.65, 1.75, true));
  // Both go through add_combination, so a combination later added under the same name replaces
  // either in place.
  add_combination(r, make_combination("Service I", 1.00, 1.00, 1.00, 1.00, 1.00, false));
  return r;
}

bool add_combination(DesignRequest& request, const Combination& c) {
  // A name already present is replaced at its position; otherwise the combination is appended, and
  // false means the table is full at kMaxCombinations.
  for (int k = 0; k < request.combinations; ++k) {
    if (request.combination[static_cast<std::size_t>(k)].name() == c.name()) {
      request.combination[static_cast<std::size_t>(k)] = c;
      return true;
    }
  }
  if (request.combinations == kMaxCombinations) return false;
  request.combination[static_cast<std::size_t>(request.combinations++)] = c;
  return true;
}

bool parse_cap_ends(std::string_view text, DesignRequest& request, std::string* problem) {
  const std::size_t comma = text.find(',');
  double a = 0, b = 0;
  // Splits at the first comma: "2.5,40" gives ends 2.5 and 40; "1,2,3" fails because the second
  // number must be the rest of the text, and equal ends or B before A are refused.
  if (comma == std::string_view::npos || !read_number(text.substr(0, comma), a) ||
      !read_number(text.substr(comma + 1), b) || !std::isfinite(a) || !std::isfinite(b) || !(a < b)) {
    return fail(problem, "--cap-ends takes the cap's ends A,B in feet from the left deck edge, A before B");
  }
  request.ends_given = true;
  request.end_left = a;
  request.end_right = b;
  return true;
}

std::string design_request_problem(const DesignRequest& request, int NBEAM, double WIDTH, int ahead_NBEAM) {
  struct Loads {
    const char* option;
    const DeadLoads* loads;
    int beams;
    const char* deck;
  };
  const Loads lines[] = {{"--dc", &request.dc, NBEAM, "the deck"},
                         {"--dw", &request.dw, NBEAM, "the deck"},
                         {"--dc-ahead", &request.dc_ahead, ahead_NBEAM, "the ahead deck"},
                         {"--dw-ahead", &request.dw_ahead, ahead_NBEAM, "the ahead deck"}};
  for (const Loads& l : lines) {
    // One load stands for every beam, so only a count above one must match the line's beam count;
    // counts of zero and one pass.
    if (l.loads->count > 1 && l.loads->count != l.beams) {
      return std::string(l.option) + " gives " + std::to_string(l.loads->count) + " loads and " + l.deck + " has " +
             std::to_string(l.beams) + " beams: give one for every beam or one per beam";
    }
  }
  // Only ends that were given are checked against the deck, 0 to WIDTH inclusive.
  if (request.ends_given && (request.end_left < 0 || request.end_right > WIDTH)) {
    return "--cap-ends must lie within the deck, 0 to its width";
  }
  return {};
}

std::string cap_ends_problem(const DesignRequest& request, std::span<const float> beam_x,
                             std::span<const float> faces) {
  if (!request.ends_given) return {};
  // The cap reaches from the first beam or column face to the last.
  double first = 0, last = 0;
  bool any = false;
  // The first point seeds both first and last; after that they keep the running least and greatest
  // over the beams, then the faces.
  for (std::span<const float> points : {beam_x, faces}) {
    for (const float x : points) {
      first = any ? std::min(first, static_cast<double>(x)) : x;
      last = any ? std::max(last, static_cast<double>(x)) : x;
      any = true;
    }
  }
  // With no beams or faces nothing is checked; otherwise the ends must enclose every point, e.g.
  // beams at 3 to 27 and faces at 1.5 to 28.5 need A at most 1.5 and B at least 28.5.
  if (!any || (request.end_left <= first && request.end_right >= last)) return {};
  return "--cap-ends must hold every beam and every column: from " + length_text(first) + " ft or less to " +
         length_text(last) + " ft or more on this deck";
}

}  // namespace pierlive
