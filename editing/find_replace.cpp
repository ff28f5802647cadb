#include "editing/find_replace.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "model/syntax.h"
#include "model/tag_names.h"
#include "tk/bounded_run.h"
#include "tk/stop_request.h"
#include "tk/tagged_runs.h"
#include "tk/tcl_error.h"

namespace vem {
namespace {

constexpr const char* kFoundStart = "vem::foundStart";
constexpr const char* kFoundEnd = "vem::foundEnd";

// How long a search whose regular expression may backtrack is tried in a
// copy of the program before it is refused.
constexpr std::chrono::seconds kSearchBudget{3};

// From this many a Replace All says that it works and how to stop it.
constexpr std::size_t kManyReplacements = 5000;

// Whether the character c (UTF-8) belongs to a word: a letter, digit or "_";
// beyond ASCII, all but punctuation, symbols and spaces.
bool wordCharacter(const std::string& c) {
  if (c.empty()) return false;
  const auto first = static_cast<unsigned char>(c[0]);
  if (first < 0x80) return std::isalnum(first) || first == '_';
  char32_t code = first & (first >= 0xF0 ? 0x07 : first >= 0xE0 ? 0x0F : 0x1F);
  for (std::size_t i = 1; i < c.size() && (static_cast<unsigned char>(c[i]) & 0xC0) == 0x80; ++i)
    code = (code << 6) | (static_cast<unsigned char>(c[i]) & 0x3F);
  const bool punctuation = (code >= 0x80 && code <= 0xBF) || code == 0xD7 || code == 0xF7 ||
                           (code >= 0x2000 && code <= 0x2BFF) || (code >= 0x3000 && code <= 0x303F) ||
                           (code >= 0xFF00 && code <= 0xFF0F);
  return !punctuation;
}

std::vector<std::string> switchesFor(const FindQuery& query) {
  std::vector<std::string> switches{query.regexp ? "-regexp" : "-exact"};
  if (query.ignoreCase) switches.emplace_back("-nocase");
  return switches;
}

// replacement with \0 to \9 replaced by the groups of a regular expression's
// match and "\\" by one backslash.
std::string withGroups(const std::string& replacement, const std::vector<std::string>& groups) {
  std::string out;
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    const char next = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
    if (replacement[i] == '\\' && next >= '0' && next <= '9') {
      const std::size_t n = static_cast<std::size_t>(next - '0');
      if (n < groups.size()) out += groups[n];
      ++i;
    } else if (replacement[i] == '\\' && next == '\\') {
      out += '\\';
      ++i;
    } else {
      out += replacement[i];
    }
  }
  return out;
}

}  // namespace

bool FindReplace::usable(const FindQuery& query) {
  if (query.pattern.empty()) {
    p_.notifier.notify("Nothing to find");
    return false;
  }
  if (!query.regexp) return true;
  try {
    if (!backtracks(query)) return true;
  } catch (const tk::TclError& failure) {
    p_.notifier.notify(std::string("Bad regular expression: ") + failure.what());
    return false;
  }
  if (tk::finishesWithin(kSearchBudget, [&] { found(query, "1.0", "end", true); })) return true;
  p_.notifier.notify("The regular expression takes too long on this document (its back references): nothing was searched");
  return false;
}

// Tcl's regular expressions run in time that grows with the text, except
// those with back references, which may try every way to match.
bool FindReplace::backtracks(const FindQuery& query) const {
  if (!query.regexp) return false;
  const std::vector<tk::Obj> about = p_.text->interp().call({"regexp", "-about", "--", query.pattern}).elements();
  const std::vector<std::string> flags = about.at(1).strings();
  return std::find(flags.begin(), flags.end(), "REG_UBACKREF") != flags.end();
}

