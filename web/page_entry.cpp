// The page's entry into the program: the deck's bytes and the command line
// in, one run in memory (app/memory_run.hpp) out, through plain C functions
// that the page's script calls. The run lives on the heap until the page
// frees it; nothing is kept between runs.
#include <emscripten/emscripten.h>

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/memory_run.hpp"
#include "records/clock.hpp"

namespace {

// The texts of a run, in the order the page asks for them by number.
const std::string* text_of(const pierlive::MemoryRun& run, int which) {
  const std::string* texts[] = {&run.report, &run.standard_output, &run.standard_error, &run.json,
                                &run.csv,    &run.cards,           &run.html,           &run.design_csv};
  return which >= 0 && which < 8 ? texts[which] : nullptr;
}

}  // namespace

extern "C" {

// `args` holds the command line's items (options, deck and report names),
// each ended by a zero byte, `args_size` bytes in all; `ahead` is the text of
// the deck that --ahead names (the ahead span's), if any. Null when memory
// ran out.
EMSCRIPTEN_KEEPALIVE pierlive::MemoryRun* pierlive_run(const char* deck, int deck_size, const char* ahead,
                                                       int ahead_size, const char* args, int args_size) {
  try {
    std::vector<std::string_view> items;
    for (int at = 0; at < args_size;) {
      const std::string_view item(args + at);
      items.push_back(item);
      at += static_cast<int>(item.size()) + 1;
    }
    auto* run = new pierlive::MemoryRun;
    *run = pierlive::run_command_in_memory(std::string_view(deck, static_cast<std::size_t>(deck_size)), items,
                                           pierlive::records::local_clock(),
                                           std::string_view(ahead, static_cast<std::size_t>(ahead_size)));
    return run;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

EMSCRIPTEN_KEEPALIVE int pierlive_status(const pierlive::MemoryRun* run) { return run->status; }

// Text `which` of the run: 0 the report, 1 standard output, 2 standard error,
// 3 JSON, 4 CSV, 5 cards, 6 the HTML page, 7 the design CSV.
EMSCRIPTEN_KEEPALIVE const char* pierlive_text(const pierlive::MemoryRun* run, int which) {
  const std::string* text = text_of(*run, which);
  return text != nullptr ? text->data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int pierlive_text_size(const pierlive::MemoryRun* run, int which) {
  const std::string* text = text_of(*run, which);
  return text != nullptr ? static_cast<int>(text->size()) : 0;
}

EMSCRIPTEN_KEEPALIVE void pierlive_free(pierlive::MemoryRun* run) { delete run; }

}  // extern "C"
