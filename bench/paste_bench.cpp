// Another program's text pasted into a paragraph: 500,000 lines of plain
// words, and as many of XML-looking text whose "<" and "&" become
// references, beside a floor of one insert of the same characters into
// the same place of the editor's text.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/document_setup.h"

namespace {

using vembench::editor;

std::string pastedLines(bool markup) {
  std::string text;
  for (int i = 0; i < 500000; ++i)
    text += markup ? "<li>item " + std::to_string(i) + " &amp; more</li>\n" : "line " + std::to_string(i) + " of the paste\n";
  return text;
}

void emptyParagraph(vem::EditWindow& w) {
  const vembench::Parsed parsed = vembench::parse("<doc><p>x</p></doc>");
  vembench::buildInto(w, *parsed.root);
  w.state.clearUndo();
  w.text->markSet("insert", *w.text->find("x", "1.0", "end"));
}

// Pasted as the editor pastes another program's text, or (the floor) put
// into the text widget by one bare insert.
void paste(benchmark::State& state, bool floor) {
  vem::EditWindow& w = editor().window;
  const std::string text = pastedLines(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    emptyParagraph(w);
    state.ResumeTiming();
    if (floor)
      w.text->insert("insert", text, {});
    else
      w.edits.pasteStuff(text);
  }
  state.SetLabel(state.range(0) ? "markup" : "words");
}

void BM_PasteLines(benchmark::State& state) { paste(state, false); }
void BM_PasteLinesFloor(benchmark::State& state) { paste(state, true); }
BENCHMARK(BM_PasteLines)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteLinesFloor)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
