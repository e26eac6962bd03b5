// Parsing of the command line with CLI11. The usage text is the program's
// own, so that --help reads like the rest of the program's texts.
#include "app/command_line.hpp"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "app/config_file.hpp"
#include "analysis/frame/frame_options.hpp"
#include "analysis/design/design_request.hpp"
#include "analysis/resistance/reinforcement.hpp"
#include "analysis/lrfd/lrfd_findings.hpp"
#include "model/option_value.hpp"
#include "model/single_precision.hpp"
#include "records/file_safety.hpp"
#include "pierlive_version.hpp"
#include "records/severe.hpp"

namespace pierlive {
namespace {

// Below or above these the run goes on, with a warning: a lane load's
// reaction at the pier is tens of kips (0.64 kips/ft over 100 ft of span
// gives 64), and the code's allowance is 0.33 at most (0.75 for deck joints).
constexpr double kLeastLaneLoad = 5.0;         // kips
constexpr double kLargestLikelyImpact = 0.75;

Command bad_usage(std::string problem) {
  Command command;
  command.kind = Command::Kind::BadUsage;
  command.problem = std::move(problem);
  return command;
}

// True when `name` reaches the file standard output is open on (device and
// inode, links followed: /dev/stdout leads there through /proc).
bool reaches_standard_output(const std::string& name) {
  struct stat out {};
  struct stat named {};
  if (::fstat(1, &out) != 0 || ::stat(name.c_str(), &named) != 0) return false;
  return out.st_dev == named.st_dev && out.st_ino == named.st_ino;
}

// A check for CLI11 that an option's text reads by `parse`, a reader of
// the form parse(text, value, problem): its problem, or empty when it reads.
template <class Value, class Parse>
auto reads_by(Parse parse) {
  return [parse](const std::string& text) {
    Value ignored;
    std::string problem;
    parse(text, ignored, &problem);
    return problem;
  };
}

// Reads the reaction per lane that `option` gives (RT of --truck, RL of
// --lane): one value, or with two bearing lines (--ahead) one per line,
// "back,ahead", the ahead line's 0 allowed (an ahead line without live
// load). The problem in one line naming the option, or empty.
std::string read_lane_reactions(const std::string& option, const std::string& symbol, std::string_view text,
                                bool two_lines, double& back, double& ahead) {
  const std::size_t comma = text.find(',');
  if (!two_lines) {
    if (comma != std::string_view::npos) {
      return option + " takes one " + symbol + "; " + symbol + "b," + symbol + "a, one per bearing line, go with --ahead";
    }
    return read_option_value(option, text, kLaneLoadBounds, back);
  }
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
    return option + " with --ahead takes " + symbol + "b," + symbol + "a: the reaction of each line per lane";
  }
  std::string problem = read_option_value(option + " " + symbol + "b", text.substr(0, comma), kLaneLoadBounds, back);
  if (problem.empty()) {
    problem = read_option_value(option + " " + symbol + "a", text.substr(comma + 1), kAheadLaneLoadBounds, ahead);
  }
  // What single precision takes to 0 is 0 (and never -0).
  if (single(ahead) == 0.0f) ahead = 0.0;
  return problem;
}

}  // namespace

