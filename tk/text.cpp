/*
 * Translates typed calls into commands of the Tk text widget and parses the replies. Methods that
 * change characters or add and remove tags first tell the journal, if one is set, and then run the
 * command; marks, tag styling and scrolling are not reported. Commands with a fixed shape go
 * through run, while those with a varying number of words are built as a vector and passed to the
 * interpreter. Indices travel as strings, and position turns one into numbers.
 */
#include "tk/text.h"

#include <algorithm>

namespace tk {

Text::Text(Interp& interp, std::string path) : Widget(interp, std::move(path)) {}

std::string Text::index(const std::string& expr) const { return run({w_.index, expr}).str(); }

bool Text::compare(const std::string& a, const std::string& op, const std::string& b) const {
  return run({w_.compare, a, op, b}).toInt() != 0;
}

std::string Text::get(const std::string& from, const std::string& to) const {
  return run({w_.get, from, to}).str();
}

std::string Text::get(const std::string& at) const { return run({w_.get, at}).str(); }

// One call per range: asked for several at once, Tk leaves empty ranges out
// of its answer, and with one text left gives it as a string, not a list.
std::vector<std::string> Text::get(const std::vector<Range>& ranges) const {
  std::vector<std::string> texts;
  texts.reserve(ranges.size());
  for (const Range& range : ranges) texts.push_back(get(range.start, range.end));
  return texts;
}

void Text::insert(const std::string& at, const std::string& chars, const std::vector<std::string>& tags) const {
  // The journal is told before the widget changes, while at still names a place in the old text.
  if (journal_) journal_->inserting(*this, at, chars);
  // An empty tags still sends an empty list as a word, which means no tags at all; leaving the
  // word out would let the characters inherit tags from their neighbours.
  run({w_.insert, at, chars, Obj::list(tags)});
}

void Text::insert(const std::string& at, const std::string& chars) const {
  if (journal_) journal_->inserting(*this, at, chars);
  run({w_.insert, at, chars});
}

void Text::insert(const std::string& at, const std::vector<Obj>& runs) const {
  // Tk's insert needs at least one piece of text, so an empty list must not reach it.
  if (runs.empty()) return;
  if (journal_) {
    std::string chars;
    // Even entries are characters and odd ones tag lists; the journal gets only the characters,
    // joined as one insertion.
    for (std::size_t i = 0; i < runs.size(); i += 2) chars += runs[i].str();
    journal_->inserting(*this, at, chars);
  }
  std::vector<Obj> command = words({w_.insert, at});
  command.insert(command.end(), runs.begin(), runs.end());
  interp().call(command);
}

void Text::del(const std::string& from, const std::string& to) const {
  if (journal_) journal_->deleting(*this, from, to);
  run({w_.del, from, to});
}

void Text::replace(const std::string& from, const std::string& to, const std::string& chars,
                   const std::vector<std::string>& tags) const {
  // The journal sees a deletion and then an insertion at the same start, both before the widget
  // makes the change in a single call.
  if (journal_) {
    journal_->deleting(*this, from, to);
    journal_->inserting(*this, from, chars);
  }
  run({"replace", from, to, chars, Obj::list(tags)});
}

void Text::del(const std::string& at) const {
  // With no end given, Tk deletes the one character at this index; nullopt passes that form on to
  // the journal.
  if (journal_) journal_->deleting(*this, at, std::nullopt);
  run({w_.del, at});
}

std::vector<std::string> Text::tagNames(const std::string& at) const {
  return run({w_.tag, w_.names, at}).strings();
}

std::vector<std::string> Text::tagNames() const { return run({w_.tag, w_.names}).strings(); }

void Text::tagAdd(const std::string& tag, const std::string& from, const std::string& to) const {
  if (journal_) journal_->tagging(*this, tag, from, to, true);
  run({w_.tag, w_.add, tag, from, to});
}

void Text::tagAdd(const std::string& tag, std::span<const Position> ends) const {
  // Tk's "tag add" requires an index after the tag name, so no ranges means no command.
  if (ends.empty()) return;
  // The journal hears of each start and end pair separately, although Tk gets them all in one
  // command.
  if (journal_)
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2)
      journal_->tagging(*this, tag, ends[i].str(), ends[i + 1].str(), true);
  std::vector<Obj> command = words({w_.tag, w_.add, tag});
  command.reserve(command.size() + ends.size());
  for (const Position& end : ends) command.emplace_back(end.str());
  interp().call(command);
}

