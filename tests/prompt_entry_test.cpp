// The prompt entries through their real bindings: what each restriction
// lets through, Return, Escape, the deletion keys, waiting prompts and the
// destruction of a window while its prompt waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/bell.h"
#include "tests/support/tk_fixture.h"
#include "ui/my_fixed_entry.h"
#include "ui/my_toplevel_entry.h"

// Last: its macros would clash with names in the headers above.
#include <X11/Xlib.h>

namespace vemtest {
namespace {

using vem::Restrict;

// Gives keysyms that the display's keyboard lacks (Xvfb has a US one) a
// spare keycode each while it lives, so that they can be sent as keys.
class ExtraKeys {
 public:
  // The scan runs from the highest keycode down and stops once there is one spare code for each
  // keysym. With fewer spare codes than keysyms, the last keysyms get none.
  explicit ExtraKeys(const std::vector<std::string>& keysyms) : display_(XOpenDisplay(nullptr)) {
    int min = 0, max = 0, perCode = 0;
    XDisplayKeycodes(display_, &min, &max);
    // The map is one flat block with perCode keysyms for each keycode, starting at min, so the row
    // of a code begins at (code - min) * perCode.
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(min), max - min + 1, &perCode);
    for (int code = max; code >= min && codes_.size() < keysyms.size(); --code) {
      const KeySym* syms = map + (code - min) * perCode;
      // A code is spare only if its whole row is NoSymbol. The destructor writes NoSymbol back,
      // which restores such a code exactly but would wipe a key that had a meaning.
      if (std::all_of(syms, syms + perCode, [](KeySym sym) { return sym == NoSymbol; })) codes_.push_back(code);
    }
    XFree(map);
    for (size_t i = 0; i < codes_.size(); ++i) {
      KeySym sym = XStringToKeysym(keysyms[i].c_str());
      XChangeKeyboardMapping(display_, codes_[i], 1, &sym, 1);
    }
    // Waits until the server has handled the requests. Otherwise they could still sit in this
    // connection's buffer when the test sends its first key over another one.
    XSync(display_, False);
  }
  // Closing the display also sends what is still buffered, so the resets need no XSync of their
  // own.
  ~ExtraKeys() {
    KeySym none = NoSymbol;
    for (const int code : codes_) XChangeKeyboardMapping(display_, code, 1, &none, 1);
    XCloseDisplay(display_);
  }
  // A copy would reset the same keycodes and close the same display a second time.
  ExtraKeys(const ExtraKeys&) = delete;
  ExtraKeys& operator=(const ExtraKeys&) = delete;

 private:
  Display* display_;
  std::vector<int> codes_;
};

// Each prompt built here gets hooks that write into the fixture's counters and lists, which the
// tests then compare. The hooks hold a pointer to the fixture, so a prompt must not outlive it.
class PromptEntry : public TkTest {
 protected:
  // The text .t has to exist before a prompt can end, because the focusText hook gives it the
  // focus. The forced focus at the end makes each test start with the keyboard outside the prompt.
  void SetUp() override {
    TkTest::SetUp();
    interp->call({"font", "create", "vemmedium", "-family", "Courier", "-size", 12});
    interp->call({"text", ".t", "-height", 5});
    interp->call({"pack", ".t", "-side", "bottom"});
    makePrompt();
    interp->call({"focus", "-force", ".t"});
    settle();
  }
  void TearDown() override {
    prompt.reset();
    TkTest::TearDown();
  }
  // Also serves in the middle of a test, to begin again with a fresh strip. The old object goes
  // first, then its window if the test has not destroyed it already, since the new one takes the
  // same path .p.
  void makePrompt() {
    prompt.reset();
    if (interp->call({"winfo", "exists", ".p"}).toInt()) interp->call({"destroy", ".p"});
    prompt = std::make_unique<vem::MyFixedEntry>(*interp, ".p", hooks());
    interp->call({"pack", ".p", "-side", "top", "-fill", "x"});
    settle();
  }
  // The emacs flag is read at each call, so a test can switch schemes on a prompt that already
  // exists. Prompts made with these hooks share one set of counters.
  vem::PromptHooks hooks() {
    return {.focusText =
                [this] {
                  ++focusTexts;
                  interp->call({"focus", ".t"});
                },
            .dismissed = [this] { ++dismissals; },
            .ended = [this](const std::string& path) { ended.push_back(path); },
            .emacsKeys = [this] { return emacs; }};
  }
  // Opens the fixed prompt with an action that records what it is given.
  bool open(Restrict restrict, const std::string& init = "", bool wait = false) {
    // Without wait the call returns while the prompt is still open, and the test then presses the
    // keys itself. The result matters to the tests only with wait, where it tells an answer from a
    // cancel.
    return prompt->enable("Element type:", [this](const std::string& s) { given.push_back(s); }, restrict, wait,
                          init);
  }
  const std::string& entry() const { return prompt->entry.path(); }
  void press(const std::string& key, const std::string& window = ".p.entry") { pressIn(window, key); }
  // Letters and digits are their own keysyms.
  void type(const std::string& keysyms) {
    for (char c : keysyms) press(std::string(1, c));
  }
  std::string text() const { return interp->call({entry(), "get"}).str(); }
  std::string cget(const std::string& window, const char* option) const {
    return interp->call({window, "cget", option}).str();
  }
  std::string grab() const { return interp->call({"grab", "current"}).str(); }
  // Runs action from the event loop, while a prompt waits.
  void later(std::function<void()> action, int ms = 30) {
    // The number gives each step a command name of its own, so scheduling a second step cannot
    // replace the command of one that is still pending. The command keeps its own copy of the
    // action.
    const std::string name = "vem::promptStep" + std::to_string(++steps_);
    interp->command(name, [action](const tk::Args&) {
      action();
      return tk::Flow::Continue;
    });
    interp->call({"after", ms, name});
  }
  // Bells rung by what f does.
  static int bellsOf(const std::function<void()>& f) {
    // The count runs on through the whole process, so only the difference says anything about f.
    const int before = vem::bellCount();
    f();
    return vem::bellCount() - before;
  }

