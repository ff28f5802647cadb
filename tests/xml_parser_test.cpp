// The parser layer: documents as bits, elements as trees, exactly as written.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "tests/support/http_stub.h"
#include "tests/support/process.h"
#include "tests/support/xml_render.h"
#include "xml/encoding.h"
#include "xml/fetch.h"
#include "xml/parser.h"

namespace vemtest {
namespace {

using namespace xml;

// The flags the editor reads a document with.
constexpr unsigned kDocument = Ovel_read | Ovel_read_no_expand | Ovel_read_no_consume_prolog |
                               Ovel_read_no_normalise_attributes | Ovel_read_all_bits;

// This reads the file to its end, bad bits included, so errors after the document element are seen
// too.
std::vector<Bit> allBits(File& file) {
  std::vector<Bit> bits;
  while (auto bit = file.GetNextBit()) bits.push_back(std::move(*bit));
  return bits;
}

// The document element of text, read as the editor reads it.
std::shared_ptr<const Item> elementOf(const std::string& text, unsigned flags = kDocument) {
  // The file is gone when this returns, but the shared pointer keeps the item for the caller to
  // render. A malformed element is also returned, as a Bad item, since its bit still has the type
  // Start. Text without an element gives null.
  auto file = File::OpenString(text, flags);
  for (const Bit& bit : allBits(*file))
    if (bit.type == xml::Kind::Start || bit.type == xml::Kind::Empty) return file->ItemParse(bit);
  return nullptr;
}

// Writes down what it is handed, one line an event.
struct EventLog : ElementEvents {
  // Two readings are compared by comparing these strings, so each event must leave a trace in
  // them.
  std::string log;
  void startElement(std::string_view label, std::span<const Attribute> attributes, bool empty) override {
    log += "<" + std::string(label);
    for (const Attribute& a : attributes) log += " " + std::string(a.name) + "=[" + std::string(a.value) + "]";
    log += empty ? "/>\n" : ">\n";
  }
  // Child elements are meant to arrive through startElement. One that came as a member would leave
  // its own line here and make the logs differ.
  void member(const Member& member) override {
    std::visit(Overloaded{[&](std::string_view chars) { log += "text[" + std::string(chars) + "]\n"; },
                          [&](const Item*) { log += "an element as a member\n"; },
                          [&](const EntityRef& ref) { log += "ref " + std::string(ref.name) + "\n"; },
                          [&](const OutOfBand& item) {
                            log += std::string(kindName(item.type)) + "[" + std::string(item.data) + "]\n";
                          }},
               member);
  }
  // The end carries no label; the order of the lines alone shows which element it closes.
  void endElement() override { log += "end\n"; }
};

std::string bitsOf(const std::string& text, unsigned flags = kDocument) {
  auto file = File::OpenString(text, flags);
  std::string out;
  // Each bit gives its kind, its body in braces if there is one, and a space. The expected strings
  // therefore end in a space.
  for (const Bit& bit : allBits(*file)) out += std::string(kindName(bit.type)) + (bit.body.empty() ? "" : "{" + bit.body + "}") + " ";
  return out;
}

TEST(ParserContent, IsDeliveredExactlyAsWritten) {
  struct Case {
    std::string document, expected;
  };
  // The entity has to be declared, because in a document without a DTD an undeclared reference is
  // an error.
  const std::string nbsp = "<!DOCTYPE a [<!ENTITY nbsp '&#160;'>]>";
  // In the rendered form text is in quotes and a kept reference in braces. A reference stays a
  // single member even if its entity holds markup, as &e; shows. Two things do change: line ends
  // become plain newlines, in attribute values too, and spacing between attributes is lost.
  const Case cases[] = {
      {"<a x=\"1\" y='two &amp; &#233;'>t &amp; u</a>", "a:start[x=1 y=two &amp; &#233;](\"t \" {&amp;} \" u\")"},
      {nbsp + "<a>&nbsp;&#x2014;&#233;x&lt;</a>", "a:start[]({&nbsp;} {&#x2014;} {&#233;} \"x\" {&lt;})"},
      {"<!DOCTYPE a [<!ENTITY e 'x<b><!--c--><?p?><![CDATA[d]]></b>'>]><a>&e;<c/>&e;</a>",
       "a:start[]({&e;} c:empty[]() {&e;})"},
      {"<a><b/><c></c><d>\n</d></a>", "a:start[](b:empty[]() c:start[]() d:start[](\"\n\"))"},
      {"<a><!-- c - d --><?pi data  here?><?bare?><![CDATA[<x>&amp;]]]]></a>",
       "a:start[](comment{ c - d } pi{pi data  here} pi{bare} cdata{<x>&amp;]]})"},
      {"<a>x\r\ny\rz\n</a>", "a:start[](\"x\ny\nz\n\")"},
      {"<a   x = \"1\"\n  y='a\tb\r\n c'  ><b z='\"'/></a>", "a:start[x=1 y=a\tb\n c](b:empty[z=\"]())"},
      {"<a/>", "a:empty[]()"},
      {"<a:b xmlns:a='urn:x'>é€𝄞</a:b>", "a:b:start[xmlns:a=urn:x](\"é€𝄞\")"},
  };
  for (const Case& c : cases) {
    auto item = elementOf(c.document);
    ASSERT_TRUE(item) << c.document;
    EXPECT_EQ(render(*item), c.expected) << c.document;
  }
}

TEST(ParserContent, IsExpandedAndNormalisedWhenNotAskedToKeepIt) {
  // The type NMTOKENS makes the parser trim t and collapse its spaces, giving "p q". In v the
  // literal newline turns into a space, while the one written as &#10; survives. The &c inside
  // CDATA is plain text, so it needs no declaration.
  const std::string doc =
      "<!DOCTYPE a [<!ENTITY e 'E<b>x</b>'><!ATTLIST a t NMTOKENS #IMPLIED>]>"
      "<a t='  p  q ' v='1&#10;2\n3'>&e;&amp;&#233;<![CDATA[&c]]><?p  d?></a>";
  // Leaving out the flags against expansion and normalisation is what turns both on. The entity's
  // content then becomes text and a child element of a.
  auto item = elementOf(doc, Ovel_read | Ovel_read_no_consume_prolog | Ovel_read_all_bits);
  ASSERT_TRUE(item);
  EXPECT_EQ(render(*item), "a:start[t=p q v=1\n2 3](\"E\" b:start[](\"x\") \"&é\" cdata{&c} pi{p d})");
}

TEST(ParserBits, ComeInOrderAsTheFlagsAsk) {
  const std::string doc =
      "<?xml version='1.0'?>\n<!--pre-->\n<!DOCTYPE a [\n<!ENTITY e 'v'>\n<!-- in subset --><?in subset?>\n]>\n"
      "<?pi x?>\n<a/>\n<!--post-->\n<?end?>\n";
  struct Case {
    unsigned flags;
    std::string expected;
  };
  // Each row drops flags to show what they control. Without all_bits, comments and processing
  // instructions go; without no_consume_prolog, everything ahead of the element goes but what
  // follows it stays. Comments inside the internal subset are never bits of their own, only part
  // of the doctype's body.
  const Case cases[] = {
      {kDocument,
       "comment{pre} doctype{a [\n<!ENTITY e 'v'>\n<!-- in subset --><?in subset?>\n]} pi{pi x} empty "
       "comment{post} pi{end} "},
      {kDocument & ~Ovel_read_all_bits, "doctype{a [\n<!ENTITY e 'v'>\n<!-- in subset --><?in subset?>\n]} empty "},
      {kDocument & ~Ovel_read_no_consume_prolog, "empty comment{post} pi{end} "},
      {Ovel_read, "empty "},
  };
  for (const Case& c : cases) EXPECT_EQ(bitsOf(doc, c.flags), c.expected) << c.flags;
  EXPECT_EQ(bitsOf("<!DOCTYPE\ta SYSTEM 'none.dtd'><a/>"), "doctype{a SYSTEM 'none.dtd'} empty ");
  // Text with no element in it gives no bits and no error, so a caller that needs a document has
  // to notice the missing element itself.
  EXPECT_EQ(bitsOf(""), "");
  EXPECT_EQ(bitsOf(" \n"), "");
}

// Latin-1 text in UTF-16, little- or big-endian.
std::string utf16(const std::string& latin1, bool little) {
  std::string out;
  // A Latin-1 byte is its own code point, so the other half of each unit is zero: "a" becomes 61
  // 00 in little-endian order and 00 61 in big-endian. The braces matter, since they make a string
  // of these two characters; parentheses would mean a count and a fill character. No byte order
  // mark is added, and callers put their own in front.
  for (char c : latin1) out += little ? std::string{c, '\0'} : std::string{'\0', c};
  return out;
}
std::string utf16le(const std::string& latin1) { return utf16(latin1, true); }
std::string utf16be(const std::string& latin1) { return utf16(latin1, false); }

TEST(ParserEncodings, AreReadIntoUtf8AndTheirNamesKept) {
  struct Case {
    std::string bytes, encoding, content;
  };
  const Case cases[] = {
      {"<a>\xc3\xa9</a>", "unspecified-ascii-superset", "é"},
      {"\xef\xbb\xbf<a>\xc3\xa9</a>", "unspecified-ascii-superset", "é"},
      {"<?xml version='1.0' encoding='utf-8'?><a>\xc3\xa9</a>", "utf-8", "é"},
      {"<?xml version='1.0' encoding='ISO-8859-1'?><a>\xe9</a>", "ISO-8859-1", "é"},
      {"<?xml version='1.0' encoding='windows-1252'?><a>\x80</a>", "windows-1252", "€"},
      {"<?xml version='1.0' encoding='US-ASCII'?><a>e</a>", "US-ASCII", "e"},
      {"<?xml version='1.0' encoding='KOI8-R'?><a>\xc1</a>", "KOI8-R", "а"},
      {"\xff\xfe" + utf16le("<a>\xe9</a>"), "unknown", "é"},
      {"\xfe\xff" + utf16be("<?xml version='1.0' encoding='UTF-16'?><a>\xe9</a>"), "UTF-16", "é"},
  };
  for (const Case& c : cases) {
    auto file = File::OpenString(c.bytes, kDocument);
    // The encoding is already known before the first bit is asked for.
    EXPECT_EQ(file->doctype.encoding, c.encoding) << c.encoding;
    auto bit = file->GetNextBit();
    ASSERT_TRUE(bit && bit->item) << c.encoding;
    EXPECT_EQ(render(*bit->item), "a:start[](\"" + c.content + "\")") << c.encoding;
  }
}

TEST(ParserEncodings, AnUnknownEncodingOrABadByteIsAClearFailure) {
  struct Case {
    std::string bytes, message;
  };
  // All of these fail on opening, not later through a Bad bit, even where the offending byte is in
  // the content. A byte order mark that contradicts the declaration is refused, and neither of the
  // two is preferred.
  const Case cases[] = {
      {"<?xml version='1.0' encoding='x-no-such-thing'?><a/>", "unknown encoding: x-no-such-thing"},
      {"<?xml version='1.0' encoding='US-ASCII'?><a>\xe9</a>", "bytes not in the encoding US-ASCII"},
      {"\xef\xbb\xbf<?xml version='1.0' encoding='ISO-8859-1'?><a/>",
       "declares the encoding ISO-8859-1 but is written in UTF-8"},
      {"\xff\xfe" + utf16le("<?xml version='1.0' encoding='UTF-8'?><a/>"),
       "declares the encoding UTF-8 but is written in UTF-16"},
  };
  for (const Case& c : cases) {
    try {
      File::OpenString(c.bytes, kDocument);
      // This is reached only if opening did not throw.
      ADD_FAILURE() << "no failure for " << c.message;
    } catch (const Error& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos) << failure.what();
    }
  }
}

TEST(ParserDoctype, ReportsTheStandaloneValue) {
  struct Case {
    std::string document, sdd;
  };
  // An absent declaration is told apart from an explicit "no".
  for (const Case& c : {Case{"<a/>", "unspecified"}, Case{"<?xml version='1.0' standalone='yes'?><a/>", "yes"},
                        Case{"<?xml version=\"1.0\" standalone=\"no\"?><a/>", "no"}})
    EXPECT_EQ(File::OpenString(c.document, kDocument)->doctype.sdd, c.sdd) << c.document;
}

TEST(ParserWellFormedness, BadInputGivesABadBitOrItemWithItsPosition) {
  struct Case {
    std::string document, bits, where;
  };
  // Once a start tag has been read, an error inside the element leaves the bit as start and shows
  // in its item. An error in the start tag itself, or outside the root, gives a bad bit. Columns
  // count from 1: in "<a><b></a>" the end tag starts at 7 and the error is at 9, on its name. An
  // error in an entity's text is placed at the reference, here column 36.
  const Case cases[] = {
      {"<a><b></a>", "start ", "1:9"},
      {"<a>\n<b>", "start ", "2:4"},
      {"<a>&undefined;</a>", "start ", "1:4"},
      {"junk<a/>", "bad ", "1:5"},
      {"<a/><b/>", "empty bad ", "1:5"},
      {"<!-- x --><a x='1' x='2'/>", "comment{ x } bad ", "1:20"},
      {"<!DOCTYPE a [<!ENTITY e '<b>'>]><a>&e;</a>", "doctype{a [<!ENTITY e '<b>'>]} start ", "1:36"},
  };
  for (const Case& c : cases) {
    for (bool withEvents : {false, true}) {
      EventLog events;  // the element goes to it; its bit carries the error
      auto file = File::OpenString(c.document, kDocument, "", withEvents ? &events : nullptr);
      std::vector<Bit> bits = allBits(*file);
      std::string types;
      std::optional<Error> error;
      for (const Bit& bit : bits) {
        types += std::string(kindName(bit.type)) + (bit.body.empty() ? "" : "{" + bit.body + "}") + " ";
        // With events there is no item, so the error has to come from the bit; without them it may
        // be in the item. Both ways must lead to the same position.
        if (bit.error) error = bit.error;
        if (bit.item && bit.item->type == xml::Kind::Bad) error = *bit.item->error;
      }
      const std::string how = withEvents ? " (with events)" : "";
      EXPECT_EQ(types, c.bits) << c.document << how;
      ASSERT_TRUE(error) << c.document << how;
      EXPECT_EQ(std::to_string(error->line) + ":" + std::to_string(error->column), c.where)
          << c.document << how << ": " << error->what();
      // Text opened without a file name is reported under this one.
      EXPECT_EQ(error->file, "string");
    }
  }
}

// Read with events, the document element arrives as the tree would hold it:
// the same elements, attributes and content, in the same order.
TEST(ParserEvents, DeliverWhatTheTreeHolds) {
  const std::string documents[] = {
      "<a x='1' y=\"&amp;\"><b/>t&#233;<![CDATA[<c>]]><!--d--><?e f?>&lt;<h>i</h></a>",
      "<!DOCTYPE r [<!ENTITY g 'G'>]>\n<r>\n <s>deep<t/></s>\n</r>\n<!--after-->",
      fixtureBytes("docbook-article.xml"),
  };
  for (const std::string& document : documents) {
    EventLog fromTree;
    const std::shared_ptr<const Item> root = elementOf(document);
    ASSERT_EQ(root->type, Kind::Start) << document;
    // The three callbacks stand for entering an element, meeting other content and leaving it.
    // They feed the same kind of log that the parser fills directly below.
    xml::walkTree(
        *root,
        [&](const Item& item) { fromTree.startElement(item.label, item.attributes, item.type == Kind::Empty); },
        [&](const Member& member) { fromTree.member(member); }, [&](const Item&) { fromTree.endElement(); });
    EventLog read;
    auto file = File::OpenString(document, kDocument, "", &read);
    // Going through all the bits takes the reading to the end of the document, so the log is
    // complete when it is compared.
    for (const Bit& bit : allBits(*file)) EXPECT_FALSE(bit.item) << "no tree is built";
    EXPECT_EQ(read.log, fromTree.log);
    // Two empty logs would be equal as well, and the comparison above would prove nothing.
    EXPECT_NE(read.log, "");
  }
}

TEST(ParserDtd, DeclarationsOfTheInternalAndExternalSubsetsAreReported) {
  TempDir dir;
  // The internal subset of doc.xml declares kind again, with other values, to show which
  // declaration wins. The parameter entity at the end is there to be absent from the list of
  // entities.
  dir.write("ext.dtd",
            "<!ELEMENT doc (head, body*)>\n<!ELEMENT head (#PCDATA)>\n<!ELEMENT body (#PCDATA|b|i)*>\n"
            "<!ELEMENT br EMPTY>\n<!ELEMENT any ANY>\n<!ATTLIST body kind (x|y|z) 'y' id ID #REQUIRED>\n"
            "<!ENTITY copy '&#169;'>\n<!ENTITY % hidden 'x'>\n");
  const std::string doc = dir.write(
      "doc.xml", "<!DOCTYPE doc SYSTEM 'ext.dtd' [<!ENTITY mine 'm'><!ATTLIST body kind (p|q) 'p'>]><doc/>");
  auto file = File::Open(doc, kDocument);
  const Doctype& d = file->doctype;
  EXPECT_TRUE(d.warnings.empty()) << d.warnings.front();
  // Entities come in the order they are declared, the internal subset first. Parameter entities
  // are left out, as they cannot be used in content.
  EXPECT_EQ(d.entities, (std::vector<std::string>{"mine", "copy"}));
  EXPECT_EQ(d.elementTypes.at("doc").type, ContentKind::Element);
  EXPECT_EQ(d.elementTypes.at("head").type, ContentKind::Mixed);
  EXPECT_EQ(d.elementTypes.at("br").type, ContentKind::Empty);
  EXPECT_EQ(d.elementTypes.at("any").type, ContentKind::Any);
  const Particle& model = *d.elementTypes.at("doc").particle;
  EXPECT_EQ(model.type, ParticleKind::Seq);
  ASSERT_EQ(model.children.size(), 2u);
  EXPECT_EQ(model.children[1].name, "body");
  // The quantifier belongs to the child particle, not to the sequence that holds it.
  EXPECT_EQ(model.children[1].quantifier, '*');
  const Particle& mixed = *d.elementTypes.at("body").particle;
  EXPECT_EQ(mixed.type, ParticleKind::Mixed);
  // The children are b and i; #PCDATA is not counted, since the type Mixed already implies it.
  EXPECT_EQ(mixed.children.size(), 2u);
  const AttributeDecl& kind = *d.elementTypes.at("body").attrDefns.at("kind");
  EXPECT_EQ(kind.type, AttributeType::Enumeration);
  EXPECT_EQ(kind.allowedValues, (std::vector<std::string>{"p", "q"}));  // the internal subset comes first
  // The id comes from the external subset, so attributes of one element are gathered from both
  // subsets, and only a repeated name is ignored.
  EXPECT_EQ(d.elementTypes.at("body").attrDefns.at("id")->defaultType, "#REQUIRED");
}

TEST(ParserDtd, AMissingDtdIsAWarningAndTheDocumentStillOpens) {
  TempDir dir;
  // The undeclared reference is deliberate. With an external DTD that was not read, the parser
  // cannot know that the entity is missing, so the reference must stay in the content and not
  // become an error.
  const std::string doc = dir.write("doc.xml", "<!DOCTYPE doc SYSTEM 'missing.dtd'><doc>&undeclared;</doc>");
  auto file = File::Open(doc, kDocument);
  ASSERT_EQ(file->doctype.warnings.size(), 1u);
  EXPECT_NE(file->doctype.warnings[0].find("missing.dtd"), std::string::npos) << file->doctype.warnings[0];
  auto bit = file->GetNextBit();
  ASSERT_EQ(bit->type, xml::Kind::Doctype);
  EXPECT_EQ(render(*file->ItemParse(*file->GetNextBit())), "doc:start[]({&undeclared;})");
}

TEST(ParserDtd, AStandaloneDocumentDoesNotReadItsExternalSubset) {
  TempDir dir;
  // The DTD exists and declares doc, so empty element types below show that it was left unread.
  // There is no warning, because nothing went wrong.
  dir.write("ext.dtd", "<!ELEMENT doc EMPTY>");
  const std::string doc = dir.write("doc.xml", "<?xml version='1.0' standalone='yes'?><!DOCTYPE doc SYSTEM 'ext.dtd'><doc/>");
  auto file = File::Open(doc, kDocument);
  EXPECT_TRUE(file->doctype.elementTypes.empty());
  EXPECT_TRUE(file->doctype.warnings.empty());
}

TEST(ParserSafety, ExternalGeneralEntitiesAreNeverPulledIntoContent) {
  TempDir dir;
  dir.write("secret.txt", "SECRET");
  const std::string doc = dir.write("doc.xml", "<!DOCTYPE a [<!ENTITY x SYSTEM 'secret.txt'>]><a>&x;</a>");
  // Both ways of reading are tried, as an entity could slip in where references are expanded even
  // if it stays out where they are kept. The cast gives the braced list a single type.
  for (unsigned flags : {kDocument, unsigned(Ovel_read)}) {
    auto file = File::Open(doc, flags);
    std::string all;
    while (auto bit = file->GetNextBit())
      if (bit->item) all += render(*file->ItemParse(*bit));
    EXPECT_EQ(all.find("SECRET"), std::string::npos) << all;
  }
}

TEST(ParserSafety, EntityAmplificationIsRefused) {
  std::string doc = "<!DOCTYPE a [<!ENTITY e0 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'>";
  // Each level refers ten times to the one below, so e9 stands for a thousand million copies of
  // the text of e0, in a document of a few hundred characters per level.
  for (int i = 1; i < 10; ++i) {
    std::string refs;
    for (int k = 0; k < 10; ++k) refs += "&e" + std::to_string(i - 1) + ";";
    doc += "<!ENTITY e" + std::to_string(i) + " '" + refs + "'>";
  }
  doc += "]><a>&e9;</a>";
  // The refusal must come even when references are kept as written, and it arrives as a Bad item,
  // not as an exception.
  for (unsigned flags : {unsigned(Ovel_read), kDocument}) {
    auto item = elementOf(doc, flags);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->type, xml::Kind::Bad);
    EXPECT_NE(std::string(item->error->what()).find("amplification"), std::string::npos) << item->error->what();
  }
}

