// Reading the configuration file: quoted `#` kept, [[reinforcement]] tables
// turned into values of --reinforcement, the rest left to CLI11's reader.
#include "app/config_file.hpp"

#include <sstream>
#include <string>

namespace pierlive {

namespace {

// Stands for a quoted `#` while CLI11 reads the line (a control character
// no value of the program holds).
constexpr char kHash = '\x1f';

std::string trimmed(std::string_view text) {
  const std::size_t from = text.find_first_not_of(" \t\r");
  if (from == std::string_view::npos) return {};
  const std::size_t to = text.find_last_not_of(" \t\r");
  return std::string(text.substr(from, to - from + 1));
}

// The line with every `#` inside double quotes marked, and any comment
// (a `#` outside quotes, to the line's end) cut off.
std::string without_comment(const std::string& line) {
  std::string out;
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') quoted = !quoted;
    if (ch == '#' && !quoted) break;
    out += ch == '#' ? kHash : ch;
  }
  return out;
}

std::string unquoted(std::string text) {
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace

std::vector<CLI::ConfigItem> ConfigWithZones::from_config(std::istream& input) const {
  std::string kept, line;
  std::vector<std::string> zones;
  bool in_zone = false;
  while (std::getline(input, line)) {
    const std::string text = trimmed(without_comment(line));
    if (text.starts_with('[')) {
      in_zone = text == "[[reinforcement]]";
      if (in_zone) {
        zones.emplace_back();
        continue;
      }
    }
    if (!in_zone) {
      kept += text + '\n';
      continue;
    }
    if (text.empty()) continue;
    // key = value, one "key=value" of the zone's text; a line of no key is
    // kept as it is, so that the zone's reader names it.
    const std::size_t eq = text.find('=');
    std::string item = eq == std::string::npos ? text
                                               : trimmed(text.substr(0, eq)) + "=" + unquoted(trimmed(text.substr(eq + 1)));
    for (char& ch : item) ch = ch == kHash ? '#' : ch;
    std::string& zone = zones.back();
    zone += (zone.empty() ? "" : ",") + item;
  }
  std::istringstream rest(kept);
  std::vector<CLI::ConfigItem> read = CLI::ConfigTOML::from_config(rest);
  for (CLI::ConfigItem& item : read) {
    for (std::string& value : item.inputs) {
      for (char& ch : value) ch = ch == kHash ? '#' : ch;
    }
  }
  if (!zones.empty()) {
    CLI::ConfigItem item;
    item.name = "reinforcement";
    item.inputs = zones;
    read.push_back(item);
  }
  return read;
}

}  // namespace pierlive
