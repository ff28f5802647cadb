// The markup scheme survives random edits, and undo takes them all back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>

#include "model/scope_guard.h"
#include "structure/attributes.h"
#include "structure/structure_ops.h"
#include "tests/support/editor_document.h"
#include "tests/support/layout_check.h"
#include "tests/support/tag_runs.h"
#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

constexpr const char* kDocument =
    "<book lang='en'>\n <title>On &amp; off</title>\n <chapter id='c1'>\n  <para>Some <em>text</em> here"
    "&#233;.</para>\n  <!-- a note -->\n  <para>More <![CDATA[raw <b>]]> and <?pi data?> &lt;end.</para>\n"
    "  <br/>\n </chapter>\n <chapter id='c2'><para>Last.</para></chapter>\n</book>";

class RandomEdits : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    loadDocument(*editor, kDocument);
  }

  std::string randomIndex() {
    const int lines = std::stoi(text().index("end-1c").substr(0, text().index("end-1c").find('.')));
    const int line = std::uniform_int_distribution<int>(1, lines)(rng);
    const int length = static_cast<int>(text().get(std::to_string(line) + ".0", std::to_string(line) + ".end").size());
    return text().index(std::to_string(line) + "." + std::to_string(std::uniform_int_distribution<int>(0, length)(rng)));
  }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
  }

  // One random edit through the guarded primitives; false when the place chosen did not allow it.
  bool edit() {
    const vem::Context context = editor->markup.myContext(randomIndex());
    if (context.type < vem::Loc::Ent) return false;  // the cursor rests only in content
    const std::string at = context.rest;
    const vem::Loc lct = editor->markup.locType(at, true);
    text().markSet("insert", at);
    const int op = std::uniform_int_distribution<int>(0, 9)(rng);
    if (op != 5) history.push_back({editor->undoLog.size(), text().get("1.0", "end"), std::to_string(op) + " at " + at});
    switch (op) {
      case 0:
        if (lct == vem::Loc::None) return false;
        editor->edits.pasteStuff(pick<std::string>({"x", "a<b", "&", "]]>", "--", "?>", "'q'", "\n  ", "&amp;"}));
        return true;
      case 1:
        if (lct != vem::Loc::PCD) return false;
        editor->tagMenus.insertTagPair(pick<std::string>({"em", "para", "note"}));
        return true;
      case 2:
        if (lct != vem::Loc::PCD) return false;
        editor->edits.insertEmptyComment();
        return true;
      case 3: {  // as the Delete key does: only a content character goes
        using Part = vem::Markup::Part;
        if (!m().isIn(at, Part::Content) && !m().isIn(at, Part::Value) && !m().isIn(at, Part::ItemInside)) return false;
        const std::optional<tk::Range> reference = editor->markup.entLoc(at, true);
        return reference ? editor->edits.deleteRange(reference->start, reference->end) : editor->edits.deleteRange(at);
      }
      case 4: {
        const tk::Range whole = m().wholeElt(pick(startParts()));
        if (whole.start == "1.0") return false;
        return editor->edits.deleteRange(whole.start, whole.end);
      }
      case 6:
      case 7:
      case 8:
      case 9:
        return structureEdit(op);
      default:
        if (editor->undoLog.size() == 0) return false;
        undoChecked();
        return true;
    }
  }

  vem::Markup& m() { return editor->markup; }
  // Every start tag's name and attributes, and every item's open delimiter.
  std::vector<tk::Range> startParts() {
    std::vector<tk::Range> parts;
    for (auto part = m().nextPart(vem::Markup::Part::StartTag, "1.0"); part;
         part = m().nextPart(vem::Markup::Part::StartTag, part->end))
      parts.push_back(*part);
    return parts;
  }

  // Opens a random element other than the document element, as Tab does;
  // false when the one picked is the document element or an item.
  bool openRandomElement() {
    vem::TagMenus& t = editor->tagMenus;
    t.trange = pick(startParts());
    const tk::Range whole = m().wholeElt(t.trange);
    t.openedTag = editor->markup.ingi(editor->markup.offset(t.trange.start, 1));
    if (whole.start == "1.0" || !t.openedTag) return false;
    t.erange = *m().prevPart(vem::Markup::Part::EndTag, whole.end);
    t.openType = vem::Loc::SElt;
    t.openShort = t.trange.end == t.erange.start;
    return true;
  }

  // Wrap, unwrap, rename or a new attribute on a random element.
  bool structureEdit(int op) {
    if (!openRandomElement()) return false;
    vem::TagMenus& t = editor->tagMenus;
    vem::Markup& m = editor->markup;
    vem::StructureOps& ops = editor->structureOps;
    if (op == 6) {
      const tk::Range whole = m.wholeElt(t.trange);
      editor->tagMenus.wrapEnd = whole.end;
      text().markSet("insert", whole.start);
      text().tagAdd("!wrap", whole.start, whole.end);
      ops.doWrap(pick<std::string>({"em", "note"}));
    } else if (op == 7) {
      ops.tagUnwrap();
    } else if (op == 8) {
      const std::string tagEnd = m.offset(t.trange.start, static_cast<int>(t.openedTag->size()));
      vem::StructureOps::RenameSpot at{t.trange.start, tagEnd, t.trange.end, t.openShort};
      if (!t.openShort) {
        at.closeStart = t.erange.start;
        at.closeEnd = t.erange.end;
      }
      ops.realRename(*t.openedTag, pick<std::string>({"em", "section", "p"}), vem::Loc::SElt, at, vem::UndoMode::Normal);
    } else {
      const std::string name = pick<std::string>({"k", "role"});
      if (text().find(" " + name + "=", t.trange.start, t.trange.end)) return false;
      editor->attributeOps.doAttrInsert(m.offset(t.trange.start, -1), t.trange.end, name, "", "'",
                                              vem::UndoMode::Normal);
    }
    editor->tagMenus.clearOpen(false);
    return true;
  }

  // The text before each edit, with the log length then: an undo that
  // brings the log back to that length must bring the text back too.
  struct Before {
    int udl;
    std::string text, edit;
  };
  std::vector<Before> history;

  void undoChecked() {
    editor->undoRunner.undo();
    while (!history.empty() && history.back().udl > editor->undoLog.size()) history.pop_back();
    if (!history.empty() && history.back().udl == editor->undoLog.size()) {
      ASSERT_EQ(text().get("1.0", "end"), history.back().text) << "undoing edit " << history.back().edit;
    }
  }
  // What the rest of the program relies on in the layout.
  void checkInvariants(int step) {
    const std::string fault = layoutFault(text());
    ASSERT_EQ(fault, "") << "step " << step << "\n" << text().get("1.0", "end");
  }

  static std::string withoutIds(const Runs& runs) {
    static const std::regex id("#[0-9]+");
    return std::regex_replace(show(runs), id, "#");
  }

  // One random key through the text's real bindings, at a random place the
  // cursor may rest; Alt+u undoes.
  void key() {
    const vem::Context context = editor->markup.myContext(randomIndex());
    if (context.type >= vem::Loc::Ent && !std::uniform_int_distribution<int>(0, 3)(rng)) editor->cursor.setPointMaybe(context.rest);
    static const std::vector<std::string> common{
        "x", "less", "ampersand", "apostrophe", "minus", "bracketright", "greater", "question", "space", "Return",
        "Delete", "BackSpace", "Control-Right", "Control-Left", "Right", "Left", "Up", "Down", "Shift-Right",
        "Shift-Left", "Shift-Down", "Shift-Up", "Alt-Delete", "Alt-BackSpace", "Control-j", "Home", "End", "Alt-u"};
    static const std::vector<std::string> emacs = [] {  // the Emacs scheme's own keys besides
      std::vector<std::string> keys = common;
      keys.insert(keys.end(), {"Control-f", "Control-b", "Control-n", "Control-p", "Control-a", "Control-e",
                               "Control-d", "Alt-d"});
      return keys;
    }();
    const std::string key = pick<std::string>(editor->settings.unixKeys ? emacs : common);
    if (key == "Alt-u") {
      if (editor->undoLog.empty()) return;
      const int size = editor->undoLog.size();
      press(key);
      ASSERT_EQ(editor->undoLog.size(), size - 1);
      while (!history.empty() && history.back().udl > editor->undoLog.size()) history.pop_back();
      if (!history.empty() && history.back().udl == editor->undoLog.size()) {
        ASSERT_EQ(text().get("1.0", "end"), history.back().text) << "undoing " << history.back().edit;
      }
      return;
    }
    history.push_back({editor->undoLog.size(), text().get("1.0", "end"), key + " at " + text().index("insert")});
    if (keyLog) *keyLog << (editor->settings.unixKeys ? "emacs " : "windows ") << history.back().edit << std::endl;
    press(key);
  }

  // Every key of a storm, written as it is pressed: kept when the storm
  // fails, or never ends (a test killed for its time), so that it can be
  // played again.
  std::unique_ptr<std::ofstream> keyLog;
  std::string keyLogName;
  void logKeys() {
    keyLogName = (std::filesystem::temp_directory_path() / ("vem-key-storm-" + std::to_string(getpid()) + ".log")).string();
    keyLog = std::make_unique<std::ofstream>(keyLogName);
  }
  void dropKeyLogUnlessFailed() {
    keyLog.reset();
    if (HasFailure())
      ADD_FAILURE() << "the storm's keys are in " << keyLogName;
    else
      std::filesystem::remove(keyLogName);
  }

  std::mt19937 rng{20261215};
};