TEST(ParserWeb, ReadsHttpDocumentsAndNamesTheUrlOnFailure) {
  HttpStub ok("200 OK", "<a>web</a>");
  auto file = File::Open(ok.url("/d.xml"), kDocument);
  EXPECT_EQ(render(*file->GetNextBit()->item), "a:start[](\"web\")");
  HttpStub missing("404 Not Found", "gone");
  // Nothing is expected to listen on this port, so the connection itself fails. The stub above
  // covers the other case, a server that answers with an error status.
  const std::string refused = "http://127.0.0.1:9/x.xml";
  for (const std::string& url : {missing.url("/x.xml"), refused}) {
    try {
      File::Open(url, kDocument);
      ADD_FAILURE() << url;
    } catch (const Error& failure) {
      EXPECT_TRUE(std::string(failure.what()).starts_with(url)) << failure.what();
    }
  }
}

// A document may name DTDs and entities anywhere; none is fetched over the
// network (here a DTD whose parameter entities would send a local file).
TEST(ParserWeb, NothingADocumentNamesIsFetchedOverTheNetwork) {
  TempDir dir;
  const std::string secret = dir.write("secret", "s3cr3t");
  HttpStub server("200 OK", "<!ENTITY % file SYSTEM 'file://" + secret + "'>");
  // This DTD is local and may be read, but it then refers to an entity on the server. Following
  // that reference would show up as a request.
  const std::string local = dir.write("local.dtd", "<!ENTITY % file SYSTEM 'file://" + secret +
                                                       "'>\n<!ENTITY % leak SYSTEM '" + server.url("/leak") + "'>%leak;");
  const std::string documents[] = {
      "<!DOCTYPE r SYSTEM '" + server.url("/evil.dtd") + "'><r/>",
      "<!DOCTYPE r SYSTEM 'file://" + local + "'><r/>",
  };
  for (const std::string& document : documents) {
    auto file = File::Open(dir.write("d.xml", document), kDocument);
    while (auto bit = file->GetNextBit()) ASSERT_NE(bit->type, xml::Kind::Bad) << document;
    ASSERT_EQ(file->doctype.warnings.size(), 1u) << document;
    const std::string& warning = file->doctype.warnings[0];
    // The warning names the address if the DTD itself is remote, and the parameter entity if a
    // local DTD points to the network.
    EXPECT_TRUE(warning.starts_with("DTD not loaded: http://127.0.0.1:") || warning.starts_with("DTD not loaded: %leak;"))
        << warning;
  }
  // The stub would have answered any request, so this count, more than the warnings, shows that
  // nothing was fetched.
  EXPECT_EQ(server.requests(), 0);
}

