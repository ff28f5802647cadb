// The Outline window: the rows it shows of a document, opened as a person
// opens them; the row of the cursor's element followed; the same tree as a
// fresh open after each kind of edit; a click on a row taking the cursor to
// its element.
#include <gtest/gtest.h>

#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

const char* const kBook =
    "<book><title>The &amp; Book</title>"
    "<chapter id='c1'><title>One two three four five six seven eight nine</title>"
    "<section xml:id='s1'><title>Intro</title><para>p</para></section></chapter>"
    "<chapter><title>Second <emphasis>chapter</emphasis></title><para>q</para></chapter><!--c--><appendix/></book>";

class OutlineTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    loadForKeys(kBook);
  }
  const std::string& tree() const { return editor->outline.tree; }
  void settled() {
    interp->update();  // the walk and fills begin at idle time
    interp->waitUntil([this] { return !editor->pathStrip.walking() && !editor->outline.filling(); });
  }
  void showOutline() {
    editor->outline.show();
    settled();
  }
  // Opens a row as a click on its indicator does.
  void open(const std::string& item) {
    interp->call({tree(), "focus", item});
    interp->call({tree(), "item", item, "-open", 1});
    interp->call({"event", "generate", tree(), "<<TreeviewOpen>>"});
    settled();
  }
  // Every row opened, from the top down.
  std::vector<std::string> expanded() {
    for (bool more = true; more;) {
      more = false;
      for (const std::string& item : allItems(""))
        if (interp->call({tree(), "exists", item + "~"}).str() == "1") {
          open(item);
          more = true;
          break;
        }
    }
    return editor->outline.rows();
  }
  std::vector<std::string> allItems(const std::string& item) {
    std::vector<std::string> items;
    for (const std::string& child : interp->call({tree(), "children", item}).strings()) {
      items.push_back(child);
      for (const std::string& below : allItems(child)) items.push_back(below);
    }
    return items;
  }
  std::string before(const std::string& what, int chars = 0) const {
    const std::string at = interp->call({text().path(), "search", "--", what, "1.0"}).str();
    return text().index(at + "+" + std::to_string(chars) + "c");
  }
};

TEST_F(OutlineTest, RowsShowTypesIdsAndTitlesAndChildrenComeWhenARowIsOpened) {
  showOutline();
  const std::vector<std::string> top{
      "book \u201cThe & Book\u201d",
      "  title",
      "  chapter #c1 \u201cOne two three four five six seven eight\u2026\u201d",
      "  chapter \u201cSecond chapter\u201d",
      "  appendix",
  };
  EXPECT_EQ(editor->outline.rows(), top);
  const std::string chapter = editor->outline.itemOf(top[2].substr(2));
  interp->call({tree(), "selection", "set", chapter});  // as the keys leave it
  open(chapter);
  EXPECT_EQ(editor->outline.selectedRow(), top[2].substr(2)) << "opening a row leaves the selection where it is";
  std::vector<std::string> opened = top;
  opened.insert(opened.begin() + 3, {"    title", "    section #s1 \u201cIntro\u201d"});
  EXPECT_EQ(editor->outline.rows(), opened);
  EXPECT_EQ(interp->call({tree(), "children", editor->outline.itemOf("appendix")}).str(), "") << "nothing to open";
}

TEST_F(OutlineTest, LabelsReadTitlesAndIdsAsTheTextTheyMake) {
  loadForKeys("<r><a id='it&apos;s'><title>&#233;t&#xE9; &amp; <![CDATA[x <b>y</b>]]><!-- no --></title></a>"
              "<b><p/><title>Late</title></b><c><title/></c></r>");
  showOutline();
  const std::vector<std::string> rows{"r", "  a #it's \u201c\u00e9t\u00e9 & x <b>y</b>\u201d", "  b \u201cLate\u201d",
                                      "  c"};
  EXPECT_EQ(editor->outline.rows(), rows);
}

TEST_F(OutlineTest, TheRowOfTheElementAtTheCursorFollowsIt) {
  showOutline();
  text().markSet("insert", before("p</para>"));
  editor->pathStrip.cursorMayHaveMoved();
  settled();
  EXPECT_EQ(editor->outline.selectedRow(), "para");
  EXPECT_EQ(editor->outline.rows().at(6), "      para");  // book, title, chapter, title, section, title, para
  text().markSet("insert", before("q</para>"));
  editor->pathStrip.cursorMayHaveMoved();
  settled();
  EXPECT_EQ(editor->outline.selectedRow(), "para");
  EXPECT_EQ(interp->call({tree(), "parent", interp->call({tree(), "selection"}).str()}).str(),
            editor->outline.itemOf("chapter \u201cSecond chapter\u201d"));
}

