// The Tk text widget, as the editor uses it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tk/position.h"
#include "tk/text_journal.h"
#include "tk/widget.h"

namespace tk {

using BBox = std::array<int, 4>;  // x, y, width, height in the widget

class Text : public Widget {
 public:
  Text(Interp& interp, std::string path);

  std::string index(const std::string& expr) const;
  Position position(const std::string& expr) const { return Position::parse(index(expr)); }
  bool compare(const std::string& a, const std::string& op, const std::string& b) const;
  std::string get(const std::string& from, const std::string& to) const;
  std::string get(const std::string& at) const;
  // The texts of several ranges, one for each (empty for an empty range).
  std::vector<std::string> get(const std::vector<Range>& ranges) const;

  // With a tag list the characters get exactly those tags; without one they
  // get the tags common to both neighbours.
  void insert(const std::string& at, const std::string& chars, const std::vector<std::string>& tags) const;
  void insert(const std::string& at, const std::string& chars) const;
  // Several runs at once: characters, their tag list, characters, ...
  void insert(const std::string& at, const std::vector<Obj>& runs) const;
  void del(const std::string& from, const std::string& to) const;
  void del(const std::string& at) const;
  // from..to replaced by chars carrying exactly tags, in one call.
  void replace(const std::string& from, const std::string& to, const std::string& chars,
               const std::vector<std::string>& tags) const;

  std::vector<std::string> tagNames(const std::string& at) const;
  std::vector<std::string> tagNames() const;
  void tagAdd(const std::string& tag, const std::string& from, const std::string& to) const;
  void tagRemove(const std::string& tag, const std::string& from, const std::string& to) const;
  // Adds tag over many ranges in one call: ends holds start, end, start, end, ...
  void tagAdd(const std::string& tag, std::span<const Position> ends) const;
  std::optional<Range> tagNextRange(const std::string& tag, const std::string& from,
                                    const std::string& to = "") const;
  std::optional<Range> tagPrevRange(const std::string& tag, const std::string& from,
                                    const std::string& to = "") const;
  std::vector<Range> tagRanges(const std::string& tag) const;
  void tagConfigure(const std::string& tag, const Options& options) const;
  void tagRaise(const std::string& tag) const;
  // Binds sequence on the characters of tag to script: fixed text of ours
  // (a command's name, event fields such as "%x"), never data.
  void tagBind(const std::string& tag, const std::string& sequence, const std::string& script) const;
  // Below the tag `below`; below every tag when none is named.
  void tagLower(const std::string& tag, const std::string& below = "") const;

  void markSet(const std::string& mark, const std::string& at) const;
  void markUnset(const std::string& mark) const;
  bool markExists(const std::string& mark) const;

  // Regular-expression search (Tcl syntax) from `from` towards `to`;
  // switches such as "-backwards" go before the pattern.
  std::optional<std::string> search(const std::vector<std::string>& switches, const std::string& pattern,
                                    const std::string& from, const std::string& to) const;
  // A match found by matches(): where it starts and how many index places
  // it spans (a character beyond U+FFFF spans two; "+Nc" counts it once).
  struct Found {
    std::string start;
    int length;
  };
  // What "search" finds from `from` towards `to` with switches such as
  // "-regexp", "-nocase", "-backwards" or "-all" (the pattern is never read
  // as a switch); hidden text is searched too.
  std::vector<Found> matches(const std::vector<std::string>& switches, const std::string& pattern,
                             const std::string& from, const std::string& to) const;
  // Exact-text search from `from` towards `to`, forwards or backwards;
  // without `to` it goes round the text's end (or start) and on.
  std::optional<std::string> find(const std::string& literal, const std::string& from,
                                  const std::optional<std::string>& to, bool backwards = false,
                                  bool nocase = false) const;
  void see(const std::string& at) const;
  // Scrolls so that the line of at is in the middle of the lines shown
  // (as near as the text's start allows).
  void centre(const std::string& at) const;
  // Scrolls so that the line of at is the first one shown.
  void scrollToTop(const std::string& at) const;
  // Scrolls by count lines (up when negative); the insert mark stays.
  void scrollLines(int count) const;
  std::optional<BBox> bbox(const std::string& at) const;
  // What "dump" gives for from..to with switches such as "-text": key,
  // value, index, key, ...
  std::vector<Obj> dump(const std::vector<std::string>& switches, const std::string& from,
                        const std::string& to) const;
  // The characters from..to in order, in stretches that each carry one set
  // of tags: each(chars, tags).
  void eachTaggedStretch(const std::string& from, const std::string& to,
                         const std::function<void(const std::string&, const std::vector<std::string>&)>& each) const;

 private:
  std::optional<Range> tagRange(const Obj& which, const std::string& tag, const std::string& from,
                                const std::string& to) const;
  struct Words {
    Obj index{"index"}, compare{"compare"}, get{"get"}, insert{"insert"}, del{"delete"};
    Obj tag{"tag"}, names{"names"}, add{"add"}, remove{"remove"}, nextrange{"nextrange"};
    Obj prevrange{"prevrange"}, ranges{"ranges"}, mark{"mark"}, set{"set"}, unset{"unset"};
  };
  Words w_;
  mutable TextJournal* journal_ = nullptr;  // where changes are kept, while one is recording
  friend class TextJournal::Recording;
};

}  // namespace tk
