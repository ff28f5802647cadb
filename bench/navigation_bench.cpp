// The path strip brought up to date at places spread over the generated
// 200k-element document (its 20,000 chapters are the siblings a walk passes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "bench/document_setup.h"

namespace {

void BM_PathStripUpdate(benchmark::State& state) {
  vem::EditWindow& window = vembench::editor().window;
  vembench::Parsed parsed = vembench::parse(vembench::proseDocument(static_cast<int>(state.range(0))));
  vembench::buildInto(window, *parsed.root);
  const std::vector<tk::Range> content = window.text->tagRanges("!PCD");
  std::mt19937 rng(7);
  std::vector<double> millis;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      window.text->markSet("insert", content[std::uniform_int_distribution<size_t>(0, content.size() - 1)(rng)].start);
      const auto start = std::chrono::steady_clock::now();
      window.pathStrip.documentChanged();
      window.tk.updateIdleTasks();
      millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(millis.begin(), millis.end());
  state.counters["med_ms"] = millis[millis.size() / 2];
  state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
  state.counters["max_ms"] = millis.back();
}
BENCHMARK(BM_PathStripUpdate)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
