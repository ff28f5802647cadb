// Wrapping the whole body of a generated document in a new element,
// renaming that element and unwrapping it again, beside a floor: one walk
// over the body's direct content, which each of them makes (its children
// become content of another element).
// From 995 relabelled places on a relabelling empties the undo log, so the
// undo and redo of each operation are timed on a document small enough to
// stay below; undo and redo in a big document are timed on a wrap of one
// element and on a typed run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/document_setup.h"
#include "model/tag_names.h"
#include "model/relabel.h"
#include "structure/structure_ops.h"

namespace {

using vembench::editor;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The book's content: from after "<book>" to the "<" of "</book>".
tk::Range body(vem::EditWindow& w) {
  return {w.text->index("1.6"), *w.text->find("</book>", "end", "1.0", true)};
}

// Opens the element whose name starts at nameStart, as Tab would.
void open(vem::EditWindow& w, const std::string& nameStart, const std::string& gi) {
  vem::TagMenus& t = w.tagMenus;
  t.trange = *w.markup.nextPart(vem::Markup::Part::StartTag, nameStart);
  t.erange = *w.markup.prevPart(vem::Markup::Part::EndTag, w.markup.wholeElt(t.trange).end);
  t.openedTag = gi;
  t.openType = vem::Loc::SElt;
  t.openShort = false;
}

void wrapBody(vem::EditWindow& w) {
  const tk::Range b = body(w);
  w.tagMenus.wrapEnd = b.end;
  w.text->markSet("insert", b.start);
  w.text->tagAdd(vem::tag::Wrap, b.start, b.end);
  w.structureOps.doWrap("part");
}

void renamePart(vem::EditWindow& w) {
  open(w, "1.7", "part");
  const vem::TagMenus& t = w.tagMenus;
  w.structureOps.realRename("part", "volume", vem::Loc::SElt,
                                  {t.trange.start, w.markup.offset(t.trange.start, 4), t.trange.end, false,
                                   t.erange.start, t.erange.end},
                                  vem::UndoMode::Normal);
}

void unwrapVolume(vem::EditWindow& w) {
  open(w, "1.7", "volume");
  w.structureOps.tagUnwrap();
}

// The floor: one walk over the body's text runs and children.
double floorMs(vem::EditWindow& w) {
  int places = 0;
  const auto start = Clock::now();
  vem::Relabel(w.markup).mapContents(body(w), [&](const std::string&, const std::string&, const std::string&) { ++places; });
  benchmark::DoNotOptimize(places);
  return msSince(start);
}

void BM_WrapRenameUnwrapBody(benchmark::State& state) {
  vem::EditWindow& w = editor().window;
  const vembench::Parsed parsed = vembench::parse(vembench::proseDocument(static_cast<int>(state.range(0))));
  const bool undoable = state.range(0) < 1000;
  for (auto _ : state) {
    state.PauseTiming();
    vembench::buildInto(w, *parsed.root);
    w.state.clearUndo();
    state.counters["floor_ms"] = floorMs(w);
    state.ResumeTiming();
    using Op = void (*)(vem::EditWindow&);
    for (const auto& [name, op] : {std::pair<const char*, Op>{"wrap", wrapBody}, std::pair<const char*, Op>{"rename", renamePart},
                                   std::pair<const char*, Op>{"unwrap", unwrapVolume}}) {
      const auto start = Clock::now();
      op(w);
      state.counters[std::string(name) + "_ms"] = msSince(start);
    }
    for (const char* name : {"unwrap", "rename", "wrap"}) {
      if (!undoable) break;
      const auto start = Clock::now();
      w.undoRunner.undo();
      state.counters[std::string("undo_") + name + "_ms"] = msSince(start);
    }
    for (const char* name : {"wrap", "rename", "unwrap"}) {
      if (!undoable) break;
      const auto start = Clock::now();
      w.undoRunner.redo();
      state.counters[std::string("redo_") + name + "_ms"] = msSince(start);
    }
  }
}

// In a big document, a run of 1,000 typed characters undone step by step
// and then redone, and the wrap of its first element in a new one undone
// and redone, each redo beside its undo.
void BM_UndoRedoInABigDocument(benchmark::State& state) {
  vem::EditWindow& w = editor().window;
  const vembench::Parsed parsed = vembench::parse(vembench::proseDocument(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    vembench::buildInto(w, *parsed.root);
    w.state.clearUndo();
    w.text->markSet("insert", w.markup.myContext(w.markup.offset(body(w).start, 1)).rest);
    for (int i = 0; i < 1000; ++i) w.edits.insChar(i % 10 == 9 ? " " : "x");
    const int steps = w.undoLog.size();
    state.ResumeTiming();
    auto start = Clock::now();
    for (int i = 0; i < steps; ++i) w.undoRunner.undo();
    state.counters["typed_undo_ms"] = msSince(start);
    start = Clock::now();
    while (!w.undoLog.redoEmpty()) w.undoRunner.redo();
    state.counters["typed_redo_ms"] = msSince(start);
    state.counters["typed_steps"] = steps;

    const tk::Range first = *w.markup.nextPart(vem::Markup::Part::StartTag, "1.7");
    const tk::Range whole = w.markup.wholeElt(first);
    w.tagMenus.wrapEnd = whole.end;
    w.text->markSet("insert", whole.start);
    w.text->tagAdd(vem::tag::Wrap, whole.start, whole.end);
    w.structureOps.doWrap("part");
    start = Clock::now();
    w.undoRunner.undo();
    state.counters["wrap_undo_ms"] = msSince(start);
    start = Clock::now();
    w.undoRunner.redo();
    state.counters["wrap_redo_ms"] = msSince(start);
  }
}
BENCHMARK(BM_UndoRedoInABigDocument)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapRenameUnwrapBody)->Arg(300)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
