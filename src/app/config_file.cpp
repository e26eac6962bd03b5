// The configuration file (--config) read strictly: the part of TOML 1.0 an
// option can use, every key known, none given twice, every table known, and
// every byte text; anything else is a usage error naming the file, the line
// and what is wrong there. The reader the command-line library ships takes
// malformed files without a word, and cuts a value such as "8#9" at its
// `#`, so the text is read here and handed to it as the library's own items.
#include "app/config_file.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <istream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace pierlive {
namespace {

// The tables a configuration file may hold, each with its keys; a key
// outside every table is an option's long name without its dashes, or
// `names`. An array of tables, [[NAME]], may be given again for each of its
// members; a plain table, [NAME], once. The program knows no table yet.
struct ConfigTable {
  std::string_view name;
  bool array = false;
  std::span<const std::string_view> keys;
};
// [[reinforcement]]: a zone of the cap's bars. Each member of the array
// becomes one value of the option --reinforcement, its keys' values
// written "from=A,to=B,top=N#S,...", which that option reads.
constexpr std::array<std::string_view, 5> kZoneKeys{"from", "to", "top", "bottom", "stirrups"};
constexpr std::array<ConfigTable, 1> kConfigTables{{{"reinforcement", true, kZoneKeys}}};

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
    // A byte-order mark, as some editors write at the head of UTF-8
    // text, is no part of the file's content.
    const std::size_t start = std::string_view(text).starts_with("\xEF\xBB\xBF") ? 3 : 0;
    Reading reading{std::string_view(text).substr(start), 0, 1, std::move(where)};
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
    // The members of the arrays of tables, each one value of the option
    // the array is named for: "key=value,key=value".
    std::vector<std::pair<const ConfigTable*, std::string>> members;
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
        if (array) members.emplace_back(table, std::string());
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
      if (table != nullptr && table->array) {
        if (item.inputs.size() != 1) r.fail(key + " of [[" + std::string(table->name) + "]] takes one value", line);
        std::string& member = members.back().second;
        member += (member.empty() ? "" : ",") + key + "=" + item.inputs.front();
      } else {
        read.push_back(std::move(item));
      }
      end_of_line(r, "the value of " + key);
    }
    for (const ConfigTable& t : kConfigTables) {
      CLI::ConfigItem item;
      item.name = std::string(t.name);
      for (const auto& [of, member] : members) {
        if (of == &t) item.inputs.push_back(member);
      }
      if (!item.inputs.empty()) read.push_back(std::move(item));
    }
    return read;
  }

  const CLI::App& app_;
};

}  // namespace

std::shared_ptr<CLI::Config> strict_config(const CLI::App& app) { return std::make_shared<StrictConfig>(app); }

}  // namespace pierlive
