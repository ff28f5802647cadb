// What the editor relies on in Tk and in our layer over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "tests/support/tk_fixture.h"
#include "tk/background.h"
#include "tk/position.h"
#include "tk/tcl_utf.h"
#include "tk/text.h"
#include "tk/text_journal.h"
#include "tk/timer.h"
#include "tk/var.h"

namespace vemtest {
namespace {

using Tags = std::vector<std::string>;

// Tk lists tag names by priority, so lists are compared as sets. The copy taken by value leaves
// the caller's list in its own order.
Tags sorted(Tags tags) {
  std::sort(tags.begin(), tags.end());
  return tags;
}

class TextRules : public TkTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, since the lines after it already use interp.
    TkTest::SetUp();
    interp->call({"text", ".t"});
    text = std::make_unique<tk::Text>(*interp, ".t");
    // "ab" carries {x, y}, "cd" carries {y, z}: the gap between b and c has y in common.
    text->insert("1.0", "ab", {"x", "y"});
    // Columns 0-2 now hold "ab" and columns 2-4 "cd". The tests below count on these indices, so a
    // change here shifts their expected values.
    text->insert("1.2", "cd", {"y", "z"});
  }
  // A pointer, because it is built in SetUp, once the interpreter and the widget .t are there.
  std::unique_ptr<tk::Text> text;
};

TEST_F(TextRules, CharactersInsertedWithATagListGetExactlyThoseTags) {
  struct Case {
    std::string at;
    Tags tags;
  };
  // The neighbours at 1.2 share y, so the empty list there shows that an explicit "no tags"
  // differs from giving no list. At 1.1 the character sits inside the x and y run and must still
  // get q alone.
  for (const Case& c : {Case{"1.1", {"q"}}, Case{"1.2", {}}, Case{"1.3", {"y", "w"}}}) {
    text->insert(c.at, "!", c.tags);
    EXPECT_EQ(sorted(text->tagNames(c.at)), sorted(c.tags)) << "inserted at " << c.at;
    // Takes the character out again, so the next index refers to plain "abcd" once more.
    text->del(c.at);
  }
}

TEST_F(TextRules, CharactersInsertedWithoutAListGetTheTagsCommonToBothNeighbours) {
  struct Case {
    std::string at;
    Tags expected;
  };
  // 1.0 has no character before it, and at 1.4 the character after is the untagged newline, so
  // nothing is common there. The expected lists are compared unsorted and must be written in
  // alphabetical order.
  for (const Case& c : {Case{"1.1", {"x", "y"}}, Case{"1.2", {"y"}}, Case{"1.0", {}}, Case{"1.4", {}}}) {
    text->insert(c.at, "!");
    EXPECT_EQ(sorted(text->tagNames(c.at)), c.expected) << "inserted at " << c.at;
    text->del(c.at);
  }
}

TEST_F(TextRules, DataWithTclSyntaxIsNeverEvaluated) {
  // Starts at 0, so a substitution that ran anywhere below would show as 1.
  interp->call({"set", "pwned", 0});
  const std::string hostile = "[set pwned 1] $pwned {unbalanced \\";
  text->insert("end", hostile, {"[set pwned 1]"});
  text->markSet("[set pwned 1]", "1.0");
  // The text was "abcd", so the string begins at 1.4. Tk keeps a final newline after all text, and
  // end-1c leaves it out.
  EXPECT_EQ(text->get("1.4", "end-1c"), hostile);
  EXPECT_EQ(text->tagRanges("[set pwned 1]").size(), 1u);
  EXPECT_EQ(tk::Var(*interp, "pwned").toInt(), 0);
}

