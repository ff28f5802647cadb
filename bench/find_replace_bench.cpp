// Replace All of every chapter title's "Chapter" (20k matches) in the
// generated 200k-element document, beside a floor of the same Tk calls
// (one "search -all", then one "replace" for each match) on a bare text
// widget holding the same text and tags; and, with the Find and Replace
// window open, marking the matches in view after each keystroke in its
// find field.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/document_setup.h"

namespace {

using vembench::editor;
using Clock = std::chrono::steady_clock;

constexpr int kElements = 200000;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_ReplaceAll(benchmark::State& state) {
  vem::EditWindow& w = editor().window;
  const vembench::Parsed parsed = vembench::parse(vembench::proseDocument(kElements));
  for (auto _ : state) {
    state.PauseTiming();
    vembench::buildInto(w, *parsed.root);
    w.state.clearUndo();
    state.ResumeTiming();
    const int replaced = w.findReplace.replaceAll({.pattern = "Chapter", .ignoreCase = false}, "Part");
    state.PauseTiming();
    state.counters["replaced"] = replaced;
    auto start = Clock::now();
    w.undoRunner.undo();
    state.counters["undo_ms"] = msSince(start);
    start = Clock::now();
    w.undoRunner.redo();
    state.counters["redo_ms"] = msSince(start);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReplaceAll)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllFloor(benchmark::State& state) {
  const vembench::Layout layout = vembench::layoutOf(kElements);
  tk::Interp& interp = editor().interp;
  for (auto _ : state) {
    state.PauseTiming();
    interp.call({"text", ".bareReplace"});
    tk::Text bare(interp, ".bareReplace");
    bare.insert("1.0", layout.text, {});
    for (const auto& [count, tag] : layout.order) bare.tagAdd(tag, layout.ranges.at(tag));
    state.ResumeTiming();
    const std::vector<tk::Text::Found> found = bare.matches({"-exact", "-all"}, "Chapter", "1.0", "end");
    for (auto match = found.rbegin(); match != found.rend(); ++match)
      bare.replace(match->start, match->start + "+7c", "Part", {});
    state.PauseTiming();
    state.counters["replaced"] = static_cast<double>(found.size());
    bare.destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReplaceAllFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every run of white space, line ends included, made one space in a
// document of 400 lines (and the undo that splits them again): the lines
// joined one by one into one, beside a
// floor of one search for them all and one replace for each (from the
// last) on the same text and tags. Tk walks a line's tag toggles for each
// change in it, so both grow with the square of the joined line's length.
std::string linesDocument() {
  std::string doc = "<book>\n";
  for (int i = 1; i <= 400; ++i)
    doc += "<para id='p" + std::to_string(i) + "'>Line " + std::to_string(i) + " with foo and bar &amp; baz.</para>\n";
  return doc + "</book>\n";
}

void BM_ReplaceAllJoiningLines(benchmark::State& state) {
  vem::EditWindow& w = editor().window;
  const vembench::Parsed parsed = vembench::parse(linesDocument());
  for (auto _ : state) {
    state.PauseTiming();
    vembench::buildInto(w, *parsed.root);
    w.state.clearUndo();
    state.ResumeTiming();
    state.counters["replaced"] = w.findReplace.replaceAll({.pattern = "\\s+", .regexp = true}, " ");
    state.PauseTiming();
    const auto start = Clock::now();
    w.undoRunner.undo();
    state.counters["undo_ms"] = msSince(start);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReplaceAllJoiningLines)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllJoiningLinesFloor(benchmark::State& state) {
  vem::EditWindow& w = editor().window;
  const vembench::Parsed parsed = vembench::parse(linesDocument());
  for (auto _ : state) {
    state.PauseTiming();
    vembench::buildInto(w, *parsed.root);
    state.ResumeTiming();
    const std::vector<tk::Text::Found> found = w.text->matches({"-regexp", "-all"}, "\\s+", "1.0", "end");
    for (auto match = found.rbegin(); match != found.rend(); ++match)
      w.text->replace(match->start, match->start + "+" + std::to_string(match->length) + "c", " ", {});
    state.counters["replaced"] = static_cast<double>(found.size());
  }
}
BENCHMARK(BM_ReplaceAllJoiningLinesFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

// The find field typed into letter by letter at places all over the
// document: the time to mark the matches in view, median and 99th
// percentile; as plain text, and as regular expressions, which are first
// tried on a copy of the text in view in a copy of the process.
void BM_HighlightAfterAKeystroke(benchmark::State& state) {
  vem::EditWindow& w = editor().window;
  const vembench::Parsed parsed = vembench::parse(vembench::proseDocument(kElements));
  vembench::buildInto(w, *parsed.root);
  w.findWindow.post();
  tk::Var pattern(editor().interp, "::vem::findPattern");
  tk::Var(editor().interp, "::vem::findRegexp").set(static_cast<int>(state.range(0)));
  std::vector<double> ms;
  for (auto _ : state) {
    for (int place = 1; place < 200; ++place) {
      w.text->scrollToTop(std::to_string(place * 4000) + ".0");
      for (const std::string word : {"more words", "Chapter 1", "inline"})
        for (std::size_t length = 1; length <= word.size(); ++length) {
          pattern.set(word.substr(0, length));
          const auto start = Clock::now();
          w.findWindow.showMatches();
          ms.push_back(msSince(start));
        }
    }
  }
  w.findWindow.close();
  state.SetLabel(state.range(0) ? "regexp" : "exact");
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["keystrokes"] = static_cast<double>(ms.size());
}
BENCHMARK(BM_HighlightAfterAKeystroke)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
