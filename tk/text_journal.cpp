/*
 * Turns each change of a text widget into a closure that reverses it. inserting, deleting and
 * tagging look up positions, characters and tags in the text as it stands, so they must run before
 * the change is made. takeBack runs the closures newest first, so each meets the text as its own
 * change left it.
 */
#include "tk/text_journal.h"

#include <algorithm>
#include <set>

#include "tk/tagged_runs.h"
#include "tk/text.h"

namespace tk {

TextJournal::Recording::Recording(const Text& text, TextJournal* journal) : text_(text), outer_(text.journal_) {
  // outer_ has already taken the old journal in the initialiser list, so recordings can nest and
  // must end in reverse order.
  text.journal_ = journal;
}

TextJournal::Recording::~Recording() { text_.journal_ = outer_; }

void TextJournal::takeBack(const Text& text) {
  const Recording unrecorded(text, nullptr);  // what takes back is not kept again
  for (auto back = backs_.rbegin(); back != backs_.rend(); ++back) (*back)(text);
  backs_.clear();
}

void TextJournal::inserting(const Text& text, const std::string& at, const std::string& chars) {
  if (chars.empty()) return;
  // With the text "ab", "end" is 2.0 and becomes 1.2, so inserting "x" there is undone by deleting
  // 1.2 to 1.3.
  Position start = text.position(at);
  // Tk puts what goes in at "end" before the text's final newline.
  if (start.column == 0 && text.compare(start.str(), "==", "end")) start = text.position("end-1c");
  const Position end = start.after(chars);
  backs_.push_back([start, end](const Text& t) { t.del(start.str(), end.str()); });
}

void TextJournal::deleting(const Text& text, const std::string& from, const std::optional<std::string>& to) {
  Position start = text.position(from);
  Position end = text.position(to ? *to : from + "+1c");
  if (!(start < end)) return;
  // Tk keeps the final newline: a range reaching it ends before it and,
  // when it begins a line, takes the newline before it instead.
  if (end.column == 0) {
    // With the lines "ab" and "cd", deleting 2.0 to 3.0 is kept as 1.2 to 2.2: the newline and
    // "cd".
    const Position last = text.position("end-1c");
    if (last < end) {
      end = last;
      if (start.column == 0 && end.line > 1) start = text.position(start.str() + "-1c");
    }
  }
  if (!(start < end)) return;
  TaggedRuns gathered;
  text.eachTaggedStretch(start.str(), end.str(), [&gathered](const std::string& chars, const std::vector<std::string>& tags) {
    gathered.add(chars, tags);
  });
  std::vector<Obj> runs = gathered.runs();
  backs_.push_back([start, runs = std::move(runs)](const Text& t) { t.insert(start.str(), runs); });
}

void TextJournal::tagging(const Text& text, const std::string& tag, const std::string& from, const std::string& to,
                          bool adding) {
  const Position start = text.position(from);
  const Position end = text.position(to);
  if (!(start < end)) return;
  std::vector<Position> had;  // the tag's ranges within start..end: start, end, start, end, ...
  const auto keep = [&](const Range& range) {
    had.push_back(std::max(start, Position::parse(range.start)));
    had.push_back(std::min(end, Position::parse(range.end)));
  };
  Position at = start;
  // Searched from one character past start, so that a range beginning right at start is found too.
  if (const std::optional<Range> covering = text.tagPrevRange(tag, start.str() + "+1c");
      covering && start < Position::parse(covering->end)) {
    keep(*covering);
    at = had.back();
  }
  while (at < end) {
    const std::optional<Range> next = text.tagNextRange(tag, at.str(), end.str());
    if (!next) break;
    keep(*next);
    at = had.back();
  }
  const bool whole = had.size() == 2 && had[0] == start && had[1] == end;
  if (adding ? whole : had.empty()) return;  // nothing changes
  backs_.push_back([tag, start, end, had = std::move(had), adding](const Text& t) {
    // had may cover only parts of the range, so the whole range is cleared before they are tagged
    // again.
    if (adding) t.tagRemove(tag, start.str(), end.str());
    t.tagAdd(tag, had);
  });
}

}  // namespace tk