Command parse_command_line(std::span<const std::string_view> args) {
  Command command;
  if (args.empty()) return command;  // the dialogue

  bool force = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> names;
  SideOutputs& out = command.outputs;

  CLI::App app{"", "pierlive"};
  app.set_help_flag();  // --help is the program's own, standing alone
  app.add_flag("-f,--force", force);
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  // An empty name would otherwise read as "not asked for".
  auto named = [](const std::string& name) { return name.empty() ? std::string("a data file needs a name") : std::string(); };
  app.add_option("--json", out.json)->check(named);
  app.add_option("--csv", out.csv)->check(named);
  app.add_option("--cards", out.cards)->check(named);
  app.add_option("--html", out.html)->check(named);
  app.add_flag("--envelope", out.envelope);
  app.add_flag("--sweep", out.sweep);
  app.add_flag("--check", out.check);
  app.add_option("--ahead", out.ahead)->check([](const std::string& name) {
    return name.empty() ? std::string("--ahead needs the ahead span's deck") : std::string();
  });
  std::string presence;
  app.add_option("--presence", presence)->check(reads_by<PresenceFactors>(parse_presence));
  // The analyses' basis is statically exact unless the report's rule is asked for.
  std::string lever = "statics";
  app.add_option("--lever", lever)->check(CLI::IsMember({"cases", "statics"}));
  app.add_flag("--cap", out.cap);
  app.add_option("names", names);
  // The AASHTO LRFD loading: the loads of one lane given, or from the spans.
  // Every number is read by the program's own rule (model/option_value.hpp),
  // not by the parser's, which would take blanks and hex.
  bool lrfd = false, continuous = false;
  std::string truck_text, lane_text, impact_text, spans;
  app.add_flag("--lrfd", lrfd);
  CLI::Option* truck_option = app.add_option("--truck", truck_text);
  CLI::Option* lane_option = app.add_option("--lane", lane_text);
  CLI::Option* impact_option = app.add_option("--im", impact_text);
  CLI::Option* spans_option = app.add_option("--spans", spans);
  app.add_flag("--continuous", continuous);
  // The cap's design forces: dead loads, the cap, stations, combinations.
  DesignRequest& design = out.design;
  std::string dc, dw, dc_ahead, dw_ahead, cap_section, cap_ends;  // the cap's section: its weight, and the frame's stiffness
  std::vector<std::string> combinations;
  std::string station_text, eta_text;
  app.add_flag("--design", design.on);
  app.add_option("--design-csv", out.design_csv)->check(named);
  for (auto [option, text] : {std::pair{"--dc", &dc}, std::pair{"--dw", &dw}, std::pair{"--dc-ahead", &dc_ahead},
                              std::pair{"--dw-ahead", &dw_ahead}}) {
    app.add_option(option, *text)
        ->check(reads_by<DeadLoads>([name = std::string(option)](std::string_view value, DeadLoads& loads,
                                                                 std::string* problem) {
          return parse_dead_loads(name, value, loads, problem);
        }));
  }
  CLI::Option* cap_section_option =
      app.add_option("--cap-section", cap_section)->check(reads_by<CapSection>(parse_cap_size));
  app.add_option("--cap-ends", cap_ends)->check(reads_by<DesignRequest>(parse_cap_ends));
  CLI::Option* station_option = app.add_option("--station", station_text);
  // One combination per occurrence, so that the names after it stay names.
  app.add_option("--combination", combinations)
      ->allow_extra_args(false)
      ->check(reads_by<Combination>(parse_combination));
  CLI::Option* eta_option = app.add_option("--eta", eta_text);
  // The verdict on the design forces: the cap's concrete, bars and stirrups,
  // the zones of the configuration file's [[reinforcement]] tables, and the
  // factors of the crack control and the rating. Their keys, all in one list:
  // resistance, rating, concrete, steel, top-bars, bottom-bars, stirrups,
  // cover, crack-class, condition-factor, system-factor, reinforcement.
  ResistanceRequest& resistance = out.resistance;
  std::string concrete_text, steel_text, cover_text, top_text, bottom_text, stirrups_text, crack_text, condition_text,
      system_text;
  std::vector<std::string> zone_texts;
  app.add_flag("--resistance", resistance.on);
  app.add_flag("--rating", resistance.rating);
  const std::array<std::pair<const char*, std::string*>, 9> resistance_options{{{"--concrete", &concrete_text},
                                                                                {"--steel", &steel_text},
                                                                                {"--top-bars", &top_text},
                                                                                {"--bottom-bars", &bottom_text},
                                                                                {"--stirrups", &stirrups_text},
                                                                                {"--cover", &cover_text},
                                                                                {"--crack-class", &crack_text},
                                                                                {"--condition-factor", &condition_text},
                                                                                {"--system-factor", &system_text}}};
  for (const auto& [option, text] : resistance_options) app.add_option(option, *text);
  // One zone per occurrence, as --combination.
  app.add_option("--reinforcement", zone_texts)->allow_extra_args(false);
  // Every option from a TOML file, read strictly; one on the command line
  // overrides it.
  app.set_config("--config");
  app.config_formatter(strict_config(app));
  app.allow_config_extras(CLI::config_extras_mode::error);
  // The cap and its columns as one frame.
  bool frame = false;
  std::string base = "fixed", heights, diameter, column_section;
  app.add_flag("--frame", frame);
  CLI::Option* base_option = app.add_option("--base", base)->check(CLI::IsMember({"fixed", "pinned"}));
  CLI::Option* heights_option = app.add_option("--column-height", heights);
  CLI::Option* diameter_option = app.add_option("--column-diameter", diameter);
  CLI::Option* column_option = app.add_option("--column-section", column_section);

  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ValidationError& error) {
    // The program's checks name their option: CLI11's "--x: " before the
    // problem would name it twice.
    std::string problem = error.what();
    if (const std::size_t colon = problem.find(": "); colon != std::string::npos &&
        problem.compare(colon + 2, colon + 1, problem.substr(0, colon) + ' ') == 0) {
      problem.erase(0, colon + 2);
    }
    return bad_usage(problem);
  } catch (const CLI::ParseError& error) {
    return bad_usage(error.what());
  }

  // --help and --version stand alone; a run names exactly two files.
  if (help || version) {
    if (args.size() != 1) return bad_usage("--help and --version stand alone");
    command.kind = help ? Command::Kind::Help : Command::Kind::Version;
    return command;
  }
  {
    LrfdRequest& q = out.lrfd;
    const bool given = truck_option->count() > 0 || lane_option->count() > 0;
    const bool from_spans = spans_option->count() > 0;
    if (continuous && !from_spans) return bad_usage("--continuous goes with --spans");
    if (from_spans) {
      std::string problem;
      if (!parse_spans(spans, q.spans, &problem)) return bad_usage(problem);
      q.spans.support = continuous ? PierSupport::Continuous : PierSupport::SimpleSpans;
      if (!pier_reactions(q.spans, q.reactions)) return bad_usage("--spans gives no pier reaction");
      // The loads the spans give a lane keep the bounds of the loads given:
      // a continuous span far shorter than the other makes the pier and the
      // near end support a couple of forces without bound.
      const PierReactions& r = q.reactions;
      const double largest = std::max({r.truck, r.tandem, r.lane, r.two_trucks});
      if (!(largest <= kLaneLoadBounds.high)) {
        return bad_usage("--spans " + spans +
                         " gives a pier reaction of a lane beyond the bounds of --truck and --lane: " +
                         bounds_text(kLaneLoadBounds));
      }
    }
    if (!lrfd && from_spans) {
      // `pierlive --spans L1,L2 [--continuous]` prints the reactions of one lane.
      const auto files = out.files();
      if (!names.empty() || given || impact_option->count() > 0 || !out.ahead.empty() ||
          std::any_of(files.begin(), files.end(), [](const std::string* n) { return !n->empty(); })) {
        return bad_usage("--spans stands alone, or goes with --lrfd and a run");
      }
      command.kind = Command::Kind::Reactions;
      return command;
    }
    if (!lrfd && (given || impact_option->count() > 0)) return bad_usage("--truck, --lane and --im go with --lrfd");
    if (lrfd) {
      if (given == from_spans || (given && (truck_option->count() == 0 || lane_option->count() == 0))) {
        return bad_usage("--lrfd takes the loads of one lane, --truck RT and --lane RL, or --spans L1,L2");
      }
      // A load or allowance outside its bounds would make every result
      // meaningless, or not finite.
      // With two bearing lines each option gives one reaction per line.
      const bool two_lines = !out.ahead.empty();
      double truck = 0, lane = 0, truck_ahead = 0, lane_ahead = 0, impact = LrfdLoads{}.impact;
      for (const std::string& problem :
           {given ? read_lane_reactions("--truck", "RT", truck_text, two_lines, truck, truck_ahead) : std::string(),
            given ? read_lane_reactions("--lane", "RL", lane_text, two_lines, lane, lane_ahead) : std::string(),
            impact_option->count() > 0 ? read_option_value("--im", impact_text, kImpactBounds, impact)
                                       : std::string()}) {
        if (!problem.empty()) return bad_usage(problem);
      }
      // Values within the bounds that are still unlikely to be meant; an
      // ahead line without live load is meant.
      if (given) {
        const std::size_t comma = lane_text.find(',');
        const std::pair<std::string, double> lanes[] = {
            {two_lines ? "RLb " + lane_text.substr(0, comma) : lane_text, lane},
            {two_lines ? "RLa " + lane_text.substr(comma + 1) : std::string(), two_lines ? lane_ahead : 0.0}};
        for (const auto& [text, value] : lanes) {
          if (value != 0.0 && value < kLeastLaneLoad) {
            out.option_warnings.add("--lane " + text + " is below 5 kips: RL is the reaction per lane at the "
                                    "pier, not the load per foot");
          }
        }
      }
      if (impact > kLargestLikelyImpact) {
        out.option_warnings.add("--im " + impact_text + " is above 0.75: IM is a fraction: 0.33 for 33%");
      }
      q.on = true;
      q.from_spans = from_spans;
      q.given = LrfdLoads{truck, lane, impact};
      q.two_lines = two_lines;
      q.given_ahead = LrfdLoads{truck_ahead, lane_ahead, impact};
      if (two_lines && from_spans && !line_reactions(q.spans, q.lines)) {
        return bad_usage("--spans gives no pier reaction");
      }
    }
  }
  {
    // --frame turns the cap on and needs the heights and both sections; its
    // options go with it. The checks that need the deck's columns follow
    // the deck (frame_deck_problem).
    FrameParameters& f = out.frame;
    for (const CLI::Option* option : {base_option, heights_option, diameter_option, column_option}) {
      if (!frame && option->count() > 0) return bad_usage(option->get_name() + " goes with --frame");
    }
    if (!frame && !design.on && cap_section_option->count() > 0) {
      return bad_usage("--cap-section goes with --frame or --design");
    }
    if (frame) {
      std::string problem;
      if (heights_option->count() == 0) return bad_usage("--frame needs --column-height H (one, or one per column)");
      if (cap_section_option->count() == 0) return bad_usage("--frame needs --cap-section B,D");
      if ((diameter_option->count() > 0) == (column_option->count() > 0)) {
        return bad_usage("--frame needs one column section: --column-diameter d or --column-section b,h");
      }
      if (!parse_column_heights(heights, f, &problem) || !parse_cap_size(cap_section, f.cap, &problem) ||
          (diameter_option->count() > 0 ? !parse_column_diameter(diameter, f.column, &problem)
                                        : !parse_column_section(column_section, f.column, &problem))) {
        return bad_usage(problem);
      }
      f.base = base == "pinned" ? ColumnBase::Pinned : ColumnBase::Fixed;
      f.on = true;
      out.cap = true;
    }
  }
  // The ahead line is a load on the cap: it goes with an analysis of the cap.
  if (!out.ahead.empty() && !out.cap && !out.lrfd.on) {
    return bad_usage("--ahead goes with --cap or --lrfd: the ahead line loads the pier cap");
  }
  {
    // The design forces stand on the LRFD live load; their options on --design.
    const bool ahead_loads = !dc_ahead.empty() || !dw_ahead.empty();
    const bool design_options = !dc.empty() || !dw.empty() || ahead_loads || !cap_ends.empty() ||
                                !combinations.empty() || station_option->count() > 0 || eta_option->count() > 0 ||
                                !out.design_csv.empty();
    if (design_options && !design.on) {
      return bad_usage("--dc, --dw, --dc-ahead, --dw-ahead, --cap-ends, --station, --combination, --eta and "
                       "--design-csv go with --design");
    }
    // The ahead line's dead loads stand on its beams.
    if (ahead_loads && out.ahead.empty()) {
      return bad_usage(std::string(dc_ahead.empty() ? "--dw-ahead" : "--dc-ahead") +
                       " needs --ahead DECK2, the deck of the ahead line's beams");
    }
    if (design.on && !out.lrfd.on) return bad_usage("--design needs --lrfd, the live load of the design forces");
    // Read by the program's own number form, as the LRFD loads are.
    double station = kDefaultStationStep, eta = 1.0;
    for (const std::string& problem :
         {station_option->count() > 0 ? read_option_value("--station", station_text, kStationStepBounds, station)
                                      : std::string(),
          eta_option->count() > 0 ? read_option_value("--eta", eta_text, kLoadModifierBounds, eta) : std::string()}) {
      if (!problem.empty()) return bad_usage(problem);
    }
    if (!dc.empty()) parse_dead_loads("--dc", dc, design.dc, nullptr);
    if (!dw.empty()) parse_dead_loads("--dw", dw, design.dw, nullptr);
    if (!dc_ahead.empty()) parse_dead_loads("--dc-ahead", dc_ahead, design.dc_ahead, nullptr);
    if (!dw_ahead.empty()) parse_dead_loads("--dw-ahead", dw_ahead, design.dw_ahead, nullptr);
    // The cap's weight runs between its ends: ends without a section have nothing to place.
    if (!cap_ends.empty() && cap_section.empty()) return bad_usage("--cap-ends goes with --cap-section");
    if (!cap_section.empty()) parse_cap_size(cap_section, design.section, nullptr);
    if (!cap_ends.empty()) parse_cap_ends(cap_ends, design, nullptr);
    design.station = station;
    design.eta = eta;
    for (const std::string& text : combinations) {
      Combination c;
      parse_combination(text, c, nullptr);
      if (!add_combination(design, c)) return bad_usage("--combination: at most 8 combinations");
    }
  }
  {
    // The verdict stands on the design forces; its inputs on --resistance,
    // and --rating on --resistance's inputs.
    const bool given = !zone_texts.empty() || std::any_of(resistance_options.begin(), resistance_options.end(),
                                                          [](const auto& o) { return !o.second->empty(); });
    if (resistance.rating && !resistance.on) return bad_usage("--rating needs --resistance and its inputs");
    if (given && !resistance.on) {
      return bad_usage("--concrete, --steel, --top-bars, --bottom-bars, --stirrups, --cover, --crack-class, "
                       "--condition-factor, --system-factor and [[reinforcement]] go with --resistance");
    }
    if (resistance.on && !design.on) return bad_usage("--resistance needs --design, the forces it checks");
    std::string problem;
    auto value = [&](const char* option, const std::string& text, const OptionBounds& bounds, double& to) {
      if (problem.empty() && !text.empty()) problem = read_option_value(option, text, bounds, to);
    };
    value("--concrete", concrete_text, kConcreteBounds, resistance.fc);
    value("--steel", steel_text, kSteelBounds, resistance.fy);
    value("--cover", cover_text, kCoverBounds, resistance.cover);
    value("--condition-factor", condition_text, kRatingFactorBounds, resistance.condition);
    value("--system-factor", system_text, kRatingFactorBounds, resistance.system);
    if (problem.empty() && !top_text.empty()) parse_bar_layer("--top-bars", top_text, resistance.layout.top, &problem);
    if (problem.empty() && !bottom_text.empty()) {
      parse_bar_layer("--bottom-bars", bottom_text, resistance.layout.bottom, &problem);
    }
    if (problem.empty() && !stirrups_text.empty()) {
      parse_stirrups("--stirrups", stirrups_text, resistance.layout.stirrups, &problem);
    }
    if (problem.empty() && !crack_text.empty()) parse_crack_class(crack_text, resistance.crack_class, &problem);
    for (const std::string& text : zone_texts) {
      ReinforcementZone zone;
      if (problem.empty() && parse_zone(text, zone, &problem)) resistance.zones.push_back(zone);
    }
    if (!problem.empty()) return bad_usage(problem);
    // What needs the cap's size waits for the deck (the cap's ends).
    if (resistance.on) {
      const CapSection& cap = design.section;
      const std::string missing = resistance_request_problem(resistance, cap.width, cap.depth, -1e30, 1e30);
      if (!missing.empty()) return bad_usage(missing);
    }
  }
  if (names.size() != 2) return bad_usage("a run names a deck and a report");
  if (!presence.empty()) parse_presence(presence, out.basis.presence);
  out.basis.rule = lever == "statics" ? LeverRule::Statics : LeverRule::Cases;
  if (out.files_to_standard_output() > 1) return bad_usage("only one data file can go to standard output (-)");
  // Standard output named twice, once as "-" and once by a name that reaches
  // it (/dev/stdout, /dev/fd/1, or the file it is redirected to), would mix
  // two outputs in one stream or lose one of them.
  const bool dash = out.files_to_standard_output() > 0;
  std::vector<const std::string*> reaching{&names[1]};
  for (const std::string* file : out.files()) {
    if (!file->empty() && *file != kStandardOutput) reaching.push_back(file);
  }
  for (const std::string* name : reaching) {
    if (!reaches_standard_output(*name)) continue;
    if (dash) return bad_usage(*name + " is standard output, which - names too");
    out.standard_output_taken = true;
  }
  // Two outputs of one name would overwrite each other: the later one wins
  // and the report or a data file is lost.
  // Links are followed as the writers follow them, a link to nowhere too.
  auto written_to = [](const std::string& name) { return records::full_path(records::link_target(name)); };
  std::vector<std::string> written{written_to(names[1])};
  for (const std::string* file : out.files()) {
    if (file->empty() || *file == kStandardOutput) continue;
    std::string full = written_to(*file);
    if (std::find(written.begin(), written.end(), full) != written.end()) {
      return bad_usage(*file + " is named for two outputs");
    }
    written.push_back(std::move(full));
  }
  command.names.from_dialogue = false;
  command.names.deck = names[0];
  command.names.report = names[1];
  command.names.existing = force ? ExistingReport::Rewrite : ExistingReport::Refuse;
  return command;
}