std::vector<FindReplace::Match> FindReplace::found(const FindQuery& query, const std::string& from,
                                                   const std::string& to, bool all, bool backward) {
  std::vector<std::string> switches = switchesFor(query);
  switches.emplace_back(all ? "-all" : backward ? "-backwards" : "-forwards");
  std::vector<Match> matches;
  for (const tk::Text::Found& f : p_.text->matches(switches, query.pattern, from, to)) {
    if (f.length <= 0) {  // an empty match changes nothing; the search goes on past it
      matches.push_back({f.start, f.start, ""});
      continue;
    }
    const std::string text = tk::firstPlaces(
        p_.text->get(f.start, f.start + "+" + std::to_string(f.length) + "c"), f.length);
    matches.push_back({f.start, tk::Position::parse(f.start).after(text).str(), text});
  }
  return matches;
}

std::optional<FindReplace::Match> FindReplace::nextMatch(const FindQuery& query, std::string from,
                                                         const std::string& to, bool backward) {
  while (backward ? p_.markup.before(to, from) : p_.markup.before(from, to)) {
    const std::vector<Match> next = found(query, from, to, false, backward);
    if (next.empty()) return std::nullopt;
    if (!next.front().text.empty() && stopsAt(query, next.front())) return next.front();
    from = backward ? next.front().start : p_.markup.offset(next.front().start, 1);
  }
  return std::nullopt;
}

bool FindReplace::stopsAt(const FindQuery& query, const Match& match) {
  return (!query.wholeWords || wholeWord(match)) && (query.everywhere || writable(match));
}

bool FindReplace::wholeWord(const Match& match) const {
  const std::string before = match.start == "1.0" ? "" : p_.text->get(match.start + "-1c");
  return !wordCharacter(before) && !wordCharacter(p_.text->get(match.end));
}

// A match may be replaced when it lies wholly in one run of character data,
// of a CDATA section's content or of one attribute value, and cuts no
// entity reference.
std::optional<FindReplace::Writable> FindReplace::writable(const Match& match) {
  std::optional<Markup::TextRun> run = p_.markup.textRunAt(match.start);
  if (!run || !p_.markup.withinOneRun(match.start, match.end)) return std::nullopt;
  if (run->lct == Loc::CD && !insideCData(match.start)) return std::nullopt;
  if (run->lct == Loc::RCD && cutsReference(match)) return std::nullopt;
  return std::move(*run);
}

// Whether at, inside a comment, PI or CDATA section, is in a CDATA section.
bool FindReplace::insideCData(const std::string& at) const {
  const std::optional<tk::Range> run = p_.markup.partAround(Markup::Part::ItemInside, at);
  return run && p_.text->get(run->start + "-9c", run->start) == "<![CDATA[";
}

// Whether the match holds part of a reference ("&name;") in its value, or all of one.
bool FindReplace::cutsReference(const Match& match) const {
  const std::optional<tk::Range> run = p_.markup.partAround(Markup::Part::Value, match.start);
  if (!run) return true;
  const std::string value = p_.text->get(run->start, run->end);
  const tk::Position runStart = tk::Position::parse(run->start);
  const tk::Position start = tk::Position::parse(match.start), end = tk::Position::parse(match.end);
  for (std::size_t amp = value.find('&'); amp != std::string::npos; amp = value.find('&', amp + 1)) {
    const std::size_t semi = value.find(';', amp);
    if (semi == std::string::npos) break;
    const tk::Position refStart = runStart.after(value.substr(0, amp));
    const tk::Position refEnd = runStart.after(value.substr(0, semi + 1));
    if (start < refEnd && refStart < end) return true;
  }
  return false;
}

std::string FindReplace::replacementFor(const FindQuery& query, const Match& match, const std::string& replacement) {
  if (!query.regexp || replacement.find('\\') == std::string::npos) return replacement;
  return withGroups(replacement, groupsOf(query, match));
}

