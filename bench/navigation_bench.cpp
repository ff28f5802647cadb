// The path strip brought up to date at places spread over the generated
// 200k-element document (its 20,000 chapters are the siblings a walk
// passes): the first slice, which is what a key typed then waits for, and
// the whole walk until the strip is drawn, with what earlier walks learned
// forgotten each time (as after an edit) and kept (as after a motion).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "bench/document_setup.h"

namespace {

void pathStripUpdate(benchmark::State& state, bool forget) {
  vem::EditWindow& window = vembench::editor().window;
  vembench::Parsed parsed = vembench::parse(vembench::proseDocument(static_cast<int>(state.range(0))));
  vembench::buildInto(window, *parsed.root);
  const std::vector<tk::Range> content = vembench::contentRuns(*window.text);
  std::mt19937 rng(7);
  window.pathStrip.documentChanged();
  std::vector<double> first, whole;
  const auto since = [](std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      window.text->markSet("insert", content[std::uniform_int_distribution<size_t>(0, content.size() - 1)(rng)].start);
      const auto start = std::chrono::steady_clock::now();
      if (forget) window.pathStrip.documentChanged();
      window.pathStrip.cursorMayHaveMoved();
      window.tk.idleOnce();
      first.push_back(since(start));
      window.tk.waitUntil([&window] { return !window.pathStrip.walking(); });
      whole.push_back(since(start));
    }
  }
  for (auto* times : {&first, &whole}) std::sort(times->begin(), times->end());
  state.counters["first_p99_ms"] = first[first.size() * 99 / 100];
  state.counters["whole_med_ms"] = whole[whole.size() / 2];
  state.counters["whole_max_ms"] = whole.back();
}
void BM_PathStripAfterEdit(benchmark::State& state) { pathStripUpdate(state, true); }
void BM_PathStripAfterMotion(benchmark::State& state) { pathStripUpdate(state, false); }
BENCHMARK(BM_PathStripAfterEdit)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PathStripAfterMotion)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Options, Outline on the generated 200k-element document: show() itself,
// after which Tk draws the window with the document element's row; the
// first slice of its children; and the time until all 20,000 chapter rows
// are in (read in slices while keys go on working). The window is mapped
// once beforehand: without a window manager Tk waits up to two seconds for
// a first mapping, running idle work meanwhile.
void BM_OutlineOpen(benchmark::State& state) {
  vem::EditWindow& window = vembench::editor().window;
  vembench::Parsed parsed = vembench::parse(vembench::proseDocument(static_cast<int>(state.range(0))));
  vembench::buildInto(window, *parsed.root);
  window.outline.show();
  window.tk.waitUntil([&window] { return !window.outline.filling(); });
  window.tk.call({"wm", "withdraw", window.outline.path});
  window.tk.call({window.outline.tree, "delete", window.tk.call({window.outline.tree, "children", ""})});
  window.tk.update();
  const auto since = [](std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    window.outline.show();
    state.counters["show_ms"] = since(start);
    window.tk.idleOnce();
    state.counters["first_slice_ms"] = since(start);
    state.counters["first_rows"] = static_cast<double>(window.outline.rows().size());
    window.tk.waitUntil([&window] { return !window.outline.filling(); });
    state.counters["all_rows_ms"] = since(start);
    state.counters["rows"] = static_cast<double>(window.outline.rows().size());
  }
}
BENCHMARK(BM_OutlineOpen)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
