// Opening and saving documents, beside a bare text widget doing the least
// the same work needs, in the same run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/generated_document.h"
#include "bench/shared_editor.h"
#include "editor/edit_window.h"
#include "model/line_breaks.h"
#include "xml/parser.h"

namespace {

using vembench::documentFile;
using vembench::editor;
using vembench::emptyEditor;
using vembench::waitForStructure;

namespace fs = std::filesystem;

double peakMegabytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void openIn(vem::EditWindow& window, const std::string& path) {
  emptyEditor(window);
  window.reader.readFile(path, vem::ReadMode::WholeDocument);
  waitForStructure(window);
}

// Open until editable; shown_s is how long until the text was shown.
void BM_Open(benchmark::State& state) {
  const std::string path = documentFile(static_cast<int>(state.range(0)));
  vem::EditWindow& window = editor().window;
  double shown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    emptyEditor(window);  // dropping the last document is not part of opening
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    window.reader.readFile(path, vem::ReadMode::WholeDocument);
    shown += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    waitForStructure(window);
  }
  state.counters["shown_s"] = benchmark::Counter(shown, benchmark::Counter::kAvgIterations);
  state.counters["peak_MB"] = peakMegabytes();
}

void BM_Save(benchmark::State& state) {
  vem::EditWindow& window = editor().window;
  openIn(window, documentFile(static_cast<int>(state.range(0))));
  const std::string out = (fs::temp_directory_path() / "vem-bench-saved.xml").string();
  for (auto _ : state) window.writer.saveFile(out);
  state.counters["peak_MB"] = peakMegabytes();
}

// Floor of saving: the whole text out of the widget and into a file.
void BM_GetAndWrite(benchmark::State& state) {
  vem::EditWindow& window = editor().window;
  openIn(window, documentFile(static_cast<int>(state.range(0))));
  const std::string out = (fs::temp_directory_path() / "vem-bench-floor.xml").string();
  for (auto _ : state) {
    const std::string text = window.text->get("1.0", "end");
    std::FILE* file = std::fopen(out.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  state.counters["peak_MB"] = peakMegabytes();
}

// A document of 2k elements on one line: built in bulk as it is (0, what
// Open does when the user keeps the lines), in bulk with line breaks added
// (1, when the user asks for them), or piece by piece as it is (2, the
// way Insert XML File builds; shown for comparison).
void BM_OneLine(benchmark::State& state) {
  std::string text = "<r>";
  for (int i = 0; i < 2000; ++i) text += "<a k='" + std::to_string(i) + "'>x</a>";
  text += "</r>";
  vem::EditWindow& window = editor().window;
  for (auto _ : state) {
    state.PauseTiming();
    if (window.state.enabled) window.reader.clear();
    window.mainWindow.enable();
    state.ResumeTiming();
    auto file = xml::File::OpenString(text, xml::Ovel_read | xml::Ovel_read_no_expand);
    std::shared_ptr<const xml::Item> root = file->ItemParse(*file->GetNextBit());
    if (state.range(0) == 2)
      window.markup.insertItem(*root);  // piece by piece, as small insertions are built
    else
      window.reader.buildDocument(state.range(0) ? *vem::withLineBreaks(root) : *root);
  }
  const char* const labels[] = {"bulk, as it is", "bulk, line breaks added", "piece by piece, as it is"};
  state.SetLabel(labels[state.range(0)]);
}

BENCHMARK(BM_Open)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Save)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GetAndWrite)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OneLine)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
