// The Forth engine: compiling a large theme's code, a counted loop and a
// chain of words calling words, each reported in nanoseconds per executed
// element. Where gforth is installed the same counted loop is timed in it,
// in the same run, and the ratio printed as a baseline from a mature
// Forth.
//
//   build/native/bench/aurivo_forth_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "library/base/reporter.h"
#include "library/forth/forth.h"

namespace aurivo {
namespace {

class SilentReporter final : public Reporter {
 public:
  int Show(const Report&) override { return 1; }
};

constexpr int kLoopCount = 100000;
// The loop both engines run: DO LOOP with one word in its body.
const std::string kLoopDefinition = ": LOOPTEST 0 " + std::to_string(kLoopCount) + " 0 DO 1+ LOOP DROP ;";

// A theme's [CODE] section, grown to many elements: event words with
// branches and loops, variables and element constants.
std::vector<std::string> LargeSource(int elements) {
  std::vector<std::string> lines;
  for (int i = 0; i < elements; ++i) {
    const std::string n = std::to_string(i);
    lines.push_back(n + " CONSTANT element" + n);
    lines.push_back("VARIABLE hover" + n);
    lines.push_back(": element" + n + "::OnCalcRect 10 20 + DUP 5 > IF 1 ELSE 2 THEN DROP");
    lines.push_back("  4 0 DO I hover" + n + " ! LOOP element" + n + " 2 * DROP ;");
    lines.push_back(": element" + n + "::OnIdle hover" + n + " @ 0 = IF \" idle\" DROP THEN ;");
  }
  return lines;
}

std::size_t CountTokens(const std::vector<std::string>& lines) {
  std::size_t tokens = 0;
  for (const std::string& line : lines) {
    bool inToken = false;
    for (char c : line) {
      if (c != ' ' && !inToken) ++tokens;
      inToken = c != ' ';
    }
  }
  return tokens;
}

// Runs word repeatedly and reports nanoseconds per executed element and per
// run; returns the nanoseconds per run.
double TimeRuns(benchmark::State& state, TForth& forth, TDefinition& word) {
  std::uint64_t elements = 0, runs = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    word.Execute(forth);
    elements += forth.StepsTaken();
    ++runs;
  }
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  state.counters["ns_per_element"] = ns / static_cast<double>(elements);
  state.counters["elements_per_run"] = static_cast<double>(elements) / static_cast<double>(runs);
  return ns / static_cast<double>(runs);
}

std::optional<double> aurivoLoopNs;  // per loop iteration, for the ratio

void BM_CompileLargeSource(benchmark::State& state) {
  const std::vector<std::string> source = LargeSource(static_cast<int>(state.range(0)));
  const std::size_t tokens = CountTokens(source);
  for (auto _ : state) {
    TForth forth;
    for (const std::string& line : source) forth.InterpretLine(line);
    benchmark::DoNotOptimize(forth.Latest());
  }
  state.counters["lines"] = static_cast<double>(source.size());
  state.counters["tokens_per_second"] =
      benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CompileLargeSource)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CountedLoop(benchmark::State& state) {
  TForth forth;
  forth.InterpretLine(kLoopDefinition);
  const double perRun = TimeRuns(state, forth, *forth.FindWord("LOOPTEST"));
  aurivoLoopNs = perRun / kLoopCount;
  state.counters["ns_per_iteration"] = *aurivoLoopNs;
}
BENCHMARK(BM_CountedLoop)->Unit(benchmark::kMicrosecond);

void BM_WordChain(benchmark::State& state) {
  // Twenty words each calling the one before, run from a loop.
  TForth forth;
  forth.InterpretLine(": C0 1+ ;");
  for (int i = 1; i <= 20; ++i)
    forth.InterpretLine(": C" + std::to_string(i) + " C" + std::to_string(i - 1) + " ;");
  forth.InterpretLine(": CHAIN 0 1000 0 DO C20 LOOP DROP ;");
  TimeRuns(state, forth, *forth.FindWord("CHAIN"));
}
BENCHMARK(BM_WordChain)->Unit(benchmark::kMicrosecond);

// gforth's time per iteration of the same loop, measured inside gforth so
// that its start-up does not count; none when gforth is not installed.
std::optional<double> GforthLoopNs() {
  if (std::system("command -v gforth >/dev/null 2>&1") != 0) return std::nullopt;
  const int runs = 100;
  const std::string script = kLoopDefinition + " : RUNS 0 DO LOOPTEST LOOP ; LOOPTEST utime " +
                             std::to_string(runs) + " RUNS utime 2swap d- d>f 1e3 f* " +
                             std::to_string(runs * kLoopCount) + "e f/ f. cr bye";
  const std::string command = "gforth -e '" + script + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  char buffer[128] = {};
  const bool read = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
  pclose(pipe);
  if (!read) return std::nullopt;
  char* end = nullptr;
  const double ns = std::strtod(buffer, &end);
  if (end == buffer || !(ns > 0)) return std::nullopt;
  return ns;
}

}  // namespace
}  // namespace aurivo

int main(int argc, char** argv) {
  aurivo::SilentReporter silent;
  aurivo::SetReporter(&silent);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  if (!aurivo::aurivoLoopNs) return 0;
  std::printf("\ncounted loop (%d iterations of DO 1+ LOOP): aurivo %.2f ns per iteration\n", aurivo::kLoopCount,
              *aurivo::aurivoLoopNs);
  if (const std::optional<double> gforth = aurivo::GforthLoopNs())
    std::printf("gforth, same loop, same run: %.2f ns per iteration; aurivo / gforth = %.1f\n", *gforth,
                *aurivo::aurivoLoopNs / *gforth);
  else
    std::printf("gforth is not installed: no ratio\n");
  aurivo::SetReporter(nullptr);
  return 0;
}
