// Command-line use besides the dialogue: `pierlive [OPTIONS] DECK REPORT`
// runs without a prompt and may also write the results as data files;
// --help and --version answer and stop. With no arguments the program holds
// its console dialogue.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/program.hpp"
#include "app/side_outputs.hpp"

namespace pierlive {

struct Command {
  enum class Kind { Run, Help, Version, BadUsage, Reactions } kind = Kind::Run;
  FileNames names;
  SideOutputs outputs;
  std::string problem;  // with BadUsage: what was wrong, one line
};

Command parse_command_line(std::span<const std::string_view> args);

std::string_view usage_text();
std::string_view version_text();

}  // namespace pierlive
