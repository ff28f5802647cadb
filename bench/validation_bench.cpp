// Validation as you type, timed on a DocBook article of 10k elements and the
// generated 200k-element document with a DTD of its own: from the end of the
// pause to the marks shown, beside libxml2 alone parsing and validating the
// same text (the floor); the longest the event loop is held by one event
// meanwhile (what a key typed then waits); and the "<" menu of a DocBook
// section posted with the names that fit coloured, beside posting it without.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>
#include <thread>

#include "bench/document_setup.h"
#include "platform/program_output.h"
#include "xml/validity.h"

namespace {

using vembench::editor;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string docBookArticle(int elements) {
  std::string out =
      "<?xml version='1.0'?>\n<!DOCTYPE article PUBLIC '-//OASIS//DTD DocBook XML V4.5//EN'\n"
      "  'http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd'>\n<article>\n<title>Bench</title>\n";
  for (int section = 1; section * 6 <= elements; ++section) {
    const std::string n = std::to_string(section);
    out += "<section id='s" + n + "'>\n<title>Section " + n + "</title>\n";
    for (int p = 0; p < 2; ++p) out += "<para>Text with <emphasis>inline</emphasis> markup and more words.</para>\n";
    out += "</section>\n";
  }
  return out + "</article>\n";
}

// Runs the event loop until the check is shown; the longest one event took.
double untilChecked() {
  vem::EditWindow& w = editor().window;
  double longest = 0;
  while (w.liveValidation.checking()) {
    const auto start = Clock::now();
    if (w.tk.handleOneEvent())
      longest = std::max(longest, msSince(start));
    else
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return longest;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Medians over the iterations.
void pauseToMarks(benchmark::State& state, const std::string& text, const std::string& fileName) {
  vem::EditWindow& w = editor().window;
  const std::string name = vembench::readIntoEditor(text, fileName);
  const std::string title = *w.text->search({}, "<title>", "1.0", "end");
  std::vector<double> editor, floor, longest;
  for (auto _ : state) {
    w.text->insert(title + "+7c", "x", {});  // a change the check must see
    const auto start = Clock::now();
    w.liveValidation.changed();
    longest.push_back(untilChecked());
    editor.push_back(msSince(start) - vem::LiveValidation::kPauseMs);
    state.PauseTiming();
    const std::string checked = w.sideWindows.wrapper->compose(w.text->get("1.0", "end"), false);
    const auto floorStart = Clock::now();
    state.counters["errors"] = static_cast<double>(xml::checkValidity(checked, name).problems.size());
    floor.push_back(msSince(floorStart));
    state.ResumeTiming();
  }
  state.counters["pause_to_marks_ms"] = median(editor);
  state.counters["floor_ms"] = median(floor);
  state.counters["longest_event_ms"] = *std::max_element(longest.begin(), longest.end());
  state.counters["ratio"] = median(editor) / median(floor);
}

void BM_ValidationDocBook10k(benchmark::State& state) {
  pauseToMarks(state, docBookArticle(10000), "vem-bench-docbook.xml");
}
BENCHMARK(BM_ValidationDocBook10k)->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_ValidationGenerated200k(benchmark::State& state) {
  pauseToMarks(state, vembench::generatedWithDtd(200000), "vem-bench-dtd-200k.xml");
}
BENCHMARK(BM_ValidationGenerated200k)->Iterations(3)->Unit(benchmark::kMillisecond);

// 200k elements one to a line under a DTD that declares all but `errors`
// of them: as many validity errors.
std::string withErrors(int elements, int errors) {
  std::string out = "<?xml version='1.0'?>\n<!DOCTYPE doc [\n<!ELEMENT doc ANY>\n<!ELEMENT ok EMPTY>\n]>\n<doc>\n";
  for (int i = 0; i < elements; ++i) out += i < errors ? "<bad/>\n" : "<ok/>\n";
  return out + "</doc>\n";
}

// Pause to status beside xmllint --valid on the same file, in the same run.
void errorHeavy(benchmark::State& state) {
  vem::EditWindow& w = editor().window;
  const int errors = static_cast<int>(state.range(0));
  const std::string name = vembench::readIntoEditor(withErrors(250000, errors), "vem-bench-errors.xml");
  std::vector<double> editor, xmllint;
  for (auto _ : state) {
    w.text->insert("end-1c linestart", " ", {});  // a change the check must see
    const auto start = Clock::now();
    w.liveValidation.changed();
    untilChecked();
    editor.push_back(msSince(start) - vem::LiveValidation::kPauseMs);
    state.PauseTiming();
    std::ofstream(name) << w.sideWindows.wrapper->compose(w.text->get("1.0", "end"), false);
    const auto floorStart = Clock::now();
    platform::programOutput({"xmllint", "--valid", "--noout", name}, 600000);
    xmllint.push_back(msSince(floorStart));
    state.ResumeTiming();
  }
  state.counters["errors"] = w.liveValidation.errors();
  state.counters["pause_to_status_ms"] = median(editor);
  state.counters["xmllint_ms"] = median(xmllint);
  state.counters["ratio"] = median(editor) / median(xmllint);
}

void BM_ValidationErrorHeavy(benchmark::State& state) { errorHeavy(state); }
BENCHMARK(BM_ValidationErrorHeavy)->Arg(10)->Arg(250000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The "<" menu in a section, made and posted 100 times after its title, or
// (with the argument 1) before and after it in turn; with fits, the names
// that would not fit there shown lighter, which differ from one place to
// the other, so that all but a few entries change colour at each post.
void sectionMenu(benchmark::State& state, bool fits) {
  vem::EditWindow& w = editor().window;
  vembench::readIntoEditor(docBookArticle(600), "vem-bench-docbook-small.xml");
  const std::string title = *w.text->search({}, "<title>", *w.text->search({}, "<section", "1.0", "end"), "end");
  const std::string places[] = {title, *w.text->search({}, "</title>", title, "end") + "+8c"};
  const auto post = [&](const std::string& place) {
    w.text->markSet("insert", place);
    const std::string menu = w.tagMenus.giMenu("insert", false, false, false, fits);
    w.tk.call({menu, "post", 100, 100});
    w.tk.updateIdleTasks();
    w.tk.call({menu, "unpost"});
  };
  post(places[0]);  // the menus made and the DTD's models read: once for a document
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) post(places[state.range(0) == 1 ? i % 2 : 1]);
}

void BM_SectionMenuPosted(benchmark::State& state) { sectionMenu(state, false); }
void BM_SectionMenuPostedWithFits(benchmark::State& state) { sectionMenu(state, true); }
BENCHMARK(BM_SectionMenuPosted)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionMenuPostedWithFits)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