TEST_F(RandomEdits, KeepTheLayoutSoundAndUndoTakesEveryRunBack) {
  testing::internal::CaptureStderr();  // the bell rings on refused edits
  int steps = 0;
  for (int run = 0; run < 30; ++run) {
    while (editor->undoLog.size() > 0) editor->undoRunner.undo();
    const std::string before = withoutIds(tagRuns(text()));
    const int edits = std::uniform_int_distribution<int>(20, 150)(rng);
    for (int made = 0; made < edits; ++steps) {
      if (edit()) ++made;
      checkInvariants(steps);
      if (HasFatalFailure()) return;
    }
    while (editor->undoLog.size() > 0 && !HasFatalFailure()) undoChecked();
    ASSERT_EQ(withoutIds(tagRuns(text())), before) << "run " << run;
  }
  testing::internal::GetCapturedStderr();
  std::cout << steps << " random steps\n";
}

// After a storm of edits, undoing k steps then redoing k gives back, step
// by step, the same text and tags, identifiers too; undoing all then
// redoing all gives the storm's end; a new edit after an undo leaves nothing
// to redo.
TEST_F(RandomEdits, RedoTakesBackEachUndoExactly) {
  testing::internal::CaptureStderr();  // the bell rings on refused edits
  const auto state = [this] { return show(tagRuns(text())); };
  const auto newEdit = [this] {
    text().markSet("insert", editor->markup.myContext(text().index("1.0 lineend")).rest);
    editor->edits.pasteStuff("n");
  };
  for (int run = 0; run < 12; ++run) {
    for (int made = 0; made < 60;)
      if (edit()) ++made;
    ASSERT_FALSE(HasFatalFailure());
    newEdit();  // the storm's own undos are not to be redone
    ASSERT_TRUE(editor->undoLog.redoEmpty());
    const int depth = editor->undoLog.size();
    if (depth == 0) continue;
    const int k = std::uniform_int_distribution<int>(1, depth)(rng);
    std::vector<std::string> states{state()};
    for (int i = 0; i < k; ++i) {
      editor->undoRunner.undo();
      states.push_back(state());
    }
    for (int j = k - 1; j >= 0; --j) {
      ASSERT_FALSE(editor->undoLog.redoEmpty()) << "run " << run;
      editor->undoRunner.redo();
      ASSERT_EQ(state(), states[j]) << "run " << run << ", redoing to " << j << " undos";
      checkInvariants(run);
    }
    EXPECT_TRUE(editor->undoLog.redoEmpty());
    while (editor->undoLog.size() > 0) editor->undoRunner.undo();
    while (!editor->undoLog.redoEmpty()) editor->undoRunner.redo();
    ASSERT_EQ(state(), states.front()) << "run " << run << ": all undone, all redone";
    editor->undoRunner.undo();
    newEdit();
    EXPECT_TRUE(editor->undoLog.redoEmpty()) << "a new edit empties the redo list";
    while (editor->undoLog.size() > 0) editor->undoRunner.undo();
    history.clear();
  }
  testing::internal::GetCapturedStderr();
}