// The match's groups, found by matching the pattern again in its lines as
// they stand, so that what it looks at around the match is there too;
// Tk's search does not give them.
std::vector<std::string> FindReplace::groupsOf(const FindQuery& query, const Match& match) {
  tk::Interp& tcl = p_.text->interp();
  const std::string lines = p_.text->get(match.start + " linestart", match.end + " lineend");
  const int column = tk::Position::parse(match.start).column;
  const int groupCount = tcl.call({"regexp", "-about", "--", query.pattern}).elements().at(0).toInt();
  const std::size_t chunk = static_cast<std::size_t>(groupCount) + 1;  // the match and its groups
  std::vector<tk::Obj> command{"regexp", "-all", "-inline", "-indices"};
  if (query.ignoreCase) command.emplace_back("-nocase");
  command.insert(command.end(), {"--", query.pattern, lines});
  const std::vector<tk::Obj> found = tcl.call(command).elements();
  for (std::size_t i = 0; i + chunk <= found.size(); i += chunk) {
    if (found[i].elements().at(0).toInt() != column) continue;
    std::vector<std::string> groups;
    for (std::size_t g = 0; g < chunk; ++g) {
      const std::vector<tk::Obj> ends = found[i + g].elements();
      const bool unmatched = ends.at(0).toInt() < 0;
      groups.push_back(unmatched ? "" : tcl.call({"string", "range", lines, ends.at(0), ends.at(1)}).str());
    }
    return groups;
  }
  return {match.text};
}

// What typing would change: markup characters, the value's quotes, and
// text that would make an element of element content mixed.
bool FindReplace::needsRepair(const Writable& where, const std::string& chars) {
  if (chars.find_first_of("<&>]") != std::string::npos) return true;
  if (where.lct == Loc::RCD) return chars.find_first_of("'\"") != std::string::npos;
  if (where.lct != Loc::PCD || allWhite(chars)) return false;
  return !where.gi || !p_.registry.lookupGI(*where.gi)->mixed;
}

std::optional<std::string> FindReplace::substitute(const Match& match, const Writable& where,
                                                   const std::string& chars) {
  bool dropped = false;
  const std::string clean = xmlCharactersOnly(chars, &dropped);
  if (!dropped && !needsRepair(where, clean)) {
    p_.text->replace(match.start, match.end, clean, where.tags);
    const std::string end = tk::Position::parse(match.start).after(clean).str();
    p_.undoLog.record(UndoMode::Normal, Substitute{match.start, end, match.text, where.tags});
    p_.text->markSet("insert", end);
    return end;
  }
  if (where.lct == Loc::CD && endsCData(match, clean)) {
    p_.notifier.notify("Can't put ]]> in a CDATA section");
    return std::nullopt;
  }
  if (!p_.edits.deleteRange(match.start, match.end, UndoMode::Normal, where.lct)) return std::nullopt;
  p_.text->markSet("insert", match.start);
  p_.edits.pasteStuff(chars, where.lct);
  return p_.text->index("insert");
}

// Whether chars in place of the match would make "]]>" with what is around it.
bool FindReplace::endsCData(const Match& match, const std::string& chars) const {
  const std::string around =
      p_.text->get(match.start + "-2c", match.start) + chars + p_.text->get(match.end, match.end + "+2c");
  return around.find("]]>") != std::string::npos;
}

void FindReplace::select(const Match& match) {
  p_.cursor.setPointMaybe(match.end, true);
  p_.text->tagRemove(tag::Sel, "1.0", "end");
  p_.text->tagAdd(tag::Sel, match.start, match.end);
  p_.text->markSet(kFoundStart, match.start);
  p_.text->markSet(kFoundEnd, match.end);
  p_.text->see(match.start);
  p_.text->see(match.end);
}

std::optional<tk::Range> FindReplace::selectedMatch() const {
  const std::optional<tk::Range> sel = p_.text->tagNextRange(tag::Sel, "1.0");
  if (!sel || !p_.text->markExists(kFoundStart)) return std::nullopt;
  if (p_.text->index(kFoundStart) != sel->start || p_.text->index(kFoundEnd) != sel->end) return std::nullopt;
  return sel;
}

