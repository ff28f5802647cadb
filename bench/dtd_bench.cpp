// A small DocBook document with its DTD (about 400 element types and over
// 2,000 entities): reading the DTD, building the registry and the element
// and entity menus from it, beside a floor of the same labels added to
// plain Tk menus in sorted order; and "<" typed until the content menu is
// on the screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/document_setup.h"
#include "xml/catalog_identifiers.h"

namespace {

using vembench::editor;

const char* const kDocBook = R"(<?xml version="1.0"?>
<!DOCTYPE article PUBLIC "-//OASIS//DTD DocBook XML V4.5//EN"
  "http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd">
<article><title>T</title><section><title>S</title><para>Some text.</para></section></article>
)";

const char* const kDocBookDtd = "/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd";

vembench::Parsed docBook() { return vembench::parse(kDocBook); }

void BM_ReadDtd(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(docBook());
}
BENCHMARK(BM_ReadDtd)->Unit(benchmark::kMillisecond);

void BM_RegistryAndMenus(benchmark::State& state) {
  vem::EditWindow& window = editor().window;
  const vembench::Parsed parsed = docBook();
  for (auto _ : state) {
    state.PauseTiming();  // a new document's DTD meets a registry without its names
    window.registry.memClear();
    window.popups.registryMenus->forget();
    state.ResumeTiming();
    window.registry.processDecls(parsed.file->doctype.elementTypes);
    window.registry.processEnts(parsed.file->doctype.entities);
    window.popups.showNames(window.registry);
  }
  state.counters["elements"] = static_cast<double>(window.registry.elementNames().size());
  state.counters["entities"] = static_cast<double>(window.registry.allEnt().size());
  tk::Interp& interp = editor().interp;
  state.counters["submenus"] = static_cast<double>(
      interp.call({"winfo", "children", window.popups.allGIs->path()}).elements().size() +
      interp.call({"winfo", "children", window.popups.allEnts->path()}).elements().size());
}
BENCHMARK(BM_RegistryAndMenus)->Unit(benchmark::kMillisecond);

void BM_RegistryOnly(benchmark::State& state) {
  vem::EditWindow& window = editor().window;
  const vembench::Parsed parsed = docBook();
  for (auto _ : state) {
    state.PauseTiming();
    window.registry.memClear();
    state.ResumeTiming();
    window.registry.processDecls(parsed.file->doctype.elementTypes);
    window.registry.processEnts(parsed.file->doctype.entities);
  }
}
BENCHMARK(BM_RegistryOnly)->Unit(benchmark::kMillisecond);

// The floor: every label added to a plain menu, in sorted order, no cascades.
void BM_PlainMenusFloor(benchmark::State& state) {
  tk::Interp& interp = editor().interp;
  const vembench::Parsed parsed = docBook();
  std::vector<std::string> elements, entities;
  for (const auto& [name, decl] : parsed.file->doctype.elementTypes) elements.push_back(name);
  for (const std::string& name : parsed.file->doctype.entities) entities.push_back("&" + name + ";");
  std::sort(entities.begin(), entities.end());
  for (auto _ : state) {
    for (const auto& [path, labels] : {std::pair{".floorGIs", &elements}, std::pair{".floorEnts", &entities}}) {
      interp.call({"menu", path, "-tearoff", 0});
      for (const std::string& label : *labels) interp.call({path, "add", "command", "-label", label, "-underline", 0});
    }
    state.PauseTiming();
    interp.call({"destroy", ".floorGIs", ".floorEnts"});
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlainMenusFloor)->Unit(benchmark::kMillisecond);

// New with DocBook's DTD named: the DTD read alone, through the wrapper
// document, and its names put in the registry. Beside it, reading the same
// DTD for a document that names it (BM_ReadDtd) and the registry alone.
void BM_NewDocumentDtd(benchmark::State& state) {
  vem::EditWindow& window = editor().window;
  for (auto _ : state) benchmark::DoNotOptimize(window.newDocument.processDTD(kDocBookDtd));
}
BENCHMARK(BM_NewDocumentDtd)->Unit(benchmark::kMillisecond);

// The public identifier the DOCTYPE of a new DocBook document gets: every
// catalog reachable from the system's root catalog is read.
void BM_CatalogIdentifiers(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(xml::catalogIdentifiers(kDocBookDtd));
}
BENCHMARK(BM_CatalogIdentifiers)->Unit(benchmark::kMillisecond);

// "<" in a section, through the text's binding, until the menu is mapped.
void BM_LessToContentMenu(benchmark::State& state) {
  vem::EditWindow& window = editor().window;
  tk::Interp& interp = editor().interp;
  const vembench::Parsed parsed = docBook();
  window.registry.processDecls(parsed.file->doctype.elementTypes);
  window.registry.processEnts(parsed.file->doctype.entities);
  vembench::buildInto(window, *parsed.root);
  const std::string at = window.text->index(*window.text->find("<para>", "1.0", "end"));
  interp.call({"focus", "-force", window.text->path()});
  interp.update();
  for (auto _ : state) {
    window.text->markSet("insert", at);
    interp.call({"event", "generate", window.text->path(), "<KeyPress-less>"});
    interp.waitUntil([&window] { return tk::Widget(window.tk, window.tagMenus.postedMenu()).mapped(); });
    state.PauseTiming();
    interp.call({"tk::MenuUnpost", window.tagMenus.postedMenu()});  // as Escape does: the keyboard back to the text
    interp.update();
    state.ResumeTiming();
  }
  state.counters["menu_entries"] = interp.call({window.tagMenus.postedMenu(), "index", "end"}).toInt() + 1;
}
BENCHMARK(BM_LessToContentMenu)->Unit(benchmark::kMillisecond);

}  // namespace
