// XPath //para[3] over the generated 200k-element document's text, beside
// libxml2 alone parsing the same text and evaluating the same expression.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <string>

#include "bench/generated_document.h"
#include "xml/xpath_query.h"

namespace {

// The document is generated on the first call and kept, so both benchmarks search the same string.
const std::string& text() {
  static const std::string generated = vembench::generatedWithDtd(200000);
  return generated;
}

void BM_XPathQuery(benchmark::State& state) {
  for (auto _ : state) {
    // The position counts within each parent: a para is a hit when it is the third para child of
    // its own parent, so one query can give many hits.
    const xml::XPathResult result = xml::evaluateXPath(text(), "/tmp/x.xml", "//para[3]");
    state.counters["hits"] = static_cast<double>(result.hits.size());
  }
}
BENCHMARK(BM_XPathQuery)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_XPathFloor(benchmark::State& state) {
  for (auto _ : state) {
    // DTDLOAD and DTDATTR bring in the DTD and its default attributes, and NONET keeps the parser
    // off the network.
    xmlDocPtr doc = xmlReadMemory(text().data(), static_cast<int>(text().size()), "/tmp/x.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_BIG_LINES);
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    xmlXPathObjectPtr found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>("//para[3]"), context);
    // An expression that fails gives null, and an empty result may have no node set; both count as
    // 0.
    state.counters["hits"] = found && found->nodesetval ? found->nodesetval->nodeNr : 0;
    // The result points at nodes of the tree, so the document is freed last.
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
  }
}
BENCHMARK(BM_XPathFloor)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