  std::unique_ptr<vem::MyFixedEntry> prompt;
  std::vector<std::string> given;  // what the action received
  // The entry paths passed to the ended hook, one for each prompt that ended.
  std::vector<std::string> ended;
  int focusTexts = 0;
  int dismissals = 0;
  bool emacs = false;

 private:
  int steps_ = 0;
};

TEST_F(PromptEntry, EachRestrictionLetsThroughItsCharactersAndRefusesOthersWithTheBell) {
  struct Case {
    Restrict restrict;
    const char* init;
    int cursor;  // -1: at the end
    const char* keysym;
    const char* expected;
  };
  const Case cases[] = {
      {Restrict::Name, "", -1, "1", "1"},  // digits are name characters, first position too
      {Restrict::Name, "a", -1, "7", "a7"},
      {Restrict::Name, "", -1, "colon", ":"},
      {Restrict::Name, "", -1, "underscore", "_"},
      {Restrict::Name, "", -1, "eacute", "\u00e9"},  // Latin-1 letters, two bytes of UTF-8
      {Restrict::Name, "", -1, "period", ""},
      {Restrict::Name, "", -1, "minus", ""},
      {Restrict::Name, "ab", 0, "minus", "ab"},  // at position 0 though text follows
      {Restrict::Name, "a", -1, "period", "a."},
      {Restrict::Name, "a", -1, "minus", "a-"},
      {Restrict::Name, "a", -1, "exclam", "a"},
      {Restrict::Name, "a", -1, "space", "a"},
      {Restrict::Name, "a", -1, "multiply", "a"},  // Latin-1, but no letter
      {Restrict::Digits, "", -1, "1", "1"},
      {Restrict::Digits, "1", -1, "6", "16"},
      {Restrict::Digits, "16", -1, "0", "160"},
      {Restrict::Digits, "1", -1, "a", "1"},
      {Restrict::Digits, "1", -1, "period", "1"},
      {Restrict::Hex, "", -1, "a", "a"},
      {Restrict::Hex, "a", -1, "0", "a0"},
      {Restrict::Hex, "a0", -1, "F", "a0F"},
      {Restrict::Hex, "a", -1, "g", "a"},
      {Restrict::Any, "", -1, "period", "."},
      {Restrict::Any, "", -1, "exclam", "!"},
      {Restrict::Any, "a", -1, "space", "a "},
  };
  // Lives to the end of the test, as the cases below send both keysyms. The settle after it lets
  // Tk take in the news of the changed keyboard before the first key is pressed.
  const ExtraKeys latin1({"eacute", "multiply"});
  settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.init) + " + " + c.keysym);
    // The prompt of the case before is still open, so opening has to replace its text and its
    // restriction: the second case starts from "a" and expects "a7", although the first one left
    // "1" behind.
    open(c.restrict, c.init);
    if (c.cursor >= 0) interp->call({entry(), "icursor", c.cursor});
    // A case that expects its own start text is a refusal and must ring exactly once: "a" with
    // exclam stays "a", one bell. "a" with 7 becomes "a7", no bell.
    const bool insertedSomething = std::string(c.expected) != c.init;
    EXPECT_EQ(bellsOf([&] { press(c.keysym); }), insertedSomething ? 0 : 1);
    EXPECT_EQ(text(), c.expected);
  }
}