TEST_F(TextRules, RangesAreFoundForwardAndBackward) {
  EXPECT_EQ(text->tagNextRange("z", "1.0"), (tk::Range{"1.2", "1.4"}));
  EXPECT_EQ(text->tagPrevRange("x", "end"), (tk::Range{"1.0", "1.2"}));
  // The x range starts at 1.0, before the search begins, and there is no later one.
  EXPECT_FALSE(text->tagNextRange("x", "1.2"));
  // "abcd" contains no bracket, so a match at 1.2 means the pattern was read as a character set
  // that finds c.
  EXPECT_EQ(text->search({}, "[cd]", "1.0", "end"), "1.2");
  EXPECT_FALSE(text->search({}, "q", "1.0", "end"));
}

// Random changes of every kind a journal keeps, at random places (the end
// of the text included), taken back: the text and its tags are exactly as
// before, and what took them back was not kept again.
TEST_F(TextRules, AJournalTakesEveryKindOfChangeBackExactly) {
  text->insert("end", "\nsecond \xF0\x9F\x98\x80 line\n\tthird", {"y", "q"});
  // The text followed by each tag's ranges, in name order. A tag without ranges adds nothing, so a
  // name such as "fresh" that remains known to the widget after a round does not count as a
  // difference.
  const auto everything = [this] {
    std::string all = text->get("1.0", "end");
    for (const std::string& tag : sorted(text->tagNames()))
      for (const tk::Range& range : text->tagRanges(tag)) all += " " + tag + " " + range.start + "-" + range.end;
    return all;
  };
  // A fixed seed, so a failing round comes up again on the next run.
  std::mt19937 rng(7);
  const auto place = [&] {
    // At the start of a round 2.7 and 2.9 are the two sides of the emoji: "second " fills columns
    // 0 to 6 and the emoji takes two. Some places may not exist after a deletion within the round,
    // or may coincide.
    const std::vector<std::string> places = {"1.0", "1.1", "1.3", "2.0", "2.7", "2.9", "2.end", "3.0", "3.2",
                                             "end-1c", "end", "3.0 lineend", "insert"};
    return places[std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(rng)];
  };
  const std::vector<std::string> tags = {"x", "y", "z", "q", "fresh"};
  for (int round = 0; round < 300; ++round) {
    const std::string before = everything();
    tk::TextJournal journal;
    std::string outside;
    {
      // Lives in a block of its own, so that recording is over before takeBack changes the text.
      const tk::TextJournal::Recording recording(*text, &journal);
      for (int n = std::uniform_int_distribution<int>(1, 5)(rng); n > 0; --n) {
        // Drawn independently, so b may equal or precede a. Changes that turn out to do nothing
        // must be taken back as well.
        const std::string a = place(), b = place();
        const std::string& tag = tags[std::uniform_int_distribution<std::size_t>(0, tags.size() - 1)(rng)];
        switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
          case 0: text->insert(a, "n\xC3\xA9w\n", {tag}); break;
          case 1: text->insert(a, "\xF0\x9F\x98\x80"); break;
          // Pieces of text alternate with their tag lists in one call: "r1" gets the tag, the
          // second piece an empty list.
          case 2: text->insert(a, std::vector<tk::Obj>{"r1", tk::Obj::list(Tags{tag}), "\nr2", tk::Obj::list(Tags{})}); break;
          case 3: text->del(a, b); break;
          case 4: text->del(a); break;
          case 5: text->tagAdd(tag, a, b); break;
          case 6: text->tagRemove(tag, a, b); break;
          default: {
            // Positions are worked out before the call and read in pairs: one range from a to b,
            // another from 1.1 to 2.3.
            const std::vector<tk::Position> ends = {text->position(a), text->position(b), text->position("1.1"),
                                                    text->position("2.3")};
            if (ends[0] <= ends[1]) text->tagAdd(tag, ends);
            // Stands for a change outside the text: the journal is handed a callback to run when
            // it takes things back.
            journal.also([&outside, round] { outside += std::to_string(round) + " "; });
          }
        }
      }
    }
    journal.takeBack(*text);
    // Stops at the first difference, because the next round starts from the text this one leaves.
    ASSERT_EQ(everything(), before) << "round " << round;
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(outside.empty(), outside.find(std::to_string(round)) == std::string::npos);
  }
}

