#include "editing/find_replace.h"

#include <algorithm>
#include <cctype>

#include "model/syntax.h"
#include "model/tag_names.h"
#include "tk/tcl_error.h"

namespace vem {
namespace {

constexpr const char* kFoundStart = "vem::foundStart";
constexpr const char* kFoundEnd = "vem::foundEnd";

// The tags that make the layout; display tags (the selection, highlights) are not among them.
bool structural(const std::string& tag) {
  return tag == tag::PCD || tag == tag::RCD || tag == tag::CD || tag == tag::Start || tag == tag::End ||
         tag == tag::EntRef || giOfTag(tag) || isElementId(tag);
}

bool contains(const std::vector<std::string>& tags, const char* tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool wordByte(const std::string& c) {
  if (c.empty()) return false;
  const auto first = static_cast<unsigned char>(c[0]);
  return first >= 0x80 || std::isalnum(first) || first == '_';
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
    p_.text->interp().call({"regexp", "-about", "--", query.pattern});
    return true;
  } catch (const tk::TclError& failure) {
    p_.notifier.notify(std::string("Bad regular expression: ") + failure.what());
    return false;
  }
}

std::vector<FindReplace::Match> FindReplace::found(const FindQuery& query, const std::string& from,
                                                   const std::string& to, bool all, bool backward) {
  std::vector<std::string> switches = switchesFor(query);
  switches.emplace_back(all ? "-all" : backward ? "-backwards" : "-forwards");
  std::vector<Match> matches;
  for (const tk::Text::Found& f : p_.text->matches(switches, query.pattern, from, to)) {
    if (f.length <= 0) continue;  // an empty match changes nothing
    const std::string text = p_.text->get(f.start, f.start + "+" + std::to_string(f.length) + "c");
    matches.push_back({f.start, tk::Position::parse(f.start).after(text).str(), text});
  }
  return matches;
}

std::optional<FindReplace::Match> FindReplace::nextMatch(const FindQuery& query, std::string from,
                                                         const std::string& to, bool backward) {
  while (backward ? p_.markup.before(to, from) : p_.markup.before(from, to)) {
    const std::vector<Match> next = found(query, from, to, false, backward);
    if (next.empty()) return std::nullopt;
    if (stopsAt(query, next.front())) return next.front();
    from = backward ? next.front().start : p_.markup.offset(next.front().start, 1);
  }
  return std::nullopt;
}

bool FindReplace::stopsAt(const FindQuery& query, const Match& match) {
  return (!query.wholeWords || wholeWord(match)) && (query.everywhere || writable(match));
}

bool FindReplace::wholeWord(const Match& match) const {
  const std::string before = match.start == "1.0" ? "" : p_.text->get(match.start + "-1c");
  return !wordByte(before) && !wordByte(p_.text->get(match.end));
}

// A match may be replaced when it lies wholly in one run of character data,
// of a CDATA section's content or of one attribute value, and cuts no
// entity reference.
std::optional<FindReplace::Writable> FindReplace::writable(const Match& match) {
  const std::vector<std::string> tags = p_.text->tagNames(match.start);
  if (contains(tags, tag::EntRef)) return std::nullopt;
  const Loc lct = contains(tags, tag::PCD) ? Loc::PCD
                  : contains(tags, tag::RCD) ? Loc::RCD
                  : contains(tags, tag::CD)  ? Loc::CD
                                             : Loc::None;
  if (lct == Loc::None) return std::nullopt;
  const std::vector<tk::Obj> toggles = p_.text->dump({"-tag"}, match.start, match.end);
  for (std::size_t i = 0; i + 2 < toggles.size(); i += 3)
    if (toggles[i + 2].str() != match.start && structural(toggles[i + 1].str())) return std::nullopt;
  if (lct == Loc::CD && !insideCData(match.start)) return std::nullopt;
  if (lct == Loc::RCD && cutsReference(match)) return std::nullopt;
  Writable where{lct, {}};
  std::copy_if(tags.begin(), tags.end(), std::back_inserter(where.tags),
               [](const std::string& tag) { return structural(tag); });
  return where;
}

// Whether at, inside a comment, PI or CDATA section, is in a CDATA section.
bool FindReplace::insideCData(const std::string& at) const {
  const std::optional<tk::Range> run = p_.text->tagPrevRange(tag::CD, at + "+1c");
  return run && p_.text->get(run->start + "-9c", run->start) == "<![CDATA[";
}

// Whether the match holds part of a reference ("&name;") in its value, or all of one.
bool FindReplace::cutsReference(const Match& match) const {
  const std::optional<tk::Range> run = p_.text->tagPrevRange(tag::RCD, match.start + "+1c");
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
  // The match again with the rest of its line, so that what the pattern
  // looks ahead at is there too.
  const std::string around = p_.text->get(match.start, match.end + " lineend");
  std::vector<tk::Obj> command{"regexp", "-inline"};
  if (query.ignoreCase) command.emplace_back("-nocase");
  command.insert(command.end(), {"--", "^(?:" + query.pattern + ")", around});
  std::vector<std::string> groups = p_.text->interp().call(command).strings();
  if (groups.empty()) groups.push_back(match.text);
  return withGroups(replacement, groups);
}

// What typing would change: markup characters, the value's quotes, and
// text that would make an element of element content mixed.
bool FindReplace::needsRepair(const Writable& where, const std::string& chars) {
  if (chars.find_first_of("<&>]") != std::string::npos) return true;
  if (where.lct == Loc::RCD) return chars.find_first_of("'\"") != std::string::npos;
  if (where.lct != Loc::PCD || allWhite(chars)) return false;
  for (const std::string& tag : where.tags)
    if (const std::optional<std::string> gi = giOfTag(tag)) return !p_.registry.lookupGI(*gi)->mixed;
  return true;
}

void FindReplace::substitute(const Match& match, const Writable& where, const std::string& chars) {
  bool dropped = false;
  const std::string clean = xmlCharactersOnly(chars, &dropped);
  if (!dropped && !needsRepair(where, clean)) {
    p_.text->replace(match.start, match.end, clean, where.tags);
    const std::string end = tk::Position::parse(match.start).after(clean).str();
    p_.undoLog.record(UndoMode::Normal, Substitute{match.start, end, match.text, where.tags});
    p_.text->markSet("insert", end);
    return;
  }
  if (!p_.edits.deleteRange(match.start, match.end, UndoMode::Normal, where.lct)) return;
  p_.text->markSet("insert", match.start);
  p_.edits.pasteStuff(chars, where.lct);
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

int FindReplace::replaceAll(const FindQuery& query, const std::string& replacement) {
  if (!usable(query)) return 0;
  const std::optional<tk::Range> selection = p_.text->tagNextRange(tag::Sel, "1.0");
  const bool within = selection && !selectedMatch();
  std::vector<std::pair<Match, Writable>> todo;
  std::string lastEnd = "1.0";
  for (const Match& match : found(query, within ? selection->start : "1.0", within ? selection->end : "end", true)) {
    if (p_.markup.before(match.start, lastEnd) || (query.wholeWords && !wholeWord(match))) continue;
    if (std::optional<Writable> where = writable(match)) {
      todo.emplace_back(match, std::move(*where));
      lastEnd = match.end;
    }
  }
  if (todo.empty()) {
    p_.notifier.notify("0 replacements: no match for " + query.pattern + " in text or attribute values");
    return 0;
  }
  {
    UndoLog::Group step(p_.undoLog);
    // From the last to the first, so that what is found before stays where it was found.
    for (auto next = todo.rbegin(); next != todo.rend(); ++next)
      substitute(next->first, next->second, replacementFor(query, next->first, replacement));
  }
  const int n = static_cast<int>(todo.size());
  p_.notifier.notify(n == 1 ? "1 replacement" : std::to_string(n) + " replacements");
  return n;
}

std::vector<tk::Range> FindReplace::matchesBetween(const FindQuery& query, const std::string& from,
                                                   const std::string& to) {
  std::vector<tk::Range> ranges;
  if (query.pattern.empty()) return ranges;
  for (const Match& match : found(query, from, to, true))
    if (stopsAt(query, match)) ranges.push_back({match.start, match.end});
  return ranges;
}

void FindReplace::takeBack(const Substitute& e) {
  p_.text->replace(e.start, e.end, e.before, e.tags);
  p_.text->markSet("insert", e.start);  // shown once the whole step is taken back
}

}  // namespace vem
