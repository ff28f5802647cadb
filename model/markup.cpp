/*
 * Tells what a place in the document's text is and puts new tags and characters there, with the
 * text tags by which they are recognised later. Insertions work at Tk's insert mark: insertTagPair
 * has insertStartTag write the opening under an identifier from newUid, then hands that identifier
 * to insertEndTag so that the two ends pair up. Characters go in through doInsert, which asks
 * locType for the kind of place and ingi for the element around. New names are offered to the
 * registry on the way, and insertions are recorded in the undo log once their text is in place.
 */
#include "model/markup.h"

#include <algorithm>

#include "model/layout.h"
#include "model/syntax.h"
#include "model/tag_names.h"
#include "model/text_sink.h"

namespace vem {

// Only references are kept, so the text, registry, log and settings must outlive this object. The
// methods dereference the optional text directly, so it must hold a widget before they are called.
Markup::Markup(const std::optional<tk::Text>& text_, ElementRegistry& registry_, UndoLog& undo_,
               const Settings& settings_)
    : text(text_), registry(registry_), undo(undo_), settings(settings_) {}

bool Markup::hasTag(const std::string& at, const std::string& tag) const { return holdsTag(tagsAt(at), tag); }

std::string Markup::offset(const std::string& at, int chars) const {
  return idx(at + (chars < 0 ? "-" : "+") + std::to_string(chars < 0 ? -chars : chars) + "c");
}

// Changes the column alone, so the result must stay on the same line: 3.7 and -1 give 3.6.
std::string Markup::alongLine(const std::string& at, int chars) {
  tk::Position p = tk::Position::parse(at);
  p.column += chars;
  return p.str();
}

// Tk looks for a range that begins before the index it is given, so the index is moved one
// character on to catch a range beginning exactly at `at`. If that character lacks the tag, an
// earlier range can come back.
std::optional<tk::Range> Markup::rangeAround(const std::string& tag, const std::string& at) const {
  return text->tagPrevRange(tag, offset(at, 1));
}

bool Markup::pointWithin(const std::string& at, const std::optional<tk::Range>& range) const {
  return range && !before(at, range->start) && !before(range->end, at);
}

// Half open, unlike pointWithin: for the range 1.3 to 1.7 the character at 1.7 is outside, while
// the point 1.7 is still inside.
bool Markup::charWithin(const std::string& at, const std::optional<tk::Range>& range) const {
  return range && !before(at, range->start) && before(at, range->end);
}

// The "<" of a start tag, empty element or item and the ">" of an end
// tag, empty element or item are in the element around; an item's other
// characters are in no element.
std::optional<std::string> Markup::ingi(const std::string& index) const {
  const std::string at = idx(index);
  const std::optional<Unit> unit = unitAt(at);
  const auto around = [this](const std::string& start) -> std::optional<std::string> {
    const std::optional<Unit> enclosing = enclosingStart(start);
    if (!enclosing) return std::nullopt;
    return nameOf(*enclosing);
  };
  if (!unit) return around(at);
  // In <a><b>x</b></a> the "<" of <b> is in a, the rest of <b> and the "</b" are in b, and the ">"
  // that ends </b> is in a again.
  const bool first = at == unit->whole.start, last = at == alongLine(unit->whole.end, -1);
  switch (unit->kind) {
    case Unit::Kind::Start: return first ? around(at) : std::optional(nameOf(*unit));
    case Unit::Kind::End: return last ? around(partnerOf(*unit).whole.start) : std::optional(nameOf(*unit));
    case Unit::Kind::Empty: return first || last ? around(unit->whole.start) : std::optional(nameOf(*unit));
    case Unit::Kind::Item: return first || last ? around(unit->whole.start) : std::nullopt;
  }
  return std::nullopt;
}

Loc Markup::locType(const std::string& at, bool noErr) {
  const std::vector<std::string> tags = tagsAt(at);
  // Values and items' insides carry an identifier as well, so their own tags are tested first.
  if (holdsTag(tags, tag::RCD)) return Loc::RCD;
  if (holdsTag(tags, tag::CD)) return Loc::CD;
  if (isContentChar(tags, at)) return Loc::PCD;
  const Loc type = myContext(idx(at)).type;
  // Relies on the order of the Loc values: PCD and those after it are returned as they are.
  if (type >= Loc::PCD) return type;
  if (type == Loc::Start || type == Loc::End || noErr) return Loc::None;
  fault("shouldnt " + std::to_string(static_cast<int>(type)));
}

Loc Markup::contentTypeAt(const std::string& at) {
  const Loc type = locType(at);
  return type == Loc::None ? Loc::PCD : type;
}

Loc Markup::CDiagnose(const std::string& at) {
  const std::string c = charAt(at);
  if (c == "]") return Loc::CData;
  if (c == "-") return Loc::Comment;
  if (c == "?") return Loc::PI;
  fault("shouldnt " + c);
}

std::string Markup::insertTagPair(const std::string& gi, const std::optional<std::string>& end, UndoMode mode,
                                  bool empty) {
  UndoLog::Group step(undo);
  const std::string origin = idx("insert");
  std::string index = origin;
  // A type declared EMPTY takes the empty form only when nothing is wrapped, since wrapped text
  // needs an end tag behind it.
  if (!end && !empty) empty = registry.lookupGI(gi)->empty;
  // The mark moves along when the start tag goes in before it, so the end tag's place needs no
  // arithmetic. newUid reads the same mark to learn what will lie inside the element, so it must
  // be set before insertStartTag runs.
  text->markSet("iend", end.value_or(index));
  const std::optional<std::string> P = ingi(index);
  const auto lineBreak = [this](const std::string& at, const std::string& indentation) {
    TextSink put{*text, at};
    layout::lineBreak(put, indentation);
  };
  const bool needeol = settings.autoEol && !registry.isMixed(P);
  std::string prefix;
  // White space alone before the cursor is left as the new tag's indentation and used again before
  // the end tag. With other text there, or with autoIndent off, a line break goes in instead and
  // the prefix stays empty.
  if (needeol && pos(index).column != 0) {
    const std::string bol = idx(index + " linestart");
    if (text->search({}, nonWhite, bol, index) || !settings.autoIndent) {
      lineBreak(index, "");
      index = offset(index, 1);
    } else {
      prefix = text->get(bol, index);
    }
  }
  const std::string N = insertStartTag(gi, P, {}, empty);
  // The cursor will go to mid, right behind the start tag; tmid moves on past the line break
  // below, so that the undo record covers the break too.
  const std::string mid = idx("insert");
  std::string tmid = mid;
  if (needeol && !empty && !end && !registry.isMixed(gi)) {
    lineBreak("insert", prefix);
    tmid = idx("insert");
  }
  const std::string iend = idx("iend");
  text->markUnset("iend");
  insertEndTag(gi, N, iend, empty);
  const std::string ins = idx("insert");
  // ins was read before this break, so for the empty form the returned place stays directly behind
  // the tag.
  if (needeol && ins != idx("insert lineend")) lineBreak(ins, "");
  // Two atoms, because wrapped text between tmid and iend was there before and must survive an
  // undo. Beginning at origin takes in a break put before the start tag.
  undo.record(mode, InsertAtom{origin, tmid});
  undo.record(mode, InsertAtom{iend, idx("insert")});
  return empty ? ins : mid;
}

std::string Markup::insertStartTag(const std::string& gi, const std::optional<std::string>& ingi,
                                   const std::vector<std::pair<std::string, std::string>>& attrs, bool empty) {
  registry.newGIMaybe(gi, ingi);
  // Chosen before any of the tag's characters go in, while the cursor still stands among the old
  // surroundings that newUid examines.
  const std::string N = newUid(idx("insert"));
  TextSink put{*text};
  layout::startTagOpen(put, gi, N);
  for (const auto& [name, value] : attrs) {
    const std::string escaped = layout::escapeAttributeValue(value, settings.attrQuote, settings.attrEnt);
    layout::attribute(put, name, escaped, settings.attrQuote, N,
                      [this](std::string_view entity) { registry.newEntMaybe(std::string(entity)); });
    registry.newAttMaybe(gi, name);
  }
  layout::startTagClose(put, N, empty);
  return N;
}

void Markup::insertEndTag(const std::string& gi, const std::string& uid, const std::optional<std::string>& index,
                          bool empty) {
  // The cursor is not put back: insertTagPair reads it afterwards as the place behind the end tag.
  if (index) text->markSet("insert", *index);
  TextSink put{*text};
  layout::endTag(put, gi, uid, empty);
}

// The smallest identifier that no ancestor of the item starting at `at`
// carries, nor anything inside it (up to the mark "iend" of a wrap). Items
// that share one are never nested, so start and end ranges pair up in order.
std::string Markup::newUid(const std::string& at) {
  const std::optional<std::string> insideEnd =
      text->markExists("iend") ? std::optional<std::string>(idx("iend")) : std::nullopt;
  ++eltCnt;
  for (int n = 1;; ++n) {
    const std::string uid = elementId(n);
    // If 1 belongs to an open ancestor and 2 to a sibling already closed, the last unit of 1 is a
    // start tag and 1 is passed over; the last unit of 2 is an end tag, so 2 is used again.
    const std::optional<Unit> previous = lastUnitOf(uid, at);
    if (previous && previous->kind == Unit::Kind::Start) continue;  // an open ancestor
    if (insideEnd && before(at, *insideEnd) && (hasTag(at, uid) || text->tagNextRange(uid, at, *insideEnd))) continue;
    showUid(uid);
    return uid;
  }
}

void Markup::refEnt(const std::string& index, const std::string& eot) {
  const std::string chars = text->get(index, eot);
  std::vector<tk::Position> ends;
  tk::Position at = text->position(index);
  size_t walked = 0;
  // Continues from the last offset reached, so offsets must not decrease; the string is walked
  // once and Tk is not asked for each position.
  const auto reach = [&](size_t offset) {
    at = at.after(std::string_view(chars).substr(walked, offset - walked));
    walked = offset;
    return at;
  };
  // For a&lt;b at 1.0 the offsets are 1 and 4, the tagged range is 1.1 to 1.5 and the name
  // registered is lt. An "&" with no ";" after it ends the search.
  for (size_t amp = chars.find('&'); amp != std::string::npos; amp = chars.find('&', amp + 1)) {
    const size_t semi = chars.find(';', amp);
    if (semi == std::string::npos) break;
    ends.push_back(reach(amp));
    ends.push_back(reach(semi + 1));
    registry.newEntMaybe(chars.substr(amp + 1, semi - amp - 1));
    amp = semi;
  }
  text->tagAdd(tag::EntRef, ends);
}

// Content carries no tag; a value's or an item's characters carry its
// tag's identifier too.
std::string Markup::doInsert(const std::string& chars, const InsertOptions& options) {
  const std::string at = idx("insert");
  const Loc lct = options.lct ? *options.lct : locType("insert");
  std::vector<std::string> tags;
  if (lct == Loc::RCD || lct == Loc::CD) tags = {lct == Loc::RCD ? tag::RCD : tag::CD, uidAt(at)};
  const bool mayMix = options.checkWhite && lct == Loc::PCD && !allWhite(chars);
  const std::optional<std::string> gi = mayMix && !options.gi ? ingi(at) : options.gi;
  const bool cleaned = options.withCleanup || options.cleanValue;
  // Markup characters are made references before the text goes in: one
  // insertion however many there are.
  const bool escaped = cleaned && lct != Loc::CD;
  const bool keepReferences = !options.withCleanup;
  const std::string quote = escaped && lct == Loc::RCD ? valueQuote(at) : "";
  text->insert(at, escaped ? layout::escapeMarkup(chars, keepReferences, quote, layout::quoteEntity(quote)) : chars,
               tags);
  if (escaped) {
    // The mark holds the end of the inserted text, so the cursor returns there wherever the work
    // at the seams leaves it.
    text->markSet("resume", "insert");
    breakEndOfCDataAtSeams(at, lct);
    text->markSet("insert", "resume");
    text->markUnset("resume");
  } else if (cleaned) {
    cleanup(chars, at, keepReferences);
  }
  // Cleaning can change the length, so the end is then read from the cursor; otherwise it is
  // worked out from the characters.
  const std::string epos = cleaned ? idx("insert") : tk::Position::parse(at).after(chars).str();
  if (options.fixEnt && lct != Loc::CD) refEnt(at, epos);
  // Must come before setMixed, which attaches its change to the newest record so that one undo
  // takes back both.
  undo.record(options.undo, InsertAtom{at, epos});
  if (mayMix && gi && !registry.isMixed(gi)) setMixed(gi, options.undo);
  return at;
}

void Markup::setMixed(std::optional<std::string> gi, UndoMode mode) {
  if (!gi) gi = ingi("insert");
  if (!gi) return;
  if (std::shared_ptr<Element> record = registry.markMixed(*gi)) undo.attachToNewest(mode, SetMixed{record});
}

}  // namespace vem