bool FindReplace::findNext(const FindQuery& query, bool backward) {
  if (!usable(query)) return false;
  const std::optional<tk::Range> current = selectedMatch();
  const std::string from = current ? (backward ? current->start : current->end) : p_.text->index("insert");
  std::optional<Match> match = nextMatch(query, from, backward ? "1.0" : "end", backward);
  if (!match) match = nextMatch(query, backward ? p_.text->index("end") : "1.0", from, backward);
  if (!match) {
    p_.notifier.notify("No match for " + query.pattern);
    return false;
  }
  select(*match);
  return true;
}

void FindReplace::replace(const FindQuery& query, const std::string& replacement) {
  if (!usable(query)) return;
  const std::optional<tk::Range> current = selectedMatch();
  const std::optional<Match> match = current ? nextMatch(query, current->start, "end", false) : std::nullopt;
  if (!match || match->start != current->start || match->end != current->end) {
    findNext(query);
    return;
  }
  const std::optional<Writable> where = writable(*match);
  if (!where) return p_.notifier.notify("Can't replace inside markup: only text and attribute values change");
  {
    UndoLog::Group step(p_.undoLog);
    substitute(*match, *where, replacementFor(query, *match, replacement));
  }
  findNext(query);
}

// Where text replaced from the start up to a place now is: what lay after
// the last replacement's old end moved with its new end.
class FindReplace::Shift {
 public:
  tk::Position operator()(const tk::Position& p) const {
    if (p.line == oldEnd_.line && !(p < oldEnd_)) return {newEnd_.line, newEnd_.column + p.column - oldEnd_.column};
    if (p.line > oldEnd_.line) return {p.line + newEnd_.line - oldEnd_.line, p.column};
    return p;
  }
  std::string operator()(const std::string& index) const { return (*this)(tk::Position::parse(index)).str(); }
  void replaced(const std::string& oldEnd, const std::string& newEnd) {
    oldEnd_ = tk::Position::parse(oldEnd);
    newEnd_ = tk::Position::parse(newEnd);
  }

 private:
  tk::Position oldEnd_{0, 0}, newEnd_{0, 0};
};

// Tk's "-all" gives matches that do not overlap; where one is passed over, a
// match that begins inside it may still be one to stop at.
std::vector<FindReplace::Stop> FindReplace::stops(const FindQuery& query, const std::string& from,
                                                  const std::string& to, tk::StopRequest* request) {
  std::vector<Stop> out;
  tk::Position after = p_.text->position(from);
  const std::vector<Match> all = found(query, from, to, true);
  const auto take = [&](const Match& match) {
    out.push_back({match, query.everywhere ? std::nullopt : writable(match)});
    after = tk::Position::parse(match.end);
  };
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (request && request->asked()) return {};
    if (all[i].text.empty() || tk::Position::parse(all[i].start) < after) continue;
    if (stopsAt(query, all[i])) {
      take(all[i]);
    } else if (std::optional<Match> inside = nextMatch(query, p_.markup.offset(all[i].start, 1),
                                                       i + 1 < all.size() ? all[i + 1].end : to, false)) {
      take(*inside);
    }
  }
  return out;
}

