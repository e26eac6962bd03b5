// Parsing of the command line with CLI11. The usage text is the program's
// own, so that --help reads like the rest of the program's texts.
#include "app/command_line.hpp"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <iterator>
#include <memory>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "analysis/frame/frame_options.hpp"
#include "analysis/design/design_request.hpp"
#include "analysis/lrfd/lrfd_findings.hpp"
#include "model/option_value.hpp"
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

// The tables a configuration file may hold, each with its keys; a key
// outside every table is an option's long name without its dashes, or
// `names`. An array of tables, [[NAME]], may be given again for each of its
// members; a plain table, [NAME], once. The program knows no table yet.
struct ConfigTable {
  std::string_view name;
  bool array = false;
  std::span<const std::string_view> keys;
};
constexpr std::array<ConfigTable, 0> kConfigTables{};

// The configuration file read strictly, before CLI11 takes its options: the
// part of TOML 1.0 an option can use (comments; `key = value` with a bare
// key; basic and literal strings, numbers, booleans and arrays of them,
// over several lines; table headers), every byte UTF-8 text. An unknown key,
// a key given twice, a table the program does not know, or anything
// malformed is a usage error naming the file, the line and what is wrong
// there. The values reach CLI11 as their text, a string without its quotes.
class StrictConfig : public CLI::ConfigBase {
 public:
  explicit StrictConfig(const CLI::App& app) : app_(app) {}

  std::vector<CLI::ConfigItem> from_config(std::istream& input) const override {
    const std::string text{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    std::string where = "--config";
    if (const CLI::Option* option = app_.get_config_ptr(); option != nullptr && option->results().size() == 1) {
      where += ' ' + option->results().front();
    }
    Reading reading{text, 0, 1, std::move(where)};
    check_bytes(reading);
    return read_items(reading);
  }

 private:
  struct Reading {
    std::string_view text;
    std::size_t at = 0;
    int line = 1;
    std::string where;  // "--config FILE"

    bool done() const { return at >= text.size(); }
    char peek(std::size_t ahead = 0) const { return at + ahead < text.size() ? text[at + ahead] : '\0'; }
    [[noreturn]] void fail(const std::string& what, int on_line = 0) const {
      throw CLI::ConfigError(where + ", line " + std::to_string(on_line > 0 ? on_line : line) + ": " + what);
    }
  };

  // Every byte text: no control character but the tab and the line end
  // (LF, or CR LF), and UTF-8 sequences alone above 0x7F.
  static void check_bytes(Reading& r) {
    const std::string_view t = r.text;
    int line = 1;
    for (std::size_t k = 0; k < t.size(); ++k) {
      const auto byte = static_cast<unsigned char>(t[k]);
      if (byte == '\n') {
        ++line;
      } else if (byte == '\r') {
        if (k + 1 == t.size() || t[k + 1] != '\n') r.fail("a carriage return without a line feed", line);
      } else if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", byte);
        r.fail(std::string("a byte ") + code + " that is not text: a configuration file is TOML text", line);
      } else if (byte >= 0x80) {
        // A lead byte of 2, 3 or 4, then as many continuation bytes.
        const int more = byte >= 0xC2 && byte <= 0xDF ? 1 : byte >= 0xE0 && byte <= 0xEF ? 2
                                                          : byte >= 0xF0 && byte <= 0xF4 ? 3 : -1;
        bool good = more > 0 && k + static_cast<std::size_t>(more) < t.size();
        for (int j = 1; good && j <= more; ++j) {
          good = (static_cast<unsigned char>(t[k + static_cast<std::size_t>(j)]) & 0xC0) == 0x80;
        }
        if (!good) r.fail("bytes that are not UTF-8 text: a configuration file is TOML text", line);
        k += static_cast<std::size_t>(more);
      }
    }
  }

  static bool bare_key_char(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
  }

  static void skip_blanks(Reading& r) {
    while (r.peek() == ' ' || r.peek() == '\t') ++r.at;
  }

  // Blanks, then a comment or nothing, then the line's end (or the file's).
  static void end_of_line(Reading& r, std::string_view after) {
    skip_blanks(r);
    if (r.peek() == '#') {
      while (!r.done() && r.peek() != '\n') ++r.at;
    }
    if (r.peek() == '\r') ++r.at;
    if (r.done()) return;
    if (r.peek() != '\n') r.fail("something follows " + std::string(after) + " on its line");
    ++r.at;
    ++r.line;
  }

