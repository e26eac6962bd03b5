// Command-line use besides the dialogue: `pierlive [--force] DECK REPORT`
// runs without a prompt; --help and --version answer and stop. With no
// arguments the program holds its console dialogue.
#pragma once

#include <span>
#include <string_view>

#include "run/program.hpp"

namespace pierlive {

struct Command {
  enum class Kind { Run, Help, Version, BadUsage } kind = Kind::Run;
  FileNames names;
};

Command parse_command_line(std::span<const std::string_view> args);

std::string_view usage_text();
std::string_view version_text();

}  // namespace pierlive
