// The menus posted at the cursor: "<" and "&" for new elements and
// references, Tab for the operations of the tag at the cursor, and the
// protocol that hands a choice to the action waiting for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "model/bell.h"
#include "model/tag_names.h"
#include "structure/attributes.h"
#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

// Has a para with an attribute and mixed content, an item holding white space, an empty form, a
// comment, a PI and a CDATA section. Tests find their places by first occurrence, so adding an
// earlier " text" or "T<" would move their cursors.
const char* const kDoc = R"(<?xml version="1.0"?>
<!DOCTYPE doc [
<!ELEMENT doc (title, (para | list)*, note?)>
<!ELEMENT title (#PCDATA)>
<!ELEMENT para (#PCDATA | em)*>
<!ELEMENT em (#PCDATA)>
<!ELEMENT list (item+)>
<!ELEMENT item (#PCDATA)>
<!ELEMENT note EMPTY>
<!ATTLIST para id ID #IMPLIED role CDATA #IMPLIED end CDATA #IMPLIED>
<!ENTITY nbsp "&#160;">
]>
<doc><title>T</title><para role='x'>Some <em>big</em> text</para><list>
<item>  </item></list><note/><!--c--><?pi a?><para><![CDATA[x]]></para></doc>
)";

class TagMenus : public EditorTest {
 protected:
  // Goes through a real file and the reader, so the names declared in the DTD reach the registry
  // and the menus. A failed ASSERT here leaves this function, not the test that called it.
  void load(const std::string& document) {
    editor->mainWindow.enable();
    ASSERT_TRUE(editor->reader.readFile(dir.write("d.xml", document), vem::ReadMode::WholeDocument));
    ASSERT_TRUE(editor->state.enabled);
    interp->call({"focus", "-force", text().path()});
    settle();
  }
  void at(const std::string& index) { text().markSet("insert", index); }
  // The index of the first occurrence of s in the text.
  std::string find(const std::string& s) {
    const std::optional<std::string> found = text().find(s, "1.0", "end");
    // Google Test reports the exception as a failure of the test, which then stops before it uses
    // a wrong position.
    if (!found) throw std::runtime_error("not in the text: " + s);
    return *found;
  }
  // Leaves out the newline that Tk keeps at the end of every text widget.
  std::string all() const { return text().get("1.0", "end-1c"); }
  std::string state(const std::string& menu, const std::string& entry) {
    return interp->call({menu, "entrycget", entry, "-state"}).str();
  }
  // Each marked range in brackets: an element with two tags gives its name twice, as in
  // "[em][em]", and with nothing opened the result is empty.
  std::string opened() {
    std::string marked;
    for (const tk::Range& r : text().tagRanges(vem::tag::Open)) marked += "[" + text().get(r.start, r.end) + "]";
    return marked;
  }

  TempDir dir;
};

TEST_F(TagMenus, LessThanPostsTheContentMenuOfTheEnclosingTypeAndALetterInsertsThePair) {
  load(kDoc);
  // This is the gap between "</em>" and the blank, directly inside the para, whose declared
  // content allows em alone.
  at(find(" text"));
  press("less");
  const std::string menu = postedMenu();
  ASSERT_NE(menu, "");
  EXPECT_EQ(menuLabels(menu), (std::vector<std::string>{"em", "-", "^ full menu", "< &lt;", "> type-in", "<empty/>"}));
  key("e");
  EXPECT_EQ(postedMenu(), "");
  EXPECT_NE(all().find("<em>big</em><em></em> text"), std::string::npos) << all();
  // Four characters are the length of "<em>", so the cursor must stand between the new tags.
  EXPECT_EQ(text().index("insert"), text().index(find("<em></em> text") + "+4c"));
  EXPECT_FALSE(editor->tagMenus.GIAct);
  press("Alt-u");
  EXPECT_EQ(all().find("<em></em>"), std::string::npos) << "one undo takes the pair";
}

TEST_F(TagMenus, ATypeWithNoKnownContentOffersEveryElementAndTheDtdGivesDaughtersInModelOrder) {
  load(kDoc);
  const auto record = editor->registry.lookupGI("doc");
  // The registry keeps the order of the content model, while the menu further down lists the same
  // names sorted.
  EXPECT_EQ(record->daughters, (std::vector<std::string>{"title", "para", "list", "note"}));
  // One character on is just after the T, still inside the title.
  at(find("T<") + "+1c");
  press("less");
  EXPECT_EQ(postedMenu(), editor->popups.allGIs->path()) << "title has no element content";
  key("Escape");
  EXPECT_EQ(postedMenu(), "");
  at(find("<list>"));
  press("less");
  const std::string menu = postedMenu();
  EXPECT_EQ(menuLabels(menu), (std::vector<std::string>{"list", "note", "para", "title", "-", "^ full menu", "< &lt;",
                                                     "> type-in", "<empty/>"}));
}

TEST_F(TagMenus, EscapeClearsWhatIsPendingAndEmptyFormIsForTheNextChoiceOnly) {
  load(kDoc);
  at(find(" text"));
  const std::string before = all();
  press("less");
  key("slash");  // "<empty/>" posts the same menu again, for the empty form
  EXPECT_TRUE(editor->tagMenus.shortEmptyPending());
  // The last entry is "<empty/>" itself, which cannot be chosen again while the empty form is
  // already pending.
  EXPECT_EQ(state(postedMenu(), "end"), "disabled");
  key("Escape");
  settle();
  EXPECT_EQ(postedMenu(), "");
  EXPECT_FALSE(editor->tagMenus.shortEmptyPending());
  EXPECT_FALSE(editor->tagMenus.GIAct);
  EXPECT_EQ(all(), before);
  // Had Escape left the empty form pending, this choice would put in "<em/>" and not a pair.
  press("less");
  key("e");
  EXPECT_NE(all().find("<em></em> text"), std::string::npos) << "an ordinary pair after the empty form was dropped";

  // Between the blank and the word, so the new element separates them and cannot be confused with
  // the pair put in before.
  at(find(" text") + "+1c");
  press("less");
  key("slash");
  key("e");
  EXPECT_NE(all().find(" <em/>text"), std::string::npos) << all();
}

TEST_F(TagMenus, TheFullMenuKeepsTheActionAndTheRestrictionsOfTheContentMenu) {
  load(kDoc);
  at(find(" text"));
  press("less");
  const std::string content = postedMenu();
  key("asciicircum");
  EXPECT_EQ(postedMenu(), editor->popups.allGIs->path());
  EXPECT_EQ(state(postedMenu(), "end"), "normal") << "comments may go in content";
  // The content menu would not offer item in a para. That the pair still lands at the cursor shows
  // that the waiting action passed from one menu to the other.
  key("i");  // item, by its letter in the whole element menu
  EXPECT_NE(all().find("<item></item> text"), std::string::npos) << all();
}

TEST_F(TagMenus, AmpersandPostsTheEntityMenuAndTheChosenReferenceGoesIn) {
  load(kDoc);
  at(find(" text"));
  press("ampersand");
  ASSERT_EQ(postedMenu(), editor->popups.allEnts->path());
  EXPECT_EQ(menuLabels(postedMenu()).front(), "&nbsp;");
  // The name comes from the entity declared in the DTD, and the reference goes in with its "&" and
  // ";" around it.
  key("n");
  EXPECT_NE(all().find("</em>&nbsp; text"), std::string::npos) << all();
  EXPECT_TRUE(editor->markup.hasTag(find("&nbsp;"), vem::tag::EntRef));
}

// Tab opens the item at or around the cursor: which menu comes up and
// what "!OPEN" marks.
TEST_F(TagMenus, TabOpensTheItemAtOrAroundTheCursor) {
  load(kDoc);
  // The last field is the expected state of the toggleEmpty entry; null leaves it unchecked, as
  // for the cases that post another menu.
  struct Case {
    const char* name;
    std::string cursor, menu, marked;
    const char* toggleEmpty;
  };
  const auto& p = *editor->popups.tagOpr;
  // At "Some" the em that follows in the para is opened, but after the last child it is the para
  // itself. An empty form has one name to mark, so note appears once, and comments and CDATA
  // sections have their delimiters marked. The toggleEmpty entry is disabled for elements with
  // text in them and enabled for the item that holds just white space.
  const Case cases[] = {
      {"in an attribute value", find("x'>Some"), editor->popups.attrOpr->path(), "[ role='x']", nullptr},
      {"before a child", find("Some"), p.path(), "[em][em]", "disabled"},
      {"after the last child", find(" text"), p.path(), "[para][para]", "disabled"},
      {"white space only inside", find("  </item>"), p.path(), "[item][item]", "normal"},
      {"just after an empty form", find("<!--"), p.path(), "[note]", "normal"},
      {"on a comment", find("c--"), editor->popups.OOBOpr->path(), "[!--][--]", nullptr},
      {"on a PI", find(" a?"), p.path(), "[?pi][?]", "normal"},
      {"in a CDATA section", find("x]]"), editor->popups.OOBOpr->path(), "[![CDATA[][]]]", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    at(c.cursor);
    press("Tab");
    EXPECT_EQ(postedMenu(), c.menu);
    EXPECT_EQ(opened(), c.marked);
    if (c.toggleEmpty) {
      EXPECT_EQ(state(p.path(), p.entry("toggleEmpty")), c.toggleEmpty);
    }
    // Closes the menu so that the next case starts with nothing opened.
    key("Escape");
    EXPECT_EQ(opened(), "") << "a menu closed without a choice ends the opened state";
    EXPECT_FALSE(editor->tagMenus.openedTag);
  }
}

// The attribute menu of the opened element offers the attributes that an
// operation can take: absent ones to add, present ones to delete.
TEST_F(TagMenus, TheAttributeMenuEnablesTheNamesTheOperationCanTake) {
  load(kDoc);
  std::vector<std::string> chosen;
  // Stands in for an attribute operation: it records the name and reports success without touching
  // the document.
  const auto take = [&](const std::string& name) {
    chosen.push_back(name);
    return vem::AttrResult::Done;
  };
  at(find("x'>Some"));
  press("Tab");
  ASSERT_EQ(postedMenu(), editor->popups.attrOpr->path());
  editor->tagMenus.postAttrMenu(take, false);
  const std::string menu = postedMenu();
  EXPECT_EQ(menuLabels(menu), (std::vector<std::string>{"end", "id", "role", "-", "> type-in"}));
  // Tk reads "end" as the index of the last entry, which here is "> type-in". The attribute of
  // that name is therefore asked for by its number.
  EXPECT_EQ(state(menu, "0"), "normal") << "\"end\" is found by its name";
  EXPECT_EQ(state(menu, "2"), "disabled") << "role is present";
  EXPECT_EQ(state(menu, "end"), "normal");
  key("i");
  EXPECT_EQ(chosen, std::vector<std::string>{"id"});
  EXPECT_EQ(opened(), "") << "Done closes the opened tag";

  at(find("]]></para>") + "+3c");  // in the second para, which has no attributes
  press("Tab");
  key("a");  // open attr
  ASSERT_EQ(postedMenu(), editor->popups.attrOpr->path());
  const int bells = vem::bellCount();
  // With true the menu is for deleting. This para has no attribute to offer, so the bell rings and
  // the opened state ends.
  editor->tagMenus.postAttrMenu(take, true);
  EXPECT_EQ(vem::bellCount(), bells + 1) << "nothing there to delete";
  EXPECT_FALSE(editor->tagMenus.openedTag);
}

// An attribute read with one quote keeps it when the preference changes to
// the other: it is still found, its value still ends at its own quote, and
// only that quote is turned into a reference in it.
TEST_F(TagMenus, AttributesKeepTheirQuoteAfterThePreferenceChanges) {
  load(kDoc);
  // Changed after loading, so the document still has single quotes while the preference asks for
  // double ones.
  editor->settings.attrQuote = "\"";
  editor->settings.attrEnt = "quot";
  const std::string before = all();
  at(find("x'>Some"));
  press("Tab");
  ASSERT_EQ(postedMenu(), editor->popups.attrOpr->path());
  key("a");  // add attr
  EXPECT_EQ(state(postedMenu(), "2"), "disabled") << "role is present";
  // The menu entry is disabled, so the operation is called directly with the name, as the prompt
  // would pass it on.
  EXPECT_EQ(editor->attributeOps.doAttrAdd("role"), vem::AttrResult::Done) << "typed in";
  key("Escape");
  EXPECT_EQ(interp->call({editor->messages.noticew, "cget", "-text"}).str(), "Can't add role, already there!");
  EXPECT_EQ(all(), before);

  at(find("x'>Some"));
  // Typed before the x. The apostrophe would end this value and becomes a reference, while the
  // double quote is harmless here and stays as it is.
  for (const char* typed : {"apostrophe", "quotedbl", "y"}) press(typed);
  EXPECT_NE(all().find("role='&apos;\"yx'>"), std::string::npos) << all();
  // The first Right passes the x; the second passes the quote and the ">" together, to the start
  // of the content.
  press("Right");
  press("Right");
  EXPECT_EQ(text().index("insert"), text().index(find("'>Some") + "+2c")) << "Right passes the closing quote";

  at(find("para role") + "+5c");
  press("Tab");
  key("a");
  editor->attributeOps.doAttrDel("role");
  // The blank before the attribute must go with it.
  EXPECT_NE(all().find("<para>Some"), std::string::npos) << all();
  const std::string deleted = all();
  editor->runCommand("undo");
  EXPECT_NE(all().find("<para role='&apos;\"yx'>Some"), std::string::npos) << "it comes back with its own quote";
  press("Control-y");
  EXPECT_EQ(all(), deleted) << "and goes again";
}

TEST_F(TagMenus, ClearTagMemoryEmptiesTheMenusAndLessThanBringsTheEnclosingNameBack) {
  load(kDoc);
  press("Alt-m");
  // A separator in first place means that no names are left above it.
  EXPECT_EQ(menuLabels(editor->popups.allGIs->path()).front(), "-");
  EXPECT_EQ(menuLabels(editor->popups.allEnts->path()).front(), "-");
  at(find("Some"));
  // The cursor is in the para, whose content is no longer known, so the menu of all elements comes
  // up with the enclosing type's name back in it.
  press("less");
  EXPECT_EQ(postedMenu(), editor->popups.allGIs->path());
  EXPECT_EQ(menuLabels(postedMenu()).front(), "para");
  key("Escape");
}

// The type-in entries open the prompt strip; what is typed there goes to
// the action that was waiting, and names not yet known become known.
TEST_F(TagMenus, TypedNamesGoWhereAChosenNameWouldAndBecomeKnown) {
  load(kDoc);
  const std::string prompt = editor->prompts.genEntry->entry.path();
  at(find(" text"));
  press("less");
  key("greater");  // "> type-in"
  ASSERT_EQ(interp->call({"focus"}).str(), prompt);
  EXPECT_EQ(interp->call({editor->prompts.genEntry->promptLabel, "cget", "-text"}).str(), "Element type:");
  // Keysyms, not characters: "period" and "minus" type "." and "-", which makes the name "b.-".
  keys({"b", "period", "minus", "Return"});  // "-" goes in, but not first
  EXPECT_NE(all().find("<b.-></b.-> text"), std::string::npos) << all();
  // The typed name is now among the daughters of para, the type around the cursor, so its content
  // menu can offer it.
  const auto& daughters = editor->registry.lookupGI("para")->daughters;
  EXPECT_NE(std::find(daughters.begin(), daughters.end(), "b.-"), daughters.end());
  EXPECT_EQ(interp->call({"focus"}).str(), text().path());

  const std::string before = all();
  press("less");
  key("greater");
  // Escape in the prompt must drop both the typed letter and the element that was waiting for a
  // name.
  keys({"z", "Escape"});
  EXPECT_EQ(all(), before);
  EXPECT_FALSE(editor->tagMenus.GIAct) << "a cancelled prompt drops the pending element";

  press("ampersand");
  key("numbersign");  // "#[nums]"
  // The prompt for numbers refuses the "a", which leaves 233.
  keys({"a", "2", "3", "3", "Return"});
  EXPECT_NE(all().find("&#233;"), std::string::npos) << "a letter is no digit";
  press("ampersand");
  key("minus");  // "type-in"
  keys({"f", "o", "o", "Return"});
  EXPECT_NE(all().find("&foo;"), std::string::npos);
  // A typed entity name is remembered for the menu, but a character reference is not an entity and
  // stays out of the list.
  const auto& known = editor->registry.allEnt();
  EXPECT_NE(std::find(known.begin(), known.end(), "foo"), known.end());
  EXPECT_EQ(std::find(known.begin(), known.end(), "#233"), known.end());
}

// "<?pi?>" waits for the target, then puts the cursor after it.
TEST_F(TagMenus, ANewProcessingInstructionAsksForItsTargetFirst) {
  load(kDoc);
  at(find("T<") + "+1c");
  press("less");  // title has no element content: the whole element menu
  // Must be arranged before the key below, which does not return until the prompt is answered; the
  // event loop that runs during that wait sends these keys.
  later([this] { keys({"x", "y", "Return"}); });  // into the prompt, while it waits
  key("question");
  EXPECT_NE(all().find("<title>T<?xy ?></title>"), std::string::npos) << all();
  // Five characters cover "<?xy " with its blank, so the cursor is where the data begins, just
  // before "?>".
  EXPECT_EQ(text().index("insert"), text().index(find("<?xy") + "+5c"));
  press("a");
  EXPECT_NE(all().find("<?xy a?>"), std::string::npos) << "what is typed next is the PI's data, not its target";
}

// What the prompts let through may still not be a name, a character XML
// allows or a target of one's own: it is refused with a message, and
// nothing goes in.
TEST_F(TagMenus, TypedTextThatWouldMakeTheDocumentMalformedIsRefused) {
  load(kDoc);
  struct Case {
    const char* menuKey;  // in the menu "<" or "&" posts
    std::string opener;
    std::vector<std::string> typed;
    std::string message;
  };
  // The first two names begin with a digit. Character 12 is a control character that XML 1.0 does
  // not allow, and FFFFFFFF lies far beyond 10FFFF, the last Unicode code point.
  const Case cases[] = {
      {"greater", "less", {"1", "a"}, "Not an XML name: 1a"},
      {"minus", "ampersand", {"2", "x"}, "Not an XML name: 2x"},
      {"numbersign", "ampersand", {"1", "2"}, "Not an XML character: &#12;"},
      {"x", "ampersand", {"F", "F", "F", "F", "F", "F", "F", "F"}, "Not an XML character: &#xFFFFFFFF;"},
  };
  const std::string before = all();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    at(find(" text"));
    press(c.opener);
    key(c.menuKey);
    for (const std::string& k : c.typed) key(k);
    key("Return");
    // Each refusal leaves the text as it was, so one loaded document serves all the cases.
    EXPECT_EQ(all(), before);
    EXPECT_EQ(interp->call({editor->messages.noticew, "cget", "-text"}).str(), c.message);
    EXPECT_FALSE(editor->tagMenus.GIAct);
  }
  at(find("T<") + "+1c");
  press("less");
  // XML reserves the target "xml" in any mix of capitals, which is why this spelling is tried.
  later([this] { keys({"X", "m", "L", "Return"}); });
  key("question");
  EXPECT_EQ(all(), before);
  EXPECT_EQ(interp->call({editor->messages.noticew, "cget", "-text"}).str(), "Reserved PI target: XmL");
}

TEST_F(TagMenus, LessThanAfterTheEmptyFormLeavesTheNextElementAPair) {
  load(kDoc);
  at(find(" text"));
  press("less");
  key("slash");  // "<empty/>"
  // Choosing the reference uses up the menu without making an element. The pending empty form must
  // end with it, or the em chosen below would come out as "<em/>".
  key("less");   // "< &lt;" instead
  EXPECT_NE(all().find("</em>&lt; text"), std::string::npos) << all();
  press("less");
  key("e");
  EXPECT_NE(all().find("&lt;<em></em> text"), std::string::npos) << all();
}

TEST_F(TagMenus, TabTwiceGoesToTheAttributesAndTheKeyboardStaysWithTheMenus) {
  load(kDoc);
  at(find("Some"));
  press("Tab");
  // Sent with key and not press, because press would first give the focus back to the text, and
  // the menu would not get this Tab.
  key("Tab");
  EXPECT_EQ(postedMenu(), editor->popups.attrOpr->path());
  EXPECT_EQ(interp->call({"focus"}).str(), editor->popups.attrOpr->path());
  key("Escape");
  EXPECT_EQ(postedMenu(), "");
  EXPECT_EQ(interp->call({"focus"}).str(), text().path());
}

TEST_F(TagMenus, AProcessingInstructionHasNoAttributesToOpen) {
  load(kDoc);
  const std::string before = all();
  at(find(" a?"));
  press("Tab");
  const int bells = vem::bellCount();
  // The menu for a PI is the same one as for elements, so this entry can be chosen; it must ring
  // once, close the menu and end the opened state.
  key("a");  // open attr
  EXPECT_EQ(vem::bellCount(), bells + 1);
  EXPECT_EQ(postedMenu(), "");
  EXPECT_EQ(opened(), "");
  EXPECT_EQ(all(), before);
}

TEST_F(TagMenus, TabInAnEmptyDocumentOnlyRingsTheBell) {
  // Enabled without loading anything, so there is no tag at or around the cursor to open.
  editor->mainWindow.enable();
  interp->call({"focus", "-force", text().path()});
  const int bells = vem::bellCount();
  press("Tab");
  EXPECT_EQ(vem::bellCount(), bells + 1);
  // The bell must come from the command itself and not from an error caught and shown as a
  // message.
  EXPECT_EQ(interp->call({editor->messages.noticew, "cget", "-text"}).str().find("VEM error"), std::string::npos);
}

// The right button's release puts the cursor at the nearest gap and opens
// the tag there, as Tab does.
TEST_F(TagMenus, ReleasingTheRightButtonOpensTheTagUnderThePointer) {
  load(kDoc);
  settle();
  // The box of the "i" in "big" as x, y, width and height; there is none when the character is not
  // on the screen.
  const std::optional<tk::BBox> box = text().bbox(find("big") + "+1c");
  ASSERT_TRUE(box);
  // One pixel into the "i" and halfway down its line, so the nearest gap is the one between "b"
  // and "i", inside the em.
  const int x = (*box)[0] + 1, y = (*box)[1] + (*box)[3] / 2;
  // The same point in screen coordinates, which the event carries along with those relative to the
  // widget.
  const int rootX = text().rootX() + x, rootY = text().rootY() + y;
  interp->call({"event", "generate", text().path(), "<ButtonRelease-3>", "-x", x, "-y", y, "-rootx", rootX,
                "-rooty", rootY});
  settle();
  EXPECT_EQ(postedMenu(), editor->popups.tagOpr->path());
  EXPECT_EQ(opened(), "[em][em]");
  key("Escape");
}

}  // namespace
}  // namespace vemtest
