// Keys through the text's real bindings: which command each key reaches in
// each scheme, typing, Return, Control+j and the deletion keys.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "model/bell.h"
#include "tests/support/editor_document.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

// Sends keys, clicks and wheel turns to the text widget through its Tk bindings and checks what
// reaches the document. A test loads a document, places the cursor with at(), presses keys and
// reads back the text, tags, cursor, selection, bell count or notice. The setting unixKeys picks
// the Emacs or the Windows scheme, but the widget follows it only once bindTextKeys() has run. An
// edit that would break the markup shows as an unchanged document with a bell, in some cases with
// a message too. The second fixture builds on the first for cursor motion and selection.
class Keys : public EditorTest {
 protected:
  void load(const std::string& document) { loadForKeys(document); }
  void type(const std::string& chars) {
    // Tk names a key event by its keysym. A letter or digit is its own keysym, but a space or a
    // punctuation mark needs its name, so a test that types a new mark has to add it here.
    static const std::map<char, std::string> kKeysyms = {
        {' ', "space"}, {'<', "less"}, {'&', "ampersand"}, {'\'', "apostrophe"}, {'-', "minus"},
        {']', "bracketright"}, {'>', "greater"}, {'?', "question"}};
    for (char c : chars) press(kKeysyms.contains(c) ? kKeysyms.at(c) : std::string(1, c));
  }
  // Moves the insert mark directly, without the editor's motion commands, so a test can start from
  // a place those commands might not stop at.
  void at(const std::string& index) { text().markSet("insert", index); }
  std::string all() const { return text().get("1.0", "end-1c"); }
  std::string shown() const { return interp->call({editor->messages.noticew, "cget", "-text"}).str(); }
  // Bells rung by what f does.
  int bellsOf(const std::function<void()>& f) {
    // The bell count is a running total, so only the difference around the call belongs to f.
    const int before = vem::bellCount();
    f();
    return vem::bellCount() - before;
  }
};

