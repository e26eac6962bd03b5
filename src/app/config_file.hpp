// The configuration file (`--config FILE`, TOML): every key is a long option
// of the program. CLI11 reads it; this reader adds what its TOML reader
// lacks: a `#` inside a quoted value (a bar size, "8#9") is the value's, not
// a comment, and each `[[reinforcement]]` table (a zone of the cap's bars:
// from, to, top, bottom, stirrups) becomes one value of the option
// `--reinforcement`, "from=A,to=B,top=N#S,...".
#pragma once

#include <CLI/CLI.hpp>
#include <istream>
#include <vector>

namespace pierlive {

class ConfigWithZones : public CLI::ConfigTOML {
 public:
  std::vector<CLI::ConfigItem> from_config(std::istream& input) const override;
};

}  // namespace pierlive