// Characters beyond U+FFFF go into Tcl as its surrogate pairs and come
// back as the UTF-8 they were, through the widget, variables and callbacks.
TEST_F(TextRules, CharactersBeyondTheBasicPlaneComeBackAsTheyWent) {
  // Three characters of the basic plane count one each and the two beyond it two each, which makes
  // the 7 expected below.
  const std::string text4 = "a\U0001F600b\U00020000\u20ac";
  text->insert("1.0", text4, {});
  EXPECT_EQ(text->get("1.0", "1.7"), text4) << "a surrogate pair counts as two characters in Tk";
  EXPECT_EQ(interp->call({"string", "length", text4}).toInt(), 7);
  std::string seen;
  const tk::CommandHandle echo = interp->ownCommand("vem::echo", [&seen](const tk::Args& args) {
    seen = args.at(0);
    return tk::Flow::Continue;
  });
  interp->call({echo.name(), text4});
  EXPECT_EQ(seen, text4);
  EXPECT_EQ(tk::fromTclUtf(tk::toTclUtf(text4)), text4);
  EXPECT_EQ(tk::toTclUtf("\xF0\x9F"), "\xF0\x9F") << "a cut sequence is left as it is";
}

// Nothing waits for a job: a newer one runs beside a job still running, and
// the end of the Background does not wait for either.
TEST_F(TkTest, BackgroundWaitsForNoJob) {
  using namespace std::chrono;
  const auto release = std::make_shared<std::atomic<bool>>(false);  // the jobs may outlive the test
  // Holds release by value, so the flag lives as long as a job does. The 20 seconds bound a job
  // whose flag is never set.
  const auto slow = [release] {
    for (const auto start = steady_clock::now(); !*release && steady_clock::now() - start < seconds(20);)
      std::this_thread::sleep_for(milliseconds(5));
    return std::function<void()>([] {});
  };
  auto worker = std::make_unique<tk::Background>();
  worker->run(slow);
  while (!worker->running()) std::this_thread::sleep_for(milliseconds(1));
  bool quickDone = false;
  // The job returns a second function, and that one sets quickDone. waitUntil keeps the event loop
  // turning while the result is awaited.
  worker->run([&quickDone] { return std::function<void()>([&quickDone] { quickDone = true; }); });
  interp->waitUntil([&] { return quickDone; });
  EXPECT_TRUE(quickDone) << "the newer job did not wait for the older one";
  worker->run(slow);
  while (!worker->running()) std::this_thread::sleep_for(milliseconds(1));
  const auto before = steady_clock::now();
  worker.reset();
  // release is still false here, so joining the job would have lasted until its 20 second limit,
  // well beyond 5.
  EXPECT_LT(steady_clock::now() - before, seconds(5)) << "its end waited for a running job";
  *release = true;
}

TEST(PositionTest, ParsesNormalisedIndicesAndOrdersThem) {
  EXPECT_EQ(tk::Position::parse("12.4"), (tk::Position{12, 4}));
  // Line and column compare as numbers. As plain strings "2.10" would come after "10.2", and "3.9"
  // after "3.10".
  EXPECT_LT(tk::Position::parse("2.10"), tk::Position::parse("10.2"));
  EXPECT_LT(tk::Position::parse("3.9"), tk::Position::parse("3.10"));
  // "end" is a valid index for Tk, but parse accepts just the line.column form and does not ask a
  // widget.
  for (const char* bad : {"", "12", "1.x", "end", "1.2.3"})
    EXPECT_THROW(tk::Position::parse(bad), tk::TclError) << bad;
}