TEST_F(PromptEntry, ReturnGivesTheTextToTheActionAfterThePromptIsIdleAgain) {
  std::string stateInAction, labelInAction;
  // The action looks at the widgets while it runs, since afterwards it could not be told whether
  // the prompt was cleared before or after the call. The references stay valid because Return is
  // pressed inside this test.
  prompt->enable("Element type:", [&](const std::string& s) {
    given.push_back(s);
    stateInAction = cget(entry(), "-state");
    labelInAction = cget(prompt->promptLabel, "-text");
  });
  EXPECT_EQ(cget(prompt->promptLabel, "-text"), "Element type:");
  EXPECT_EQ(cget(prompt->hintLabel, "-text"), " ESC to Cancel");
  EXPECT_EQ(cget(entry(), "-state"), "normal");
  // The open prompt holds a grab on its entry, so the pointer cannot reach the other windows. An
  // empty answer further down means that the grab was released.
  EXPECT_EQ(grab(), entry());
  type("ab");
  press("Return");
  EXPECT_EQ(given, std::vector<std::string>{"ab"});
  EXPECT_EQ(stateInAction, "disabled");
  EXPECT_EQ(labelInAction, "");
  EXPECT_EQ(text(), "");
  EXPECT_EQ(cget(prompt->hintLabel, "-text"), "");
  EXPECT_EQ(grab(), "");
  EXPECT_EQ(interp->call({"focus"}).str(), ".t");
  // The ended hook reports an answered prompt as well as a cancelled one, while dismissed counts
  // cancels only.
  EXPECT_EQ(ended, std::vector<std::string>{entry()});
  EXPECT_EQ(dismissals, 0);
}

// The prompt is idle when the action runs, so the action may open the next
// one (a name, then what goes with it) without its being closed at once.
TEST_F(PromptEntry, TheActionMayOpenTheNextPrompt) {
  // Were the prompt cleared after the action instead of before it, the label, the text "then" and
  // the grab of the second prompt would be gone by the checks below.
  prompt->enable("PI name: ", [&](const std::string&) { open(Restrict::Any, "then"); });
  type("x");
  press("Return");
  EXPECT_EQ(cget(prompt->promptLabel, "-text"), "Element type:");
  EXPECT_EQ(cget(entry(), "-state"), "normal");
  EXPECT_EQ(text(), "then");
  EXPECT_EQ(grab(), entry());
  // Shows that the second prompt takes keys and follows its own restriction: an exclamation mark
  // passes under Any, but Name would refuse it.
  press("exclam");
  EXPECT_EQ(text(), "then!");
}

TEST_F(PromptEntry, EscapeAndReturnOnNothingCancel) {
  struct Case {
    const char* typed;
    const char* key;
  };
  // Return on an empty entry has to leave the same traces as Escape after "ab": no call of the
  // action, one dismissal, one ended, and an entry that is cleared and disabled.
  for (const Case& c : {Case{"", "Return"}, Case{"ab", "Escape"}}) {
    SCOPED_TRACE(c.key);
    given.clear();
    ended.clear();
    dismissals = 0;
    open(Restrict::Name);
    type(c.typed);
    press(c.key);
    EXPECT_TRUE(given.empty());
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(ended, std::vector<std::string>{entry()});
    EXPECT_EQ(text(), "");
    EXPECT_EQ(cget(entry(), "-state"), "disabled");
    EXPECT_EQ(cget(prompt->promptLabel, "-text"), "");
    EXPECT_EQ(grab(), "");
  }
}

