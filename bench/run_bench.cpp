// One whole run held in memory, deck bytes in and report bytes out, on the
// largest deck the program handles: 20 beams, 5 columns, 12 trucks, 58 cases.
//
// The global allocation functions are replaced here to count the heap
// allocations made during the run. The report string is reserved beforehand
// and cleared between runs, so its growth does not count. The same deck with
// one truck instead of twelve has far fewer cases: equal counts for both
// show that nothing is allocated per case.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>

#include "analysis/sweep/position_sweep.hpp"
#include "analysis/lrfd/span_reactions.hpp"
#include "app/program.hpp"
#include "app/side_outputs.hpp"
#include "records/clock.hpp"

namespace {

std::uint64_t g_allocations = 0;
std::uint64_t g_allocated_bytes = 0;

void* allocate(std::size_t size, std::size_t alignment) {
  ++g_allocations;
  g_allocated_bytes += size;
  if (size == 0) size = 1;
  void* p = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    p = std::malloc(size);
  } else {
    p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  }
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size, 0); }
void* operator new[](std::size_t size) { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size, 0);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr pierlive::records::TimeString kTime{'1', '2', ':', '3', '4', ':', '5', '6'};
constexpr pierlive::records::DateString kDate{'0', '1', '-', 'J', 'A', 'N', '-', '9', '9'};

std::string read_deck() {
  std::ifstream file(PIERLIVE_LARGEST_DECK, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "run_bench: cannot read %s\n", PIERLIVE_LARGEST_DECK);
    std::exit(1);
  }
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The deck with MAXTRK (columns 30-31 of card 2) set to `trucks`.
std::string deck_with_trucks(int trucks) {
  std::string deck = read_deck();
  std::size_t card2 = deck.find('\n') + 1;
  char field[3];
  std::snprintf(field, sizeof field, "%2d", trucks);
  deck.replace(card2 + 29, 2, field, 2);
  return deck;
}

// The results of one run of the largest deck, the date and time fixed;
// none, and the benchmark skipped, where the deck does not run.
std::unique_ptr<pierlive::RunResults> run_largest(benchmark::State& state) {
  std::string report;
  auto results = std::make_unique<pierlive::RunResults>();
  if (pierlive::run_in_memory(read_deck(), report, kTime, kDate, *results).status != 0) {
    state.SkipWithError("the deck does not run");
    return nullptr;
  }
  return results;
}

// make_side_texts with `asked` on the results of one run, timed; the
// counter `table_bytes` is the length of the tables it writes.
void time_side_texts(benchmark::State& state, const pierlive::SideOutputs& asked) {
  const auto results = run_largest(state);
  if (!results) return;
  auto texts = std::make_unique<pierlive::SideTexts>();
  for (auto _ : state) {
    pierlive::make_side_texts(asked, *results, *texts);
    benchmark::DoNotOptimize(texts->tables.data());
    benchmark::ClobberMemory();
  }
  state.counters["table_bytes"] = static_cast<double>(texts->tables.size());
}

std::size_t count_cases(std::string_view report) {
  std::size_t n = 0;
  for (std::size_t at = report.find("LIVE LOAD CASE #"); at != std::string_view::npos;
       at = report.find("LIVE LOAD CASE #", at + 1)) {
    ++n;
  }
  return n;
}

void BM_WholeRunInMemory(benchmark::State& state) {
  const std::string deck = deck_with_trucks(static_cast<int>(state.range(0)));
  std::string report;
  // A first run tells the report's size; later runs fill the reserved room.
  pierlive::RunOutcome first = pierlive::run_in_memory(deck, report, kTime, kDate);
  if (first.status != 0) {
    state.SkipWithError(("the deck does not run: " + first.message).c_str());
    return;
  }
  const std::size_t report_size = report.size();
  const std::size_t cases = count_cases(report);
  const std::uint64_t before_reserve = g_allocations;
  report.reserve(2 * report_size);
  if (g_allocations == before_reserve) {
    state.SkipWithError("the allocation count is not in effect");
    return;
  }

  std::uint64_t allocations = 0;
  std::uint64_t allocated_bytes = 0;
  for (auto _ : state) {
    report.clear();
    std::uint64_t before = g_allocations;
    std::uint64_t bytes_before = g_allocated_bytes;
    pierlive::RunOutcome outcome = pierlive::run_in_memory(deck, report, kTime, kDate);
    allocations += g_allocations - before;
    allocated_bytes += g_allocated_bytes - bytes_before;
    benchmark::DoNotOptimize(outcome.status);
    benchmark::DoNotOptimize(report.data());
    benchmark::ClobberMemory();
  }
  if (report.size() != report_size) state.SkipWithError("the report changed between runs");
  state.counters["cases"] = static_cast<double>(cases);
  state.counters["report_bytes"] = static_cast<double>(report_size);
  state.counters["allocs_per_run"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["alloc_bytes_per_run"] =
      benchmark::Counter(static_cast<double>(allocated_bytes), benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * report_size));
}

