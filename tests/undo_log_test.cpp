// The undo log on its own: merging, groups, the bound. No Tk, no display.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "undo/undo_log.h"

namespace vemtest {
namespace {

using vem::InsertAtom;
using vem::InsertText;
using vem::UndoLog;
using vem::UndoMode;

// Each entry as text: "T1.0-1.3" typed, "A..." atom, "C(...)" compound.
std::string shown(const vem::UndoEntry& entry) {
  if (const auto* t = std::get_if<InsertText>(&entry)) return "T" + t->start + "-" + t->end;
  if (const auto* a = std::get_if<InsertAtom>(&entry)) return "A" + a->start + "-" + a->end;
  if (const auto* c = std::get_if<vem::Compound>(&entry)) {
    std::string out = "C(";
    for (const vem::UndoEntry& member : c->members) out += (out.size() > 2 ? " " : "") + shown(member);
    return out + ")";
  }
  return "?";
}

std::string shown(const UndoLog& log) {
  std::string out;
  for (const vem::UndoEntry& entry : log.entries()) out += (out.empty() ? "" : " ") + shown(entry);
  return out;
}

InsertText typed(int column) { return {"1." + std::to_string(column), "1." + std::to_string(column + 1)}; }

TEST(UndoLog, CharactersTypedInARowJoinOneEntryUpToTheLimit) {
  UndoLog log;
  for (int column = 0; column < UndoLog::kTypedLimit + 3; ++column) log.record(UndoMode::Normal, typed(column));
  EXPECT_EQ(shown(log), "T1.22-1.23 T1.0-1.22");
  log.record(UndoMode::Normal, typed(40));  // not where the last one ended
  EXPECT_EQ(log.size(), 3);
}

TEST(UndoLog, OnlyNormalChangesAreRecordedAndEachTellsTheOwner) {
  int told = 0;
  UndoLog log([&told] { ++told; });
  log.record(UndoMode::Unrecorded, InsertAtom{"1.0", "1.1"});
  log.record(UndoMode::Undo, InsertAtom{"1.0", "1.1"});
  EXPECT_TRUE(log.empty());
  log.record(UndoMode::Normal, typed(0));
  log.record(UndoMode::Normal, typed(1));  // merged, still a change
  EXPECT_EQ(told, 2);
}

TEST(UndoLog, AGroupJoinsWhatItRecordedNewestFirstAndNests) {
  UndoLog log;
  log.record(UndoMode::Normal, InsertAtom{"1.0", "1.1"});
  {
    UndoLog::Group outer(log);
    log.record(UndoMode::Normal, InsertAtom{"2.0", "2.1"});
    {
      UndoLog::Group inner(log);
      log.record(UndoMode::Normal, InsertAtom{"3.0", "3.1"});
      log.record(UndoMode::Normal, InsertAtom{"4.0", "4.1"});
    }
    UndoLog::Group single(log);
    log.record(UndoMode::Normal, InsertAtom{"5.0", "5.1"});
  }
  EXPECT_EQ(shown(log), "C(A5.0-5.1 C(A4.0-4.1 A3.0-3.1) A2.0-2.1) A1.0-1.1");
  EXPECT_EQ(log.size(), 2);
}

TEST(UndoLog, AGroupLeavesAloneWhatItsOwnUndoTookBack) {
  UndoLog log;
  log.record(UndoMode::Normal, InsertAtom{"1.0", "1.1"});
  {
    UndoLog::Group step(log);
    log.record(UndoMode::Normal, InsertAtom{"2.0", "2.1"});
    log.takeNewest();  // the operation failed and took its deletion back
  }
  EXPECT_EQ(shown(log), "A1.0-1.1");
}

TEST(UndoLog, AGroupJoinsOnlyWhatItAddedAfterTakingSomethingBack) {
  UndoLog log;
  log.record(UndoMode::Normal, InsertAtom{"1.0", "1.1"});
  {
    UndoLog::Group step(log);
    log.record(UndoMode::Normal, InsertAtom{"2.0", "2.1"});
    log.takeNewest();
    log.record(UndoMode::Normal, InsertAtom{"3.0", "3.1"});
    log.record(UndoMode::Normal, InsertAtom{"4.0", "4.1"});
  }
  EXPECT_EQ(shown(log), "C(A4.0-4.1 A3.0-3.1) A1.0-1.1");
}

TEST(UndoLog, AJoinCountsAsAChangeForTheOwner) {
  int told = 0;
  UndoLog log([&told] { ++told; });
  {
    UndoLog::Group step(log);
    log.record(UndoMode::Normal, InsertAtom{"1.0", "1.1"});
    log.record(UndoMode::Normal, InsertAtom{"2.0", "2.1"});
  }
  log.attachToNewest(UndoMode::Normal, InsertAtom{"3.0", "3.1"});
  EXPECT_EQ(told, 5);  // two records and their join, one attached and its join
}

TEST(UndoLog, AnAttachedChangeGoesWithTheNewestAndTypingStartsAfresh) {
  UndoLog log;
  log.record(UndoMode::Normal, typed(0));
  log.attachToNewest(UndoMode::Normal, InsertAtom{"9.0", "9.1"});
  log.record(UndoMode::Normal, typed(1));
  EXPECT_EQ(shown(log), "T1.1-1.2 C(A9.0-9.1 T1.0-1.1)");
}

// A step of more changes than the bound keeps them all: the bound counts steps.
TEST(UndoLog, AGroupLargerThanTheBoundIsKeptWholeAndOlderStepsGo) {
  UndoLog log({}, 2);
  log.record(UndoMode::Normal, InsertAtom{"1.0", "1.1"});
  log.record(UndoMode::Normal, InsertAtom{"2.0", "2.1"});
  {
    UndoLog::Group step(log);
    for (int line = 3; line <= 6; ++line)
      log.record(UndoMode::Normal, InsertAtom{std::to_string(line) + ".0", std::to_string(line) + ".1"});
  }
  EXPECT_EQ(shown(log), "C(A6.0-6.1 A5.0-5.1 A4.0-4.1 A3.0-3.1) A2.0-2.1");
}

TEST(UndoLog, TheBoundDropsTheOldestAndPutBackRestoresTheNewest) {
  UndoLog log({}, 3);
  for (int line = 1; line <= 5; ++line)
    log.record(UndoMode::Normal, InsertAtom{std::to_string(line) + ".0", std::to_string(line) + ".1"});
  EXPECT_EQ(shown(log), "A5.0-5.1 A4.0-4.1 A3.0-3.1");
  vem::UndoEntry newest = log.takeNewest();
  EXPECT_EQ(log.size(), 2);
  log.putBack(std::move(newest));
  EXPECT_EQ(shown(log), "A5.0-5.1 A4.0-4.1 A3.0-3.1");
  log.clear();
  EXPECT_TRUE(log.empty());
}

TEST(UndoLog, TheRedoListGoesNewestFirstUntilANewChangeOrAClear) {
  UndoLog log;
  std::string order;
  const auto keep = [&log, &order](char name) {
    log.keepForRedo({InsertAtom{"1.0", "1.1"}, [&order, name] { order += name; }});
  };
  keep('a');
  keep('b');
  log.record(UndoMode::Undo, InsertAtom{"1.0", "1.1"});  // what an undoing does is not a new change
  log.takeNewestRedo().again();
  log.takeNewestRedo().again();
  EXPECT_EQ(order, "ba");
  EXPECT_TRUE(log.redoEmpty());
  for (const auto& change : std::vector<std::function<void()>>{
           [&log] { log.record(UndoMode::Normal, typed(0)); },
           [&log] { log.attachToNewest(UndoMode::Normal, typed(5)); }, [&log] { log.clear(); }}) {
    keep('c');
    change();
    EXPECT_TRUE(log.redoEmpty());
  }
}

// Whether the log stands where the document was saved, after each step: s
// marks it saved, a records a change, t types at the end of the last typed
// run, j attaches a change to the newest, u takes the newest off, p puts
// the last one taken back, f forgets the saved point. The bound is 3.
TEST(UndoLog, TheSavedPointFollowsUndoRedoTheBoundAndJoins) {
  struct Case {
    const char* steps;
    const char* atSaved;  // '-' at the saved point, '*' not
  };
  for (const Case& c : {Case{"saup", "-*-*"}, Case{"sasau", "-*-*-"}, Case{"sasuau", "-*-***"},
                        Case{"saaauuu", "-*****-"}, Case{"saaaauuu", "-*******"}, Case{"sttu", "-**-"},
                        Case{"ststu", "-*-*-"}, Case{"sasju", "-*-**"}, Case{"safu", "-***"}}) {
    UndoLog log({}, 3);
    std::vector<vem::UndoEntry> taken;
    int column = 0;
    std::string shown;
    for (const char* step = c.steps; *step; ++step) {
      if (*step == 's') log.markSaved();
      if (*step == 'a') log.record(UndoMode::Normal, InsertAtom{"9.0", "9.1"});
      if (*step == 't') log.record(UndoMode::Normal, typed(column++));
      if (*step == 'j') log.attachToNewest(UndoMode::Normal, InsertAtom{"9.0", "9.1"});
      if (*step == 'u') taken.push_back(log.takeNewest());
      if (*step == 'p') {
        log.putBack(std::move(taken.back()));
        taken.pop_back();
      }
      if (*step == 'f') log.forgetSaved();
      shown += log.atSaved() ? '-' : '*';
    }
    EXPECT_EQ(shown, c.atSaved) << c.steps;
  }
}

}  // namespace
}  // namespace vemtest