  // Blanks, line ends and comments, inside an array.
  static void skip_space(Reading& r) {
    while (!r.done()) {
      skip_blanks(r);
      if (r.peek() == '#') {
        while (!r.done() && r.peek() != '\n') ++r.at;
      } else if (r.peek() == '\r' || r.peek() == '\n') {
        r.line += r.peek() == '\n';
        ++r.at;
      } else {
        return;
      }
    }
  }

  static std::string read_bare_key(Reading& r) {
    const std::size_t from = r.at;
    while (bare_key_char(r.peek())) ++r.at;
    return std::string(r.text.substr(from, r.at - from));
  }

  // Digits, each underscore between two of them, from `digit`'s alphabet.
  template <class Digit>
  static bool digits(std::string_view t, std::size_t& k, Digit digit) {
    const std::size_t from = k;
    while (k < t.size() && (digit(t[k]) || (t[k] == '_' && k > from && k + 1 < t.size() && digit(t[k + 1])))) ++k;
    return k > from;
  }

  // A TOML integer or float: decimal with an optional fraction and
  // exponent (no leading zero), hexadecimal, octal or binary, inf or nan.
  static bool toml_number(std::string_view t) {
    auto decimal = [](char ch) { return ch >= '0' && ch <= '9'; };
    std::size_t k = 0;
    if (t.starts_with("0x") || t.starts_with("0o") || t.starts_with("0b")) {
      const char base = t[1];
      k = 2;
      return digits(t, k, [base](char ch) {
               return base == 'x' ? std::isxdigit(static_cast<unsigned char>(ch)) != 0
                                  : ch >= '0' && ch <= (base == 'o' ? '7' : '1');
             }) && k == t.size();
    }
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) k = 1;
    if (t.substr(k) == "inf" || t.substr(k) == "nan") return true;
    const std::size_t whole = k;
    if (!digits(t, k, decimal) || (t[whole] == '0' && k > whole + 1)) return false;
    if (k < t.size() && t[k] == '.') {
      ++k;
      if (!digits(t, k, decimal)) return false;
    }
    if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
      ++k;
      if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
      if (!digits(t, k, decimal)) return false;
    }
    return k == t.size();
  }

  static void append_utf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // A string, "..." with its escapes or '...' as written, on one line.
  static std::string read_string(Reading& r) {
    const char quote = r.peek();
    if (r.peek(1) == quote && r.peek(2) == quote) r.fail("a multi-line string, which no option takes");
    ++r.at;
    std::string out;
    while (true) {
      const char ch = r.peek();
      if (r.done() || ch == '\n' || ch == '\r') r.fail("a string that is not closed on its line");
      ++r.at;
      if (ch == quote) return out;
      if (ch != '\\' || quote == '\'') {
        out += ch;
        continue;
      }
      const char escape = r.peek();
      ++r.at;
      static constexpr std::string_view kFrom = "btnfr\"\\", kTo = "\b\t\n\f\r\"\\";
      if (const std::size_t k = kFrom.find(escape); escape != '\0' && k != std::string_view::npos) {
        out += kTo[k];
      } else if (escape == 'u' || escape == 'U') {
        const std::size_t length = escape == 'u' ? 4 : 8;
        const std::string_view hex = r.text.substr(r.at, length);
        unsigned long code = 0;
        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);
        if (hex.size() != length || ec != std::errc{} || end != hex.data() + hex.size() || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
          r.fail("\\" + std::string(1, escape) + " in a string without a Unicode scalar value's hex digits");
        }
        r.at += length;
        append_utf8(out, code);
      } else {
        r.fail("an escape \\" + std::string(1, escape) + " that TOML does not know, in a string");
      }
    }
  }

  // One value of `key`: a string, a number or a boolean as its text, or an
  // array of them, each member one input.
  static void read_value(Reading& r, const std::string& key, std::vector<std::string>& inputs, bool in_array) {
    const char ch = r.peek();
    if (ch == '"' || ch == '\'') {
      inputs.push_back(read_string(r));
      return;
    }
    if (ch == '{') r.fail(key + " = {...}: an inline table, which no option takes");
    if (ch == '[') {
      if (in_array) r.fail(key + ": an array of arrays, which no option takes");
      const int opened = r.line;
      ++r.at;
      while (true) {
        skip_space(r);
        if (r.done()) r.fail("the array of " + key + " is not closed", opened);
        if (r.peek() == ']') break;
        read_value(r, key, inputs, true);
        skip_space(r);
        if (r.peek() == ',') {
          ++r.at;
        } else if (r.peek() != ']') {
          if (r.done()) r.fail("the array of " + key + " is not closed", opened);
          r.fail("the array of " + key + " wants a comma or ] after each value");
        }
      }
      ++r.at;
      if (inputs.empty()) r.fail(key + " = []: an empty array gives no value");
      return;
    }
    const std::size_t from = r.at;
    while (!r.done() && std::string_view(" \t\r\n,]#").find(r.peek()) == std::string_view::npos) ++r.at;
    const std::string token(r.text.substr(from, r.at - from));
    if (token.empty()) r.fail(key + " has no value after its =");
    if (token == "true" || token == "false" || toml_number(token)) {
      inputs.push_back(token);
      return;
    }
    if (token.find(':') != std::string::npos || (token.size() >= 10 && token[4] == '-' && token[7] == '-')) {
      r.fail(key + " = " + token + ": a date or time, which no option takes");
    }
    r.fail(key + " = " + token + " is not a TOML value: a text is quoted, " + key + " = \"" + token + "\"");
  }

  std::vector<CLI::ConfigItem> read_items(Reading& r) const {
    std::vector<CLI::ConfigItem> read;
    const ConfigTable* table = nullptr;  // the table the keys belong to, none at the top
    std::vector<std::pair<std::string, int>> keys;         // the keys of the table (or top) so far, with their lines
    std::vector<std::pair<std::string, int>> tables_seen;  // plain tables, with their lines
    while (!r.done()) {
      skip_blanks(r);
      if (r.peek() == '\n' || r.peek() == '\r' || r.peek() == '#' || r.done()) {
        end_of_line(r, "");
        continue;
      }
      if (r.peek() == '[') {
        // [NAME] or [[NAME]]: the keys that follow are the table's.
        const bool array = r.peek(1) == '[';
        r.at += array ? 2 : 1;
        skip_blanks(r);
        const std::string name = read_bare_key(r);
        skip_blanks(r);
        const std::string header = (array ? "[[" : "[") + name + (array ? "]]" : "]");
        if (name.empty() || r.peek() != ']' || (array && r.peek(1) != ']')) {
          r.fail("a table header is [NAME] or [[NAME]], NAME a bare name");
        }
        r.at += array ? 2 : 1;
        const auto known = std::find_if(kConfigTables.begin(), kConfigTables.end(),
                                        [&](const ConfigTable& t) { return t.name == name; });
        if (known == kConfigTables.end()) r.fail(header + " is a table the program does not know");
        if (known->array != array) {
          r.fail(header + ": " + name + " is " + (known->array ? "an array of tables, [[" : "a table, [") + name +
                 (known->array ? "]]" : "]"));
        }
        if (!array) {
          for (const auto& [seen, on_line] : tables_seen) {
            if (seen == name) r.fail(header + " is given twice (first on line " + std::to_string(on_line) + ")");
          }
          tables_seen.emplace_back(name, r.line);
        }
        table = &*known;
        keys.clear();
        end_of_line(r, header);
        continue;
      }
      // KEY = VALUE
      const int line = r.line;
      const std::string key = read_bare_key(r);
      if (key.empty()) r.fail("a line is KEY = VALUE, KEY an option's name without its dashes");
      skip_blanks(r);
      if (r.peek() == '.') r.fail(key + ".: a dotted key names a table the program does not know");
      if (r.peek() != '=') r.fail(key + " wants = and a value");
      ++r.at;
      skip_blanks(r);
      const bool known = table != nullptr
                             ? std::find(table->keys.begin(), table->keys.end(), key) != table->keys.end()
                             : key == "names" || app_.get_option_no_throw("--" + key) != nullptr;
      if (!known) {
        r.fail(table != nullptr ? key + " is no key of [" + std::string(table->name) + "]"
                                : key + " is no option of the program (pierlive --help lists them)");
      }
      for (const auto& [seen, on_line] : keys) {
        if (seen == key) r.fail(key + " is given twice (first on line " + std::to_string(on_line) + ")");
      }
      keys.emplace_back(key, line);
      CLI::ConfigItem item;
      if (table != nullptr) item.parents.emplace_back(table->name);
      item.name = key;
      read_value(r, key, item.inputs, false);
      read.push_back(std::move(item));
      end_of_line(r, "the value of " + key);
    }
    return read;
  }

  const CLI::App& app_;
};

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
  std::string dc, dw, cap_section, cap_ends;  // the cap's section: its weight, and the frame's stiffness
  std::vector<std::string> combinations;
  double station = kDefaultStationStep, eta = 1.0;
  app.add_flag("--design", design.on);
  app.add_option("--design-csv", out.design_csv)->check(named);
  for (auto [option, text] : {std::pair{"--dc", &dc}, std::pair{"--dw", &dw}}) {
    app.add_option(option, *text)
        ->check(reads_by<DeadLoads>([name = std::string(option)](std::string_view value, DeadLoads& loads,
                                                                 std::string* problem) {
          return parse_dead_loads(name, value, loads, problem);
        }));
  }
  CLI::Option* cap_section_option =
      app.add_option("--cap-section", cap_section)->check(reads_by<CapSection>(parse_cap_size));
  app.add_option("--cap-ends", cap_ends)->check(reads_by<DesignRequest>(parse_cap_ends));
  CLI::Option* station_option = app.add_option("--station", station);
  // One combination per occurrence, so that the names after it stay names.
  app.add_option("--combination", combinations)
      ->allow_extra_args(false)
      ->check(reads_by<Combination>(parse_combination));
  CLI::Option* eta_option = app.add_option("--eta", eta);
  // Every option from a TOML file, read strictly; one on the command line
  // overrides it.
  app.set_config("--config");
  app.config_formatter(std::make_shared<StrictConfig>(app));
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
      if (!names.empty() || given || impact_option->count() > 0 ||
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
      double truck = 0, lane = 0, impact = LrfdLoads{}.impact;
      for (const std::string& problem :
           {given ? read_option_value("--truck", truck_text, kLaneLoadBounds, truck) : std::string(),
            given ? read_option_value("--lane", lane_text, kLaneLoadBounds, lane) : std::string(),
            impact_option->count() > 0 ? read_option_value("--im", impact_text, kImpactBounds, impact)
                                       : std::string()}) {
        if (!problem.empty()) return bad_usage(problem);
      }
      // Values within the bounds that are still unlikely to be meant.
      if (given && lane < kLeastLaneLoad) {
        out.option_warnings.add("--lane " + lane_text + " is below 5 kips: RL is the reaction per lane at the "
                                "pier, not the load per foot");
      }
      if (impact > kLargestLikelyImpact) {
        out.option_warnings.add("--im " + impact_text + " is above 0.75: IM is a fraction: 0.33 for 33%");
      }
      q.on = true;
      q.from_spans = from_spans;
      q.given = LrfdLoads{truck, lane, impact};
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
  {
    // The design forces stand on the LRFD live load; their options on --design.
    const bool design_options = !dc.empty() || !dw.empty() || !cap_ends.empty() || !combinations.empty() ||
                                station_option->count() > 0 || eta_option->count() > 0 || !out.design_csv.empty();
    if (design_options && !design.on) {
      return bad_usage("--dc, --dw, --cap-ends, --station, --combination, --eta and --design-csv go with --design");
    }
    if (design.on && !out.lrfd.on) return bad_usage("--design needs --lrfd, the live load of the design forces");
    if (!(std::isfinite(station) && station >= kFinestStationStep)) {
      return bad_usage("--station must be a finite step of at least 0.1 ft");
    }
    if (!(std::isfinite(eta) && eta > 0)) return bad_usage("--eta must be a positive finite number");
    if (!dc.empty()) parse_dead_loads("--dc", dc, design.dc, nullptr);
    if (!dw.empty()) parse_dead_loads("--dw", dw, design.dw, nullptr);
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
         "      --lane RL      with --lrfd: pier reaction of the lane load per lane, kips, above\n"
         "                     0 and at most 10000 (below 5 a warning: not the load per foot)\n"
         "      --im IM        dynamic load allowance on the truck, a fraction from 0 to 1 (0.33\n"
         "                     unless told; above 0.75 a warning)\n"
         "      --spans L1,L2  RT and RL from the spans either side of the pier, in feet, each\n"
         "                     above 0 and at most 5000 (with --lrfd also 90% of two trucks);\n"
         "                     alone, the reactions per lane\n"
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
         "      --cap-section B,D  the cap's width along the bridge and depth, ft, each from\n"
         "                     0.25 to 50: with --design its weight (0.150 kcf) is DC; with\n"
         "                     --frame its stiffness\n"
         "      --cap-ends A,B with --cap-section: the cap's ends, ft from the left deck edge,\n"
         "                     holding every beam and column (unless told the edges)\n"
         "      --station S    step of the stations along the cap, ft (0.5 unless told; >= 0.1)\n"
         "      --combination NAME:DC=a/b,DW=c/d,LL=e[,strength]\n"
         "                     add a load combination, or replace the one of that name;\n"
         "                     ,strength marks a strength combination, which takes --eta\n"
         "      --eta ETA      load modifier of the strength combinations (1.00 unless told)\n"
         "      --design-csv FILE  the design forces, one row per station and section\n"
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
