// The parser layer against expat's own speed on the same buffer.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>

#include "xml/parser.h"

namespace {

// Times two ways of reading one generated XML text held in memory: expat alone with no handlers
// set, and the xml::File layer pulled bit by bit. Both report bytes per second over the same
// buffer, so their rates compare directly.
constexpr unsigned kDocument = xml::Ovel_read | xml::Ovel_read_no_expand | xml::Ovel_read_no_consume_prolog |
                               xml::Ovel_read_no_normalise_attributes | xml::Ovel_read_all_bits;

// About `bytes` of prose-like XML: sections of paragraphs with inline
// markup, attributes, references, comments and CDATA.
const std::string& document(size_t bytes = 20 << 20) {
  // Built once, on the first call; a later call with another size would still get this text.
  static const std::string text = [bytes] {
    // XML predefines no mdash, so without this declaration the references below would be errors.
    std::string out = "<?xml version='1.0' encoding='UTF-8'?>\n<!DOCTYPE book [<!ENTITY mdash '&#x2014;'>]>\n<book>\n";
    // Size is checked between whole sections, so the text slightly overshoots the 20 << 20
    // (20,971,520) bytes.
    for (int n = 0; out.size() < bytes; ++n) {
      out += " <section id='s" + std::to_string(n) + "' role=\"chapter\">\n  <title>Section " + std::to_string(n) +
             "</title>\n";
      for (int p = 0; p < 5; ++p)
        out += "  <para>Text with <emphasis>inline</emphasis> markup &amp; references&mdash;and &#233; "
               "characters, quite a few words to make a line of ordinary length.</para>\n";
      out += "  <!-- note " + std::to_string(n) + " -->\n  <code><![CDATA[a < b && c]]></code>\n </section>\n";
    }
    return out + "</book>\n";
  }();
  return text;
}

void BM_Expat(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    // A parser that has taken its final buffer can't parse another without a reset, so each pass
    // times creation and freeing too.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    benchmark::DoNotOptimize(XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE));
    XML_ParserFree(parser);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParserLayer(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto file = xml::File::OpenString(text, kDocument);
    // Bits are pulled until a null one ends the document.
    while (auto bit = file->GetNextBit())
      if (bit->item) benchmark::DoNotOptimize(file->ItemParse(*bit));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_Expat)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ParserLayer)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