void Text::tagRemove(const std::string& tag, const std::string& from, const std::string& to) const {
  // The last argument tells the journal the direction: false for a removal, true in tagAdd.
  if (journal_) journal_->tagging(*this, tag, from, to, false);
  run({w_.tag, w_.remove, tag, from, to});
}

std::optional<Range> Text::tagRange(const Obj& which, const std::string& tag, const std::string& from,
                                    const std::string& to) const {
  std::vector<std::string> found =
      (to.empty() ? run({w_.tag, which, tag, from}) : run({w_.tag, which, tag, from, to})).strings();
  // Tk answers with an empty list when there is no such range.
  if (found.size() != 2) return std::nullopt;
  return Range{found[0], found[1]};
}

std::optional<Range> Text::tagNextRange(const std::string& tag, const std::string& from,
                                        const std::string& to) const {
  return tagRange(w_.nextrange, tag, from, to);
}

std::optional<Range> Text::tagPrevRange(const std::string& tag, const std::string& from,
                                        const std::string& to) const {
  return tagRange(w_.prevrange, tag, from, to);
}

std::vector<Range> Text::tagRanges(const std::string& tag) const {
  std::vector<std::string> ends = run({w_.tag, w_.ranges, tag}).strings();
  std::vector<Range> result;
  // Tk returns one flat list, so 1.0 1.4 2.0 2.3 becomes the two ranges 1.0 to 1.4 and 2.0 to 2.3.
  for (size_t i = 0; i + 1 < ends.size(); i += 2) result.push_back({ends[i], ends[i + 1]});
  return result;
}

void Text::tagConfigure(const std::string& tag, const Options& options) const {
  run({w_.tag, "configure", tag}, options);
}

void Text::tagRaise(const std::string& tag) const { run({w_.tag, "raise", tag}); }

void Text::tagBind(const std::string& tag, const std::string& sequence, const std::string& script) const {
  run({w_.tag, "bind", tag, sequence, script});
}

void Text::tagLower(const std::string& tag, const std::string& below) const {
  if (below.empty())
    run({w_.tag, "lower", tag});
  else
    run({w_.tag, "lower", tag, below});
}

void Text::markSet(const std::string& mark, const std::string& at) const { run({w_.mark, w_.set, mark, at}); }

void Text::markUnset(const std::string& mark) const { run({w_.mark, w_.unset, mark}); }

bool Text::markExists(const std::string& mark) const {
  // Looks through the names because resolving an unset mark as an index is an error in Tk.
  for (const std::string& name : run({w_.mark, "names"}).strings())
    if (name == mark) return true;
  return false;
}

std::optional<std::string> Text::search(const std::vector<std::string>& switches, const std::string& pattern,
                                        const std::string& from, const std::string& to) const {
  std::vector<Obj> command = words({"search", "-regexp", "-elide"});
  command.insert(command.end(), switches.begin(), switches.end());
  // The "--" ends the switches, so a pattern that begins with a dash is still read as a pattern.
  command.insert(command.end(), {"--", pattern, from, to});
  std::string found = interp().call(command).str();
  if (found.empty()) return std::nullopt;
  return found;
}