std::string_view usage_text() {
  return "usage: pierlive                            ask for the deck and report names\n"
         "       pierlive [OPTIONS] DECK REPORT      write the live-load cases of DECK into REPORT\n"
         "       pierlive --spans L1,L2 [--continuous]  pier reactions of one LRFD lane\n"
         "       pierlive -h | --version\n"
         "\n"
         "  -f, --force        rewrite REPORT, and any data file asked for, when it exists\n"
         "      --json FILE    the whole run as JSON: deck, derived quantities, cases, envelope\n"
         "      --csv FILE     the case table as CSV, one row per case and beam\n"
         "      --cards FILE   the pier-program cards alone, as the report has them\n"
         "      --html FILE    a self-contained HTML page: every case drawn to scale, the\n"
         "                     summary, the envelope and the cards, to read or to print\n"
         "      --envelope     show each beam's largest and smallest P-load and governing cases\n"
         "      --sweep        move rows of 1, 2, ... trucks across the roadway: each beam's exact\n"
         "                     largest P-load against the families' (table, JSON; with --cards,\n"
         "                     the governing placements as further cases in the card file)\n"
         "      --presence F   P-loads of the envelope and sweep times multiple presence factors:\n"
         "                     aashto (1.2,1.0,0.85,0.65) or a list, the last for more trucks\n"
         "                     (at most 20 factors, each above 0 and at most 10)\n"
         "      --lever RULE   lever rule of the data files, tables and searches: statics (the\n"
         "                     default: a wheel line beyond an outer beam gives it 1 + e/S and\n"
         "                     lifts its neighbour by e/S) or cases (as the report); the report\n"
         "                     and the family cases' cards always use cases\n"
         "      --ahead DECK2  the ahead span's deck: its beams and FORCE a second bearing line\n"
         "                     on the cap, beside DECK's (the back span's); its width, curb lines,\n"
         "                     centre line, columns and skew must be DECK's; the report stays DECK's\n"
         "      --check        list the cases whose fractions do not add up to their wheel lines\n"
         "      --cap          the pier cap's reactions, moments and shears: each one's largest\n"
         "                     and smallest over the cases and over any placement of trucks,\n"
         "                     the placements beyond the cases as further cases (table, JSON,\n"
         "                     page, cards)\n"
         "      --lrfd         the AASHTO LRFD loading: every beam's P-load and cap action at its\n"
         "                     largest and smallest over 1..N loaded design lanes, beside the\n"
         "                     families' (table, JSON, page; governing placements as further cases)\n"
         "      --truck RT     with --lrfd: pier reaction of one design vehicle per lane, kips,\n"
         "                     above 0 and at most 10000\n"
         "      --truck RTb,RTa  with --ahead: each line's RT, back and ahead (RTa from 0)\n"
         "      --lane RL      with --lrfd: pier reaction of the lane load per lane, kips, above\n"
         "                     0 and at most 10000 (below 5 a warning: not the load per foot)\n"
         "      --lane RLb,RLa  with --ahead: each line's RL, back and ahead (RLa from 0)\n"
         "      --im IM        dynamic load allowance on the truck, a fraction from 0 to 1 (0.33\n"
         "                     unless told; above 0.75 a warning)\n"
         "      --spans L1,L2  RT and RL from the spans either side of the pier, in feet, each\n"
         "                     above 0 and at most 5000 (with --lrfd also 90% of two trucks;\n"
         "                     with --ahead each line's part); alone, the reactions per lane\n"
         "      --continuous   the two spans are continuous over the pier, not simple\n"
         "      --frame        the cap and its columns as one plane frame in every cap output\n"
         "                     (turns --cap on): the cap's actions, and each column's axial\n"
         "                     force, moments at top, soffit and base, and shear\n"
         "      --base B       with --frame: the columns' bases, fixed (the default) or pinned\n"
         "      --column-height H  with --frame: base to cap centreline, feet; one height,\n"
         "                     or one per column, H1,H2,..., each from 1 to 500\n"
         "      --column-diameter d, --column-section b,h  with --frame: round columns,\n"
         "                     or rectangular with h in the frame's plane, feet, each\n"
         "                     from 0.25 to 50\n"
         "      --design       with --lrfd: the cap's design forces at every section, column\n"
         "                     centre and station: DC, DW, LL, Strength I and Service I, each\n"
         "                     extreme with its further case and concurrent actions (table,\n"
         "                     JSON, --design-csv)\n"
         "      --dc LOADS     DC pier reaction of each beam, kips: one for all or one per beam\n"
         "      --dw LOADS     DW pier reaction of each beam, kips: one for all or one per beam\n"
         "      --dc-ahead LOADS, --dw-ahead LOADS  with --ahead: the same of the ahead\n"
         "                     line's beams\n"
         "      --cap-section B,D  the cap's width along the bridge and depth, ft, each from\n"
         "                     0.25 to 50: with --design its weight (0.150 kcf) is DC; with\n"
         "                     --frame its stiffness\n"
         "      --cap-ends A,B with --cap-section: the cap's ends, ft from the left deck edge,\n"
         "                     holding every beam and column (unless told the edges)\n"
         "      --station S    step of the stations along the cap, ft (0.5 unless told; 0.1 to 1000)\n"
         "      --combination NAME:DC=a/b,DW=c/d,LL=e[,strength]\n"
         "                     add a load combination, or replace the one of that name;\n"
         "                     ,strength marks a strength combination, which takes --eta\n"
         "      --eta ETA      load modifier of the strength combinations (1.00 unless told; 0.5 to 2)\n"
         "      --design-csv FILE  the design forces, one row per station and section\n"
         "      --resistance   with --design: the cap's resistance and design checks at every\n"
         "                     section and station, and the verdict; needs --concrete,\n"
         "                     --top-bars, --bottom-bars and --stirrups\n"
         "      --rating       with --resistance: the LRFR load rating factors, inventory and\n"
         "                     operating\n"
         "      --concrete FC  f'c, ksi (2.5 to 15); --steel FY: fy, ksi (40 to 100, 60 unless told)\n"
         "      --top-bars N#S, --bottom-bars N#S  one layer of N bars of size #S (#3 to #11,\n"
         "                     #14, #18); zones along the cap in the configuration file\n"
         "      --stirrups LEGS#S@S  legs of size #3 to #6 at S inches\n"
         "      --reinforcement from=A,to=B,top=N#S,bottom=N#S,stirrups=LEGS#S@S\n"
         "                     a zone of the cap (ft), as a [[reinforcement]] table of the\n"
         "                     configuration file; where zones overlap the weaker governs\n"
         "      --cover C      clear cover to the stirrups, in (above 0, at most 6; 2 unless told)\n"
         "      --crack-class 1|2  crack control's exposure, gamma_e 1.00 or 0.75\n"
         "      --condition-factor F, --system-factor F  the rating's phi_c and phi_s (1 unless\n"
         "                     told; their product not below 0.85)\n"
         "      --config FILE  every option from a TOML file; the command line overrides it\n"
         "  -h, --help         show this text\n"
         "      --version      show the program's version\n"
         "\n"
         "Lengths are in feet, measured from the left deck edge: the truck is fixed in feet\n"
         "(wheel lines 6 apart, a pitch of at least 10, lanes of 12). Forces are in the\n"
         "deck's own force unit, kips in practice. A number of an option is written as\n"
         "digits with an optional point and exponent (66.4, 6.64E1), with no blanks.\n"
         "\n"
         "A FILE of - is standard output, for one data file at most and not beside a REPORT\n"
         "or FILE that is standard output by another name (/dev/stdout). Data files are\n"
         "written only when the run has cases and ends with status 0, or 65 for card entries\n"
         "too large for their fields (JSON also when the trucks do not fit), and with the\n"
         "report all complete or none. Tables go to standard output, or to standard error\n"
         "when the report or a data file is written there.\n";
}

std::string_view version_text() { return kVersionLine; }

}  // namespace pierlive