// The command each key reaches, written out from the key tables ("" for a
// menu key that Tk's own binding handles, "-" for no binding): a fresh
// start in each scheme, and a switch to it from the other, bind the same.
TEST_F(Keys, EachKeyReachesItsCommandInEachSchemeAndASwitchLeavesAFreshStartsBindings) {
  using Table = std::map<std::string, std::string>;
  // The percent fields stand here as they are, because bind returns a script as it was stored; Tk
  // fills in the pointer position or the character only when an event fires.
  const Table common = {
      {"<1>", "button1 %X %Y"}, {"<B1-Motion>", "button1move %X %Y"}, {"<ButtonRelease-1>", "button1up"},
      {"<Shift-Button-1>", "button1shift %X %Y"}, {"<Double-1>", "button1double"}, {"<Triple-1>", "button1triple"},
      {"<ButtonRelease-3>", "button3 %X %Y"}, {"<Button-4>", "wheelUp"}, {"<Button-5>", "wheelDown"},
      {"<Control-Button-4>", "fontUp"}, {"<Control-Button-5>", "fontDown"}, {"<KeyPress>", "insertMaybe %A"}, {"<Return>", "insertCRMaybe"},
      {"<space>", "insertSpaceAndFill"}, {"<Delete>", "deleteMaybe"}, {"<BackSpace>", "backMaybe"},
      {"<Right>", "rightMaybe"}, {"<Control-Right>", "rightWord"}, {"<Shift-Right>", "changeRight"},
      {"<Shift-Control-Right>", "changeRightWord"}, {"<Left>", "leftMaybe"}, {"<Control-Left>", "leftWord"},
      {"<Shift-Left>", "changeLeft"}, {"<Shift-Control-Left>", "changeLeftWord"}, {"<Up>", "upMaybe"},
      {"<Shift-Up>", "changeUp"}, {"<Down>", "downMaybe"}, {"<Shift-Down>", "changeDown"},
      {"<Prior>", "pageUpMaybe"}, {"<Shift-Prior>", "changeUpMaybe"}, {"<Next>", "pageDownMaybe"},
      {"<Shift-Next>", "changeDownMaybe"}, {"<End>", "eol"}, {"<Home>", "bol"}, {"<Shift-End>", "changeEol"},
      {"<Shift-Home>", "changeBol"}, {"<Control-Home>", "docStart"}, {"<Control-End>", "docEnd"},
      {"<Shift-Control-Home>", "changeDocStart"}, {"<Shift-Control-End>", "changeDocEnd"}, {"<Tab>", "openTag"},
      {"<Control-j>", "nlAndIndent"},
      {"<Meta-a>", "saveAs"}, {"<Alt-a>", "saveAs"}, {"<Alt-c>", "setProcCom %X %Y"}, {"<Alt-i>", "doInsertMenu"},
      {"<Alt-m>", "memClear"}, {"<Alt-n>", "newDoc"}, {"<Meta-o>", "openDoc"}, {"<Alt-p>", "postPref"},
      {"<Alt-q>", "stop"}, {"<Alt-r>", "procFile"}, {"<Meta-s>", "saveDoc"}, {"<Alt-u>", "undo"},
      {"<Alt-x>", "toggleWrap"}, {"<Meta-z>", "setFontSize %X %Y"}, {"<Alt-KeyPress-less>", "wrapMaybe"},
      {"<Meta-comma>", "wrapMaybe"}, {"<Control-quoteleft>", "nextError"},
      {"<Meta-Control-quoteleft>", "killError"}, {"<Alt-e>", ""}, {"<Alt-t>", ""}, {"<Alt-l>", ""},
      {"<Alt-h>", ""}};
  // Both schemes start from the common keys. Inserting into a map leaves an existing entry alone,
  // so a key listed in the common table keeps that command and cannot be given another one further
  // down.
  Table windows = common, emacs = common;
  windows.insert({{"<Control-c>", "copyMaybe"}, {"<Control-x>", "cutMaybe"}, {"<Control-v>", "pasteMaybe"},
                  {"<Control-f>", "dosSearch"}, {"<Control-g>", "dosSearchAgain"}, {"<Meta-BackSpace>", "delWordBack"},
                  {"<Alt-BackSpace>", "delWordBack"}, {"<Meta-Delete>", "delWord"}, {"<Alt-Delete>", "delWord"},
                  {"<Alt-f>", ""}, {"<Control-n>", "newDoc"}, {"<Control-o>", "openDoc"}, {"<Control-s>", "saveDoc"},
                  {"<Control-Shift-S>", "saveAs"}, {"<Control-q>", "stop"}, {"<Control-z>", "undo"},
                  {"<Control-a>", "selectAll"}, {"<Control-y>", "redo"}, {"<Control-Shift-Z>", "redo"},
                  {"<Control-h>", "findReplace"}});
  // These keys have a command in the Emacs scheme only. Listing them as unbound catches a binding
  // that the switch to the Windows scheme fails to take away.
  for (const char* unbound : {"<<PasteSelection>>", "<Control-space>", "<Control-b>", "<Meta-b>", "<Alt-b>",
                              "<Control-d>", "<Meta-d>", "<Alt-d>", "<Control-e>", "<Meta-f>", "<Control-p>",
                              "<Control-r>", "<Meta-v>", "<Alt-v>", "<Control-w>", "<Meta-w>", "<Alt-w>",
                              "<Control-question>"})
    windows.insert({unbound, "-"});
  emacs.insert({{"<<PasteSelection>>", "button2action"}, {"<Control-space>", "setAnchor"}, {"<Control-a>", "bol"},
                {"<Control-b>", "leftMaybe"}, {"<Alt-b>", "leftWord"}, {"<Meta-b>", "leftWord"},
                {"<Control-d>", "ctldMaybe"}, {"<Alt-d>", "delWord"}, {"<Meta-d>", "delWord"}, {"<Control-e>", "eol"},
                {"<Control-f>", "rightMaybe"}, {"<Meta-f>", "rightWord"}, {"<Alt-f>", "rightWord"},
                {"<Control-g>", "clearSel"}, {"<Control-n>", "downMaybe"}, {"<Control-p>", "upMaybe"},
                {"<Control-s>", "search"}, {"<Control-r>", "searchBack"}, {"<Control-v>", "pageDownMaybe"},
                {"<Meta-v>", "pageUpMaybe"}, {"<Alt-v>", "pageUpMaybe"}, {"<Control-w>", "cutMaybe"},
                {"<Meta-w>", "copyMaybe"}, {"<Alt-w>", "copyMaybe"}, {"<Control-y>", "pasteMaybe"},
                {"<Meta-BackSpace>", "delWordBack"}, {"<Meta-Delete>", "delWordBack"},
                {"<Alt-BackSpace>", "delWordBack"}, {"<Alt-Delete>", "delWordBack"}, {"<Control-c>", "-"},
                {"<Control-x>", "-"}, {"<Control-o>", "-"}, {"<Control-q>", "-"}, {"<Control-z>", "-"},
                {"<Control-Shift-S>", "-"}, {"<Control-question>", "redo"}, {"<Control-Shift-Z>", "-"},
                {"<Alt-percent>", "findReplace"}, {"<Control-h>", "-"}});
  load("<r>x</r>");
  // Collects every sequence bound on the widget with its script, so the comparison after a switch
  // also notices keys that neither table lists.
  const auto bound = [this] {
    std::map<std::string, std::string> all;
    for (const tk::Obj& key : interp->call({"bind", text().path()}).elements())
      all[key.str()] = interp->call({"bind", text().path(), key}).str();
    return all;
  };
  std::map<bool, std::map<std::string, std::string>> fresh;
  for (bool unix : {false, true}) {
    editor->settings.unixKeys = unix;
    editor->mainWindow.bindTextKeys();
    if (!fresh.contains(unix)) fresh[unix] = bound();
    const char* copyKey = unix ? "M-w" : "Ctrl+c";
    EXPECT_EQ(interp->call({".menubar.edit", "entrycget", 3, "-accelerator"}).str(), copyKey);
    for (const auto& [key, command] : unix ? emacs : windows) {
      const std::string script = interp->call({"bind", text().path(), key}).str();
      // A key left to a menu has a single space as its script, which does nothing but still counts
      // as a binding. Without it Tk would choose the general KeyPress binding for that key, and
      // insertMaybe would run. An unbound key gives an empty string.
      const std::string expected = command == "-" ? "" : command.empty() ? " " : "vem::key " + command;
      EXPECT_EQ(script, expected) << key << (unix ? " Emacs" : " Windows");
    }
  }
  // The loop above ended in the Emacs scheme, so the first round here switches back to Windows and
  // the second to Emacs again. Leftovers of the other scheme would make the maps differ.
  for (bool unix : {false, true}) {  // back from the other scheme
    editor->settings.unixKeys = unix;
    editor->mainWindow.bindTextKeys();
    EXPECT_EQ(bound(), fresh[unix]) << (unix ? "Emacs" : "Windows");
  }
}