TEST(ParserWeb, AnInterruptEndsATransferAtOnce) {
  HttpStub silent("", "");
  std::thread interrupter([] {
    // The delay lets the transfer get under way, so the interrupt meets one that is waiting for an
    // answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    xml::cancelTransfers();  // what the interrupt's handler does
  });
  const auto start = std::chrono::steady_clock::now();
  try {
    File::Open(silent.url("/d.xml"), kDocument);
    ADD_FAILURE() << "read a document that never came";
  } catch (const Error& failure) {
    EXPECT_EQ(std::string(failure.what()), silent.url("/d.xml") + ": interrupted");
  }
  // The bound is wide enough for a slow machine but catches a transfer that goes on waiting after
  // the interrupt.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // A thread that is still joinable when destroyed ends the whole program, so the checks before
  // this are ones that do not leave the test.
  interrupter.join();
}

TEST(ParserFiles, ADtdThatIsNotARegularFileIsNotRead) {
  TempDir dir;
  // Reading this device never comes to an end, so a parser that tried would not return. The
  // document opens without its DTD, and the warning gives the reason.
  auto file = File::Open(dir.write("d.xml", "<!DOCTYPE r SYSTEM '/dev/zero'><r/>"), kDocument);
  while (auto bit = file->GetNextBit()) ASSERT_NE(bit->type, xml::Kind::Bad);
  ASSERT_EQ(file->doctype.warnings.size(), 1u);
  EXPECT_EQ(file->doctype.warnings[0], "could not read the DTD /dev/zero: not a regular file");
}

