// pierlive: live-load cases of a bridge pier from a card-image deck.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "records/clock.hpp"
#include "records/connection.hpp"
#include "app/command_line.hpp"
#include "app/exit_status.hpp"
#include "app/program.hpp"
#include "outputs/lrfd/lrfd_table.hpp"

int main(int argc, char** argv) {
  using pierlive::Command;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  Command command = pierlive::parse_command_line(args);
  switch (command.kind) {
    case Command::Kind::Help:
    case Command::Kind::Version: {
      std::string_view text =
          command.kind == Command::Kind::Help ? pierlive::usage_text() : pierlive::version_text();
      if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fputs("pierlive: error during write, standard output\n", stderr);
        return code(pierlive::ExitStatus::WriteError);
      }
      return code(pierlive::ExitStatus::Complete);
    }
    case Command::Kind::BadUsage:
      std::fprintf(stderr, "pierlive: %s\n%s", command.problem.c_str(), pierlive::usage_text().data());
      return code(pierlive::ExitStatus::Usage);
    case Command::Kind::Reactions: {
      std::string text;
      pierlive::append_spans_text(text, command.outputs.lrfd.spans, command.outputs.lrfd.reactions);
      if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fputs("pierlive: error during write, standard output\n", stderr);
        return code(pierlive::ExitStatus::WriteError);
      }
      return code(pierlive::ExitStatus::Complete);
    }
    case Command::Kind::Run: break;
  }

  // A closed standard output is a write error of the run, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // A file-size limit is a refused write too: write() fails with EFBIG and
  // the run ends with error 38 and its error line.
  std::signal(SIGXFSZ, SIG_IGN);
  pierlive::RunOutcome outcome =
      pierlive::check_side_files(command.outputs, command.names);
  if (outcome.status == 0) {
    auto connections = std::make_unique<pierlive::records::Connections>();
    connections->console_out.attach_fd(1);
    connections->console_in.attach_fd(0);
    auto results = std::make_unique<pierlive::RunResults>();
    auto side = std::make_unique<pierlive::SideFiles>();
    outcome = pierlive::run_program(*connections, pierlive::records::local_clock(), command.names, *results,
                                    command.outputs, *side);
    if (outcome.data_files_due()) {
      // A failure to show the tables ends the run with its own status, after the warnings.
      pierlive::RunOutcome shown = pierlive::write_tables(command.outputs, *side);
      if (shown.status != 0) {
        outcome.status = shown.status;
        outcome.message += (outcome.message.empty() ? "" : "\n") + shown.message;
      }
    }
  }
  if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", outcome.message.c_str());
  return outcome.status;
}