TEST_F(Keys, TypedCharactersGoInAsContentAndUndoAsOneStep) {
  load("<r>ab</r>");
  // Column 4 lies between a and b. The three typed characters take columns 4 to 6, which puts the
  // cursor at 7, and one undo has to remove all three.
  at("1.4");
  type("x y");
  EXPECT_EQ(all(), "<r>ax yb</r>");
  EXPECT_EQ(text().tagNames("1.5"), std::vector<std::string>{}) << "content carries no layout tag";
  EXPECT_EQ(text().index("insert"), "1.7");
  press("Alt-u");
  EXPECT_EQ(all(), "<r>ab</r>");
}

TEST_F(Keys, MarkupCharactersNeverEnterAsSuch) {
  struct Case {
    std::string document, at, typed, result;
    int bells;
    std::string message;
  };
  // Columns count from the start of the line, with the start tag r in columns 0 to 2. In the case
  // with ]]a the brackets are columns 3 and 4, so a > typed at 1.5 would complete the forbidden
  // ]]>.
  const Case cases[] = {
      {"<r k='v'/>", "1.6", "<", "<r k='&lt;v'/>", 0, ""},              // in a value: a reference
      {"<r k='v'/>", "1.6", "'", "<r k='&apos;v'/>", 0, ""},
      {"<r>a</r>", "1.4", "'", "<r>a'</r>", 0, ""},                     // outside a value: content
      {"<r>]]a</r>", "1.5", ">", "<r>]]a</r>", 1, "]]> not allowed anywhere -- use an entity"},
      {"<r><!--a-b--></r>", "1.8", "-", "<r><!--a-b--></r>", 1, ""},   // would make "--"
      {"<r><!--ab--></r>", "1.9", "-", "<r><!--ab--></r>", 1, ""},     // before the close delimiter
      {"<r><![CDATA[a]]]></r>", "1.16", "]", "<r><![CDATA[a]]]></r>", 1, ""},
      {"<r><?pi a>b?></r>", "1.9", "?", "<r><?pi a>b?></r>", 1, ""},   // would make "?>"
      {"<r><?pi a?b?></r>", "1.10", ">", "<r><?pi a?b?></r>", 1, ""},
      {"<r><?pi ab?></r>", "1.9", "-", "<r><?pi a-b?></r>", 0, ""},
  };
  for (const Case& c : cases) {
    load(c.document);
    at(c.at);
    // Empties the notice line first, so that a message checked below can only come from this case.
    interp->call({editor->messages.noticew, "configure", "-text", ""});
    EXPECT_EQ(bellsOf([&] { type(c.typed); }), c.bells) << c.document << " " << c.typed;
    EXPECT_EQ(all(), c.result) << c.document << " " << c.typed;
    if (!c.message.empty()) {
      EXPECT_EQ(shown(), c.message);
    }
  }
}

