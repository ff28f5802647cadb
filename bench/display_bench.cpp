// Building the display of a document, and one-character edits in it,
// beside a bare Tk text widget doing the same in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>

#include <sys/resource.h>

#include "bench/document_setup.h"
#include "bench/generated_document.h"
#include "bench/shared_editor.h"
#include "editor/edit_window.h"
#include "model/bulk_builder.h"
#include "xml/parser.h"

namespace {

using vembench::editor;

using vembench::Layout;
using vembench::Parsed;
using vembench::buildInto;
using vembench::layoutOf;
using vembench::parse;

void BM_BulkBuild(benchmark::State& state) {
  const std::string text = vembench::proseDocument(static_cast<int>(state.range(0)));
  Parsed parsed = parse(text);
  vem::EditWindow& window = editor().window;
  for (auto _ : state) {
    state.PauseTiming();
    window.mainWindow.enable();  // dropping the previous document is not part of building
    state.ResumeTiming();
    window.reader.buildDocument(*parsed.root);
  }
  state.counters["chars"] = static_cast<double>(text.size());
}

// What comes before the first view of a big document besides the parse:
// its text and every tag's ranges laid out.
void BM_LayOut(benchmark::State& state) {
  Parsed parsed = parse(vembench::proseDocument(static_cast<int>(state.range(0))));
  vem::EditWindow& window = editor().window;
  for (auto _ : state) {
    vem::BulkBuilder builder(window.markup);
    builder.layOut(*parsed.root);
    benchmark::DoNotOptimize(builder.rangeCount());
  }
}

// Floors: a bare text widget given the same text, then also the same tags.
void bareWidget(benchmark::State& state, bool withTags) {
  const Layout layout = layoutOf(static_cast<int>(state.range(0)));
  tk::Interp& interp = editor().interp;
  for (auto _ : state) {
    interp.call({"text", ".bare"});
    tk::Text bare(interp, ".bare");
    bare.insert("1.0", layout.text, {});
    if (withTags)
      for (const auto& [count, tag] : layout.order) bare.tagAdd(tag, layout.ranges.at(tag));
    state.PauseTiming();
    bare.destroy();
    state.ResumeTiming();
  }
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BareInsert(benchmark::State& state) { bareWidget(state, false); }
void BM_BareInsertAndTags(benchmark::State& state) { bareWidget(state, true); }

// Median and 99th percentile, in microseconds, of one insert and delete of a
// character at a few hundred random places in element content. The cursor
// is put there first, untimed: moving it costs the same in both widgets'
// programs, and redrawing it is the mapped widget's own cost.
template <class Edit>
void timeEdits(benchmark::State& state, tk::Text& text, Edit edit) {
  const std::vector<tk::Range> content = vembench::contentRuns(text);
  std::mt19937 rng(7);
  std::vector<double> micros;
  for (auto _ : state) {
    micros.clear();
    for (int i = 0; i < 300; ++i) {
      const tk::Range& run = content[std::uniform_int_distribution<size_t>(0, content.size() - 1)(rng)];
      text.markSet("insert", run.start);
      const auto start = std::chrono::steady_clock::now();
      edit(run.start);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_EditorCharEdit(benchmark::State& state) {
  vem::EditWindow& window = editor().window;
  Parsed parsed = parse(vembench::proseDocument(static_cast<int>(state.range(0))));
  buildInto(window, *parsed.root);
  window.settings.autoSave = false;  // the autosave every 50 changes writes the whole document: timed apart
  timeEdits(state, *window.text, [&window](const std::string& at) {
    window.markup.doInsert("x", {.lct = vem::Loc::PCD});
    window.edits.deleteRange(at);
  });
  window.state.clearUndo();
  window.settings.autoSave = true;
}

// The bare widget shown like the editor's text, holding the layout's text
// and, when asked, all its tags too.
void bareCharEdit(benchmark::State& state, bool withTags) {
  const Layout layout = layoutOf(static_cast<int>(state.range(0)));
  tk::Interp& interp = editor().interp;
  // Shown on the screen like the editor's text, so that both pay for display.
  interp.call({"toplevel", ".shown"});
  interp.call({"text", ".shown.plain", "-width", 80, "-height", 24, "-wrap", "word"});
  interp.call({"pack", ".shown.plain"});
  interp.update();
  tk::Text plain(interp, ".shown.plain");
  plain.insert("1.0", layout.text, {});
  for (const auto& [count, tag] : layout.order)
    if (withTags) plain.tagAdd(tag, layout.ranges.at(tag));
  timeEdits(state, plain, [&plain](const std::string& at) {
    plain.insert(at, "x", {});  // content carries no tag
    plain.del(at);
  });
  interp.call({"destroy", ".shown"});
}

void BM_BareCharEdit(benchmark::State& state) { bareCharEdit(state, false); }
void BM_BareTaggedCharEdit(benchmark::State& state) { bareCharEdit(state, true); }

BENCHMARK(BM_BulkBuild)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LayOut)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareInsert)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareInsertAndTags)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EditorCharEdit)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareCharEdit)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareTaggedCharEdit)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