// Each edit through the keys; then the outline, every row opened, is what
// a fresh open of the same text shows.
TEST_F(OutlineTest, AfterEachKindOfEditTheTreeIsThatOfAFreshOpen) {
  const char* const document = "<r><s><p>a</p><p>b</p></s><t>c<u/></t><title>x</title></r>";
  struct Edit {
    const char* name;
    std::function<void()> make;
  };
  const Edit edits[] = {
      {"wrap",
       [&] {
         text().tagAdd("sel", before("<p>a"), before("</s>"));
         press("Alt-less");
         keys({"greater", "d", "i", "v", "Return"});
       }},
      {"unwrap",
       [&] {
         text().markSet("insert", before("s>", 1));
         press("Tab");
         key("u");
       }},
      {"rename",
       [&] {
         text().markSet("insert", before("t>", 1));
         press("Tab");
         key("r");
         keys({"greater", "v", "Return"});
       }},
      {"delete",
       [&] {
         editor->cursor.setPointMaybe(before("<t>", 1));
         press("Delete");
       }},
      {"typing in a title", [&] {
         text().markSet("insert", before("x</title>", 1));
         press("y");
       }}};
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    loadForKeys(document);
    showOutline();
    expanded();
    const std::string before = text().get("1.0", "end-1c");
    edit.make();
    ASSERT_NE(text().get("1.0", "end-1c"), before);
    settled();
    const std::vector<std::string> edited = expanded();
    loadForKeys(text().get("1.0", "end-1c"));
    showOutline();
    EXPECT_EQ(edited, expanded());
  }
}

// An element cut before two sections: the open one stays open, the closed
// one closed; a row chosen before the rows are read again still leads to
// its element.
TEST_F(OutlineTest, RowsStayWithTheirElementsAcrossAnEdit) {
  loadForKeys("<r><p>x</p><s id='a'><t>1</t></s><s id='b'><t>2</t></s></r>");
  showOutline();
  open(editor->outline.itemOf("s #a"));
  const std::string second = editor->outline.itemOf("s #b");
  editor->cursor.setPointMaybe(before("<p>", 1));
  press("Delete");
  ASSERT_EQ(text().get("1.0", "end-1c"), "<r><s id='a'><t>1</t></s><s id='b'><t>2</t></s></r>");
  editor->outline.go(second);
  const std::optional<tk::Range> sel = text().tagNextRange("sel", "1.0");
  ASSERT_TRUE(sel);
  EXPECT_EQ(text().get(sel->start, sel->end), "<s id='b'><t>2</t></s>");
  settled();
  const std::vector<std::string> rows{"r", "  s #a", "    t", "  s #b"};
  EXPECT_EQ(editor->outline.rows(), rows);
}

TEST_F(OutlineTest, AClickOnARowTakesTheCursorToItsElementAndSelectsIt) {
  showOutline();
  const std::string item = editor->outline.itemOf("chapter \u201cSecond chapter\u201d");
  const std::vector<std::string> box = interp->call({tree(), "bbox", item}).strings();
  ASSERT_EQ(box.size(), 4u);
  const std::string x = std::to_string(std::stoi(box[0]) + std::stoi(box[2]) / 2);
  const std::string y = std::to_string(std::stoi(box[1]) + std::stoi(box[3]) / 2);
  for (const char* event : {"<ButtonPress-1>", "<ButtonRelease-1>"})
    interp->call({"event", "generate", tree(), event, "-x", x, "-y", y});
  const std::optional<tk::Range> sel = text().tagNextRange("sel", "1.0");
  ASSERT_TRUE(sel);
  EXPECT_EQ(text().get(sel->start, sel->end),
            "<chapter><title>Second <emphasis>chapter</emphasis></title><para>q</para></chapter>");
  EXPECT_EQ(interp->call({"focus"}).str(), text().path());
  // Return on the row goes there too, and leaves the row open or closed as it was.
  const std::string book = editor->outline.itemOf("book \u201cThe & Book\u201d");
  interp->call({"focus", tree()});
  interp->call({tree(), "focus", book});
  interp->call({"event", "generate", tree(), "<Return>"});
  EXPECT_EQ(interp->call({tree(), "item", book, "-open"}).str(), "1");
  EXPECT_EQ(text().get(text().tagNextRange("sel", "1.0")->start, "1.6"), "<book>");
}

}  // namespace
}  // namespace vemtest