TEST_F(Keys, ACharacterTypedOverASelectionUndoesInOneStep) {
  load("<r>abcd</r>");
  // Selects b and c. Typing over them is a deletion and an insertion, and the log must hold the
  // two as one step, or the first undo would bring back only part of the text.
  text().tagAdd("sel", "1.4", "1.6");
  at("1.6");
  type("x");
  ASSERT_EQ(all(), "<r>axd</r>");
  press("Alt-u");
  EXPECT_EQ(all(), "<r>abcd</r>");
  EXPECT_EQ(editor->undoLog.size(), 0) << "one step";
}

// Where no character reference can stand, a character the declared
// encoding lacks is said once to be one Save will refuse.
TEST_F(Keys, ACharacterTheEncodingLacksTypedInACommentIsSaidOnce) {
  // Puts a fixed answer in place of the document's own declaration, so the test needs no file that
  // declares an encoding.
  editor->typing.declaredEncoding = [] { return std::optional<std::string>("ISO-8859-1"); };
  load("<r><!--c--></r>");
  at("1.7");
  interp->call({editor->messages.noticew, "configure", "-text", ""});
  editor->typing.insertMaybe("\u00e9");
  EXPECT_EQ(shown(), "") << "Latin-1 has it";
  // The euro sign is not in ISO-8859-1, and a comment cannot hold a character reference in its
  // place. It goes in all the same; the notice only warns about saving.
  editor->typing.insertMaybe("\u20ac");
  EXPECT_EQ(shown(), "\u20ac cannot be written in ISO-8859-1 in a comment, processing instruction or CDATA section: "
                     "Save will refuse it there");
  // Clears the first warning, so that silence after the second euro sign shows that it was not
  // repeated.
  interp->call({editor->messages.noticew, "configure", "-text", ""});
  editor->typing.insertMaybe("\u20ac");
  EXPECT_EQ(shown(), "") << "once";
  EXPECT_EQ(all(), "<r><!--\u00e9\u20ac\u20acc--></r>");
}

TEST_F(Keys, ReturnInAValueIsALineFeedReference) {
  load("<r k='ab'/>");
  // Column 7 lies between a and b. A plain newline in an attribute value would be read back as a
  // space under XML's rules, while the reference keeps it a line feed. Its five characters fill
  // columns 7 to 11.
  at("1.7");
  press("Return");
  EXPECT_EQ(all(), "<r k='a&#10;b'/>");
  EXPECT_EQ(text().tagRanges("!ENTREF"), (std::vector<tk::Range>{{"1.7", "1.12"}}));
}

TEST_F(Keys, ReferencesTypedInAValueAreTaggedAsReferences) {
  load("<r k='v'/>");
  at("1.6");
  type("<");
  // The typed character becomes a reference of four characters, so the tag must run from column 6
  // up to 10.
  EXPECT_EQ(text().tagRanges("!ENTREF"), (std::vector<tk::Range>{{"1.6", "1.10"}}));
}

TEST_F(Keys, ReturnAddsANewlineAndControlJIndentsUnderTheEnclosingElement) {
  load("<r>\n    <s>ab</s>\n</r>");  // s starts at column 4
  at("2.8");                          // between a and b
  press("Return");
  EXPECT_EQ(text().get("2.0", "4.0"), "    <s>a\nb</s>\n");
  // Takes the newline from Return back out, so that Control+j starts from the same line and
  // column.
  press("Alt-u");
  at("2.8");
  press("Control-j");
  // The start tag of s stands at column 4, so its content is indented by five spaces. Before the
  // end tag, the next Control+j uses four and lines the two tags up.
  EXPECT_EQ(text().get("3.0", "4.0"), "     b</s>\n");  // content: one column deeper
  at("3.6");                                            // just before the end tag
  press("Control-j");
  EXPECT_EQ(text().get("3.0", "5.0"), "     b\n    </s>\n");  // under its start tag
}

