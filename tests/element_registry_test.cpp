// The element registry on its own: no Tk, no display.
#include <gtest/gtest.h>

#include "elements/registry.h"
#include "xml/parser.h"

namespace vemtest {
namespace {

using Names = std::vector<std::string>;

// Exercises the registry that remembers element names, their daughters and flags, and entity
// names, fed either by declarations from a parsed DTD or by names met one at a time. lookupGI
// creates a record when the name is new and returns the stored one after that, so tests use it
// both to register and to inspect. No state passes between tests, as each builds its own registry.
TEST(ElementRegistry, ADeclarationGivesDaughtersInOrderOfFirstOccurrence) {
  vem::ElementRegistry registry;
  auto file = xml::File::OpenString(
      "<!DOCTYPE sec [<!ELEMENT sec (title, (para | list)*, note?, para)><!ELEMENT p (#PCDATA|em)*>"
      "<!ELEMENT br EMPTY><!ATTLIST sec id ID #IMPLIED>]><sec/>",
      xml::Ovel_read);
  struct Case {
    std::string name;
    Names daughters;
    bool mixed, empty;
  };
  for (const Case& c : {Case{"sec", {"title", "para", "list", "note"}, false, false}, Case{"p", {"em"}, true, false},
                        Case{"br", {}, false, true}}) {
    vem::Element& record = *registry.lookupGI(c.name);
    // Starting from the opposite value proves that processDecl sets the flag both ways and does
    // not merely leave a default.
    record.mixed = !c.mixed;  // the declaration decides
    record.processDecl(file->doctype.elementTypes.at(c.name));
    EXPECT_EQ(record.daughters, c.daughters) << c.name;
    EXPECT_EQ(record.mixed, c.mixed) << c.name;
    EXPECT_EQ(record.empty, c.empty) << c.name;
  }
  EXPECT_TRUE(registry.lookupGI("sec")->attrs.at("id"));
}


TEST(ElementRegistry, ADtdsEntitiesFollowThePredefinedOnesAndReplaceAnEarlierDtds) {
  vem::ElementRegistry registry;
  registry.newEntMaybe("#233");  // a character reference names no entity
  registry.newEntMaybe("nbsp");
  registry.processEnts({"copy", "alpha"});
  // The predefined five keep their fixed order and the DTD's names follow sorted. "nbsp" is gone
  // because processEnts replaces names met singly as well, and "amp" in the next list is not
  // doubled.
  EXPECT_EQ(registry.allEnt(), (Names{"amp", "lt", "apos", "quot", "gt", "alpha", "copy"}));
  registry.processEnts({"beta", "amp"});
  EXPECT_EQ(registry.allEnt(), (Names{"amp", "lt", "apos", "quot", "gt", "beta"}));
}

TEST(ElementRegistry, NamesComeInAsContentOnceAndPiTargetsAreNotContent) {
  vem::ElementRegistry registry;
  registry.newGIMaybe("b", "a");
  registry.newGIMaybe("c", "a");
  registry.newGIMaybe("b", "a");
  registry.newGIMaybe("?pi", "a");
  EXPECT_EQ(registry.lookupGI("a")->daughters, (Names{"b", "c"}));
  EXPECT_EQ(registry.giContains().count("?pi"), 1u);
  // The second argument names an element to leave out, so "skip" stays unregistered despite its
  // declaration.
  registry.processDecls({{"a", {}}, {"skip", {}}}, "skip");
  EXPECT_EQ(registry.giContains().count("skip"), 0u);
}

TEST(ElementRegistry, ClearingTheMemoryForgetsEveryNameButThePredefinedEntities) {
  vem::ElementRegistry registry;
  registry.newGIMaybe("b", "a");
  registry.newEntMaybe("nbsp");
  const long before = registry.version();
  registry.memClear();
  EXPECT_TRUE(registry.giContains().empty());
  EXPECT_TRUE(registry.elementNames().empty());
  EXPECT_EQ(registry.allEnt(), (Names{"amp", "lt", "apos", "quot", "gt"}));
  // The version has to differ after clearing, so that a holder of the old number can tell the
  // names changed.
  EXPECT_NE(registry.version(), before);
  registry.lookupGI("b");  // a name met again is registered again
  EXPECT_EQ(registry.elementNames(), (Names{"b"}));
}

TEST(ElementRegistry, MarkingMixedReportsOnlyTheChange) {
  vem::ElementRegistry registry;
  EXPECT_TRUE(registry.isMixed(std::nullopt));  // the prolog takes text
  // An unregistered name yields null, the same answer as for an element already mixed. A record
  // comes back only when the flag really changed, which gives the caller what it needs to undo
  // that change.
  EXPECT_EQ(registry.markMixed("unknown"), nullptr);
  registry.lookupGI("p");
  EXPECT_FALSE(registry.isMixed("p"));
  const std::shared_ptr<vem::Element> record = registry.markMixed("p");
  EXPECT_EQ(record, registry.lookupGI("p"));
  EXPECT_TRUE(registry.isMixed("p"));
  EXPECT_EQ(registry.markMixed("p"), nullptr);  // already mixed: nothing to take back
}

}  // namespace
}  // namespace vemtest
