// Forward search in a generated 200k-element document for a word that
// occurs once, in the last paragraph, and for one that occurs nowhere (the
// whole text, round the end), through the editor's search; beside the same
// searches by Tk over the same text in a bare text widget without tags,
// and over the editor's tagged text without "-elide".
#include <benchmark/benchmark.h>

#include <string>

#include "bench/document_setup.h"

namespace {

using vembench::editor;

constexpr int kElements = 200000;
const char* const kPatterns[] = {"needle", "absent-word"};

std::string documentWithNeedle() {
  std::string doc = vembench::proseDocument(kElements);
  doc.insert(doc.rfind("more words"), "needle ");
  return doc;
}

// The editor with the document built, once for all the benchmarks.
vem::EditWindow& builtEditor() {
  static const bool built = [] {
    const vembench::Parsed parsed = vembench::parse(documentWithNeedle());
    vembench::buildInto(editor().window, *parsed.root);
    return true;
  }();
  (void)built;
  return editor().window;
}

void BM_EditorSearch(benchmark::State& state) {
  vem::EditWindow& w = builtEditor();
  const std::string pattern = kPatterns[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    w.text->markSet("insert", "1.0");
    w.textSearch.searchPat.reset();
    state.ResumeTiming();
    w.textSearch.doDosSearch(pattern);
  }
  state.SetLabel(pattern);
}
BENCHMARK(BM_EditorSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: Tk's search over the same characters with no tags at all.
void BM_BareSearchFloor(benchmark::State& state) {
  vem::EditWindow& w = builtEditor();
  tk::Interp& interp = editor().interp;
  static const bool made = [&] {
    interp.call({"text", ".bareSearch"});
    interp.call({".bareSearch", "insert", "1.0", w.text->get("1.0", "end-1c")});
    return true;
  }();
  (void)made;
  const std::string pattern = kPatterns[state.range(0)];
  for (auto _ : state)
    benchmark::DoNotOptimize(interp.call({".bareSearch", "search", "-exact", "-nocase", "--", pattern, "1.0"}));
  state.SetLabel(pattern);
}
BENCHMARK(BM_BareSearchFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The editor's tagged text searched without "-elide": Tk then checks every
// character for hidden text.
void BM_TaggedSearchWithoutElide(benchmark::State& state) {
  vem::EditWindow& w = builtEditor();
  tk::Interp& interp = editor().interp;
  const std::string pattern = kPatterns[state.range(0)];
  for (auto _ : state)
    benchmark::DoNotOptimize(interp.call({w.text->path(), "search", "-exact", "-nocase", "--", pattern, "1.0"}));
  state.SetLabel(pattern);
}
BENCHMARK(BM_TaggedSearchWithoutElide)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
