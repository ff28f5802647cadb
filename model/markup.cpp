#include "model/markup.h"

#include <algorithm>

#include "model/layout.h"
#include "model/syntax.h"
#include "model/tag_names.h"
#include "model/text_sink.h"

namespace vem {

Markup::Markup(const std::optional<tk::Text>& text_, ElementRegistry& registry_, UndoLog& undo_,
               const Settings& settings_)
    : text(text_), registry(registry_), undo(undo_), settings(settings_) {}

bool Markup::hasTag(const std::string& at, const std::string& tag) const {
  const std::vector<std::string> tags = tagsAt(at);
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::string Markup::offset(const std::string& at, int chars) const {
  return idx(at + (chars < 0 ? "-" : "+") + std::to_string(chars < 0 ? -chars : chars) + "c");
}

std::string Markup::alongLine(const std::string& at, int chars) {
  tk::Position p = tk::Position::parse(at);
  p.column += chars;
  return p.str();
}

std::optional<tk::Range> Markup::rangeAround(const std::string& tag, const std::string& at) const {
  return text->tagPrevRange(tag, offset(at, 1));
}

bool Markup::pointWithin(const std::string& at, const std::optional<tk::Range>& range) const {
  return range && !before(at, range->start) && !before(range->end, at);
}

bool Markup::charWithin(const std::string& at, const std::optional<tk::Range>& range) const {
  return range && !before(at, range->start) && before(at, range->end);
}

std::optional<std::string> Markup::ingi(const std::string& index) const {
  for (const std::string& tag : tagsAt(index))
    if (std::optional<std::string> gi = giOfTag(tag)) return gi;
  return std::nullopt;
}

Loc Markup::locType(const std::string& at, bool noErr) {
  for (const std::string& t : tagsAt(at)) {
    if (t == tag::PCD) return Loc::PCD;
    if (t == tag::RCD) return Loc::RCD;
    if (t == tag::CD) return Loc::CD;
  }
  const Loc type = myContext(idx(at)).type;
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
  if (!end && !empty) empty = registry.lookupGI(gi)->empty;
  text->markSet("iend", end.value_or(index));
  const std::optional<std::string> P = ingi(index);
  const std::string parentTag = P ? eltTag(*P) : "";
  const auto lineBreak = [this](const std::string& at, const std::string& indentation, const std::string& tag) {
    TextSink put{*text, at};
    layout::lineBreak(put, indentation, tag);
  };
  const bool needeol = settings.autoEol && !registry.isMixed(P);
  std::string prefix;
  if (needeol && pos(index).column != 0) {
    const std::string bol = idx(index + " linestart");
    if (text->search({}, nonWhite, bol, index) || !settings.autoIndent) {
      lineBreak(index, "", parentTag);
      index = offset(index, 1);
    } else {
      prefix = text->get(bol, index);
    }
  }
  const std::string N = insertStartTag(gi, P, {}, empty);
  const std::string mid = idx("insert");
  std::string tmid = mid;
  if (needeol && !empty && !end && !registry.isMixed(gi)) {
    lineBreak("insert", prefix, eltTag(gi));
    tmid = idx("insert");
  }
  const std::string iend = idx("iend");
  text->markUnset("iend");
  insertEndTag(gi, P, N, iend, empty);
  const std::string ins = idx("insert");
  if (needeol && ins != idx("insert lineend")) lineBreak(ins, "", parentTag);
  undo.record(mode, InsertAtom{origin, tmid});
  undo.record(mode, InsertAtom{iend, idx("insert")});
  return empty ? ins : mid;
}

std::string Markup::insertStartTag(const std::string& gi, const std::optional<std::string>& ingi,
                                   const std::vector<std::pair<std::string, std::string>>& attrs, bool empty) {
  registry.newGIMaybe(gi, ingi);
  const std::string N = newUid(idx("insert"));
  const std::string own = eltTag(gi);
  TextSink put{*text};
  layout::startTagOpen(put, gi, own, ingi ? eltTag(*ingi) : "", N);
  for (const auto& [name, value] : attrs) {
    const std::string escaped = layout::escapeAttributeValue(value, settings.attrQuote, settings.attrEnt);
    layout::attribute(put, name, escaped, settings.attrQuote, own,
                      [this](std::string_view entity) { registry.newEntMaybe(std::string(entity)); });
    registry.newAttMaybe(gi, name);
  }
  layout::startTagClose(put, own, empty);
  return N;
}

void Markup::insertEndTag(const std::string& gi, const std::optional<std::string>& ingi, const std::string& uid,
                          const std::optional<std::string>& index, bool empty) {
  if (index) text->markSet("insert", *index);
  TextSink put{*text};
  layout::endTag(put, gi, eltTag(gi), ingi ? eltTag(*ingi) : "", uid, empty);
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
    const std::optional<tk::Range> previous = text->tagPrevRange(uid, at);
    if (previous && hasTag(offset(previous->end, -1), tag::Start)) continue;  // an open ancestor
    if (insideEnd && before(at, *insideEnd) && text->tagNextRange(uid, at, *insideEnd)) continue;
    return uid;
  }
}

void Markup::refEnt(const std::string& index, const std::string& eot) {
  std::optional<std::string> amp = text->find("&", index, eot);
  while (amp) {
    const std::optional<std::string> semi = text->find(";", *amp, eot);
    if (!semi) return;
    const std::string after = offset(*semi, 1);
    text->tagAdd(tag::EntRef, *amp, after);
    registry.newEntMaybe(text->get(offset(*amp, 1), *semi));
    amp = text->find("&", *semi, eot);
  }
}

std::string Markup::doInsert(const std::string& chars, const InsertOptions& options) {
  const std::string at = idx("insert");
  const Loc lct = options.lct ? *options.lct : locType("insert");
  std::optional<std::string> gi = options.gi;
  if (!gi && (lct == Loc::PCD || lct == Loc::RCD)) gi = ingi(at);
  std::vector<std::string> tags{tag::ofContent(lct)};
  if (lct == Loc::RCD) tags.push_back(tag::Start);
  if (gi) tags.push_back(eltTag(*gi));
  text->insert(at, chars, tags);
  const bool cleaned = options.withCleanup || options.cleanValue;
  if (cleaned) cleanup(chars, at, !options.withCleanup);
  const std::string epos = cleaned ? idx("insert") : tk::Position::parse(at).after(chars).str();
  if (options.fixEnt && lct != Loc::CD) refEnt(at, epos);
  undo.record(options.undo, InsertAtom{at, epos});
  if (options.checkWhite && gi && lct == Loc::PCD && !registry.isMixed(gi) && !allWhite(chars))
    setMixed(gi, options.undo);
  return at;
}

void Markup::setMixed(std::optional<std::string> gi, UndoMode mode) {
  if (!gi) gi = ingi("insert");
  if (!gi) return;
  if (std::shared_ptr<Element> record = registry.markMixed(*gi)) undo.attachToNewest(mode, SetMixed{record});
}

}  // namespace vem