TEST_F(Keys, DeletionStopsAtMarkupAndTakesReferencesWhole) {
  struct Case {
    std::string document, at, key, result;
    int bells;
    std::string message;
  };
  // In the case of two references in a row, the first fills columns 3 to 7 and the second begins
  // at 8, where Delete takes only that one. In a-x-b, removing x would join two hyphens. Removing
  // the a of a-b leaves a single hyphen followed by b, which a comment may begin with.
  const Case cases[] = {
      {"<r>ab</r>", "1.5", "Delete", "<r>ab</r>", 1, ""},              // before the end tag's "<"
      {"<r>ab</r>", "1.3", "BackSpace", "<r>ab</r>", 1, ""},           // after the start tag's ">"
      {"<r>ab</r>", "1.4", "Delete", "<r>a</r>", 0, ""},
      {"<r>a&lt;b</r>", "1.8", "BackSpace", "<r>ab</r>", 0, ""},       // the whole reference
      {"<r>&amp;&lt;b</r>", "1.8", "Delete", "<r>&amp;b</r>", 0, ""},  // only the second one
      {"<r>]]x></r>", "1.5", "Delete", "<r>]]x></r>", 1, "deletion would create ]]>: disallowed"},
      {"<r><!--a-x-b--></r>", "1.9", "Delete", "<r><!--a-x-b--></r>", 1, "deletion would create --: disallowed"},
      {"<r><!--a-b--></r>", "1.7", "Delete", "<r><!---b--></r>", 0, ""},  // the first character may go
  };
  for (const Case& c : cases) {
    load(c.document);
    at(c.at);
    EXPECT_EQ(bellsOf([&] { press(c.key); }), c.bells) << c.document << " " << c.key << " at " << c.at;
    EXPECT_EQ(all(), c.result) << c.document << " " << c.key << " at " << c.at;
    if (!c.message.empty()) {
      EXPECT_EQ(shown(), c.message);
    }
  }
}

TEST_F(Keys, WordDeletionTakesAWholeElementAsOneStepButNeverOneTag) {
  load("<r>a<b>x</b>c</r>");
  // The element b fills columns 4 to 11. From just before its start tag the word deletion takes
  // both tags and the x between them, which leaves the document well-formed.
  at("1.4");  // before <b>
  press("Alt-Delete");
  EXPECT_EQ(all(), "<r>ac</r>");
  press("Alt-u");
  EXPECT_EQ(all(), "<r>a<b>x</b>c</r>");
  at("1.8");  // before </b>
  press("Alt-Delete");
  EXPECT_EQ(all(), "<r>a<b>x</b>c</r>");
  // Leaves b highlighted by the editor while the Tk selection is empty. The deletion must look at
  // the place of the cursor and not rely on that highlight.
  editor->cursor.setPointMaybe("1.5");  // b highlighted whole, its selection dropped
  text().tagRemove("sel", "1.0", "end");
  at("1.8");  // before </b>: a step over the highlighted b would take </b> alone
  press("Alt-Delete");
  EXPECT_EQ(all(), "<r>a<b>x</b>c</r>");
}

TEST_F(Keys, WordKeysWhereTheDocumentElementIsAllThereIsChangeNothing) {
  load("<r k='v'/>");  // the cursor stays at 1.0: no content
  // Takes the number of steps already in the log, so that only what the word keys add would show
  // as a difference.
  const int steps = editor->undoLog.size();
  for (const char* key : {"Alt-Delete", "Alt-BackSpace", "Control-Right", "Control-Left", "Shift-Control-Right"})
    press(key);
  EXPECT_EQ(all(), "<r k='v'/>");
  EXPECT_EQ(editor->undoLog.size(), steps);
  // Without any element there is nothing for a word motion to run into. The keys must still come
  // to an end and leave the text empty.
  editor->reader.clear();  // an enabled, empty text, as New makes before its question
  editor->mainWindow.enable();
  for (const char* key : {"Control-Right", "Control-Left", "Alt-Delete", "Alt-BackSpace"}) press(key);
  EXPECT_EQ(all(), "");
}