std::vector<Text::Found> Text::matches(const std::vector<std::string>& switches, const std::string& pattern,
                                      const std::string& from, const std::string& to) const {
  // Tk stores the match lengths in this Tcl variable as a side effect of the search, so it has to
  // be read before another search overwrites it.
  static const std::string kLengths = "::vem::matchLengths";
  std::vector<Obj> command = words({"search", "-elide", "-count", kLengths});
  command.insert(command.end(), switches.begin(), switches.end());
  command.insert(command.end(), {"--", pattern, from, to});
  const std::vector<std::string> starts = interp().call(command).strings();
  // Returns before the variable is read: after a search without matches it may still hold the
  // lengths of an earlier one.
  if (starts.empty()) return {};
  // With "-all" both answers are lists in the same order, paired by position below; a single match
  // reads as a list of one.
  const std::vector<Obj> lengths = interp().call({"set", kLengths}).elements();
  std::vector<Found> found;
  found.reserve(starts.size());
  for (std::size_t i = 0; i < starts.size() && i < lengths.size(); ++i) found.push_back({starts[i], lengths[i].toInt()});
  return found;
}

std::optional<std::string> Text::find(const std::string& literal, const std::string& from,
                                     const std::optional<std::string>& to, bool backwards, bool nocase) const {
  std::vector<Obj> command = words({"search", "-exact", "-elide", backwards ? "-backwards" : "-forwards"});
  if (nocase) command.emplace_back("-nocase");
  command.insert(command.end(), {"--", literal, from});
  // Leaving out the limit is what makes Tk wrap round the end of the text.
  if (to) command.emplace_back(*to);
  std::string found = interp().call(command).str();
  if (found.empty()) return std::nullopt;
  return found;
}

void Text::see(const std::string& at) const { run({"see", at}); }

void Text::scrollToTop(const std::string& at) const { run({"yview", at}); }

void Text::centre(const std::string& at) const {
  // Brings the line into view first, so that the count of lines shown is measured around it;
  // wrapped lines make that count differ from place to place.
  see(at);
  const int first = position("@0,0").line, last = position("@0," + std::to_string(height())).line;
  const int line = position(at).line;
  scrollToTop(std::to_string(std::max(1, line - (last - first) / 2)) + ".0");
}

// Tk's "units" are display lines, so a wrapped line counts once for each row it fills.
void Text::scrollLines(int count) const { run({"yview", "scroll", count, "units"}); }

std::optional<BBox> Text::bbox(const std::string& at) const {
  std::vector<Obj> box = run({"bbox", at}).elements();
  // Tk gives an empty list for a character that is not visible on screen.
  if (box.size() != 4) return std::nullopt;
  return BBox{box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt()};
}

std::vector<Obj> Text::dump(const std::vector<std::string>& switches, const std::string& from,
                            const std::string& to) const {
  std::vector<Obj> command = words({"dump"});
  command.insert(command.end(), switches.begin(), switches.end());
  command.emplace_back(from);
  command.emplace_back(to);
  return interp().call(command).elements();
}

void Text::eachTaggedStretch(
    const std::string& from, const std::string& to,
    const std::function<void(const std::string&, const std::vector<std::string>&)>& each) const {
  // The dump reports only where tags switch on or off, so the tags already in force at the start
  // have to be fetched separately.
  std::vector<std::string> on = tagNames(from);
  const std::vector<Obj> items = dump({"-text", "-tag"}, from, to);
  // Items come in threes: key, value, index. Starting with {a}, the items text "foo", tagon b,
  // text "bar" produce each("foo", {a}) and then each("bar", {a, b}).
  for (std::size_t i = 0; i + 2 < items.size(); i += 3) {
    const std::string key = items[i].str();
    const std::string value = items[i + 1].str();
    // A tag that begins exactly at from is both in the starting set and reported as "tagon"; the
    // search keeps it from being listed twice. Later tags are appended as they appear, so the
    // order is not Tk's tag priority.
    if (key == "tagon" && std::find(on.begin(), on.end(), value) == on.end()) on.push_back(value);
    if (key == "tagoff") std::erase(on, value);
    if (key == "text") each(value, on);
  }
}

}  // namespace tk