TEST_F(RandomEdits, KeysThroughTheBindingsKeepTheLayoutSoundAndUndoTakesEveryRunBack) {
  logKeys();
  const vem::ScopeGuard keep([this] { dropKeyLogUnlessFailed(); });
  testing::internal::CaptureStderr();  // the bell rings on refused keys
  editor->settings.autoSave = false;
  interp->call({"focus", "-force", text().path()});
  settle();
  int steps = 0;
  for (int run = 0; run < 12; ++run) {
    editor->settings.unixKeys = run % 2;  // both key schemes, in turn
    editor->mainWindow.bindTextKeys();
    while (editor->undoLog.size() > 0) editor->undoRunner.undo();
    history.clear();
    const std::string before = withoutIds(tagRuns(text()));
    *keyLog << "run " << run << ", from the cursor at " << text().index("insert") << std::endl;
    for (int pressed = 0; pressed < 80; ++pressed, ++steps) {
      key();
      if (HasFatalFailure()) return;
      checkInvariants(steps);
      if (HasFatalFailure()) return;
    }
    while (editor->undoLog.size() > 0) editor->undoRunner.undo();
    ASSERT_EQ(withoutIds(tagRuns(text())), before) << "run " << run;
  }
  const std::string reported = testing::internal::GetCapturedStderr();  // bells only: no key failed
  EXPECT_EQ(reported.find_first_not_of('\a'), std::string::npos) << reported;
}

}  // namespace
}  // namespace vemtest