TEST_F(PromptEntry, AWaitingPromptTellsWhetherItWasAnswered) {
  struct Case {
    const char* name;
    std::function<void()> user;
    bool answered;
    std::vector<std::string> given;
    int focusTexts;  // a destroyed entry leaves the focus alone
  };
  const Case cases[] = {
      {"Return", [this] { type("x"); press("Return"); }, true, {"x"}, 1},
      {"Escape", [this] { type("x"); press("Escape"); }, false, {}, 1},
      {"Return on nothing", [this] { press("Return"); }, false, {}, 1},
      {"destroyed", [this] { interp->call({"destroy", ".p"}); }, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case destroys .p, and a fresh strip for each case keeps them independent of their
    // order.
    makePrompt();
    given.clear();
    focusTexts = 0;
    // Has to be scheduled before open, which with wait set does not return until the prompt is
    // over. The user's keys therefore come from the event loop that runs inside it.
    later(c.user);
    EXPECT_EQ(open(Restrict::Name, "", true), c.answered);
    EXPECT_EQ(given, c.given);
    EXPECT_EQ(focusTexts, c.focusTexts);
  }
}

// Left, Right, Home and End (and Control+Left, a word) move inside the
// prompt's text; other keys that give no character (and Tab) do nothing,
// and the prompt keeps the keyboard.
TEST_F(PromptEntry, CursorKeysMoveInsideThePromptAndTabDoesNothing) {
  struct Case {
    const char* key;
    const char* expected;  // "x" typed after the key, from "ab" with the cursor after "a"
  };
  // The cursor starts at index 1 of "ab". Left, Home and Control-Left take it to 0, so x gives
  // "xab"; Right and End take it to 2, "abx". A key that does nothing leaves it at 1, "axb".
  const Case cases[] = {{"Left", "xab"}, {"Right", "abx"}, {"Home", "xab"}, {"End", "abx"},
                        {"Control-Left", "xab"}, {"Up", "axb"}, {"F1", "axb"}, {"Tab", "axb"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    open(Restrict::Any, "ab");
    interp->call({entry(), "icursor", 1});
    EXPECT_EQ(bellsOf([&] { press(c.key); }), 0);
    // Tk's usual binding for Tab moves the focus to the next widget, which would take the keyboard
    // away from an open prompt.
    EXPECT_EQ(interp->call({"focus"}).str(), entry());
    press("x");
    EXPECT_EQ(text(), c.expected);
  }
}

// A paste puts the clipboard's text in at the cursor, less what the
// prompt's restriction keeps out, which rings the bell once.
TEST_F(PromptEntry, APasteIsFilteredByTheRestriction) {
  struct Case {
    Restrict restrict;
    const char* clipboard;
    const char* expected;  // pasted after "a"
    int bells;
  };
  // Under Name, "b c<d" loses the space and the "<", so "a" becomes "abcd". Two characters are
  // refused, yet the bell rings once for the whole paste.
  const Case cases[] = {
      {Restrict::Any, "b c<d", "ab c<d", 0},
      {Restrict::Name, "b c<d", "abcd", 1},
      {Restrict::Digits, "1a2", "a12", 1},
      {Restrict::Hex, "fF0g", "afF0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    open(c.restrict, "a");
    // Append adds to what the clipboard holds, so without the clear each case would paste the
    // texts of the earlier ones too.
    interp->call({"clipboard", "clear"});
    interp->call({"clipboard", "append", c.clipboard});
    EXPECT_EQ(bellsOf([&] { press("Control-v"); }), c.bells);
    EXPECT_EQ(text(), c.expected);
  }
}

TEST_F(PromptEntry, DeletionKeysTakeOneCharacterOrRingTheBell) {
  struct Case {
    bool emacs;
    int cursor;
    const char* key;
    const char* expected;  // from "abc"
  };
  // Delete depends on the scheme. With the cursor at 1 in "abc" it takes the b after the cursor,
  // "ac", but in the Emacs scheme the a before it, "bc". Control-d takes the character after the
  // cursor. With nothing on that side the text stays and the bell rings.
  const Case cases[] = {
      {false, 3, "BackSpace", "ab"}, {false, 0, "BackSpace", "abc"}, {false, 0, "Control-d", "bc"},
      {false, 3, "Control-d", "abc"}, {false, 1, "Delete", "ac"},    {false, 3, "Delete", "abc"},
      {true, 1, "Delete", "bc"},      {true, 0, "Delete", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.cursor) + (c.emacs ? " (Emacs)" : ""));
    emacs = c.emacs;
    open(Restrict::Name, "abc");
    interp->call({entry(), "icursor", c.cursor});
    const bool deletes = std::string(c.expected) != "abc";
    EXPECT_EQ(bellsOf([&] { press(c.key); }), deletes ? 0 : 1);
    EXPECT_EQ(text(), c.expected);
  }
}

TEST_F(PromptEntry, OnlyAnIdleEntryHandsTheFocusToTheText) {
  open(Restrict::Name);
  interp->call({"focus", "-force", entry()});
  settle();
  EXPECT_EQ(interp->call({"focus"}).str(), entry());
  press("Escape");
  // Escape has just handed the focus over once by itself, so the count starts anew for the idle
  // entry.
  focusTexts = 0;
  interp->call({"focus", "-force", entry()});
  // The entry learns of the focus through an event, so the hand-over happens only once the event
  // loop has run.
  settle();
  EXPECT_EQ(interp->call({"focus"}).str(), ".t");
  EXPECT_EQ(focusTexts, 1);
}

TEST_F(PromptEntry, DestructionCancelsUnlessRelaxed) {
  for (const bool relaxed : {false, true}) {
    SCOPED_TRACE(relaxed ? "relaxed" : "not relaxed");
    makePrompt();
    // Cleared after makePrompt, so that nothing reported while the previous strip goes away is
    // counted for this case.
    dismissals = focusTexts = 0;
    ended.clear();
    open(Restrict::Name);
    // The one difference between the two rounds: after relax, the destruction is not counted as a
    // dismissal. In both rounds ended stays silent and the focus is left alone.
    if (relaxed) prompt->relax();
    interp->call({"destroy", ".p"});
    settle();
    EXPECT_EQ(dismissals, relaxed ? 0 : 1);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(focusTexts, 0);
  }
}

// The main window adds the strip's height to the space above the text
// before anything is on the screen.
TEST_F(PromptEntry, TheStripKnowsItsHeightBeforeItIsShown) {
  // Never packed, so the height cannot come from a window that is already laid out. It must exceed
  // one line of the font the fixture created.
  const vem::MyFixedEntry strip(*interp, ".q", hooks());
  const int linespace = interp->call({"font", "metrics", "vemmedium", "-linespace"}).toInt();
  EXPECT_GT(strip.height(), linespace);
  EXPECT_FALSE(strip.mapped());
}

// The strip .p of the base fixture exists here too, and entry() and text() still refer to it. Keys
// meant for the dialog must therefore name pcEntry().
class PromptToplevel : public PromptEntry {
 protected:
  void SetUp() override {
    PromptEntry::SetUp();
    window = std::make_unique<vem::MyToplevelEntry>(*interp, ".pc", hooks(), "check -s !");
  }
  void TearDown() override {
    // The reverse of SetUp: the dialog goes while the base fixture and its interpreter are still
    // whole.
    window.reset();
    PromptEntry::TearDown();
  }
  std::string state() const { return interp->call({"wm", "state", ".pc"}).str(); }
  std::string pcEntry() const { return window->entry.path(); }

  std::unique_ptr<vem::MyToplevelEntry> window;
};

TEST_F(PromptToplevel, ShownWhileItWaitsOfferingTheDefaultThenWithdrawn) {
  EXPECT_EQ(state(), "withdrawn");
  EXPECT_EQ(interp->call({"wm", "title", ".pc"}).str(), "VEM 0.5 File Processing Command");
  struct Case {
    std::optional<std::string> init;
    std::string expected;
  };
  // Without a text of its own the prompt offers the command given to the constructor. The typed
  // "!" lands at the end, so "check -s !" becomes "check -s !!" and "make" becomes "make!".
  for (const Case& c : {Case{std::nullopt, "check -s !!"}, Case{"make", "make!"}}) {
    SCOPED_TRACE(c.expected);
    given.clear();
    bool mapped = false;
    // Whether the window is mapped can be seen only from inside the wait, as it is withdrawn again
    // when enable returns. Capturing by reference works because enable outlasts the step.
    later([&] {
      mapped = interp->call({"winfo", "ismapped", ".pc"}).toInt() != 0;
      press("exclam", pcEntry());
      press("Return", pcEntry());
    });
    EXPECT_TRUE(window->enable([this](const std::string& s) { given.push_back(s); }, c.init));
    EXPECT_TRUE(mapped);
    EXPECT_EQ(given, std::vector<std::string>{c.expected});
    EXPECT_EQ(state(), "withdrawn");
  }
}

TEST_F(PromptToplevel, ClosedWhileWaitingCountsAsCancelEvenWhenItsOwnerLetsItGo) {
  // The step deletes the dialog object while its enable is still running further up the stack.
  // After the wait, enable must therefore return without touching its own members.
  later([this] {
    interp->call({"destroy", ".pc"});
    window.reset();
  });
  EXPECT_FALSE(window->enable([this](const std::string& s) { given.push_back(s); }));
  EXPECT_EQ(window, nullptr);
  EXPECT_TRUE(given.empty());
  // The window is destroyed first and its object after it, but together they count as one
  // dismissal.
  EXPECT_EQ(dismissals, 1);
}

}  // namespace
}  // namespace vemtest
