#include "model/edit_window.h"
#include "ui/messages.h"

namespace vem {
namespace {

bool contains(const std::vector<std::string>& tags, const char* tag) {
  for (const std::string& t : tags)
    if (t == tag) return true;
  return false;
}

std::string joined(const std::vector<std::string>& tags) {
  std::string out;
  for (const std::string& tag : tags) out += (out.empty() ? "" : " ") + tag;
  return out;
}

}  // namespace

Context EditWindow::myContext(const std::string& where, bool full) {
  const std::string at = idx(where);
  const std::vector<std::string> N = tagsAt(at);
  const auto heldBy = [&](const char* tag) { return *rangeAround(tag, at); };
  if (contains(N, "!ENTREF") && (!full || !contains(N, "!START"))) {
    const tk::Range R = heldBy("!ENTREF");
    if (charAt(offset(at, -1)) == ";" && pointWithin(offset(at, -1), R))
      return {Ent, {at, offset(*text->find(";", at, "end"), 1)}, at};
    return {Ent, R, R.start};
  }
  if (contains(N, "!PCD") && !full) return {PCD, heldBy("!PCD"), at};
  if (contains(N, "!CD")) return {CD, heldBy("!CD"), at};
  if (contains(N, "!RCD")) return {RCD, heldBy("!RCD"), at};
  const std::string c = charAt(at);
  if (contains(N, "!START")) {
    const std::string previous = offset(at, -1);
    if (c == attrQuote && hasTag(previous, "!RCD")) return {RCD, *tag_prevrange("!RCD", at), at};
    if (c == attrQuote && charAt(previous) == attrQuote) return {RCD, {at, at}, at};
    const tk::Range R = heldBy("!START");
    return {SElt, wholeElt(R, tagsAt(R.start)), at};
  }
  if (contains(N, "!END")) {
    const tk::Range R = heldBy("!END");
    const std::string first = charAt(R.start);
    if (first == "/") return {EElt, wholeElt(R, N, true), at};
    if (at == R.start) {
      const std::optional<tk::Range> inside = tag_prevrange("!CD", at);
      return {CD, inside && inside->end == at ? *inside : tk::Range{at, at}, at};
    }
    if (first == "-" || first == "?" || first == "]") return {EElt, wholeElt(R, N, true), at};
    error("shouldnt");
  }
  if (at == "1.0") return {Start, {"1.0", "end"}, "1.0"};
  if (!before(at, idx("end-1c"))) return {End, {"1.0", "end"}, "1.0"};
  if (c == "<") {
    if (charAt(offset(at, -1)) == ">") return {PCD, {at, at}, at};
    return {PCD, heldBy("!PCD"), at};
  }
  if (c == ">") {
    if (charAt(offset(at, -1)) == attrQuote) return myContext(tag_prevrange("!START", at)->start, full);
    return myContext(offset(at, -1), full);
  }
  if (contains(N, "!NOTE")) return {Start, {"1.0", "end"}, "1.0"};
  error("lost:" + at + ":" + c + ":" + joined(N));
}

// The whole element or item whose start (or end) range is given. An end
// range that begins where the start range ends is its partner (empty forms);
// otherwise the partner is the next (or previous) range of its identifier.
tk::Range EditWindow::wholeElt(const tk::Range& range, const std::vector<std::string>& names, bool end) {
  const std::string U = findUid(names);
  if (!end) {
    std::optional<tk::Range> partner = text->tagNextRange("!END", range.end);
    if (!partner || partner->start != range.end) partner = text->tagNextRange(U, range.end);
    if (partner) return {offset(range.start, -1), offset(partner->end, 1)};
  }
  if (const std::optional<tk::Range> opening = tag_prevrange(U, range.start))
    return {offset(opening->start, -1), offset(range.end, 1)};
  const tk::Range O = *tag_prevrange(U, range.end);
  return {offset(O.start, -1), offset(O.end, 1)};
}

std::string EditWindow::findUid(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (name[0] == '#') return name;
  error("no uid! " + joined(names));
}

std::string EditWindow::eot(const std::string& at) const {
  if (charAt(at) == ">") return offset(at, 1);
  const std::optional<tk::Range> E = text->tagNextRange("!END", at);
  if (E && E->start == at) return charAt(at) == "/" ? offset(E->end, 1) : E->start;
  return at;
}

std::optional<tk::Range> EditWindow::entLoc(const std::string& at, bool right) const {
  const std::optional<tk::Range> R = right ? rangeAround("!ENTREF", at) : tag_prevrange("!ENTREF", at);
  if (!pointWithin(at, R)) return std::nullopt;
  if (right) {
    if (at == R->end) return std::nullopt;
    const std::string e = offset(*text->find(";", at, "end"), 1);
    return tk::Range{*text->find("&", e, "1.0", true), e};
  }
  const std::string b = at == R->start ? at : *text->find("&", at, "1.0", true);
  return tk::Range{b, offset(*text->find(";", b, "end"), 1)};
}

std::optional<tk::Range> EditWindow::parent(const std::string& index) {
  std::optional<tk::Range> E = text->tagNextRange("!END", index);
  while (E) {
    const tk::Range W = wholeElt(*E, tagsAt(E->start), true);
    if (!before(index, offset(W.start, 1)) && !before(offset(W.end, -1), index)) return W;
    E = text->tagNextRange("!END", W.end);
  }
  return std::nullopt;
}

void EditWindow::weAreHere(const std::string& at, const std::optional<tk::Range>& range, bool right) {
  hpos = idx(at);
  std::optional<tk::BBox> box = text->bbox(hpos);
  if (!box) {
    text->see(hpos);
    box = text->bbox(hpos);
  }
  hpbb = box.value_or(tk::BBox{0, 0, 0, 0});
  hrange = range;
  if (range) {
    if (unixKeys) extSel = true;
    text->markSet("insert", right ? range->end : range->start);
  } else {
    text->markSet("insert", at);
  }
  text->see("insert");
}

void EditWindow::setPointMaybe(const std::string& at, bool noRange) {
  if (!enabled) return bell();
  extSel = false;
  const Context context = myContext(idx(at));
  text->tagRemove("sel", "1.0", "end");
  const tk::Range& R = context.range;
  if (context.type >= Ent) {
    weAreHere(context.rest);
    text->markSet("anchor", "insert");
  } else if ((context.type == SElt || context.type == EElt) && noRange) {
    setPointMaybe(context.type == SElt ? R.start : R.end);
  } else if (context.type == SElt || context.type == EElt) {
    const bool atEnd = context.type == EElt;
    weAreHere(context.rest, R, atEnd);
    text->markSet("anchor", atEnd ? R.start : R.end);
    text->tagAdd("sel", R.start, R.end);
  } else {
    if (context.type == Start) goTop();
    if (context.type == End) goBot();
    text->markSet("anchor", "insert");
  }
}

bool EditWindow::goTop() {
  const std::optional<tk::Range> S = text->tagNextRange("!START", "1.0");
  if (S) {
    const Context context = myContext(eot(S->end));
    if (context.type == PCD || context.type == Ent) {
      weAreHere(context.rest);
      return true;
    }
  }
  text->markSet("insert", "1.0");
  return false;
}

bool EditWindow::goBot() {
  const std::optional<tk::Range> E = tag_prevrange("!END", "end");
  if (E) {
    const std::string i = offset(E->start, -1);
    if (myContext(i).type == PCD) {
      weAreHere(i);
      return true;
    }
  }
  text->markSet("insert", "1.0");
  return false;
}

}  // namespace vem
