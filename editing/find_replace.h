// Find and replace over the document text: literal text or Tcl's regular
// expressions, found in what a person may change (character data, CDATA
// sections and attribute values) or everywhere, and replaced only where a
// person could type, through the same guards as typing. Each Replace and
// each Replace All is one undo step.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editing/cursor.h"
#include "editing/edits.h"
#include "elements/registry.h"
#include "model/markup.h"
#include "tk/stop_request.h"
#include "tk/text.h"
#include "ui/notifier.h"
#include "undo/undo_log.h"

namespace vem {

struct FindQuery {
  std::string pattern;
  bool ignoreCase = true;
  bool regexp = false;      // Tcl's regular expressions; else the text as it stands
  bool wholeWords = false;  // no letter, digit or "_" right before or after
  bool everywhere = false;  // markup too: found there, never replaced
};

class FindReplace {
 public:
  struct Parts {
    const std::optional<tk::Text>& text;
    Markup& markup;
    ElementRegistry& registry;
    Cursor& cursor;
    UndoLog& undoLog;
    Edits& edits;
    Notifier& notifier;
  };
  explicit FindReplace(const Parts& parts) : p_(parts) {}

  // Selects the next match after the one selected or the cursor (before
  // it, backward), round the document's end; false when there is none.
  bool findNext(const FindQuery& query, bool backward = false);
  // Replaces the match findNext selected, while it is still selected, and
  // selects the next; without one it finds one first.
  void replace(const FindQuery& query, const std::string& replacement);
  // Replaces every match in the selection, or in the whole document when
  // nothing but a found match is selected, as one undo step, and says how
  // many; how many it replaced.
  int replaceAll(const FindQuery& query, const std::string& replacement);
  // Whether the query's regular expression has back references, which
  // can make one search run for minutes; throws for a bad one.
  bool backtracks(const FindQuery& query) const;
  // The matches from..to that findNext would stop at; none if request asks to stop.
  std::vector<tk::Range> matchesBetween(const FindQuery& query, const std::string& from, const std::string& to,
                                        tk::StopRequest* request = nullptr);

  // The match findNext selected, while it is still selected.
  std::optional<tk::Range> selectedMatch() const;

  void takeBack(const Substitute& e);
  // Takes back a Replace All made only of substitutions, some of which
  // joined lines, in one change of the text; false for any other step.
  bool takeBackAll(const Compound& step);

 private:
  struct Match {
    std::string start, end, text;
  };
  // Where a match may be replaced: the kind of text, its element, and the tags of its characters.
  using Writable = Markup::TextRun;

  // Whether the query can be searched for; says why not.
  bool usable(const FindQuery& query);
  std::vector<Match> found(const FindQuery& query, const std::string& from, const std::string& to, bool all,
                           bool backward = false);
  std::optional<Match> nextMatch(const FindQuery& query, std::string from, const std::string& to, bool backward);
  bool stopsAt(const FindQuery& query, const Match& match);
  bool wholeWord(const Match& match) const;
  std::optional<Writable> writable(const Match& match);
  // A match findNext stops at, and where it may be replaced (unless "everywhere").
  struct Stop {
    Match match;
    std::optional<Writable> where;
  };
  // All the matches between from and to, or none if request asks to stop.
  std::vector<Stop> stops(const FindQuery& query, const std::string& from, const std::string& to,
                          tk::StopRequest* request = nullptr);
  int stoppedAfter(const tk::StopRequest& request, int n);
  class Shift;
  bool insideCData(const std::string& at) const;
  bool cutsReference(const Match& match) const;
  std::string replacementFor(const FindQuery& query, const Match& match, const std::string& replacement);
  std::vector<std::string> groupsOf(const FindQuery& query, const Match& match);
  bool needsRepair(const Writable& where, const std::string& chars);
  // The match replaced by chars: where the new text ends, or nothing when it was refused.
  std::optional<std::string> substitute(const Match& match, const Writable& where, const std::string& chars);
  bool endsCData(const Match& match, const std::string& chars) const;
  void select(const Match& match);

  Parts p_;
};

}  // namespace vem