// A parameter entity whose identifier another one built from a file's
// contents is named in the message, never what it expanded to.
TEST(ParserFiles, AMessageNamesTheParameterEntityNotItsExpansion) {
  TempDir dir;
  dir.write("secret.txt", "s3cret");
  // The entity eval declares exfil with a path that contains the contents of secret.txt. The
  // percent sign is written as &#x25; so that it becomes part of the new declaration only when
  // eval is expanded. The path does not exist, which forces a message about it.
  dir.write("ext.dtd",
            "<!ENTITY % file SYSTEM 'secret.txt'>\n"
            "<!ENTITY % eval \"<!ENTITY &#x25; exfil SYSTEM '/nonexistent/%file;'>\">\n%eval;\n%exfil;\n");
  auto file = File::Open(dir.write("d.xml", "<!DOCTYPE r SYSTEM 'ext.dtd'><r/>"), kDocument);
  while (auto bit = file->GetNextBit()) ASSERT_NE(bit->type, xml::Kind::Bad);
  // Without a warning the loop below would check nothing, and taking the last one would be
  // undefined.
  ASSERT_FALSE(file->doctype.warnings.empty());
  for (const std::string& warning : file->doctype.warnings)
    EXPECT_EQ(warning.find("s3cret"), std::string::npos) << warning;
  EXPECT_NE(file->doctype.warnings.back().find("%exfil;"), std::string::npos) << file->doctype.warnings.back();
}