TEST_F(Keys, ASpaceNeverMakesAnElementMixed) {
  load("<r><a>x</a></r>");
  at("1.3");
  // White space between child elements is not character content, so r must not be registered as
  // mixed after the space. The y typed next is content and does make it mixed.
  press("space");
  EXPECT_EQ(all(), "<r> <a>x</a></r>");
  EXPECT_FALSE(editor->registry.isMixed("r"));
  type("y");
  EXPECT_TRUE(editor->registry.isMixed("r"));
}

TEST_F(Keys, TheDeleteKeyDeletesBackwardInTheEmacsScheme) {
  load("<r>ab</r>");
  editor->settings.unixKeys = true;
  editor->mainWindow.bindTextKeys();
  // With the cursor between a and b, deleting forward would take b. That a goes instead shows the
  // direction in this scheme.
  at("1.4");
  press("Delete");
  EXPECT_EQ(all(), "<r>b</r>");
  // With no binding of their own, such keys fall to the widget's general KeyPress binding. They
  // must ring once each and put no letter into the text.
  for (const char* key : {"Control-c", "Control-x", "Alt-k"})  // not keys of this scheme: the bell
    EXPECT_EQ(bellsOf([&] { press(key); }), 1) << key;
  EXPECT_EQ(all(), "<r>b</r>");
}

// Tab opens the tag instead of moving the focus to the next widget; the
// keyboard comes back to the text when its menu goes.
TEST_F(Keys, TabOpensTheTagAndNeverMovesTheKeyboardToAnotherWidget) {
  load("<r>ab</r>");
  at("1.4");
  press("Tab");
  // The focus moves to the tag menu itself. Escape therefore has to be sent to that menu, and
  // settle() lets Tk finish closing it before the focus is looked at again.
  EXPECT_EQ(interp->call({"focus"}).str(), editor->popups.tagOpr->path());
  interp->call({"event", "generate", editor->popups.tagOpr->path(), "<KeyPress-Escape>"});
  settle();
  EXPECT_EQ(interp->call({"focus"}).str(), text().path());
  EXPECT_EQ(all(), "<r>ab</r>");
}

}  // namespace
}  // namespace vemtest