int FindReplace::replaceAll(const FindQuery& query, const std::string& replacement) {
  if (!usable(query)) return 0;
  const std::optional<tk::Range> selection = p_.text->tagNextRange(tag::Sel, "1.0");
  const bool within = selection && !selectedMatch();
  FindQuery inText = query;
  inText.everywhere = false;
  tk::StopRequest request(p_.text->interp());
  const std::vector<Stop> todo =
      stops(inText, within ? selection->start : "1.0", within ? selection->end : "end", &request);
  if (request.asked()) return stoppedAfter(request, 0);
  if (todo.empty()) {
    p_.notifier.notify("0 replacements: no match for " + query.pattern + " in text or attribute values");
    return 0;
  }
  if (todo.size() >= kManyReplacements) {
    p_.notifier.notify("Replacing " + std::to_string(todo.size()) + " matches . . . Escape stops", true);
    p_.text->interp().updateIdleTasks();
  }
  Shift shift;
  int n = 0;
  {
    UndoLog::Group step(p_.undoLog);
    // In order, each where the ones before it moved it: a line joined to
    // the next is then joined at its end, which Tk does without moving the rest.
    for (const Stop& stop : todo) {
      if (request.asked()) break;
      const Match match{shift(stop.match.start), shift(stop.match.end), stop.match.text};
      const std::string chars = replacementFor(query, match, replacement);
      if (const std::optional<std::string> end = substitute(match, *stop.where, chars)) {
        shift.replaced(stop.match.end, *end);
        ++n;
      }
    }
  }
  if (within) p_.text->tagAdd(tag::Sel, selection->start, shift(selection->end));
  if (request.asked()) return stoppedAfter(request, n);
  p_.notifier.notify(n == 1 ? "1 replacement" : std::to_string(n) + " replacements");
  return n;
}

// What was replaced stays, one step to undo; a signal ends the program next.
int FindReplace::stoppedAfter(const tk::StopRequest& request, int n) {
  if (request.byEscape()) p_.notifier.notify("Replace All stopped after " + std::to_string(n) + " replacements");
  return n;
}

std::vector<tk::Range> FindReplace::matchesBetween(const FindQuery& query, const std::string& from,
                                                   const std::string& to, tk::StopRequest* request) {
  std::vector<tk::Range> ranges;
  if (query.pattern.empty()) return ranges;
  for (const Stop& stop : stops(query, from, to, request)) ranges.push_back({stop.match.start, stop.match.end});
  return ranges;
}

// Taken back one by one, substitutions that joined lines split them again,
// and Tk splits a line in time that grows with the tags on all of it: a
// Replace All that made one line of thousands took minutes. The text as it
// was is rebuilt instead, from what lies between the substitutions and
// what each replaced, and put back in one go; this costs as much as all
// the text between the first and the last, so only where lines were joined.
bool FindReplace::takeBackAll(const Compound& step) {
  std::vector<const Substitute*> inOrder;  // the members are newest first
  for (auto member = step.members.rbegin(); member != step.members.rend(); ++member) {
    const auto* substituted = std::get_if<Substitute>(&*member);
    if (!substituted) return false;
    inOrder.push_back(substituted);
  }
  const auto splitsLines = [](const Substitute* e) { return e->before.find('\n') != std::string::npos; };
  if (inOrder.size() < 2 || std::none_of(inOrder.begin(), inOrder.end(), splitsLines)) return false;
  const std::string from = inOrder.front()->start, to = inOrder.back()->end;
  tk::TaggedRuns before;
  std::size_t next = 0;
  tk::Position at = tk::Position::parse(from), skipTo = at;
  const auto putReplaced = [&] {
    for (; next < inOrder.size() && tk::Position::parse(inOrder[next]->start) == at; ++next) {
      before.add(inOrder[next]->before, inOrder[next]->tags);
      skipTo = tk::Position::parse(inOrder[next]->end);
    }
  };
  p_.text->eachTaggedStretch(from, to, [&](const std::string& chars, const std::vector<std::string>& tags) {
    for (std::size_t c = 0; c < chars.size();) {
      std::size_t length = 1;
      while (c + length < chars.size() && (static_cast<unsigned char>(chars[c + length]) & 0xC0) == 0x80) ++length;
      putReplaced();
      const std::string_view character(chars.data() + c, length);
      if (!(at < skipTo)) before.add(character, tags);
      at = at.after(character);
      c += length;
    }
  });
  putReplaced();
  p_.text->del(from, to);
  p_.text->insert(from, before.runs());
  p_.text->markSet("insert", from);
  return true;
}

void FindReplace::takeBack(const Substitute& e) {
  p_.text->replace(e.start, e.end, e.before, e.tags);
  p_.text->markSet("insert", e.start);  // shown once the whole step is taken back
}

}  // namespace vem