TEST(ParserFiles, AnUnreadableFileIsAFailureNamingIt) {
  EXPECT_THROW(File::Open("/no/such/file.xml", kDocument), Error);
  TempDir dir;
  const std::string doc = dir.write("d.xml", "<d/>");
  // The path is absolute, so the address has three slashes. Such an address is read like a plain
  // path.
  EXPECT_EQ(render(*File::Open("file://" + doc, kDocument)->GetNextBit()->item), "d:empty[]()");
}

// Real documents, with the DTDs that Debian ships, read offline.
class RealDocuments : public ::testing::TestWithParam<std::string> {};

TEST_P(RealDocuments, PutBackTogetherGiveTheOriginalElementText) {
  auto file = File::Open(std::string(VEM_FIXTURES) + "/" + GetParam(), kDocument);
  std::shared_ptr<const Item> root;
  while (auto bit = file->GetNextBit())
    if (bit->item) root = file->ItemParse(*bit);
  ASSERT_TRUE(root);
  ASSERT_NE(root->type, xml::Kind::Bad) << root->error->what();
  EXPECT_TRUE(file->doctype.warnings.empty()) << file->doctype.warnings.front();
  std::string original = fixtureBytes(GetParam());
  // Items hold UTF-8 whatever the file was written in, so the original has to be converted before
  // the two are compared.
  if (file->doctype.encoding == "ISO-8859-1") original = convert(original, "ISO-8859-1", "UTF-8");
  const std::string label(root->label);
  // The slice runs from the first start tag of the root to its last end tag, leaving out the
  // prolog and anything after the element. The 3 added to the label's length is for "</" and ">".
  // This needs a root with a separate end tag.
  const size_t start = original.find("<" + label), end = original.rfind("</" + label + ">");
  EXPECT_EQ(reassemble(*root), original.substr(start, end - start + label.size() + 3));
}

