// Parsing of the few command-line forms.
#include "run/command_line.hpp"

#include <string>
#include <vector>

#ifndef PIERLIVE_VERSION
#define PIERLIVE_VERSION "0.0.0"
#endif

namespace pierlive {

Command parse_command_line(std::span<const std::string_view> args) {
  Command command;
  if (args.empty()) return command;  // the dialogue
  bool force = false;
  bool help = false;
  bool version = false;
  bool options_done = false;
  std::vector<std::string_view> names;
  for (std::string_view arg : args) {
    if (options_done || arg.size() < 2 || arg.front() != '-') {
      names.push_back(arg);
    } else if (arg == "--") {
      options_done = true;
    } else if (arg == "-f" || arg == "--force") {
      force = true;
    } else if (arg == "-h" || arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else {
      command.kind = Command::Kind::BadUsage;  // an unknown option, wherever it stands
      return command;
    }
  }
  // --help and --version stand alone; a run names exactly two files.
  if (help || version) {
    command.kind = args.size() != 1 ? Command::Kind::BadUsage : help ? Command::Kind::Help : Command::Kind::Version;
    return command;
  }
  if (names.size() != 2) {
    command.kind = Command::Kind::BadUsage;
    return command;
  }
  command.names.from_dialogue = false;
  command.names.deck = std::string(names[0]);
  command.names.report = std::string(names[1]);
  command.names.existing = force ? ExistingReport::Rewrite : ExistingReport::Refuse;
  return command;
}

std::string_view usage_text() {
  return "usage: pierlive                      ask for the deck and report names\n"
         "       pierlive [-f] DECK REPORT     write the live-load cases of DECK into REPORT\n"
         "       pierlive -h | --version\n"
         "\n"
         "  -f, --force    rewrite REPORT when it exists\n"
         "  -h, --help     show this text\n"
         "      --version  show the program's version\n";
}

std::string_view version_text() { return "pierlive " PIERLIVE_VERSION "\n"; }

}  // namespace pierlive
