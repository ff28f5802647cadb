// Keys sent through the real bindings of the editor's text, on a big
// document, beside the same keys in a plain Tk text widget (Tk's own class
// bindings) holding the same text with all its tags, and without them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "bench/document_setup.h"

namespace {

using vembench::editor;

// The keys timed, as event sequences.
const std::vector<std::pair<const char*, const char*>> kKeys = {
    {"typed", "<KeyPress-x>"},  {"Right", "<KeyPress-Right>"},     {"Down", "<KeyPress-Down>"},
    {"ShiftRight", "<Shift-KeyPress-Right>"}, {"Delete", "<KeyPress-Delete>"}, {"BackSpace", "<KeyPress-BackSpace>"},
    {"Return", "<KeyPress-Return>"}};

// Median and 99th percentile, in microseconds, of each key at 300 random
// places in the runs of content given; the cursor is put there untimed.
// settled: the idle work the key leaves before the next event could be
// handled (drawing, the first slice of the path strip's walk) is timed with it.
void timeKeys(benchmark::State& state, tk::Interp& interp, tk::Text& text, const std::vector<tk::Range>& content,
              const std::function<void()>& between, bool settled = false) {
  interp.call({"focus", "-force", text.path()});
  interp.update();
  std::mt19937 rng(7);
  for (auto _ : state) {
    for (const auto& [name, sequence] : kKeys) {
      std::vector<double> micros;
      for (int i = 0; i < 300; ++i) {
        const tk::Range& run = content[std::uniform_int_distribution<size_t>(0, content.size() - 1)(rng)];
        text.markSet("insert", run.start + "+1c");
        text.tagRemove("sel", "1.0", "end");
        between();
        const auto start = std::chrono::steady_clock::now();
        interp.call({"event", "generate", text.path(), sequence});
        if (settled) interp.idleOnce();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      }
      std::sort(micros.begin(), micros.end());
      state.counters[std::string(name) + "_med_us"] = micros[micros.size() / 2];
      state.counters[std::string(name) + "_p99_us"] = micros[micros.size() * 99 / 100];
    }
  }
}

void editorKeys(benchmark::State& state, bool settled) {
  vem::EditWindow& window = editor().window;
  vembench::Parsed parsed = vembench::parse(vembench::proseDocument(static_cast<int>(state.range(0))));
  vembench::buildInto(window, *parsed.root);
  window.settings.autoSave = false;
  const auto between = [&window] {
    window.cursor.reset();
    window.tk.updateIdleTasks();  // the strip shows the place the key starts from
  };
  timeKeys(state, editor().interp, *window.text, vembench::contentRuns(*window.text), between, settled);
  window.state.clearUndo();
  window.settings.autoSave = true;
}
void BM_EditorKeys(benchmark::State& state) { editorKeys(state, false); }
// With the path strip brought up to date after each key.
void BM_EditorKeysSettled(benchmark::State& state) { editorKeys(state, true); }

// The same keys in the document read with a DTD of its own, validation on:
// each key restarts the pause before a check.
void BM_EditorKeysValidating(benchmark::State& state) {
  vem::EditWindow& window = editor().window;
  vembench::readIntoEditor(vembench::generatedWithDtd(static_cast<int>(state.range(0))), "vem-bench-keys-dtd.xml");
  window.settings.autoSave = false;
  timeKeys(state, editor().interp, *window.text, vembench::contentRuns(*window.text), [&window] { window.cursor.reset(); });
  state.counters["validating"] = window.liveValidation.checking();
  window.state.clearUndo();
  window.settings.autoSave = true;
}

// The floor: a plain text widget, shown like the editor's, with Tk's own
// bindings; with the editor's tags or without.
void plainKeys(benchmark::State& state, bool withTags, bool settled = false) {
  const vembench::Layout layout = vembench::layoutOf(static_cast<int>(state.range(0)));
  tk::Interp& interp = editor().interp;
  interp.call({"toplevel", ".keys"});
  interp.call({"text", ".keys.plain", "-width", 80, "-height", 24, "-wrap", "word"});
  interp.call({"pack", ".keys.plain"});
  tk::Text plain(interp, ".keys.plain");
  plain.insert("1.0", layout.text, {});
  size_t toggles = 0;
  for (const auto& [count, tag] : layout.order) {
    if (!withTags) break;
    plain.tagAdd(tag, layout.ranges.at(tag));
    toggles += count;
  }
  state.counters["toggles"] = static_cast<double>(toggles);
  timeKeys(state, interp, plain, vembench::contentRuns(layout.text), [] {}, settled);
  interp.call({"destroy", ".keys"});
}

void BM_PlainTaggedKeys(benchmark::State& state) { plainKeys(state, true); }
void BM_PlainTaggedKeysSettled(benchmark::State& state) { plainKeys(state, true, true); }
void BM_PlainKeys(benchmark::State& state) { plainKeys(state, false); }

// Typing 1,000 characters in a row with autosave on: the copies asked for
// every 50 characters wait for a pause, so no key pays for one.
void BM_TypingWithAutosave(benchmark::State& state) {
  vem::EditWindow& window = editor().window;
  vembench::Parsed parsed = vembench::parse(vembench::proseDocument(static_cast<int>(state.range(0))));
  vembench::buildInto(window, *parsed.root);
  window.names.outFileName = "/tmp/vem-bench-autosave.xml";
  tk::Interp& interp = editor().interp;
  interp.call({"focus", "-force", window.text->path()});
  interp.update();
  std::vector<double> micros;
  for (auto _ : state) {
    window.text->markSet("insert", vembench::contentRuns(*window.text).at(10).start + "+1c");
    for (int i = 0; i < 1000; ++i) {
      const auto start = std::chrono::steady_clock::now();
      interp.call({"event", "generate", window.text->path(), "<KeyPress-x>"});
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["med_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
  window.autoSave.cancel();
  window.state.clearUndo();
}

BENCHMARK(BM_EditorKeys)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EditorKeysSettled)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainTaggedKeysSettled)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EditorKeysValidating)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainTaggedKeys)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainKeys)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TypingWithAutosave)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