TEST_F(TkTest, AnErrorInACallbackReachesStandardErrorAndTheLoopGoesOn) {
  interp->command("vem::boom", [](const tk::Args&) -> tk::Flow { throw std::runtime_error("kaboom 42"); });
  tk::Var done(*interp, "done");
  testing::internal::CaptureStderr();
  // The failing callback is due at idle and the variable is written 50 ms later, so done.wait()
  // returns only if the loop survived the exception.
  interp->evalFixed("after idle vem::boom; after 50 {set done 1}");
  done.wait();
  // Ends the capture, so it comes before the checks, whose own output must not be swallowed.
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("kaboom 42"), std::string::npos) << err;
  EXPECT_EQ(done.toInt(), 1);
}

TEST_F(TkTest, AFailedCallReportsTclsMessage) {
  try {
    interp->call({"winfo", "exists"});
    FAIL() << "no error";
  } catch (const tk::TclError& failure) {
    EXPECT_NE(std::string(failure.what()).find("wrong # args"), std::string::npos);
  }
}

TEST_F(TkTest, AHandlerThatReturnsBreakStopsTheLaterBindingTags) {
  interp->call({"frame", ".f", "-width", 20, "-height", 20});
  interp->call({"pack", ".f"});
  // Leaves two tags, the widget first and then all, so the handler on .f runs before the binding
  // that counts.
  interp->call({"bindtags", ".f", tk::Obj::list(Tags{".f", "all"})});
  interp->command("vem::stop", [](const tk::Args&) { return tk::Flow::Break; });
  interp->command("vem::go", [](const tk::Args&) { return tk::Flow::Continue; });
  interp->evalFixed("bind all <1> {incr reached}");
  settle();
  tk::Var reached(*interp, "reached");
  reached.set(0);
  for (const char* handler : {"vem::go", "vem::stop"}) {
    interp->bind(".f", "<1>", handler);
    interp->call({"event", "generate", ".f", "<1>"});
  }
  EXPECT_EQ(reached.toInt(), 1);  // reached after go, not after stop
}

TEST_F(TkTest, HandlersGetTheirArgumentsAsWordsAndIdleTasksRunInOrder) {
  tk::Args seen;
  interp->command("vem::record", [&seen](const tk::Args& args) {
    seen.insert(seen.end(), args.begin(), args.end());
    return tk::Flow::Continue;
  });
  // The first argument keeps its space as one word, and the brackets arrive unevaluated.
  interp->call({"vem::record", "a b", "[c]"});
  EXPECT_EQ(seen, (tk::Args{"a b", "[c]"}));
  std::string order;
  interp->afterIdle([&order] { order += "1"; });
  interp->afterIdle([&order] { order += "2"; });
  interp->update();
  EXPECT_EQ(order, "12");
}

TEST_F(TkTest, WaitVariableReturnsWhenTheVariableIsWritten) {
  tk::Var answer(*interp, "answer");
  // Written from an idle callback, since the wait needs a write that happens after it has begun.
  interp->afterIdle([&answer] { answer.set("yes"); });
  answer.wait();
  EXPECT_EQ(answer.str(), "yes");
}

}  // namespace
}  // namespace vemtest