// The same run, then the JSON document, the CSV case table and the card
// file written from what it kept, each into a string reserved beforehand.
void BM_RunWithDataFiles(benchmark::State& state) {
  const std::string deck = deck_with_trucks(static_cast<int>(state.range(0)));
  auto results = std::make_unique<pierlive::RunResults>();
  auto texts = std::make_unique<pierlive::SideTexts>();
  pierlive::SideOutputs asked;
  asked.json = "run.json";
  asked.csv = "run.csv";
  asked.cards = "run.cards";
  std::string report;
  // As the program does it: the run, then its findings and every data file
  // made in memory by the same pipeline.
  auto run_all = [&] {
    report.clear();
    pierlive::RunOutcome outcome = pierlive::run_in_memory(deck, report, kTime, kDate, *results);
    pierlive::make_side_texts(asked, *results, *texts);
    return outcome.status;
  };
  if (run_all() != 0) {
    state.SkipWithError("the deck does not run");
    return;
  }
  const std::string& json = texts->json;
  const std::string& csv = texts->csv;
  report.reserve(2 * report.size());

  std::uint64_t allocations = 0;
  for (auto _ : state) {
    std::uint64_t before = g_allocations;
    benchmark::DoNotOptimize(run_all());
    allocations += g_allocations - before;
    benchmark::ClobberMemory();
  }
  state.counters["cases"] = static_cast<double>(results->table.NCASE);
  state.counters["json_bytes"] = static_cast<double>(json.size());
  state.counters["csv_bytes"] = static_cast<double>(csv.size());
  state.counters["allocs_per_run"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// The same run, then its HTML page written in memory from the results:
// the price of the page beside the report alone.
void BM_RunAndHtmlPage(benchmark::State& state) {
  const std::string deck = read_deck();
  auto results = std::make_unique<pierlive::RunResults>();
  auto texts = std::make_unique<pierlive::SideTexts>();
  pierlive::SideOutputs asked;
  asked.html = "run.html";
  std::string report;
  for (auto _ : state) {
    report.clear();
    pierlive::RunOutcome outcome = pierlive::run_in_memory(deck, report, kTime, kDate, *results);
    pierlive::make_side_texts(asked, *results, *texts);
    benchmark::DoNotOptimize(outcome.status);
    benchmark::DoNotOptimize(texts->html.data());
    benchmark::ClobberMemory();
  }
  state.counters["report_bytes"] = static_cast<double>(report.size());
  state.counters["page_bytes"] = static_cast<double>(texts->html.size());
}


// The exact position sweep of the largest deck, rows of 1 to 12 trucks in
// both layouts, in memory on the cases of one run; no allocation.
void BM_ExactSweep(benchmark::State& state) {
  const auto results = run_largest(state);
  if (!results) return;
  const pierlive::SweepDeck sd = pierlive::prepare_sweep_deck(results->deck, results->table.BEAMX);
  const int trucks = pierlive::largest_truck_count(results->table);
  auto sweep = std::make_unique<pierlive::SweepResult>();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    std::uint64_t before = g_allocations;
    pierlive::run_sweep(sd, pierlive::LoadBasis{}, 1, trucks, *sweep);
    allocations += g_allocations - before;
    benchmark::DoNotOptimize(sweep->beam(1).largest);
    benchmark::ClobberMemory();
  }
  state.counters["placements"] = static_cast<double>(sweep->placements);
  state.counters["allocs_per_sweep"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// The pier cap of the largest deck (5 columns, 76 actions): make_side_texts
// with --cap alone, on the results of one run, so that the figure is the
// findings, the cap analysis, the exact search of every action's largest
// and smallest over 1 to 12 trucks, its cases and the table.
void BM_SideTextsWithCap(benchmark::State& state) {
  pierlive::SideOutputs asked;
  asked.cap = true;
  time_side_texts(state, asked);
}

// The AASHTO LRFD loading of the largest deck through the program's
// pipeline: the run, then make_side_texts with --lrfd (the exact search of
// every beam's P-load and cap action, both extremes, the further cases and
// the table), from the loads of one lane and from the spans (two loadings).
void BM_RunWithLrfd(benchmark::State& state) {
  pierlive::SideOutputs asked;
  asked.lrfd.on = true;
  if (state.range(0) == 0) {
    asked.lrfd.given = pierlive::LrfdLoads{66.40, 64.0, 0.33};
  } else {
    asked.lrfd.from_spans = true;
    asked.lrfd.spans = pierlive::PierSpans{pierlive::PierSupport::SimpleSpans, 100, 100};
    pierlive::pier_reactions(asked.lrfd.spans, asked.lrfd.reactions);
  }
  time_side_texts(state, asked);
}

// The LRFD loading of one lane (66.40 and 64 kips) with the design forces
// on it: DC 103.11 and DW 9.92 kips at every beam, a cap 3.5 by 3.5 ft.
pierlive::SideOutputs design_outputs() {
  pierlive::SideOutputs design;
  design.lrfd.on = true;
  design.lrfd.given = pierlive::LrfdLoads{66.40, 64.0, 0.33};
  design.design.on = true;
  design.design.dc.count = design.design.dw.count = 1;
  design.design.dc.value(1) = 103.11;
  design.design.dw.value(1) = 9.92;
  design.design.section = pierlive::CapSection{3.5, 3.5};
  return design;
}

// make_side_texts with `first` on `first_results`, then with `second` on
// `second_results`, each iteration timing both apart, so that their ratio
// is of one run on one machine state. Sets the counters `<first_name>_ms`,
// `<second_name>_ms` and `ratio` (the second over the first).
void time_pair(benchmark::State& state, const pierlive::SideOutputs& first, const pierlive::RunResults& first_results,
               const pierlive::SideOutputs& second, const pierlive::RunResults& second_results,
               const std::string& first_name, const std::string& second_name) {
  auto texts = std::make_unique<pierlive::SideTexts>();
  using Clock = std::chrono::steady_clock;
  Clock::duration a{}, b{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    pierlive::make_side_texts(first, first_results, *texts);
    benchmark::DoNotOptimize(texts->tables.data());
    const auto t1 = Clock::now();
    pierlive::make_side_texts(second, second_results, *texts);
    benchmark::DoNotOptimize(texts->tables.data());
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    a += t1 - t0;
    b += t2 - t1;
  }
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters[first_name + "_ms"] = ms(a);
  state.counters[second_name + "_ms"] = ms(b);
  state.counters["ratio"] = ms(b) / ms(a);
  state.counters["table_bytes"] = static_cast<double>(texts->tables.size());
}

// The verdict against the design forces it reads, on the largest deck: each
// iteration runs make_side_texts with --design alone, then with
// --resistance --rating as well (the resistance, checks and rating of every
// section and station, and their tables), timed apart; the counter `ratio`
// is the second over the first, within one run (target under 1.15).
void BM_DesignWithVerdict(benchmark::State& state) {
  const pierlive::SideOutputs design = design_outputs();
  pierlive::SideOutputs verdict = design;
  pierlive::ResistanceRequest& r = verdict.resistance;
  r.on = r.rating = true;
  r.fc = 4.0;
  r.layout = {{10, pierlive::bar_size(11)}, {9, pierlive::bar_size(10)}, {4, pierlive::bar_size(5), 6.0}};
  const auto results = run_largest(state);
  if (!results) return;
  time_pair(state, design, *results, verdict, *results, "design", "verdict");
}

// Two bearing lines on the largest deck, with itself ahead: each iteration
// runs make_side_texts with --cap, --lrfd and --design on the one line, then
// on both lines (each with half of every load), timed apart; the counter
// `ratio` is the second over the first, within one run (target at most 1.5).
void BM_TwoBearingLines(benchmark::State& state) {
  pierlive::SideOutputs one = design_outputs();
  one.cap = true;
  pierlive::SideOutputs two = one;
  two.lrfd.two_lines = true;
  two.lrfd.given = two.lrfd.given_ahead = pierlive::LrfdLoads{33.20, 32.0, 0.33};
  two.design.dc.value(1) = two.design.dw.value(1) = 0;
  two.design.dc_ahead = one.design.dc;
  two.design.dw_ahead = one.design.dw;
  const auto single = run_largest(state);
  if (!single) return;
  auto both = std::make_unique<pierlive::RunResults>(*single);
  both->has_ahead = true;
  both->ahead = single->deck;
  both->ahead_beams = single->table.BEAMX;
  time_pair(state, one, *single, two, *both, "one_line", "two_lines");
}

}  // namespace

BENCHMARK(BM_SideTextsWithCap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunWithLrfd)->ArgName("spans")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignWithVerdict)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoBearingLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunAndHtmlPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExactSweep)->Unit(benchmark::kMicrosecond);

// Twelve trucks (58 cases), then one truck for the comparison of counts.
BENCHMARK(BM_WholeRunInMemory)->ArgName("trucks")->Arg(12)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunWithDataFiles)->ArgName("trucks")->Arg(12)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