namespace vemtest {
namespace {

// Adds readers for the cursor and the selection to the key fixture, for tests in which the text
// itself mostly stays the same.
class LineKeys : public Keys {
 protected:
  std::string cursor() const { return text().index("insert"); }
  // Gives the first selected range as start and end with a space between, or an empty string when
  // nothing is selected.
  std::string selection() const {
    const std::vector<tk::Range> ranges = text().tagRanges("sel");
    return ranges.empty() ? "" : ranges.front().start + " " + ranges.front().end;
  }
};

TEST_F(LineKeys, UpAndDownKeepToLineEndsAndToTheFirstTagOfALine) {
  load("<r>\n  <a>xy</a>\n\n  <b>z</b>\n</r>");
  at("4.10");  // the end of "  <b>z</b>"
  press("Up");
  EXPECT_EQ(cursor(), "3.0");
  press("Up");
  EXPECT_EQ(cursor(), "2.11");  // through the empty line, to the end of the line
  load("<r>\n  <a>x</a>\n    <b>z</b>\n</r>");
  at("2.2");  // at the "<" that begins its line
  press("Down");
  EXPECT_EQ(cursor(), "3.4");  // the first character of the next line
}

TEST_F(LineKeys, ShiftRightOverAnEndTagTakesInTheWholeElement) {
  load("<r><s>ab</s>c</r>");
  // The element s fills columns 3 to 11. A selection of the end tag alone would hold half of a
  // pair, so it grows backward to the start tag and forward to column 12.
  at("1.8");  // after b, before </s>
  press("Shift-Right");
  EXPECT_EQ(selection(), "1.3 1.12");
  EXPECT_EQ(cursor(), "1.12");
  EXPECT_EQ(editor->cursor.hrange, (tk::Range{"1.3", "1.12"}));
}

TEST_F(LineKeys, ShiftRightThenShiftLeftLeavesAnEmptySelectionAndTheAnchor) {
  load("<r>abc</r>");
  at("1.4");
  press("Shift-Right");
  EXPECT_EQ(selection(), "1.4 1.5");
  press("Shift-Left");
  EXPECT_EQ(selection(), "");
  // The anchor stays where the selection began, although going back over b has emptied the
  // selection.
  EXPECT_EQ(text().index("anchor"), "1.4");
}

TEST_F(LineKeys, ShiftDownOnTheLastLineSelectsTheWholeDocumentElement) {
  load("<r>\n  <a>x</a>\n</r>");
  at("2.5");  // before x
  press("Shift-Down");
  EXPECT_EQ(selection(), "1.0 3.4");
  EXPECT_EQ(text().index("anchor"), "1.0");
}

TEST_F(LineKeys, HomeAndEndAndPageDownLeaveTheCursorWhereTheKeysSay) {
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "line\n";
  load("<r>" + lines + "</r>");
  at("2.2");
  press("End");
  EXPECT_EQ(cursor(), "2.4");
  press("Home");
  EXPECT_EQ(cursor(), "2.0");
  press("Next");  // scrolls; the cursor stays
  EXPECT_EQ(cursor(), "2.0");
  EXPECT_NE(text().index("@0,0"), "1.0");
}

// Control+Home and Control+End go to the document element's first and last
// places by the motion rules; with Shift the selection grows there and takes
// in whole elements; Control+a in the Windows scheme selects the document
// element. In a document without content they change nothing.
TEST_F(LineKeys, ControlHomeEndAndAGoToTheDocumentsEnds) {
  struct Case {
    std::string document, at, key, cursor, selection;
  };
  // Shift+Control+End from column 4 must take in all of s, at columns 4 to 11, and the b after it,
  // up to the end tag at 13. In the last two cases the plain motion after Control+a has to drop
  // the selection as well as move the cursor.
  const Case cases[] = {
      {"<r>\n  <a>x</a>\n  <b>y</b>\n</r>", "3.5", "Control-Home", "1.3", ""},
      {"<r>\n  <a>x</a>\n  <b>y</b>\n</r>", "2.5", "Control-End", "4.0", ""},
      {"<r>ab<s>c</s>d</r>", "1.14", "Shift-Control-Home", "1.3", "1.3 1.14"},
      {"<r>a<s>c</s>b</r>", "1.4", "Shift-Control-End", "1.13", "1.4 1.13"},
      {"<r>a<s>c</s></r>", "1.4", "Control-a", "1.0", "1.0 1.16"},
      {"<r>a<s>c</s>b</r>", "1.4", "Control-a Control-End", "1.13", ""},
      {"<r>a<s>c</s>b</r>", "1.5", "Control-a Control-Home", "1.3", ""},
  };
  for (const Case& c : cases) {
    load(c.document);
    at(c.at);
    std::istringstream keys(c.key);
    // A case may name several keys with spaces between them; they are pressed one after the other
    // on the same document.
    for (std::string key; keys >> key;) press(key);
    EXPECT_EQ(cursor(), c.cursor) << c.key << " in " << c.document;
    EXPECT_EQ(selection(), c.selection) << c.key << " in " << c.document;
  }
}

// The wheel scrolls three lines a notch and leaves the cursor where it is;
// with Control it steps through the Font Size window's sizes.
TEST_F(LineKeys, TheWheelScrollsTheTextAndWithControlChangesTheFontSize) {
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "line\n";
  load("<r>" + lines + "</r>");
  at("2.0");
  const auto wheel = [this](const char* button) {
    // The position lies just inside the widget, as the pointer would be when the wheel is turned
    // over the text.
    interp->call({"event", "generate", text().path(), button, "-x", 5, "-y", 5});
    settle();
  };
  wheel("<Button-5>");
  EXPECT_EQ(text().index("@0,0"), "4.0");
  wheel("<Button-4>");
  EXPECT_EQ(text().index("@0,0"), "1.0");
  EXPECT_EQ(cursor(), "2.0");
  editor->settings.fontSize = 12;
  wheel("<Control-Button-4>");
  EXPECT_EQ(editor->settings.fontSize, 13);
  wheel("<Control-Button-5>");
  // The second step down passes the size the test began with: 13 goes to 12 and then to 11.
  wheel("<Control-Button-5>");
  EXPECT_EQ(editor->settings.fontSize, 11);
  editor->settings.fontSize = 36;
  wheel("<Control-Button-4>");
  EXPECT_EQ(editor->settings.fontSize, 36) << "the largest size stays";
}

}  // namespace
}  // namespace vemtest
