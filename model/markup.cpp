#include "editing/context.h"
#include "model/edit_window.h"
#include "model/element_tags.h"
#include "model/syntax.h"

namespace vem {

std::optional<std::string> EditWindow::ingi(const std::string& index) const {
  for (const std::string& tag : tagsAt(index))
    if (std::optional<std::string> gi = giOfTag(tag)) return gi;
  return std::nullopt;
}

void EditWindow::insertTagPair(const std::string& gi, const std::optional<std::string>& end, int undoType) {
  const std::string origin = idx("insert");
  std::string index = origin;
  if (!end && !shortedEmpty) shortedEmpty = lookupGI(gi)->empty;
  text->markSet("iend", end.value_or(index));
  const std::optional<std::string> P = ingi(index);
  const bool needeol = autoEol && !isMixed(P);
  std::string prefix;
  if (needeol && pos(index).column != 0) {
    const std::string bol = idx(index + " linestart");
    if (text->search({}, nonWhite, bol, index) || !autoIndent) {
      text->insert(index, "\n");
      text->tagAdd("!PCD", index, offset(index, 1));
      index = offset(index, 1);
    } else {
      prefix = text->get(bol, index);
    }
  }
  const std::string N = insertStartTag(gi, P);
  const std::string mid = idx("insert");
  std::string tmid = mid;
  if (needeol && !shortedEmpty && !end && !isMixed(gi)) {
    text->insert("insert", "\n" + prefix);
    text->tagAdd("!PCD", mid, "insert");
    text->tagAdd(eltTag(gi), mid, offset(mid, 1));
    tmid = idx("insert");
  }
  const std::string iend = idx("iend");
  text->markUnset("iend");
  insertEndTag(gi, P, N, iend);
  const std::string ins = idx("insert");
  if (needeol && ins != idx("insert lineend")) {
    text->insert(ins, "\n");
    text->tagAdd("!PCD", ins, offset(ins, 1));
  }
  change(undoType, InsertAtom, {origin, tmid});
  change(undoType, InsertAtom, {iend, idx("insert")});
  if (shortedEmpty) {
    shortedEmpty = false;
    weAreHere(ins);
  } else {
    weAreHere(mid);
  }
  change(undoType, Compound, {"2"});
}

std::string EditWindow::insertStartTag(const std::string& gi, const std::optional<std::string>& ingi,
                                       const std::vector<std::pair<std::string, std::string>>& attrs) {
  const std::string index = idx("insert");
  newGIMaybe(gi, ingi);
  if (ingi)
    text->insert("insert", "<", {eltTag(*ingi)});
  else
    text->insert("insert", "<");
  text->tagRemove("!PCD", index, offset(index, 1));
  const std::string N = newUid(index);
  text->insert("insert", gi, {N, "!START"});
  for (const auto& [name, value] : attrs) {
    text->insert("insert", " " + name + "=" + attrQuote, {"!START"});
    const std::string start = idx("insert");
    text->insert("insert", value, {"!RCD", "!START"});
    cleanup(value, start, true);
    text->insert("insert", attrQuote, {"!START"});
    refEnt(start, idx("insert"));
    newAttMaybe(gi, name);
  }
  if (!shortedEmpty) text->insert("insert", ">", {eltTag(gi)});
  text->tagAdd(eltTag(gi), offset(index, 1), "insert");
  return N;
}

void EditWindow::insertEndTag(const std::string& gi, const std::optional<std::string>& ingi,
                              const std::string& uid, const std::optional<std::string>& index) {
  if (index) text->markSet("insert", *index);
  if (!shortedEmpty) text->insert("insert", "<", {eltTag(gi)});
  const std::string bii = idx("insert");
  text->insert("insert", "/", {uid, "!END"});
  if (!shortedEmpty) text->insert("insert", gi, {uid, "!END"});
  text->tagAdd(eltTag(gi), bii, "insert");
  if (ingi)
    text->insert("insert", ">", {eltTag(*ingi)});
  else
    text->insert("insert", ">");
}

// The smallest identifier that no ancestor of the item starting at `at`
// carries, nor anything inside it (up to the mark "iend" of a wrap). Items
// that share one are never nested, so start and end ranges pair up in order.
std::string EditWindow::newUid(const std::string& at) {
  const std::optional<std::string> insideEnd =
      text->markExists("iend") ? std::optional<std::string>(idx("iend")) : std::nullopt;
  ++eltCnt;
  for (int n = 1;; ++n) {
    const std::string uid = elementId(n);
    const std::optional<tk::Range> previous = text->tagPrevRange(uid, at);
    if (previous && hasTag(offset(previous->end, -1), "!START")) continue;  // an open ancestor
    if (insideEnd && before(at, *insideEnd) && text->tagNextRange(uid, at, *insideEnd)) continue;
    return uid;
  }
}

void EditWindow::refEnt(const std::string& index, const std::string& eot) {
  std::optional<std::string> amp = text->find("&", index, eot);
  while (amp) {
    const std::optional<std::string> semi = text->find(";", *amp, eot);
    if (!semi) return;
    const std::string after = offset(*semi, 1);
    text->tagAdd("!ENTREF", *amp, after);
    newEntMaybe(text->get(offset(*amp, 1), *semi));
    amp = text->find("&", *semi, eot);
  }
}

int EditWindow::locType(const std::string& at, bool noErr) {
  for (const std::string& tag : tagsAt(at)) {
    if (tag == "!PCD") return PCD;
    if (tag == "!RCD") return RCD;
    if (tag == "!CD") return CD;
  }
  const int type = myContext(idx(at)).type;
  if (type >= PCD) return type;
  if (type == Start || type == End || noErr) return 0;
  error("shouldnt " + std::to_string(type));
}

int EditWindow::CDiagnose(const std::string& at) {
  const std::string c = charAt(at);
  if (c == "]") return CData;
  if (c == "-") return Comment;
  if (c == "?") return PI;
  error("shouldnt " + c);
}

bool EditWindow::pointWithin(const std::string& at, const std::optional<tk::Range>& range) const {
  return range && !before(at, range->start) && !before(range->end, at);
}

bool EditWindow::charWithin(const std::string& at, const std::optional<tk::Range>& range) const {
  return range && !before(at, range->start) && before(at, range->end);
}

}  // namespace vem