// Test names may hold only letters, digits and underscores, so each file name is cut at its first
// dash or dot: "docbook-article.xml" becomes "docbook". Two files with the same beginning would
// clash.
INSTANTIATE_TEST_SUITE_P(Debian, RealDocuments,
                         ::testing::Values("docbook-article.xml", "xhtml-page.xhtml", "latin1.xml"),
                         [](const auto& info) { return info.param.substr(0, info.param.find_first_of("-.")); });

TEST(ParserDtd, TheDocBookDtdIsFoundByItsPublicIdentifier) {
  auto file = File::Open(std::string(VEM_FIXTURES) + "/docbook-article.xml", kDocument);
  const Doctype& d = file->doctype;
  // A DTD that was not found would leave almost no element types, so this stops the test before
  // the lookups below throw.
  ASSERT_GT(d.elementTypes.size(), 300u);
  const Particle& section = *d.elementTypes.at("section").particle;
  // The para may sit at any depth of nested groups, so the search is recursive. A std::function is
  // used because a lambda held by auto cannot refer to itself by name.
  std::function<bool(const Particle&)> names = [&](const Particle& p) {
    if (p.type == ParticleKind::Name && p.name == "para") return true;
    for (const Particle& child : p.children)
      if (names(child)) return true;
    return false;
  };
  EXPECT_TRUE(names(section));
  for (const char* entity : {"mdash", "eacute", "copy"})
    EXPECT_NE(std::find(d.entities.begin(), d.entities.end(), entity), d.entities.end()) << entity;
}

}  // namespace
}  // namespace vemtest