namespace vemtest {
namespace {

TEST_F(TkTest, AnOwnedCommandHasANameOfItsOwnAndGoesWithItsOwner) {
  int calls = 0;
  std::string first;
  {
    tk::CommandHandle one = interp->ownCommand("vem::probe", [&](const tk::Args&) {
      ++calls;
      return tk::Flow::Continue;
    });
    tk::CommandHandle two = interp->ownCommand("vem::probe", [&](const tk::Args&) {
      calls += 10;
      return tk::Flow::Continue;
    });
    ASSERT_NE(one.name(), two.name());  // a second owner does not take the first one's command
    interp->call({one.name()});
    interp->call({two.name()});
    // 1 from the first command and 10 from the second: each name reached its own function once.
    EXPECT_EQ(calls, 11);
    // Copied before the move, for the check after the block, when both handles are gone.
    first = one.name();
    tk::CommandHandle moved = std::move(one);
    interp->call({moved.name()});
    EXPECT_EQ(calls, 12);
  }
  EXPECT_EQ(interp->call({"info", "commands", first}).str(), "");
}

TEST_F(TkTest, AHandleGivenANewCommandLetsTheOldOneGo) {
  const auto make = [this](const char* prefix) {
    return interp->ownCommand(prefix, [](const tk::Args&) { return tk::Flow::Continue; });
  };
  const auto exists = [this](const std::string& name) { return !interp->call({"info", "commands", name}).str().empty(); };
  tk::CommandHandle handle = make("vem::a_rather_long_prefix_");
  const std::string first = handle.name();
  // The assignment must delete the command the handle held, or it would stay in the interpreter
  // with no owner.
  handle = make("vem::another_long_prefix_");  // over a live one
  EXPECT_FALSE(exists(first));
  EXPECT_TRUE(exists(handle.name()));
  tk::CommandHandle& self = handle;
  handle = std::move(self);  // onto itself: nothing changes
  EXPECT_TRUE(exists(handle.name()));
  tk::CommandHandle emptied;
  handle = std::move(emptied);  // an empty handle in its place
  EXPECT_EQ(handle.name(), "");
}

TEST(TkOwnedCommand, AHandleOutlivingItsInterpreterLetsGoQuietly) {
  // Declared outside the block, so it is destroyed after the interpreter. The test passes if that
  // destructor runs without a crash.
  tk::CommandHandle handle;
  {
    tk::Interp interp;
    handle = interp.ownCommand("vem::late", [](const tk::Args&) { return tk::Flow::Continue; });
  }
  SUCCEED();  // destroying the handle now must not touch the deleted interpreter
}

TEST_F(TkTest, WaitUntilRunsTheEventLoopTillTheConditionHolds) {
  bool done = false;
  interp->afterIdle([&] { done = true; });
  interp->waitUntil([&] { return done; });
  EXPECT_TRUE(done);
}

// Work done in slices, each starting the next: chained when idle, other
// idle work (Tk's drawing) runs between them; a 0 ms timer chain keeps it
// waiting until the last slice. A cancelled call never runs.
TEST_F(TkTest, SlicesChainedWhenIdleLetOtherIdleWorkRunBetweenThem) {
  for (const bool idle : {true, false}) {
    tk::Timer timer;
    // -1 means the other idle call has not run yet; waitUntil below waits for that call as well as
    // for the tenth slice.
    int slices = 0, slicesBeforeOther = -1;
    // Captures itself by reference to schedule its next run, so it must stay alive while a call is
    // pending.
    std::function<void()> slice = [&] {
      if (++slices == 10) return;
      idle ? timer.whenIdle(slice) : timer.start(0, slice);
    };
    idle ? timer.whenIdle(slice) : timer.start(0, slice);
    interp->afterIdle([&] { slicesBeforeOther = slices; });
    interp->waitUntil([&] { return slices == 10 && slicesBeforeOther >= 0; });
    // The first slice was queued ahead of the other call and may run before it; the second is
    // queued during the pass and has to wait for the next one.
    if (idle) EXPECT_LE(slicesBeforeOther, 1);
    else EXPECT_EQ(slicesBeforeOther, 10);
  }
  tk::Timer chained;
  int slices = 0;
  std::function<void()> slice = [&] {
    if (++slices < 10) chained.whenIdle(slice);
  };
  chained.whenIdle(slice);
  interp->idleOnce();
  EXPECT_EQ(slices, 1) << "one pass runs one slice";
  chained.cancel();
  tk::Timer cancelled;
  bool ran = false;
  cancelled.whenIdle([&] { ran = true; });
  EXPECT_TRUE(cancelled.pending());
  cancelled.cancel();
  // Would run the idle call if it were still queued.
  interp->update();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(cancelled.pending());
}

}  // namespace
}  // namespace vemtest
